// The planets: a quick theory (elements of epoch 1975 in single precision,
// mean motion from the period, one-term equation of centre) and an accurate
// one (J2000.0 mean elements with linear rates per day, Kepler's equation,
// ecliptic of J2000.0 rotated by the obliquity 23.4392911 degrees).
#pragma once

#include <array>

#include "kernel/equatorial.h"

namespace nocta {

// Quick elements by body number (row 0 unused, row 3 the Earth): period
// (tropical years), mean longitude at epoch, longitude of perihelion (degrees),
// eccentricity, semi-major axis (AU), inclination, node (degrees).
using QuickElements = std::array<float, 7>;
inline constexpr std::array<QuickElements, 10> kQuickPlanetElements = {{
    {},
    {0.240852f, 317.5f, 77.45645f, 0.20563069f, 0.38709893f, 7.00487f, 48.33167f},
    {0.615214f, 310.5f, 131.53298f, 0.006778323f, 0.72333199f, 3.39471f, 76.68069f},
    {1.000039f, 99.53431f, 102.94719f, 0.01671022f, 1.0f, 0.0f, 0.0f},
    {1.8806f, 249.18f, 335.59881f, 0.09341233f, 1.52366231f, 1.85061f, 49.57854f},
    {11.857f, 355.15f, 13.91992f, 0.0469358f, 5.203363f, 1.3053f, 100.55615f},
    {29.41f, 103.6f, 92.55832f, 0.0541506f, 9.53707f, 2.48446f, 113.71504f},
    {84.45f, 205.7712f, 171.0f, 0.04716771f, 19.19126393f, 0.76986f, 74.22988f},
    {164.81f, 249.95f, 44.40592f, 0.00858587f, 30.06896348f, 1.76917f, 131.72169f},
    {222.0f, 199.5f, 223.0f, 0.24880766f, 39.48168677f, 17.14175f, 110.30347f},
}};
// Apparent diameter (arcsec) at 1 AU by body number (the Moon's entry unused).
inline constexpr std::array<double, 10> kPlanetSizeAt1Au = {1919.2, 6.726,  16.69, 1,  9.368,
                                                            196.89, 165.46, 76.94, 67, 3.135};
// Julian date of the accurate elements (J2000.0).
inline constexpr double kAccurateElementsEpochJd = 2451545.0;

struct QuickHeliocentric {
    double longitude = 0;           // heliocentric, degrees 0..360
    double radiusVector = 0;        // AU
    double latitude = 0;            // heliocentric latitude psi, degrees (not for the Earth)
    double projectedLongitude = 0;  // longitude projected on the ecliptic, degrees (not for the Earth)
    double projectedRadius = 0;     // radius vector projected on the ecliptic, AU (not for the Earth)
};
// Days since 1975 January 0.0 and one row of quick elements; `earth` skips the
// orbit's tilt (latitude and projections stay 0).
QuickHeliocentric PlanetHeliocentricQuick(double daysSince1975, const QuickElements& elements, bool earth);

struct EclipticPoint {
    double longitude = 0, latitude = 0;  // geocentric ecliptic, degrees
};
// Geocentric longitude and latitude of the quick theory from the Earth's
// heliocentric longitude and radius and the planet's projected longitude,
// projected radius and latitude; inner (Mercury, Venus) or outer formula.
// Latitude 0 where the formula has 0/0 (planet's projected longitude = Earth's).
EclipticPoint PlanetGeocentricQuick(double earthLongitude, double earthRadius, const QuickHeliocentric& planet,
                                    bool inner);

struct AccuratePlanet {
    Equatorial position;    // J2000.0 equator and equinox, not yet precessed
    double distanceAu = 0;  // geocentric
};
// Body 1, 2, 4 to 9 (Mercury ... Pluto), or 0 for the Sun (the planet at the
// origin), at Julian date jd with the elements' epochs of the Earth and the row.
AccuratePlanet PlanetAccurate(int body, double jd, double earthEpochJd = kAccurateElementsEpochJd,
                              double planetEpochJd = kAccurateElementsEpochJd);

// True anomaly (radians, 0 to 2 pi) for mean anomaly m (radians) and
// eccentricity e; Newton's method until the correction is below 10^-digits.
double SolveKepler(double m, double e, int digits);

}  // namespace nocta
