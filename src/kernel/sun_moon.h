// The Sun's and the Moon's quick theories (epoch 1975 January 0.0, single-
// precision elements) and the accurate Moon (mean elements of the day with
// its main periodic terms, then topocentric). Angles in degrees unless a name
// says radians.
#pragma once

#include <array>
#include <string>

#include "kernel/equatorial.h"

namespace nocta {

// Sun at 1975: mean longitude at epoch, longitude of perigee, eccentricity.
inline constexpr std::array<float, 3> kSunElements1975 = {279.04147f, 282.5104f, 0.01675104f};
// Moon at 1975: mean longitude, longitude of perigee and of the node at epoch; inclination.
inline constexpr std::array<float, 4> kMoonElements1975 = {125.0f, 145.9601f, 248.6441f, 5.1453f};

// Days since 1975 January 0.0 UT from the calendar date (1900 is taken as
// leap; 2100, 2200, 2300 are not), the UT hour and minute, and the UT date
// shift (+1 next day, -1 the day before). Seconds are not used.
double DaysSince1975(double day, double month, double year, double utHour, double minute, int dayShift);

struct QuickSun {
    double meanAnomaly = 0;  // degrees
    double longitude = 0;    // ecliptic longitude, degrees 0..360
};
// Mean motion plus a one-term equation of centre.
QuickSun SunQuick(double daysSince1975, const std::array<float, 3>& elements = kSunElements1975);

struct QuickMoon {
    double longitude = 0, latitude = 0;  // ecliptic, degrees
    double elongation = 0;               // Moon less Sun longitude, 0..360
};
// Mean motion with evection, annual equation, equation of centre and
// variation; latitude from the inclined orbit. Needs the quick Sun of the day.
QuickMoon MoonQuick(double daysSince1975, const QuickSun& sun,
                    const std::array<float, 4>& elements = kMoonElements1975);

struct AccurateMoon {
    Equatorial position;       // topocentric, of date
    float distanceKm = 0;      // geocentric
    float diameterArcmin = 0;  // apparent
};
// Calendar date (year, month, day), UT (hours), UT date shift, local sidereal
// time (hours) and latitude (radians). Mean elements of the day, twelve
// longitude, five latitude and two distance terms, then the shift to the
// observer on a spherical Earth; coordinates of date.
AccurateMoon MoonAccurate(long long year, long long month, double day, double ut, int dayShift, double siderealTime,
                          double latitude);

// The 12-character elongation text (" 95° Evening") for an elongation e in degrees.
std::string ElongationText(double e);
// The Moon's phase name for an elongation of 0 to 360 degrees.
std::string MoonPhaseName(double e);

}  // namespace nocta
