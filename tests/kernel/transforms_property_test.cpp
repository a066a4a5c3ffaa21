// Properties over many positions: what goes out and comes back must match.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kernel/angles.h"
#include "state/current_object.h"
#include "state/program_state.h"
#include "state/transforms.h"
#include "support/positions.h"

namespace nocta {
namespace {

using testing::DecOf;
using testing::RaOf;
using testing::SetRaDec;

// Largest angular distance, in arcseconds, between random positions and the
// same positions precessed over `years` and back.
double WorstRoundTrip(double years, double decLimit, int samples) {
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> ra(0, 24), dec(-decLimit, decLimit);
    double worst = 0;
    for (int i = 0; i < samples; ++i) {
        ProgramState s;
        s.object.source = ObjectSource::Record;
        double a = ra(random), d = dec(random);
        SetRaDec(s, a, d);
        s.object.precessFromEpoch = 2000;
        s.object.precessToEpoch = 2000 + years;
        PrecessCurrentObject(s);
        std::swap(s.object.precessFromEpoch, s.object.precessToEpoch);
        PrecessCurrentObject(s);
        double dRa = std::remainder(RaOf(s) - a, 24.0) * 15 * std::cos(d / nocta::kDegreesPerRadian);
        double arcsec = std::hypot(dRa, DecOf(s) - d) * 3600;
        worst = std::max(worst, arcsec);
    }
    return worst;
}

// The annual-rate method is first order, so a round trip leaves a second-order
// remainder that grows with the square of the interval and towards the poles.
// Bounds: measured worst case with a margin of about a quarter.
TEST(PrecessionProperty, ThereAndBackReturnsThePositionWithinTheMethodsRemainder) {
    struct Case {
        double years, decLimit, boundArcsec;
    } cases[] = {
        {1, 80, 0.02},   // measured 0.016"
        {10, 60, 1.0},   // measured 0.79"
        {26, 80, 13.5},  // measured 10.7"
    };
    for (const auto& c : cases) {
        double worst = WorstRoundTrip(c.years, c.decLimit, 2000);
        EXPECT_LT(worst, c.boundArcsec) << c.years << " years, |dec| <= " << c.decLimit;
        // A round trip that changed nothing at all would mean the precession did nothing.
        EXPECT_GT(worst, 0);
    }
}

TEST(PrecessionProperty, ZeroIntervalIsExact) { EXPECT_EQ(WorstRoundTrip(0, 89, 200), 0); }

}  // namespace
}  // namespace nocta
