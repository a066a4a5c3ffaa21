// Equatorial (of date) <-> horizontal coordinates for an observer, with
// atmospheric refraction, and the compass point of an azimuth.
#pragma once

#include <string>

#include "kernel/spherical.h"

namespace nocta {

// Refraction (arcmin) of a true altitude h (degrees), Saemundsson's formula
// 1.02 / tan(h + 10.3 / (h + 5.11)) for about 1010 hPa and 10 degC; 0 below
// -0.57333 degrees, where the object is down.
double RefractionOfTrueAltitude(double h);
// Refraction (arcmin) of an apparent altitude h (degrees), Bennett's formula
// 1 / tan(h + 7.31 / (h + 4.4)); 0 below the horizon.
double RefractionOfApparentAltitude(double h);

struct Horizontal {
    double altitude = 0;      // apparent altitude, degrees (true altitude + refraction)
    double trueAltitude = 0;  // degrees, before refraction
    double refraction = 0;    // arcmin, of the true altitude
    double azimuth = 0;       // degrees from north through east, 0..360
};
// Right ascension (decimal hours), declination (degrees), local sidereal time
// (hours) and latitude (radians) -> horizontal, by the spherical triangle
// pole-zenith-object; azimuth 0 where undefined (zenith, observer at a pole).
Horizontal HorizontalOf(double raHours, double decDegrees, double siderealTime, double latitude);
// The same with the latitude given as the cosine and sine of its co-side (pi/2 - latitude).
Horizontal HorizontalOf(double raHours, double decDegrees, double siderealTime, const SideTrig& coLatitude);

struct EquatorialOfDate {
    double trueAltitude = 0;                // degrees, the apparent altitude less refraction
    double refraction = 0;                  // arcmin, of the apparent altitude
    double raHours = 0, raMinutes = 0;      // whole hours 0..23 and minutes
    double decDegrees = 0, decMinutes = 0;  // whole degrees (no negative zero), unsigned minutes
    bool southOfZero = false;               // declination between 0 and -1 degree
};
// Observed azimuth and altitude (whole degrees plus minutes; an altitude of
// exactly 0 is taken as 0.5 arcmin), sidereal time (hours), latitude (radians)
// -> right ascension and declination of date; hour angle 0 where undefined.
EquatorialOfDate EquatorialOf(double azimuth, double azimuthMinutes, double altitude, double altitudeMinutes,
                              double siderealTime, double latitude);

// Whether an object is up far enough to point a telescope at: its apparent altitude
// (degrees, refraction included) truncated toward zero is at least 1 whole degree,
// which is apparent altitude >= 1; -0.x° and NaN are not.
bool UpAtLeastOneWholeDegree(double apparentAltitude);

// "(N)", "(NNE)", ... for an azimuth in degrees; " " when the altitude text
// (whole degrees as shown, "-0" counting as negative) is below the horizon.
std::string CompassPoint(double azimuth, const std::string& altitudeText);

}  // namespace nocta
