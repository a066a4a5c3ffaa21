// Decimal right ascension and declination into and out of the state's fields.
#pragma once

#include <cmath>

#include "state/program_state.h"

namespace nocta::testing {

inline void SetRaDec(ProgramState& s, double raHours, double decDegrees) {
    s.RAHours = std::floor(raHours);
    s.RAMinutes = (raHours - s.RAHours) * 60;
    s.DecDegrees = std::trunc(decDegrees);
    s.DecMinutes = std::fabs(decDegrees - s.DecDegrees) * 60;
    s.DecSign = (s.DecDegrees == 0 && decDegrees < 0) ? -1 : 1;
}

inline double RaOf(const ProgramState& s) { return s.RAHours + s.RAMinutes / 60; }

inline double DecOf(const ProgramState& s) {
    double magnitude = std::fabs(s.DecDegrees) + s.DecMinutes / 60;
    return (s.DecDegrees < 0 || s.DecSign < 0) ? -magnitude : magnitude;
}

}  // namespace nocta::testing
