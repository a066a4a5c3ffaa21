#include "kernel/sun_angle.h"

#include <algorithm>
#include <cmath>

namespace nocta {

namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

}  // namespace

double AngularDistanceDegrees(double raHoursA, double decDegreesA, double raHoursB, double decDegreesB) {
    const double d1 = decDegreesA * kRadPerDeg, d2 = decDegreesB * kRadPerDeg;
    const double dRa = (raHoursA - raHoursB) * 15 * kRadPerDeg;
    const double sinHalfDec = std::sin((d1 - d2) / 2), sinHalfRa = std::sin(dRa / 2);
    double h = sinHalfDec * sinHalfDec + std::cos(d1) * std::cos(d2) * sinHalfRa * sinHalfRa;
    h = std::clamp(h, 0.0, 1.0);
    return 2 * std::asin(std::sqrt(h)) / kRadPerDeg;
}

bool NeedsSolarFilter(double separationDegrees, double sunTrueAltitudeDegrees) {
    return separationDegrees < kSunSafetyDegrees && sunTrueAltitudeDegrees > kSunUpTrueAltitude;
}

}  // namespace nocta
