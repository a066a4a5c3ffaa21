// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "astro/transforms.h"

#include "app/app.h"

namespace nocta {

void PrecessCurrentObject(ProgramState& s) {
}

void ComputeAltAz(ProgramState& s) {
}

void RefractionOfTrueAltitude(ProgramState& s) {
}

void RefractionOfApparentAltitude(ProgramState& s) {
}

void AltAzToRaDec(ProgramState& s) {
}

std::string CompassPoint(double azimuth, const std::string& altitudeText) {
    return "";
}

}  // namespace nocta
