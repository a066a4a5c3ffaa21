// Rise, transit and set of the current object: a single-step estimate from its
// present right ascension and declination, in local clock time with day markers.
#pragma once

#include "state/program_state.h"

namespace nocta {

struct App;

// Fills object.risePrefix/object.riseText, object.transitPrefix/object.transitText, object.setPrefix/object.setText; sets object.riseSetValid.
void ComputeRiseTransitSet(App& app);
// p: polar distance, c: observer's colatitude (radians).
void ComputeRise(ProgramState& s, double p, double c);
void ComputeSet(ProgramState& s, double p, double c);
void ComputeTransit(ProgramState& s);

}  // namespace nocta
