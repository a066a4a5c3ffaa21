// Keeping the Sun out of an unfiltered telescope.
#pragma once

#include "kernel/sun_angle.h"
#include "state/program_state.h"

namespace nocta {

struct App;
class Dialogs;

inline constexpr const char* kSunUpBestOfMessage =
    "The Sun is above the horizon: most suggestions cannot be seen until it has set. "
    "Never point the telescope near the Sun without a proper solar filter.";

struct SunCheck {
    double separationDegrees = 180;       // current object to the Sun
    double sunTrueAltitudeDegrees = -90;  // the centre's, without refraction
    bool needsFilter = false;
};

// The current object against the Sun for the date, time and place the state
// holds (computed on a copy: the state is left as it is).
SunCheck CheckSunSafety(const ProgramState& s);

// The true (geometric) altitude of the Sun's centre in degrees for the state's date, time and place.
double SunTrueAltitudeNow(const ProgramState& s);
// Some of the Sun's disc is above the horizon (as at sunrise and sunset).
bool SunIsUp(const ProgramState& s);

// For the GoTo button: true when the slew may go ahead. Near the Sun by day
// (and always for the Sun itself) asks the solar-filter question; only "Yes"
// lets it go. In a script nothing is asked and a slew near the Sun is refused.
bool SunSafetyAllowsGoTo(const ProgramState& s, Dialogs& dialogs);

}  // namespace nocta
