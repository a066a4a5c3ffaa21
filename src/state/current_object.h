// The current object: its names, its position of date, magnitude, where it came from, and what the refresh derives from it.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/body.h"
#include "state/equatorial.h"

namespace nocta {

// Where the current object came from.
enum class ObjectSource : int16_t {
    None = 0,    // no object shown
    Found = 1,   // found by a search, chosen from the Solar System list or entered
    Record = 2,  // loaded from a catalog record
};

struct CurrentObject {
    Equatorial position;  // right ascension (hours) and declination (degrees), of the equinox precessToEpoch
    bool riseSetValid = false;
    ObjectSource source = ObjectSource::None;
    Body body = Body::None;
    std::string name1;
    std::string name2;
    std::string name3;
    std::string name4;
    std::string name5;
    std::string raText;
    std::string decText;
    std::string magnitudeText;
    double magnitude = 0;         // visual magnitude
    double catalogEpoch = 2000;   // years: the equinox of the catalog's coordinates (2000: J2000)
    double precessFromEpoch = 0;  // years: the equinox of the position as given
    double precessToEpoch = 0;    // years: the equinox it is precessed to (the epoch of date)
    bool addable = false;
    bool isTransient = false;
    double planetDistanceAu = 1.0;  // AU from the Earth; for the Sun object the Earth-Sun distance
    float moonDistanceKm = 0;       // km, topocentric distance of the Moon
    float moonDiameterArcmin = 0;   // minutes of arc, the Moon's apparent diameter
    double apparentAltitude = 0;    // degrees above the horizon as seen: refraction included
    double trueAltitude = 0;        // degrees, geometric: apparentAltitude less the refraction
    double altitudeMinutes = 0;     // minutes of arc of apparentAltitude past its whole degrees, not signed
    std::string altitudeText = " 0";
    std::string altitudeMinutesText = " 0";
    double azimuth = 0;         // degrees from north through east
    double azimuthMinutes = 0;  // minutes of arc of azimuth past its whole degrees
    double refraction = 0;      // minutes of arc that refraction lifts apparentAltitude above trueAltitude
    std::string risePrefix;
    std::string riseText;
    std::string transitPrefix;
    std::string transitText;
    std::string setPrefix;
    std::string setText;
};

}  // namespace nocta
