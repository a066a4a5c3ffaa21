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
// The azimuth as the main window shows it: whole degrees and minutes of arc, minutes that would
// show as 60 carried into one degree more, 360° shown as 0. The object keeps its true azimuth.
struct ShownAzimuth {
    double degrees = 0;
    double minutes = 0;
};
ShownAzimuth CarryAzimuthMinutes(const CurrentObject& object);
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
