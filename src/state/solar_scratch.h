// Working values of the Sun, Moon and planet theories: element tables and the intermediate results the steps pass on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kernel/planets.h"

namespace nocta {

struct SolarScratch {
    std::array<double, 10> planetSizeAt1Au = kPlanetSizeAt1Au;  // arcseconds of diameter at 1 AU, by body
    double daysSince1975 = 0;                                   // days since 1975 January 0.0 UT
    double sunMeanAnomaly = 0;                                  // degrees, quick theory
    double sunLongitude = 0;  // degrees 0 to 360, the Sun's ecliptic longitude of date, quick theory
    // Ecliptic longitude and latitude of the body: degrees as the theory gives them,
    // radians once EclipticToEquatorial has converted them.
    double eclipticLongitude = 0;
    double eclipticLatitude = 0;
    double raDecimalHours = 0;  // hours, right ascension from EclipticToEquatorial
    int16_t elementRow = 0;
    double helioLongitude = 0;           // degrees, heliocentric ecliptic longitude, quick theory
    double helioLatitude = 0;            // degrees, heliocentric ecliptic latitude
    double projectedHelioLongitude = 0;  // degrees, helioLongitude projected on the ecliptic
    double radiusVector = 0;             // AU from the Sun
    double earthHelioLongitude = 0;      // degrees, the Earth's heliocentric longitude
    double earthRadiusVector = 0;        // AU, the Earth-Sun distance
    double sunDistanceAu = 0;            // AU, the Earth-Sun distance of the quick theory
    double geocentricLongitude = 0;      // degrees, geocentric ecliptic longitude of the planet
    std::string moonPhaseText;
    std::string moonElongationText;
    std::array<float, 3> sunElements{};   // mean longitude at epoch, longitude of perigee (degrees), eccentricity
    std::array<float, 4> moonElements{};  // mean longitude, perigee, node at epoch; inclination (degrees)
    std::array<std::array<float, 7>, 10>
        planetElements{};  // rows 1-9: period (tropical years), mean longitude, perihelion (degrees), e, a (AU), i, node (degrees)
    std::array<double, 10> elementEpochJd{};  // Julian date of the accurate elements, by row
};

}  // namespace nocta
