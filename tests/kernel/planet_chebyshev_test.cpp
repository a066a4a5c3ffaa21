// The outer planets' DE405 records: where they reach, and that consecutive records meet (a
// record read at the wrong place, or its coefficients in the wrong order, jumps by thousands of km).
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/planet_chebyshev.h"

namespace nocta {
namespace {

constexpr Body kOuterPlanets[] = {Body::Jupiter, Body::Saturn, Body::Uranus, Body::Neptune, Body::Pluto};

TEST(PlanetChebyshev, CoversItsSpanForTheOuterPlanetsOnly) {
    const ChebyshevSpan span = De405Span();
    EXPECT_EQ(span.firstJd, 2436912.5);  // 1959 December 10
    EXPECT_EQ(span.lastJd, 2473488.5);   // 2060 January 30
    double p[3] = {7, 7, 7};
    for (Body body : kOuterPlanets) {
        EXPECT_TRUE(De405Position(body, span.firstJd, p)) << static_cast<int>(body);
        EXPECT_TRUE(De405Position(body, span.lastJd, p)) << static_cast<int>(body);
        EXPECT_FALSE(De405Position(body, span.firstJd - 1e-6, p));
        EXPECT_FALSE(De405Position(body, span.lastJd + 1e-6, p));
        EXPECT_FALSE(De405Position(body, std::nan(""), p));
    }
    for (Body body : {Body::Sun, Body::Mercury, Body::Venus, Body::Moon, Body::Mars, Body::None})
        EXPECT_FALSE(De405Position(body, 2451545.0, p)) << static_cast<int>(body);
}

TEST(PlanetChebyshev, ConsecutiveRecordsMeetAndTheDistancesAreTheOrbits) {
    const ChebyshevSpan span = De405Span();
    // Mean distances from the solar system's barycentre (AU) and how far they range.
    const double orbit[][2] = {{4.9, 5.5}, {9.0, 10.1}, {18.2, 20.1}, {29.7, 30.4}, {29.6, 49.4}};
    int k = 0;
    for (Body body : kOuterPlanets) {
        const double* range = orbit[k++];
        double worst = 0;
        for (double boundary = span.firstJd + 32; boundary < span.lastJd; boundary += 32) {
            double before[3], after[3];
            ASSERT_TRUE(De405Position(body, boundary - 1e-7, before));
            ASSERT_TRUE(De405Position(body, boundary, after));
            worst = std::fmax(worst, std::hypot(after[0] - before[0], after[1] - before[1], after[2] - before[2]));
            double r = std::hypot(after[0], after[1], after[2]);
            ASSERT_GT(r, range[0]) << static_cast<int>(body) << " at " << boundary;
            ASSERT_LT(r, range[1]) << static_cast<int>(body) << " at " << boundary;
        }
        // 1e-7 day of motion is under 0.2 km; 1e-8 AU is 1.5 km.
        EXPECT_LT(worst, 1e-8) << static_cast<int>(body);
    }
}

}  // namespace
}  // namespace nocta
