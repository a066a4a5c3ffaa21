// Keeping the Sun out of an unfiltered telescope.
#pragma once

#include "app/program_state.h"

namespace nocta {

struct App;

// Targets closer to the Sun than this, while it is up, need a solar filter.
inline constexpr double kSunSafetyDegrees = 15;
// The Sun counts as up while any of its disc is above the horizon: its
// apparent centre (refraction included) higher than minus its semi-diameter.
inline constexpr double kSunUpAltitude = -0.27;

// Great-circle distance in degrees between two points given as right
// ascension (hours) and declination (degrees); haversine form, so it stays
// exact for the small separations that matter here.
double AngularDistanceDegrees(double raHoursA, double decDegreesA, double raHoursB, double decDegreesB);

// True when slewing to a target `separationDegrees` from the Sun, with the Sun's
// apparent altitude `sunAltitudeDegrees`, must first ask about a solar filter.
bool NeedsSolarFilter(double separationDegrees, double sunAltitudeDegrees);

inline constexpr const char* kSunUpBestOfMessage =
    "The Sun is above the horizon: most suggestions cannot be seen until it has set. "
    "Never point the telescope near the Sun without a proper solar filter.";

struct SunCheck {
    double separationDegrees = 180;  // current object to the Sun
    double sunAltitudeDegrees = -90;
    bool needsFilter = false;
};

// The current object against the Sun for the date, time and place the state
// holds (computed on a copy: the state is left as it is).
SunCheck CheckSunSafety(const ProgramState& s);

// The Sun's apparent altitude in degrees for the state's date, time and place.
double SunAltitudeNow(const ProgramState& s);

// For the GoTo button: true when the slew may go ahead. Near the Sun by day
// (and always for the Sun itself) asks the solar-filter question; only "Yes"
// lets it go. In a script nothing is asked and a slew near the Sun is refused.
bool SunSafetyAllowsGoTo(App& app);

}  // namespace nocta
