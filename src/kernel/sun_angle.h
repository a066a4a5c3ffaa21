// How far a target stands from the Sun, and when that calls for a solar filter.
#pragma once

namespace nocta {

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

}  // namespace nocta
