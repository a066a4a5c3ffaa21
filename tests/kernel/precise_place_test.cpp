// The precise positions against the Swiss Ephemeris (tests/data/precise_reference.txt,
// made by tools/accuracy/precise_accuracy) and against ERFA's own apparent-place
// chain for stars; Delta T, the horizon and rise/transit/set by their defining properties.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kernel/planet_chebyshev.h"
#include "kernel/precise_place.h"

namespace nocta {
namespace {

constexpr double kDeg = 180.0 / ERFA_DPI;

double SeparationArcsec(double ra1h, double dec1, double ra2h, double dec2) {
    return eraSeps(ra1h * 15 / kDeg, dec1 / kDeg, ra2h * 15 / kDeg, dec2 / kDeg) * kDeg * 3600;
}

PreciseSite Site(double longitudeEastDeg, double latitudeDeg, double height = 0) {
    return {longitudeEastDeg / kDeg, latitudeDeg / kDeg, height, false};
}

// Each body's tolerance (arcsec): the theory's error over 1900-2100 as the accuracy tool
// measures it, with a margin. VSOP87 was fitted to DE200, whose Uranus and Neptune are off
// by up to 2" from today's ephemerides; Pluto is Meeus' series.
const std::map<int, double> kTolerance = {
    {0, 0.1}, {1, 0.2}, {2, 0.3}, {3, 2.0}, {4, 0.4}, {5, 0.5}, {6, 0.5}, {7, 2.0}, {8, 2.5}, {9, 4.0},
};
// Jupiter to Pluto from 1960 to 2060 come from DE405, whose own drift from DE431 grows after
// its last observations (1997) to 0.4" (Uranus), 1.1" (Neptune) and 1.8" (Pluto) by 2060.
// Before 2025 (first number) it is close to its observations; after it (second) it drifts.
const std::map<int, std::pair<double, double>> kToleranceOfDe405 = {
    {5, {0.2, 0.2}}, {6, {0.25, 0.25}}, {7, {0.3, 0.5}}, {8, {0.3, 1.4}}, {9, {0.8, 2.2}},
};
constexpr double kJd2025 = 2460676.5;

TEST(PrecisePlace, BodiesMatchTheSwissEphemerisWithinEachTheorysTolerance) {
    std::ifstream in(std::string(NOCTA_TEST_DATA_DIR) + "/precise_reference.txt");
    ASSERT_TRUE(in) << "tests/data/precise_reference.txt";
    std::string line;
    std::map<int, int> rowsPerBody, rowsOfDe405;
    const ChebyshevSpan span = De405Span();
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        int body;
        double lon, lat, height, ut1, tt, ra, dec;
        ASSERT_TRUE(ss >> body >> lon >> lat >> height >> ut1 >> tt >> ra >> dec) << line;
        PreciseFrame frame = PreciseFrameAt(ut1, tt, Site(lon, lat, height));
        ApparentPlace place = BodyPlace(frame, static_cast<Body>(body));
        const double miss = SeparationArcsec(place.raHours, place.decDegrees, ra, dec);
        EXPECT_LT(miss, kTolerance.at(body)) << line;
        if (kToleranceOfDe405.count(body) && tt >= span.firstJd && tt <= span.lastJd) {
            EXPECT_LT(miss, tt < kJd2025 ? kToleranceOfDe405.at(body).first : kToleranceOfDe405.at(body).second)
                << line;
            ++rowsOfDe405[body];
        }
        ++rowsPerBody[body];
    }
    EXPECT_EQ(rowsPerBody.size(), 10u) << "every body from the Sun to Pluto has rows";
    EXPECT_EQ(rowsOfDe405.size(), 5u) << "Jupiter to Pluto have rows inside DE405's span";
}

TEST(PrecisePlace, StarsMatchErfasApparentPlaceToAFewMicroarcseconds) {
    struct Case {
        double ra, dec, tt;
    };
    // Near both poles, at 0h and 24h, either side of the equator, over 1900-2100.
    const Case cases[] = {
        {2.5303, 89.2641, 2415020.5},  {0.0, 0.0, 2451545.0},         {23.9999, -0.5, 2469807.5},
        {6.7525, -16.7161, 2488069.5}, {18.6156, 38.7837, 2460000.3}, {12.0, -89.9, 2433282.5},
    };
    for (const Case& c : cases) {
        PreciseFrame frame = PreciseFrameAt(c.tt, c.tt, {0, 0, 0, true});
        ApparentPlace ours = StarPlace(frame, c.ra, c.dec);
        double ri, di, eo;
        eraAtci13(c.ra * 15 / kDeg, c.dec / kDeg, 0, 0, 0, 0, c.tt, 0, &ri, &di, &eo);
        EXPECT_LT(SeparationArcsec(ours.raHours, ours.decDegrees, eraAnp(ri - eo) * kDeg / 15, di * kDeg), 0.001)
            << c.ra << " " << c.dec << " " << c.tt;
    }
}

TEST(PrecisePlace, StarAltitudeAndAzimuthMatchErfasObservedPlace) {
    // ERFA from UTC and UT1 - UTC chosen so that its TT and UT1 are the frame's.
    const double ut = 2460676.25, tt = ut + 69.2 / ERFA_DAYSEC;
    PreciseSite site = Site(-118.3, 34.118, 300);
    PreciseFrame frame = PreciseFrameAt(ut, tt, site);
    double tai1, tai2, utc1, utc2;
    eraTttai(tt, 0, &tai1, &tai2);
    eraTaiutc(tai1, tai2, &utc1, &utc2);
    for (double dec : {-40.0, 10.0, 60.0}) {
        PreciseHorizontal ours = HorizontalOfPlace(frame, StarPlace(frame, 5.5, dec));
        double aob, zob, hob, dob, rob, eo;
        eraAtco13(5.5 * 15 / kDeg, dec / kDeg, 0, 0, 0, 0, utc1, utc2, (ut - (utc1 + utc2)) * ERFA_DAYSEC,
                  site.longitudeEast, site.latitude, 300, 0, 0, 0, 0, 0, 0, &aob, &zob, &hob, &dob, &rob, &eo);
        double sep = eraSeps(ours.azimuth / kDeg, ours.trueAltitude / kDeg, aob, ERFA_DPI / 2 - zob) * kDeg * 3600;
        EXPECT_LT(sep, 0.05) << dec;
    }
}

TEST(PrecisePlace, DeltaTFollowsItsTableAndJoinsTheLongTermFormSmoothly) {
    EXPECT_DOUBLE_EQ(DeltaTSeconds(1900), -2.72);
    EXPECT_DOUBLE_EQ(DeltaTSeconds(2000), 63.83);
    EXPECT_DOUBLE_EQ(DeltaTSeconds(2025), 69.10);
    // Between table entries: between its neighbours' values (the table is smooth there).
    EXPECT_GT(DeltaTSeconds(1972.5), 40.18);
    EXPECT_LT(DeltaTSeconds(1972.5), 45.48);
    // No step where one rule hands over to the next.
    for (double year : {1900.0, 2025.0, 2150.0}) {
        EXPECT_NEAR(DeltaTSeconds(year - 1e-6), DeltaTSeconds(year + 1e-6), 1e-3) << year;
    }
    // The long-term form itself after 2150: -20 + 32 u^2.
    EXPECT_NEAR(DeltaTSeconds(2220), -20 + 32 * 4.0 * 4.0, 1e-9);
}

TEST(PrecisePlace, RefractionIsSaemundssonsOfTheTrueAltitude) {
    PreciseFrame frame = PreciseFrameAt(2451545.0, 2451545.0, Site(0, 45));
    // A place on the meridian at altitude 45 - (45 - dec): dec 0 -> true altitude 45.
    ApparentPlace place;
    place.raHours = frame.localSidereal * kDeg / 15;
    for (double dec : {-45.5, -44.0, 0.0, 44.0}) {
        place.decDegrees = dec;
        PreciseHorizontal h = HorizontalOfPlace(frame, place);
        EXPECT_NEAR(h.trueAltitude, 45 + dec, 1e-9);
        EXPECT_NEAR(h.azimuth, 180, 1e-6);
        double expected =
            h.trueAltitude < -0.57333 ? 0 : 1.02 / std::tan((h.trueAltitude + 10.3 / (h.trueAltitude + 5.11)) / kDeg);
        EXPECT_DOUBLE_EQ(h.refraction, expected);
        EXPECT_DOUBLE_EQ(h.apparentAltitude, h.trueAltitude + expected / 60);
    }
}

TEST(PrecisePlace, RiseAndSetAreWhereTheGeocentricAltitudeMeetsTheStandardAltitude) {
    const double ut = 2460676.0;  // 2025 January 1, 12h UT
    PreciseSite site = Site(-118.3, 34.118);
    PreciseSite centre = site;
    centre.geocentric = true;
    for (Body body : {Body::Sun, Body::Moon, Body::Mars, Body::None}) {
        PreciseRiseSet rts = PreciseRiseTransitSet(ut, site, body, 18.6156, 38.7837);
        ASSERT_TRUE(rts.rise && rts.set && rts.transit) << static_cast<int>(body);
        for (double t : {*rts.rise, *rts.set}) {
            EXPECT_GT(t, ut);
            EXPECT_LT(t, ut + 1.1);
            PreciseFrame frame = PreciseFrameOf(t, centre);
            ApparentPlace place = body == Body::None ? StarPlace(frame, 18.6156, 38.7837) : BodyPlace(frame, body);
            PreciseHorizontal h = HorizontalOfPlace(frame, place);
            // 0.1 s of the fastest rise here is below 0.0005 degrees.
            EXPECT_NEAR(h.trueAltitude, StandardAltitude(body, place.horizontalParallax), 5e-4)
                << static_cast<int>(body);
        }
        PreciseFrame frame = PreciseFrameOf(*rts.transit, centre);
        ApparentPlace place = body == Body::None ? StarPlace(frame, 18.6156, 38.7837) : BodyPlace(frame, body);
        PreciseHorizontal h = HorizontalOfPlace(frame, place);
        // On the meridian: due south, or due north for the star north of the zenith.
        EXPECT_NEAR(std::sin(h.azimuth / kDeg), 0, 1e-4) << static_cast<int>(body);
    }
}

// The topocentric horizon (the Moon's centre at true altitude 0 seen from the site, at Quito's
// height): the altitude from the site's own frame is 0 there, and the geocentric search would
// be a degree of parallax, minutes of time, away.
TEST(PrecisePlace, ATopocentricRiseIsWhereTheSitesOwnAltitudeIsZero) {
    const double ut = 2460676.0;
    const PreciseSite quito = Site(-78.51, -0.22, 2850);
    PreciseRiseSet topocentric = PreciseRiseTransitSet(ut, quito, Body::Moon, 0, 0, 0.0, nullptr, true);
    PreciseRiseSet geocentric = PreciseRiseTransitSet(ut, quito, Body::Moon, 0, 0, 0.0);
    ASSERT_TRUE(topocentric.rise && topocentric.set && geocentric.rise && geocentric.set);
    for (double t : {*topocentric.rise, *topocentric.set}) {
        PreciseFrame frame = PreciseFrameOf(t, quito);
        EXPECT_NEAR(HorizontalOfPlace(frame, BodyPlace(frame, Body::Moon)).trueAltitude, 0, 5e-4);
    }
    // The Moon rises later and sets earlier for the site than for the Earth's centre.
    EXPECT_GT((*topocentric.rise - *geocentric.rise) * 86400, 120);
    EXPECT_GT((*geocentric.set - *topocentric.set) * 86400, 120);
}

TEST(PrecisePlace, MidnightSunAndPolarNightHaveNoRiseOrSet) {
    PreciseSite tromso = Site(18.96, 69.65);
    PreciseRiseSet summer = PreciseRiseTransitSet(2460847.5, tromso, Body::Sun);  // 2025 June 21
    EXPECT_TRUE(summer.circumpolar);
    EXPECT_FALSE(summer.rise || summer.set);
    EXPECT_TRUE(summer.transit);
    PreciseRiseSet winter = PreciseRiseTransitSet(2461030.5, tromso, Body::Sun);  // 2025 December 21
    EXPECT_TRUE(winter.neverRises);
    EXPECT_FALSE(winter.rise || winter.set);
    // Polaris from 60 N never sets; from 60 S never rises.
    EXPECT_TRUE(PreciseRiseTransitSet(2460676.0, Site(0, 60), Body::None, 2.5303, 89.2641).circumpolar);
    EXPECT_TRUE(PreciseRiseTransitSet(2460676.0, Site(0, -60), Body::None, 2.5303, 89.2641).neverRises);
}

TEST(PrecisePlace, InterpolatedBodiesAndAdvancedFramesStayOnTheDirectPlace) {
    PreciseSite site = Site(151.21, -33.87, 50);
    for (int b = 0; b <= 9; ++b) {
        Body body = static_cast<Body>(b);
        BodyTrack track;
        // A day and a half in uneven steps: every node refill and the seams between windows.
        for (double t = 2460676.0; t < 2460677.5; t += 0.0731) {
            PreciseFrame frame = PreciseFrameOf(t, site);
            ApparentPlace direct = BodyPlace(frame, body);
            ApparentPlace tracked = BodyPlace(frame, body, &track);
            EXPECT_LT(SeparationArcsec(direct.raHours, direct.decDegrees, tracked.raHours, tracked.decDegrees), 0.005)
                << b << " " << t;
        }
    }
    const double base = 2460676.3;
    PreciseFrame full = PreciseFrameOf(base, site);
    for (double seconds : {1.0, 30.0, 60.0}) {
        PreciseFrame advanced = AdvancePreciseFrame(full, base + seconds / 86400);
        PreciseFrame fresh = PreciseFrameOf(base + seconds / 86400, site);
        for (Body body : {Body::Moon, Body::Sun, Body::Mars}) {
            ApparentPlace a = BodyPlace(advanced, body), f = BodyPlace(fresh, body);
            EXPECT_LT(SeparationArcsec(a.raHours, a.decDegrees, f.raHours, f.decDegrees), 0.001) << seconds;
        }
        ApparentPlace star = {18.6, 38.8, 0, 0};
        EXPECT_NEAR(HorizontalOfPlace(advanced, star).trueAltitude, HorizontalOfPlace(fresh, star).trueAltitude,
                    0.001 / 3600)
            << seconds;
    }
}

TEST(PrecisePlace, AMountsApparentPlaceGoesBackToItsJ2000Place) {
    PreciseFrame frame = PreciseFrameOf(2460676.3, Site(-118.3, 34.1));
    for (double dec : {-89.5, -30.0, 0.0, 45.0, 89.9}) {
        ApparentPlace seen = StarPlace(frame, 23.99, dec);
        J2000Place back = J2000OfApparentPlace(frame, seen.raHours, seen.decDegrees);
        EXPECT_LT(SeparationArcsec(back.raHours, back.decDegrees, 23.99, dec), 1e-4) << dec;
    }
    // Back and forth between J2000 and a mean place of another epoch, and between a place and the horizon.
    for (double epoch : {1900.0, 1950.0, 2100.0}) {
        J2000Place mean = J2000ToMeanPlace(23.99, 89.5, epoch);
        J2000Place back = MeanPlaceToJ2000(mean.raHours, mean.decDegrees, epoch);
        EXPECT_LT(SeparationArcsec(back.raHours, back.decDegrees, 23.99, 89.5), 1e-6) << epoch;
    }
    for (double azimuth : {0.5, 90.0, 181.0, 359.5}) {
        ApparentPlace place = PlaceOfHorizontal(frame, azimuth, 30);
        PreciseHorizontal h = HorizontalOfPlace(frame, place);
        EXPECT_NEAR(h.trueAltitude, 30, 1e-9);
        EXPECT_NEAR(h.azimuth, azimuth, 1e-9);
    }
    // Vega's published B1950 place comes to its J2000 place (its proper motion over 50 years
    // and the older frame are the 30"); 2000 is taken as it is.
    J2000Place vega = MeanPlaceToJ2000(18.587403, 38.736056, 1950);
    EXPECT_LT(SeparationArcsec(vega.raHours, vega.decDegrees, 18.6156, 38.7837), 30);
    J2000Place same = MeanPlaceToJ2000(5.5, 20, 2000);
    EXPECT_EQ(same.raHours, 5.5);
    EXPECT_EQ(same.decDegrees, 20);
}

}  // namespace
}  // namespace nocta
