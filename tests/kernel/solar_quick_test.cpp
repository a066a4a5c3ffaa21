// The quick theories: day count, the Sun's and planets' folding, the Moon's
// elongation and phase texts.
#include <gtest/gtest.h>

#include <cmath>

#include "solar_test_support.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/solar_scratch.h"
#include "state/solar_system.h"

namespace nocta::testing {
namespace {

double AngularGap(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// Day count set straight from the date texts and UT fields it reads.
double DayNumber(const std::string& year, const std::string& month, const std::string& day, double utHour,
                 const std::string& minute, bool nextDay = false, bool previousDay = false) {
    ProgramState s;
    FillTables(s);
    s.clock.yearText = year;
    s.clock.monthText = month;
    s.clock.dayText = day;
    s.clock.utHour = utHour;
    s.clock.minuteText = minute;
    s.clock.utNextDay = nextDay;
    s.clock.utPreviousDay = previousDay;
    ComputeDayNumber(s);
    return s.solar.daysSince1975;
}

TEST(SolarQuick, DayCountFollowsTheGregorianCalendarWith2100Common) {
    struct Case {
        const char *year, *month, *day;
        double expected;
    };
    // Expected values: calendar days after 1974 December 31.
    const Case cases[] = {
        {"1975", "01", "01", 1},     {"1976", "01", "01", 366},   {"1972", "03", "01", -1035},
        {"1960", "07", "04", -5293}, {"1980", "02", "29", 1886},  {"2000", "03", "01", 9192},
        {"2100", "02", "28", 45715}, {"2100", "03", "01", 45716}, {"2101", "01", "01", 46022},
        {"2199", "12", "31", 82180},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DayNumber(c.year, c.month, c.day, 0, "00"), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(SolarQuick, DayCountAddsUtHourAndMinuteAndTheDateShift) {
    EXPECT_DOUBLE_EQ(DayNumber("1976", "01", "01", 18, "30"), 366 + 18.0 / 24 + 30.0 / 1440);
    EXPECT_DOUBLE_EQ(DayNumber("1976", "01", "01", 2, "00", true), 367 + 2.0 / 24);
    EXPECT_DOUBLE_EQ(DayNumber("1976", "01", "01", 22, "00", false, true), 365 + 22.0 / 24);
}

TEST(SolarQuick, TablesAreHeldInSinglePrecision) {
    ProgramState s;
    FillSolarSystemTables(s);
    EXPECT_EQ(s.solar.sunElements[0], 279.04147f);
    EXPECT_NE(static_cast<double>(s.solar.sunElements[0]), 279.04147);  // the float, not the decimal
    EXPECT_EQ(s.solar.planetElements[6][4], 9.53707f);
    EXPECT_EQ(s.solar.moonElements[3], 5.1453f);
    EXPECT_DOUBLE_EQ(s.solar.elementEpochJd[9], 2451545.0);
}

TEST(SolarQuick, SunBefore1975IsFoldedIntoTheCircle) {
    ProgramState s;
    FillTables(s);
    SetPlace(s, {0, 0, 0, 0, 0});
    SetLocalTime(s, 1960, 7, 4, 0, 0);
    ComputeSunQuick(s);
    EXPECT_LT(s.solar.daysSince1975, 0);
    EXPECT_GE(s.solar.sunMeanAnomaly, 0);
    EXPECT_LT(s.solar.sunMeanAnomaly, 360);
    // PyEphem: apparent longitude 102.02°, RA 6h52.2m, Dec +22°54'.
    EXPECT_NEAR(s.solar.sunLongitude, 102.02, 0.3);
    EXPECT_NEAR(RightAscension(s), 6.870, 0.03);
    EXPECT_NEAR(Declination(s), 22.90, 0.1);
}

TEST(SolarQuick, PlanetBefore1975HasItsHeliocentricLongitudeFolded) {
    ProgramState s;
    FillTables(s);
    SetPlace(s, {0, 0, 0, 0, 0});
    SetLocalTime(s, 1960, 7, 4, 0, 0);
    s.solar.elementRow = BodyNumber(Body::Mars);
    ComputePlanetHeliocentric(s);
    EXPECT_GE(s.solar.helioLongitude, 0);
    EXPECT_LT(s.solar.helioLongitude, 360);
    EXPECT_LT(AngularGap(s.solar.helioLongitude, 359.59), 2.0);  // PyEphem: 359.59°, just below the seam
    EXPECT_NEAR(s.solar.radiusVector, 1.38, 0.03);
}

TEST(SolarQuick, ElongationTextAndPhaseName) {
    struct Case {
        double e;
        const char* text;
        const char* phase;
    };
    const Case cases[] = {
        {24, " 24° Evening", "  New   "},   {336, " 24° Morning", "  New   "},   {180, "180° Evening", "  Full  "},
        {95.5, " 96° Evening", "1st  Qtr"}, {95, " 95° Evening", "1st  Qtr"},    {0, "  0° Evening", "  New   "},
        {25, " 25° Evening", "Wax Cres"},   {154.9, "155° Evening", "Wax Gibb"}, {205, "155° Morning", "Wan Gibb"},
        {270, " 90° Morning", "Last Qtr"},  {300, " 60° Morning", "Wan Cres"},   {359.6, "  0° Morning", "  New   "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElongationText(c.e), c.text) << c.e;
        EXPECT_EQ(MoonPhaseName(c.e), c.phase) << c.e;
    }
}

TEST(SolarQuick, MoonQuickWritesElongationAndPhaseOfTheDay) {
    ProgramState s;
    FillTables(s);
    SetPlace(s, {0, 0, 0, 0, 0});
    // Full Moon of 2024 January 25 17:54 UT; first quarter 2024 January 18 03:53 UT.
    SetLocalTime(s, 2024, 1, 25, 18, 0);
    ComputeMoonQuick(s);
    EXPECT_EQ(s.solar.moonPhaseText, "  Full  ");
    EXPECT_EQ(s.object.name3, s.solar.moonElongationText);
    EXPECT_GE(std::stoi(s.object.name3.substr(0, 3)), 177);  // 180° within the theory's error, either side
    SetLocalTime(s, 2024, 1, 18, 4, 0);
    ComputeMoonQuick(s);
    EXPECT_EQ(s.solar.moonPhaseText, "1st  Qtr");
    EXPECT_NE(s.object.name3.find("Evening"), std::string::npos);
}

}  // namespace
}  // namespace nocta::testing
