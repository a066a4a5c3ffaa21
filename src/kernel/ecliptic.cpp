#include "kernel/ecliptic.h"

#include "kernel/angles.h"
#include "kernel/text_numbers.h"

namespace nocta {

double Fold(double x) {
    double turns = x / kTwoPi;
    double folded = (turns - Trunc(turns)) * kTwoPi;
    if (folded < 0) folded += kTwoPi;
    return folded;
}

double Angle(double x, double y) {
    double angle = std::atan(y / x);
    if (x < 0) angle += kPi;
    if (y < 0 && x > 0) angle += kTwoPi;
    return angle;
}

double NearerHalfTurn(double a, double x) {
    auto distance = [](double p, double q) {
        double d = std::fmod(std::fabs(p - q), 360.0);
        return d > 180 ? 360 - d : d;
    };
    return distance(a + 180, x) < distance(a, x) ? a + 180 : a;
}

Equatorial SplitRaDec(double alpha, double delta) {
    Equatorial p;
    const double hours = alpha * kDegreesPerRadian / 15;
    p.raHours = Trunc(hours);
    p.raMinutes = 60 * (hours - p.raHours);
    if (p.raMinutes >= 59.95) {
        p.raMinutes = 0;
        p.raHours += 1;
        if (p.raHours >= 24) p.raHours -= 24;
    }
    const double degrees = delta * kDegreesPerRadian;
    p.decDegrees = Trunc(degrees);
    p.decSign = (degrees < 0 && p.decDegrees == 0) ? -1 : 1;
    p.decMinutes = 60 * std::fabs(degrees - p.decDegrees);
    return p;
}

void CarryDecMinutes(Equatorial& p) {
    if (p.decMinutes < 59.95) return;
    p.decMinutes = 0;
    if (p.decDegrees < 0 || p.decSign < 0) {
        p.decDegrees -= 1;
        p.decSign = 1;
    } else {
        p.decDegrees += 1;
    }
}

EclipticConversion EclipticToEquatorial(double longitude, double latitude) {
    EclipticConversion r;
    const double obliquity = 23.45229 / kDegreesPerRadian;
    r.longitudeRadians = longitude / kDegreesPerRadian;
    r.latitudeRadians = latitude / kDegreesPerRadian;
    const double lambda = r.longitudeRadians;
    const double beta = r.latitudeRadians;

    double sinDelta = std::sin(beta) * std::cos(obliquity) + std::cos(beta) * std::sin(obliquity) * std::sin(lambda);
    double delta = std::atan(sinDelta / std::sqrt(1 - sinDelta * sinDelta));
    double t = std::tan(lambda) * std::cos(obliquity) - std::sin(obliquity) * std::tan(beta) / std::cos(lambda);
    double alpha = std::atan(t) * kDegreesPerRadian;
    double quadrant = Trunc(lambda * kDegreesPerRadian / 90 + 1);
    if (quadrant == 2 || quadrant == 3) alpha += 180;
    if (quadrant == 4) alpha += 360;
    // Near 0 degrees of longitude a body off the ecliptic can land just outside the circle.
    if (alpha < 0) alpha += 360;
    if (alpha >= 360) alpha -= 360;

    r.raDecimalHours = alpha / 15;
    r.position.raHours = Trunc(r.raDecimalHours);
    r.position.raMinutes = 60 * (r.raDecimalHours - r.position.raHours);
    double degrees = delta * kDegreesPerRadian;
    r.position.decDegrees = Trunc(degrees);
    r.position.decMinutes = 60 * std::fabs(degrees - r.position.decDegrees);
    r.position.decSign = (degrees < 0 && r.position.decDegrees == 0) ? -1 : 1;
    return r;
}

}  // namespace nocta
