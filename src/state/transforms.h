// Precession, equatorial <-> horizontal with refraction, compass point.
#pragma once

#include <string>

#include "state/program_state.h"

namespace nocta {

void PrecessCurrentObject(ProgramState& s);
void ComputeAltAz(ProgramState& s);
void RefractionOfTrueAltitude(ProgramState& s);
void RefractionOfApparentAltitude(ProgramState& s);
void AltAzToRaDec(ProgramState& s);
std::string CompassPoint(double azimuth, const std::string& altitudeText);

}  // namespace nocta
