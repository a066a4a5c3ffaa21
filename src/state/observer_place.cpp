#include "state/observer_place.h"

#include "kernel/angles.h"

#include <cstdint>
#include <string>

namespace nocta {

namespace {

struct AngleFields {
    double& degrees;
    double& minutes;
    std::string& sign;
    int16_t& signFlag;
    double& radians;
};

void SetAngle(AngleFields f, double degrees, double minutes, bool negative, bool zeroDegrees) {
    f.signFlag = negative && zeroDegrees ? -1 : 1;
    f.sign.assign(negative ? 1 : 0, '-');  // "-" or ""
    f.degrees = degrees;
    bool negativeSide = degrees < 0 || f.signFlag < 0;
    f.radians = (negativeSide ? degrees - minutes / 60 : degrees + minutes / 60) / kDegreesPerRadian;
    f.minutes = minutes > 59.9999 ? 59.9999 : minutes;
}

}  // namespace

void SetObserverLatitude(Observer& o, double degrees, double minutes, bool negative, bool zeroDegrees) {
    SetAngle({o.latitudeDegrees, o.latitudeMinutes, o.latitudeSign, o.latitudeSignFlag, o.latitude}, degrees, minutes,
             negative, zeroDegrees);
    o.heightMetres = 0;
}

void SetObserverLongitude(Observer& o, double degrees, double minutes, bool negative, bool zeroDegrees) {
    SetAngle({o.longitudeDegrees, o.longitudeMinutes, o.longitudeSign, o.longitudeSignFlag, o.longitude}, degrees,
             minutes, negative, zeroDegrees);
    o.heightMetres = 0;
}

}  // namespace nocta
