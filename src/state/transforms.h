// The current object's precession and horizontal coordinates: reads the state,
// calls kernel/precession and kernel/horizon, stores the results.
#pragma once

#include <string>

#include "kernel/horizon.h"
#include "state/program_state.h"

namespace nocta {

// object.position from object.precessFromEpoch to object.precessToEpoch, and object.decText.
void PrecessCurrentObject(ProgramState& s);
// object.altitude (apparent), refraction, azimuth and their texts for the clock and place.
void ComputeAltAz(ProgramState& s);
// object.refraction of the true altitude (apparent altitude) in object.altitude.
void RefractionOfTrueAltitude(ProgramState& s);
void RefractionOfApparentAltitude(ProgramState& s);
// object.position and decText from the observed object.altitude/azimuth (whole
// degrees plus minutes); object.altitude becomes the true altitude.
void AltAzToRaDec(ProgramState& s);

}  // namespace nocta
