// Decimal right ascension and declination into and out of the state's fields.
#pragma once

#include <cmath>

#include "state/current_object.h"
#include "state/program_state.h"

namespace nocta::testing {

inline void SetRaDec(ProgramState& s, double raHours, double decDegrees) {
    s.object.position.raHours = std::floor(raHours);
    s.object.position.raMinutes = (raHours - s.object.position.raHours) * 60;
    s.object.position.decDegrees = std::trunc(decDegrees);
    s.object.position.decMinutes = std::fabs(decDegrees - s.object.position.decDegrees) * 60;
    s.object.position.decSign = (s.object.position.decDegrees == 0 && decDegrees < 0) ? -1 : 1;
}

inline double RaOf(const ProgramState& s) { return s.object.position.raHours + s.object.position.raMinutes / 60; }

inline double DecOf(const ProgramState& s) {
    double magnitude = std::fabs(s.object.position.decDegrees) + s.object.position.decMinutes / 60;
    return (s.object.position.decDegrees < 0 || s.object.position.decSign < 0) ? -magnitude : magnitude;
}

}  // namespace nocta::testing
