// Helpers shared by the Sun, Moon and planet theories: angle folding, the
// quadrant-correct arctangent, ecliptic -> equatorial with the fixed
// obliquity 23.45229 degrees, and the split of a position into the program's
// hours/minutes and degrees/minutes fields. Constants from kernel/angles.h.
#pragma once

#include <cmath>

#include "kernel/equatorial.h"

namespace nocta {

// An angle in degrees made safe for the folding loops: 0 when not finite, and
// huge values reduced modulo 360 first, so no loop runs for ever.
inline double TameDegrees(double x) {
    if (!(x == x) || x > 1e300 || x < -1e300) return 0;
    if (x > 1e7 || x < -1e7) return std::fmod(x, 360.0);
    return x;
}

// x (radians) brought into 0 to 2 pi with the program's whole turn 6.2831853.
double Fold(double x);

// arctan(y/x) in 0 to 2 pi (radians): plus pi when x < 0, plus 2 pi when y < 0 and x > 0.
double Angle(double x, double y);

// Of a and a + 180 (a in 0 to 180, degrees), the one angularly nearer to x, across the 0/360 seam too.
double NearerHalfTurn(double a, double x);

// Right ascension and declination (radians) -> position fields; right
// ascension minutes of 59.95 or more carry into the next hour (24 h is 0 h).
Equatorial SplitRaDec(double alpha, double delta);

// Declination minutes of 59.95 or more become 0 of the next whole degree away from zero.
void CarryDecMinutes(Equatorial& p);

struct EclipticConversion {
    double longitudeRadians = 0, latitudeRadians = 0;  // the inputs in radians
    double raDecimalHours = 0;
    Equatorial position;
};
// Ecliptic longitude and latitude (degrees) -> right ascension and declination,
// fixed obliquity 23.45229 degrees (of 1900), quadrant from the longitude.
EclipticConversion EclipticToEquatorial(double longitude, double latitude);

}  // namespace nocta
