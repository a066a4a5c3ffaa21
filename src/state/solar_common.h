// Pieces shared by the Sun, Moon and planet computations (not for other modules).
#pragma once

#include <cmath>

#include "state/program_state.h"

namespace nocta::solar {

// The program's own approximations, used as they stand.
inline constexpr double kDegPerRad = 57.29577957855229;
inline constexpr double kPi = 3.14159265;
inline constexpr double kTwoPi = 6.2831853;
inline constexpr double kRadPerDeg = 0.0174532925;  // the accurate theories' factor

// An angle in degrees made safe for the folding loops: 0 when not finite, and
// huge values reduced modulo 360 first, so no loop runs for ever.
inline double TameDegrees(double x) {
    if (!(x == x) || x > 1e300 || x < -1e300) return 0;
    if (x > 1e7 || x < -1e7) return std::fmod(x, 360.0);
    return x;
}

// arctan(y/x) in 0 to 2 pi: plus pi when x < 0, plus 2 pi when y < 0 and x > 0.
double Angle(double x, double y);

// Of a and a + 180 (a in 0 to 180), the one angularly nearer to x, across the 0/360 seam too.
double NearerHalfTurn(double a, double x);

// RA/Dec fields from a right ascension and declination in radians; right
// ascension minutes of 59.95 or more carry into the next hour (24 h is 0 h).
void StoreRaDec(ProgramState& s, double alpha, double delta);

// Declination minutes of 59.95 or more become 0 of the next whole degree away from zero.
void CarryDecMinutes(ProgramState& s);

// object.decText: the whole degrees as number text, "-0" just south of the equator.
void SetDecText(ProgramState& s);

}  // namespace nocta::solar
