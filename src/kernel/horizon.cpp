#include "kernel/horizon.h"

#include <cmath>

#include "kernel/angles.h"
#include "kernel/spherical.h"
#include "kernel/text_numbers.h"

namespace nocta {

double RefractionOfTrueAltitude(double h) {
    if (h < -0.57333) return 0;
    return 1.02 / std::tan((h + 10.3 / (h + 5.11)) / kDegreesPerRadian);
}

double RefractionOfApparentAltitude(double h) {
    if (h < 0) return 0;
    return 1 / std::tan((h + 7.31 / (h + 4.4)) / kDegreesPerRadian);
}

Horizontal HorizontalOf(double alpha, double delta, double siderealTime, double latitude) {
    return HorizontalOf(alpha, delta, siderealTime, TrigOf(kHalfPi - latitude));
}

Horizontal HorizontalOf(double alpha, double delta, double siderealTime, const SideTrig& coLatitude) {
    double deltaR = delta / kDegreesPerRadian;
    if (alpha < siderealTime) alpha += 24;
    double meridianHours = alpha - siderealTime;  // minus the hour angle: negative west of the meridian
    if (meridianHours > 12) meridianHours -= 24;
    double meridianAngle = meridianHours * 15 / kDegreesPerRadian;

    double p = kHalfPi - deltaR;
    TriangleSolution t = SolveSphericalTriangle(p, coLatitude, meridianAngle);
    double a = kHalfPi - t.side;
    double azimuthAngle = t.angle;
    if (meridianHours < 0) azimuthAngle = kTwoPi - azimuthAngle;

    Horizontal h;
    h.trueAltitude = a * kDegreesPerRadian;
    h.refraction = RefractionOfTrueAltitude(h.trueAltitude);
    h.altitude = h.trueAltitude + h.refraction / 60;
    h.azimuth = azimuthAngle * kDegreesPerRadian;
    if (h.azimuth < 0) h.azimuth += 360;
    if (h.azimuth >= 360) h.azimuth -= 360;
    return h;
}

EquatorialOfDate EquatorialOf(double azimuth, double azimuthMinutes, double altitude, double altitudeMinutes,
                              double siderealTime, double latitude) {
    EquatorialOfDate e;
    double azimuthDegrees = azimuth + azimuthMinutes / 60;
    double azimuthAngle = azimuthDegrees / kDegreesPerRadian;
    if (azimuthAngle > kPi) azimuthAngle = kTwoPi - azimuthAngle;

    bool eastOfMeridian = azimuth < 180;
    altitude += altitudeMinutes / 60;
    if (altitude == 0) altitude = 1.0 / 120;
    e.refraction = RefractionOfApparentAltitude(altitude);
    altitude -= e.refraction / 60;
    e.trueAltitude = altitude;
    double ar = altitude / kDegreesPerRadian;

    double z = kHalfPi - ar;
    double c = kHalfPi - latitude;
    TriangleSolution t = SolveSphericalTriangle(z, c, azimuthAngle);
    double deltaR = kHalfPi - t.side;
    double h = t.angle;

    double delta = deltaR * kDegreesPerRadian;
    e.decMinutes = std::fabs((delta - Trunc(delta)) * 60);
    e.decDegrees = Trunc(delta) + 0.0;
    e.southOfZero = e.decDegrees == 0 && deltaR < 0;

    double hh = h * (kDegreesPerRadian / 15);
    double alpha = eastOfMeridian ? siderealTime + hh : siderealTime - hh;
    // The stored hours are 0 to 23: exactly 24 h is 0 h.
    if (alpha >= 24) alpha -= 24;
    if (alpha < 0) alpha += 24;
    if (alpha >= 24) alpha = 0;
    e.raMinutes = (alpha - std::floor(alpha)) * 60;
    e.raHours = std::floor(alpha);
    return e;
}

bool UpAtLeastOneWholeDegree(double apparentAltitude) { return apparentAltitude >= 1; }

std::string CompassPoint(double azimuth, const std::string& altitudeText) {
    double altitude = NumericValue(altitudeText);
    if (altitude < 0 || (altitude == 0 && Trim(altitudeText).rfind('-', 0) == 0)) return " ";
    struct Row {
        double below;
        const char* text;
    };
    static constexpr Row kRows[] = {
        {15, "(N)"},   {30, "(NNE)"},  {60, "(NE)"},  {75, "(ENE)"},  {105, "(E)"},  {120, "(ESE)"},
        {150, "(SE)"}, {165, "(SSE)"}, {195, "(S)"},  {210, "(SSW)"}, {240, "(SW)"}, {255, "(WSW)"},
        {285, "(W)"},  {300, "(WNW)"}, {330, "(NW)"}, {345, "(NNW)"},
    };
    for (const Row& row : kRows) {
        if (row.below > azimuth) return row.text;
    }
    return "(N)";
}

}  // namespace nocta
