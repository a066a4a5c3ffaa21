// One position in right ascension and declination, held as the program has
// always held it: hours and minutes, degrees and minutes, and a sign flag that
// marks a declination between 0 and -1 degree (whose degrees read 0).
#pragma once

#include <cstdint>

namespace nocta {

struct Equatorial {
    double raHours = 0, raMinutes = 0;
    double decDegrees = 0, decMinutes = 0;
    int16_t decSign = 1;  // -1 marks a declination between 0 and -1 degree
};

// The two ways the program reads the signed declination in degrees. They give
// the same number except for a sign flag left at -1 with degrees above 0, and
// for the sign of a zero declination, so both stay.
// South when the degrees are negative or the sign flag is set.
inline bool DeclinationSouth(const Equatorial& p) { return p.decDegrees < 0 || p.decSign < 0; }
inline double DeclinationFromSignFlag(const Equatorial& p) {
    return (p.decDegrees < 0 || p.decSign < 0) ? p.decDegrees - p.decMinutes / 60 : p.decDegrees + p.decMinutes / 60;
}
// The sign of the degrees; the sign flag counts only when the degrees are 0.
inline double DeclinationFromDegrees(const Equatorial& p) {
    double delta = p.decDegrees < 0 ? p.decDegrees - p.decMinutes / 60 : p.decDegrees + p.decMinutes / 60;
    if (p.decDegrees == 0) delta *= p.decSign;
    return delta;
}

}  // namespace nocta
