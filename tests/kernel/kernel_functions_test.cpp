// The astronomy kernel through its own functions, against values computed
// independently with ERFA (python3-erfa; how in tests/data/reference/README.md)
// or fixed by geometry. Tolerances allow for the program's inexact constants
// and low-precision methods, nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/angles.h"
#include "kernel/calendar.h"
#include "kernel/equatorial.h"
#include "kernel/horizon.h"
#include "kernel/planets.h"
#include "kernel/precession.h"
#include "kernel/rise_set.h"
#include "kernel/spherical.h"

namespace nocta {
namespace {

constexpr double kExactDegree = 3.141592653589793 / 180;

// Angle between two places (hours, degrees), arcseconds.
double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
    const double a1 = ra1 * 15 * kExactDegree, a2 = ra2 * 15 * kExactDegree;
    const double d1 = dec1 * kExactDegree, d2 = dec2 * kExactDegree;
    const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
    return std::acos(std::min(1.0, c)) / kExactDegree * 3600;
}

TEST(KernelCalendar, JulianDateOfTheDayCountAgainstErfa) {
    // erfa.cal2jd(y, m, d) plus the fraction of the day.
    struct Case {
        int year, month, day, hour, minute, second;
        double jd;
    };
    const Case cases[] = {
        {1980, 1, 1, 0, 0, 0, 2444239.50000000},      {2000, 1, 1, 12, 0, 0, 2451545.00000000},
        {2000, 2, 29, 18, 30, 0, 2451604.27083333},   {2100, 3, 1, 0, 0, 0, 2488128.50000000},
        {2199, 12, 31, 23, 59, 30, 2524593.49965278}, {1901, 3, 1, 6, 0, 0, 2415444.75000000},
    };
    for (const Case& c : cases) {
        DayCount d = DaysSince1980(c.year, c.month, c.day, 0);
        EXPECT_NEAR(JulianDateOf(d.days, c.hour, c.minute, c.second), c.jd, 1e-8) << c.year << "-" << c.month;
    }
}

TEST(KernelCalendar, LeapYearsAndUniversalTime) {
    struct Leap {
        double year;
        bool leap;
    };
    for (const Leap& c : {Leap{1980, true}, Leap{1999, false}, Leap{2000, true}, Leap{2100, false}, Leap{2104, true}})
        EXPECT_EQ(DaysSince1980(c.year, 6, 1, 0).leapYear, c.leap) << c.year;

    struct Case {
        double hour, minute, offset;
        double utHour, minuteOfDay;
        int shift;
    };
    const Case cases[] = {
        {23, 30, 5, 4, 270, 1},      // west, late evening: next UT day
        {2, 0, -3, 23, 1380, -1},    // east, early morning: previous UT day
        {20, 15, 5.5, 1.5, 105, 1},  // half-hour zone
        {12, 7, 0, 12, 727, 0},     {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        UniversalTime u = UniversalTimeOf(c.hour, c.minute, c.offset);
        EXPECT_DOUBLE_EQ(u.utHour, c.utHour) << c.hour << " " << c.offset;
        EXPECT_DOUBLE_EQ(u.minuteOfDay, c.minuteOfDay) << c.hour << " " << c.offset;
        EXPECT_EQ(u.dayShift, c.shift) << c.hour << " " << c.offset;
    }
}

TEST(KernelCalendar, SiderealTimeAndItsParts) {
    // At the origin of the day count the sidereal time is the program's 1980
    // value; an hour later it has gained an hour and 1/24 of the daily gain.
    EXPECT_DOUBLE_EQ(LocalSiderealTime(0, 0, 0, 0, 0, 0, true), 6.65438028);
    EXPECT_NEAR(LocalSiderealTime(0, 1, 0, 0, 0, 0, true), 7.65438028 + 0.06570983 / 24, 1e-12);
    EXPECT_NEAR(LocalSiderealTime(0, 1, 0, 0, 75, 30, true), 7.65438028 + 0.06570983 / 24 - 75.5 / 15, 1e-12);
    EXPECT_NEAR(LocalSiderealTime(0, 1, 0, 0, 0, 30, false), 7.65438028 + 0.06570983 / 24 + 0.5 / 15, 1e-12);

    struct Case {
        double hours, h, m, s;
    };
    for (const Case& c : {Case{6.5, 6, 30, 0}, Case{23.999, 23, 59, 56}, Case{0.2525, 0, 15, 9}, Case{24, 24, 0, 0}}) {
        ClockSplit split = SplitHours(c.hours);
        EXPECT_EQ(split.hours, c.h) << c.hours;
        EXPECT_EQ(split.minutes, c.m) << c.hours;
        EXPECT_EQ(split.seconds, c.s) << c.hours;
    }
}

TEST(KernelPrecession, AgainstTheIau2006Matrix) {
    // erfa.bp06 precession matrices (frame bias left out) between Julian epochs.
    struct Case {
        double ra, dec, from, to, raRef, decRef;
    };
    const Case cases[] = {
        {5 + 35.3 / 60, -(5 + 23.4 / 60), 2024, 2051, 5.6104606, -5.3742687},
        {5 + 35.3 / 60, -(5 + 23.4 / 60), 2024, 2026, 5.5899722, -5.3888050},
    };
    for (const Case& c : cases) {
        PrecessedPosition p = Precess(c.ra, c.dec, c.from, c.to);
        const double ra = p.raHours + p.raMinutes / 60;
        const double dec =
            (p.decDegrees < 0 || p.southOfZero) ? p.decDegrees - p.decMinutes / 60 : p.decDegrees + p.decMinutes / 60;
        EXPECT_LT(SeparationArcsec(ra, dec, c.raRef, c.decRef), 12) << c.from << " -> " << c.to;
    }
}

TEST(KernelHorizon, TrueAltitudeAndAzimuthAgainstErfa) {
    // erfa.hd2ae(hour angle = sidereal time - RA, dec, latitude): geometric
    // altitude and azimuth (from north through east).
    struct Case {
        double latitude, ra, dec, siderealTime, altitude, azimuth;
    };
    const Case cases[] = {
        {51.5, 18.6, 38.8, 20.1, 69.8185477, 239.8230479},
        {-33.9, 6.4, -52.7, 3.2, 51.2815742, 133.9479284},
        {-29.3, 12.4, -63.1, 16.0, 41.9393301, 209.4766968},
        {0.2, 23.9, 0.5, 0.3, 83.9926234, 272.8781860},
        {69.6, 2.5, 89.3, 14.0, 68.9057992, 359.7461357},
        {40.7, 5.9, 7.4, 23.5, 0.3094456, 80.4887127},
        {40, 6, 10, 7, 57.1738867, 208.0467642},
        {40, 6, 10, 5, 57.1738867, 151.9532358},
        {-45, 20, 10, 14.5, -1.8277033, 77.6554310},
        {10, 3, -60, 9, -8.6491651, 210.3812551},
    };
    for (const Case& c : cases) {
        Horizontal h = HorizontalOf(c.ra, c.dec, c.siderealTime, c.latitude / kDegreesPerRadian);
        SCOPED_TRACE(std::to_string(c.latitude) + " " + std::to_string(c.ra));
        EXPECT_NEAR(h.altitude - h.refraction / 60, c.altitude, 1e-5);
        EXPECT_NEAR(h.azimuth, c.azimuth, 1e-5);
        EXPECT_EQ(h.refraction, RefractionOfTrueAltitude(h.altitude - h.refraction / 60));
    }
}

TEST(KernelHorizon, RefractionAgainstErfa) {
    // erfa.refco(1010 hPa, 10 degC, dry, 0.55 um): A tan z + B tan^3 z (arcmin),
    // good above 15 degrees; the program's two formulas within 0.2' of it.
    struct Case {
        double altitude, refraction;
    };
    for (const Case& c : {Case{15, 3.556}, Case{30, 1.671}, Case{45, 0.967}, Case{80, 0.171}}) {
        EXPECT_NEAR(RefractionOfTrueAltitude(c.altitude), c.refraction, 0.2) << c.altitude;
        EXPECT_NEAR(RefractionOfApparentAltitude(c.altitude), c.refraction, 0.2) << c.altitude;
    }
    // Below the cut-offs the object is down: no refraction.
    EXPECT_EQ(RefractionOfTrueAltitude(-0.6), 0);
    EXPECT_EQ(RefractionOfApparentAltitude(-0.01), 0);
}

TEST(KernelSpherical, TrianglesAndThePoleGuard) {
    struct Case {
        double side1, side2, included, side, angle;  // degrees
    };
    const Case cases[] = {
        {90, 90, 90, 90, 90},  // octant
        {90, 90, 60, 60, 90},  // two quarter circles from the pole: the third side is their angle
        {30, 0, 45, 30, 0},    // side2 = 0: the angle is undefined, taken as 0
        {40, 50, 0, 10, 0},    // degenerate: all on one great circle
    };
    const double r = kDegreesPerRadian;
    for (const Case& c : cases) {
        TriangleSolution t = SolveSphericalTriangle(c.side1 / r, c.side2 / r, c.included / r);
        EXPECT_NEAR(t.side * r, c.side, 1e-5) << c.side1 << " " << c.side2 << " " << c.included;
        EXPECT_NEAR(t.angle * r, c.angle, 1e-5) << c.side1 << " " << c.side2 << " " << c.included;
    }
}

TEST(KernelPlanets, KeplerTrueAnomaly) {
    // Newton's iteration of E - e sin E = M to convergence in double precision,
    // then tan(v/2) = sqrt((1+e)/(1-e)) tan(E/2), computed apart from the program.
    struct Case {
        double m, e, nu;
    };
    const Case cases[] = {
        {0.0872664625997165, 0.1, 0.1071590538},
        {1, 0.0167, 1.0284217585},
        {3, 0.2056, 3.0461821553},
        {5.5, 0.2488, 5.0655373305},
    };
    // Past a half turn the program's 3.14159265 leaves the angle 7e-9 short.
    for (const Case& c : cases) EXPECT_NEAR(SolveKepler(c.m, c.e, 12), c.nu, 2e-8) << c.m << " " << c.e;
}

TEST(KernelPlanets, AccuratePlacesAgainstTheReferenceEphemeris) {
    // tests/data/ephemeris/reference.csv (PyEphem, VSOP87), rows up to 2050:
    // the J2000 place of PlanetAccurate precessed to the epoch of date. The
    // arcminute limits are the measured maxima of that README with a margin.
    const double limitArcmin[10] = {0.5, 1, 0.7, 0, 1.5, 9, 12, 2.5, 1.5, 1.3};
    const double limitDistance[10] = {4e-4, 3e-4, 3e-4, 0, 1.3e-3, 1.5e-3, 5e-3, 1.6e-3, 7e-4, 1.2e-3};
    std::ifstream in(std::string(NOCTA_TEST_DATA_DIR) + "/ephemeris/reference.csv");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));  // header
    int checked = 0;
    while (std::getline(in, line)) {
        std::vector<double> v;
        std::stringstream cells(line);
        std::string cell;
        for (int i = 0; i < 15 && std::getline(cells, cell, ','); ++i) v.push_back(std::stod(cell));
        ASSERT_EQ(v.size(), 15u);
        const int body = static_cast<int>(v[10]);
        if (body == 3 || v[0] > 2050) continue;  // the Moon is topocentric there
        UniversalTime u = UniversalTimeOf(v[3], v[4], v[9]);
        DayCount d = DaysSince1980(v[0], v[1], v[2], u.dayShift);
        AccuratePlanet p = PlanetAccurate(body, JulianDateOf(d.days, u.utHour, v[4], 0));
        double ra = p.position.raHours + p.position.raMinutes / 60;
        double dec = DeclinationFromSignFlag(p.position);
        if (v[11] != 2000) {
            PrecessedPosition q = Precess(ra, dec, 2000, v[11]);
            ra = q.raHours + q.raMinutes / 60;
            dec = (q.decDegrees < 0 || q.southOfZero) ? q.decDegrees - q.decMinutes / 60
                                                      : q.decDegrees + q.decMinutes / 60;
        }
        SCOPED_TRACE(line);
        EXPECT_LE(SeparationArcsec(ra, dec, v[12], v[13]) / 60, limitArcmin[body]);
        EXPECT_LE(std::fabs(p.distanceAu / v[14] - 1), limitDistance[body]);
        ++checked;
    }
    EXPECT_GT(checked, 300);  // 378 rows: nine bodies, up to 2050
}

TEST(KernelRiseSet, CircumpolarAndNeverRising) {
    struct Case {
        double latitude, dec;
        const char* rise;
        const char* set;
        bool setPrefix;
    };
    const Case cases[] = {
        {52, 60, "Always Up", "Never", false},  // 90 - 52 = 38 < 60
        {52, -60, "Never Rises", "Never", false},
        {-34, -70, "Always Up", "Never", false},
        {-34, 70, "Never Rises", "Never", false},
    };
    for (const Case& c : cases) {
        RiseSetInput in;
        in.raHours = 6;
        in.decDegrees = c.dec;
        in.latitude = c.latitude / kDegreesPerRadian;
        RiseTransitSet r = RiseTransitSetOf(in);
        EXPECT_EQ(r.risePrefix, "RiseTime = ");
        EXPECT_EQ(r.riseText, c.rise) << c.latitude << " " << c.dec;
        EXPECT_EQ(r.setText, c.set);
        EXPECT_EQ(r.setPrefix.has_value(), c.setPrefix);
        EXPECT_EQ(r.transitPrefix == "   ", std::string(c.rise) == "Never Rises");
    }
}

TEST(KernelRiseSet, AnEquatorialStarFromTheEquator) {
    // On the equator a star of declination 0 is up 12 h plus the refraction
    // and semidiameter allowance of 0.57333 degrees at each end (2.29 min of
    // time): rising 6 h 2.3 min sidereal before its transit, setting as much after.
    RiseSetInput in;
    in.raHours = 12;
    in.siderealTime = 12;  // on the meridian now
    in.clockNow = 20;
    in.apparentAltitude = 90;
    RiseTransitSet r = RiseTransitSetOf(in);
    EXPECT_EQ(r.risePrefix, "Rose At = ");
    EXPECT_EQ(r.riseText, "13:59  ");  // 20 h - (6 h 2.3 min) * 0.9973
    EXPECT_EQ(r.setPrefix.value_or(""), "Sets At = ");
    EXPECT_EQ(r.setText, "02:01 +");
    EXPECT_EQ(r.transitPrefix, "NextTransit = ");
    EXPECT_EQ(r.transitText, "20:00  ");
}

}  // namespace
}  // namespace nocta
