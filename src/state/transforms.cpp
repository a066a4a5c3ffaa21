#include "state/transforms.h"

#include <algorithm>
#include <cmath>

#include "kernel/text_numbers.h"

namespace nocta {

namespace {

// The program's own approximations, used as stated rather than exact values.
constexpr double kDegreesPerRadian = 57.29577957855229;
constexpr double kPi = 3.14159265;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = 6.2831853;

// Angle whose cosine is `c` (|c| <= 1) through the arctangent of |sin/cos|,
// with the explicit right angle for c = 0.
double AngleFromCosine(double c) {
    if (c == 0) return kHalfPi;
    double angle = std::atan(std::fabs(std::sqrt(1 - c * c) / c));
    return c < 0 ? kPi - angle : angle;
}

}  // namespace

// Precession by the annual rates m, n (arcsec/year) evaluated at the mean
// epoch and applied over the whole interval; first order, good to about an
// arcminute over a century away from the poles.
void PrecessCurrentObject(ProgramState& s) {
    if (s.object.source == ObjectSource::None || s.object.precessFromEpoch == s.object.precessToEpoch) return;
    double alpha = s.object.position.raHours + s.object.position.raMinutes / 60;
    double alphaDeg = alpha * 15;
    double delta = DeclinationFromSignFlag(s.object.position);

    double T = ((s.object.precessFromEpoch + s.object.precessToEpoch) / 2 - 1900) / 100;
    double dt = s.object.precessToEpoch - s.object.precessFromEpoch;
    double m = 46.08506 + 0.27945 * T + 0.00012 * T * T;
    double n = 20.04685 - 0.08533 * T - 0.00037 * T * T;
    double alphaR = alphaDeg / kDegreesPerRadian;
    double deltaR = delta / kDegreesPerRadian;

    double newAlpha = alpha + ((m / 15) * dt + (n / 15) * dt * std::sin(alphaR) * std::tan(deltaR)) / 3600;
    double newDelta = delta + n * dt * std::cos(alphaR) / 3600;

    newAlpha -= 24 * Trunc(newAlpha / 24);
    // An object just past 0 h precessed backwards lands below 0 h: bring it into 0..24.
    if (newAlpha < 0) {
        newAlpha += 24;
        if (newAlpha >= 24) newAlpha = 0;
    }
    newDelta -= 2 * Trunc(newDelta / 90) * (std::fabs(newDelta) - 90);

    s.object.position.raHours = Trunc(newAlpha);
    double r = std::fabs((newAlpha - Trunc(newAlpha)) * 60);
    s.object.position.raMinutes = Trunc(r) + ((r - Trunc(r)) * 60) / 60;
    s.object.position.decDegrees = Trunc(newDelta) + 0.0;  // no negative zero in the stored field
    double q = std::fabs((newDelta - Trunc(newDelta)) * 60);
    s.object.position.decMinutes = Trunc(q) + ((q - Trunc(q)) * 60) / 60;
    s.object.position.decSign = (Trunc(newDelta) == 0 && newDelta < 0) ? -1 : 1;
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (s.object.position.decSign < 0) s.object.decText[0] = '-';  // "-0" for a declination just south of the equator
}

// Equatorial (of date) to horizontal for observer.latitude and clock.siderealTime by
// the spherical triangle pole-zenith-object, then refraction of the true altitude.
void ComputeAltAz(ProgramState& s) {
    double delta = DeclinationFromDegrees(s.object.position);
    double deltaR = delta / kDegreesPerRadian;

    double alpha = s.object.position.raHours + s.object.position.raMinutes / 60;
    if (alpha < s.clock.siderealTime) alpha += 24;
    double H = alpha - s.clock.siderealTime;  // minus the hour angle: negative west of the meridian
    if (H > 12) H -= 24;
    double Hr = H * 15 / kDegreesPerRadian;

    double p = kHalfPi - deltaR;
    double c = kHalfPi - s.observer.latitude;
    double x = std::clamp(std::cos(c) * std::cos(p) + std::sin(p) * std::sin(c) * std::cos(Hr), -1.0, 1.0);
    double z = AngleFromCosine(x);
    double a = kHalfPi - z;

    // At the zenith, and for an observer at a pole (colatitude exactly 0 with
    // these constants), the azimuth is undefined: take 0 rather than 0/0.
    double A;
    double below = std::sin(z) * std::sin(c);
    if (below == 0) {
        A = 0;
    } else {
        A = AngleFromCosine(std::clamp((std::cos(p) - std::cos(c) * std::cos(z)) / below, -1.0, 1.0));
    }
    if (H < 0) A = kTwoPi - A;

    s.object.altitude = a * kDegreesPerRadian;
    RefractionOfTrueAltitude(s);
    s.object.altitude += s.object.refraction / 60;
    s.object.apparentAltitude = s.object.altitude;

    s.object.altitudeMinutes = std::fabs((s.object.altitude - Trunc(s.object.altitude)) * 60);
    s.object.altitudeText = TextOfNumber(Trunc(s.object.altitude));
    s.object.altitudeMinutesText = TextOfNumber(std::floor(s.object.altitudeMinutes));
    if (Trunc(s.object.altitude) == 0 && s.object.apparentAltitude < 0) s.object.altitudeText[0] = '-';

    s.object.azimuth = A * kDegreesPerRadian;
    if (s.object.azimuth < 0) s.object.azimuth += 360;
    if (s.object.azimuth >= 360) s.object.azimuth -= 360;
    s.object.azimuthMinutes = (s.object.azimuth - std::floor(s.object.azimuth)) * 60;
}

// Refraction (arcmin) for a true altitude in object.altitude (degrees), for
// about 1010 hPa and 10 degC; none below -0.57333 deg, where the object is down.
void RefractionOfTrueAltitude(ProgramState& s) {
    double h = s.object.altitude;
    s.object.refraction = 0;
    if (h < -0.57333) return;
    s.object.refraction = 1.02 / std::tan((h + 10.3 / (h + 5.11)) / kDegreesPerRadian);
}

// Refraction (arcmin) for an apparent (observed) altitude in object.altitude.
void RefractionOfApparentAltitude(ProgramState& s) {
    double h = s.object.altitude;
    s.object.refraction = 0;
    if (h < 0) return;
    s.object.refraction = 1 / std::tan((h + 7.31 / (h + 4.4)) / kDegreesPerRadian);
}

// Observed altitude and azimuth (whole degrees plus minutes) to right
// ascension and declination of date, after removing the refraction.
void AltAzToRaDec(ProgramState& s) {
    double A = s.object.azimuth + s.object.azimuthMinutes / 60;
    double Ar = A / kDegreesPerRadian;
    if (Ar > kPi) Ar = kTwoPi - Ar;

    bool eastOfMeridian = s.object.azimuth < 180;
    s.object.altitude += s.object.altitudeMinutes / 60;
    if (s.object.altitude == 0) s.object.altitude = 1.0 / 120;
    RefractionOfApparentAltitude(s);
    s.object.altitude -= s.object.refraction / 60;
    double ar = s.object.altitude / kDegreesPerRadian;

    double z = kHalfPi - ar;
    double c = kHalfPi - s.observer.latitude;
    // Both bounds: rounding can push the sine just below -1 at the south pole.
    double x = std::clamp(std::cos(z) * std::cos(c) + std::sin(z) * std::sin(c) * std::cos(Ar), -1.0, 1.0);
    double p = AngleFromCosine(x);
    double deltaR = kHalfPi - p;

    // At a celestial pole, or for an observer at a pole, the hour angle is undefined: 0.
    double h;
    double below = std::sin(p) * std::sin(c);
    if (below == 0) {
        h = 0;
    } else {
        h = AngleFromCosine(std::clamp((std::cos(z) - std::cos(c) * std::cos(p)) / below, -1.0, 1.0));
    }

    double delta = deltaR * kDegreesPerRadian;
    s.object.position.decMinutes = std::fabs((delta - Trunc(delta)) * 60);
    s.object.position.decDegrees = Trunc(delta) + 0.0;
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (s.object.position.decDegrees == 0 && deltaR < 0) s.object.decText[0] = '-';

    double hh = h * (kDegreesPerRadian / 15);
    double alpha = eastOfMeridian ? s.clock.siderealTime + hh : s.clock.siderealTime - hh;
    // The stored hours are 0 to 23: exactly 24 h is 0 h.
    if (alpha >= 24) alpha -= 24;
    if (alpha < 0) alpha += 24;
    if (alpha >= 24) alpha = 0;
    s.object.position.raMinutes = (alpha - std::floor(alpha)) * 60;
    s.object.position.raHours = std::floor(alpha);
}

std::string CompassPoint(double azimuth, const std::string& altitudeText) {
    // "-0" (just below the horizon) counts as negative too.
    double altitude = NumericValue(altitudeText);
    if (altitude < 0 || (altitude == 0 && Trim(altitudeText).rfind('-', 0) == 0)) return " ";
    struct Row {
        double below;
        const char* text;
    };
    static constexpr Row rows[] = {
        {15, "(N)"},    {30, "(NNE)"}, {60, "(NE)"},  {75, "(ENE)"},  {105, "(E)"}, {120, "(ESE)"},
        {150, "(SE)"},  {165, "(SSE)"}, {195, "(S)"}, {210, "(SSW)"}, {240, "(SW)"}, {255, "(WSW)"},
        {285, "(W)"},   {300, "(WNW)"}, {330, "(NW)"}, {345, "(NNW)"},
    };
    for (const Row& row : rows) {
        if (row.below > azimuth) return row.text;
    }
    return "(N)";
}

}  // namespace nocta
