// Rise, transit and set of an object: a single-step estimate from its present
// right ascension and declination, in local clock time with day markers
// (" +" next day, " -" the day before).
#pragma once

#include <optional>
#include <string>

namespace nocta {

struct RiseSetInput {
    double raHours = 0;           // right ascension of date, decimal hours
    double decDegrees = 0;        // declination, signed degrees
    double latitude = 0;          // observer, radians, north positive
    double siderealTime = 0;      // local sidereal time, hours
    double clockNow = 0;          // local clock time, decimal hours
    double apparentAltitude = 0;  // degrees; >= 0 means the object is up now
    bool moon = false;            // the Moon: sidereal-to-clock rate 1.0366 instead of 0.9973
    bool sunOrMoon = false;       // zenith distance at rising 90.82333 degrees instead of 90.57333
};

struct RiseTransitSet {
    std::string risePrefix, riseText;        // "Rose At = " / "NextRise = " / "RiseTime = " and "hh:mm" + marker
    std::string transitPrefix, transitText;  // "NextTransit = " / "LastTransit = " / "   " (never rises)
    std::optional<std::string> setPrefix;    // "Sets At = " / "Last Set = "; none when circumpolar or never up
    std::string setText;
};

// Circumpolar test on the geometric horizon, then rise and set from the hour
// angle of the rising point (cos H = cos z0 - cot c cot p over sines, clamped)
// and transit from the hour angle, sidereal hours scaled to clock hours.
RiseTransitSet RiseTransitSetOf(const RiseSetInput& in);

}  // namespace nocta
