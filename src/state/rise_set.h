// Rise, transit and set of the current object for the clock and place (kernel/rise_set).
#pragma once

#include "state/program_state.h"

namespace nocta {

// Fills object.risePrefix/object.riseText, object.transitPrefix/object.transitText, object.setPrefix/object.setText; sets object.riseSetValid.
void ComputeRiseTransitSet(ProgramState& s);

}  // namespace nocta
