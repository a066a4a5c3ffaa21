// The observer's place: radians for the formulas, degrees and minutes with their signs for display.
#pragma once

#include <cstdint>
#include <string>

namespace nocta {

struct Observer {
    double latitude = 0;   // radians, north positive
    double longitude = 0;  // radians, west positive
    double latitudeDegrees = 0;
    double latitudeMinutes = 0;
    double longitudeDegrees = 0;
    double longitudeMinutes = 0;
    std::string latitudeSign;
    std::string longitudeSign;
    int16_t latitudeSignFlag = 1;
    int16_t longitudeSignFlag = 1;
    bool locationFromGps = false;
    // Metres above the WGS84 ellipsoid, for precise mode's observer (classic mode never reads it);
    // 0 when unknown. Only a device's fix sets it (a GPS receiver's GGA, gpsd, an INDI mount), for
    // the session: the home file keeps no height, and a place typed, read from the home file or
    // downloaded from a telescope that gives none sets it back to 0.
    double heightMetres = 0;

    bool operator==(const Observer&) const = default;
};

}  // namespace nocta
