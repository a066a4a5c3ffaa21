// How far a target stands from the Sun, and when that calls for a solar filter.
#pragma once

namespace nocta {

// Targets closer to the Sun than this, while it is up, need a solar filter.
inline constexpr double kSunSafetyDegrees = 15;
// The Sun counts as up while any of its disc is above the horizon: the true
// (geometric) altitude of its centre above minus its semi-diameter (16') and the
// standard horizontal refraction (34'), the altitude of sunrise and sunset.
// The refracted altitude cannot be used: the refraction formula is zero below
// -0.573 degrees, where the upper limb may still be up.
inline constexpr double kSunUpTrueAltitude = -0.833;

// Great-circle distance in degrees between two points given as right
// ascension (hours) and declination (degrees); haversine form, so it stays
// exact for the small separations that matter here.
double AngularDistanceDegrees(double raHoursA, double decDegreesA, double raHoursB, double decDegreesB);

// True when slewing to a target `separationDegrees` from the Sun, with the true
// altitude of the Sun's centre `sunTrueAltitudeDegrees`, must first ask about a solar filter.
bool NeedsSolarFilter(double separationDegrees, double sunTrueAltitudeDegrees);

}  // namespace nocta
