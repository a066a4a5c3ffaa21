// Working values of the Sun, Moon and planet theories: element tables and the intermediate results the steps pass on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kernel/planets.h"

namespace nocta {

struct SolarScratch {
    std::array<double, 10> planetSizeAt1Au = kPlanetSizeAt1Au;
    double daysSince1975 = 0;
    double sunMeanAnomaly = 0;
    double sunLongitude = 0;
    double eclipticLongitude = 0;
    double eclipticLatitude = 0;
    double raDecimalHours = 0;
    int16_t elementRow = 0;
    double helioLongitude = 0;
    double helioLatitude = 0;
    double projectedHelioLongitude = 0;
    double radiusVector = 0;
    double earthHelioLongitude = 0;
    double earthRadiusVector = 0;
    double sunDistanceAu = 0;
    double geocentricLongitude = 0;
    std::string moonPhaseText;
    std::string moonElongationText;
    std::array<float, 3> sunElements{};   // mean longitude at epoch, longitude of perigee, eccentricity
    std::array<float, 4> moonElements{};  // mean longitude, perigee, node at epoch; inclination
    std::array<std::array<float, 7>, 10>
        planetElements{};                     // rows 1-9: period, mean longitude, perihelion, e, a, i, node
    std::array<double, 10> elementEpochJd{};  // Julian date of the accurate elements, by row
};

}  // namespace nocta
