// The current object's precession and horizontal coordinates: reads the state,
// calls kernel/precession and kernel/horizon, stores the results.
#pragma once

#include <string>

#include "kernel/horizon.h"
#include "state/program_state.h"

namespace nocta {

// object.position from object.precessFromEpoch to object.precessToEpoch, and object.decText.
void PrecessCurrentObject(ProgramState& s);
// object.apparentAltitude, trueAltitude, refraction, azimuth and their texts for the clock and place.
void ComputeAltAz(ProgramState& s);
// The object's altitudes (degrees), refraction (arcmin) and azimuth (degrees from north), with the
// altitude and azimuth texts and minutes the window shows.
void StoreAltAz(ProgramState& s, double apparentAltitude, double trueAltitude, double refraction, double azimuth);
// The azimuth's rounding as the main window shows it, kept in the object (the matches file writes
// object.azimuth after it): minutes that would show as 60 become 0 and one degree more, 360° is 0.
// Returns the azimuth (degrees) before the carry, which the compass point is read from.
double CarryAzimuthMinutes(CurrentObject& object);
// object.refraction of object.trueAltitude (of object.apparentAltitude).
void RefractionOfTrueAltitude(ProgramState& s);
void RefractionOfApparentAltitude(ProgramState& s);
// An altitude and azimuth as observed, each whole degrees plus minutes of arc.
struct ObservedAltAz {
    double altitudeDegrees = 0, altitudeMinutes = 0;
    double azimuthDegrees = 0, azimuthMinutes = 0;
};
// object.position and decText from an observed altitude and azimuth; object's
// apparentAltitude and azimuth are what was observed, trueAltitude and
// refraction follow from it.
void AltAzToRaDec(ProgramState& s, const ObservedAltAz& observed);

}  // namespace nocta
