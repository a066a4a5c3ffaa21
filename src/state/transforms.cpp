#include "state/transforms.h"

#include <cmath>

#include "kernel/equatorial.h"
#include "kernel/precession.h"
#include "kernel/text_numbers.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/precise_positions.h"

namespace nocta {

void PrecessCurrentObject(ProgramState& s) {
    if (s.object.source != ObjectSource::None && s.precise.on) {
        PreciseObjectOfDate(s);
        return;
    }
    if (s.object.source == ObjectSource::None) return;
    RememberGivenPlace(s);
    if (s.object.precessFromEpoch == s.object.precessToEpoch) return;
    s.object.position = PrecessPosition(s.object.position, s.object.precessFromEpoch, s.object.precessToEpoch);
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (s.object.position.decSign < 0) s.object.decText[0] = '-';  // "-0" for a declination just south of the equator
    RememberShownPlace(s);
}

void ComputeAltAz(ProgramState& s) {
    if (s.precise.on) {
        PreciseAltAz(s);
        return;
    }
    double alpha = s.object.position.raHours + s.object.position.raMinutes / 60;
    Horizontal h =
        HorizontalOf(alpha, DeclinationFromDegrees(s.object.position), s.clock.siderealTime, s.observer.latitude);
    StoreAltAz(s, h.altitude, h.trueAltitude, h.refraction, h.azimuth);
}

void StoreAltAz(ProgramState& s, double apparentAltitude, double trueAltitude, double refraction, double azimuth) {
    s.object.refraction = refraction;
    s.object.apparentAltitude = apparentAltitude;
    s.object.trueAltitude = trueAltitude;

    s.object.altitudeMinutes = std::fabs((apparentAltitude - Trunc(apparentAltitude)) * 60);
    s.object.altitudeText = TextOfNumber(Trunc(apparentAltitude));
    s.object.altitudeMinutesText = TextOfNumber(std::floor(s.object.altitudeMinutes));
    if (Trunc(apparentAltitude) == 0 && apparentAltitude < 0) s.object.altitudeText[0] = '-';

    s.object.azimuth = azimuth;
    s.object.azimuthMinutes = (azimuth - std::floor(azimuth)) * 60;
}

double CarryAzimuthMinutes(CurrentObject& object) {
    const double computed = object.azimuth;
    if (object.azimuthMinutes >= 59.5) {
        object.azimuthMinutes = 0;
        object.azimuth += 1;
        // A full circle is due north again, not 360°.
        if (object.azimuth >= 360) object.azimuth -= 360;
    }
    return computed;
}

void RefractionOfTrueAltitude(ProgramState& s) {
    s.object.refraction = RefractionOfTrueAltitude(s.object.trueAltitude);
}

void RefractionOfApparentAltitude(ProgramState& s) {
    s.object.refraction = RefractionOfApparentAltitude(s.object.apparentAltitude);
}

void AltAzToRaDec(ProgramState& s, const ObservedAltAz& observed) {
    if (s.precise.on) {
        PreciseAltAzToRaDec(s, observed);
        return;
    }
    EquatorialOfDate e = EquatorialOf(observed.azimuthDegrees, observed.azimuthMinutes, observed.altitudeDegrees,
                                      observed.altitudeMinutes, s.clock.siderealTime, s.observer.latitude);
    s.object.apparentAltitude = observed.altitudeDegrees + observed.altitudeMinutes / 60;
    s.object.altitudeMinutes = observed.altitudeMinutes;
    s.object.azimuth = observed.azimuthDegrees + observed.azimuthMinutes / 60;
    s.object.azimuthMinutes = observed.azimuthMinutes;
    s.object.trueAltitude = e.trueAltitude;
    s.object.refraction = e.refraction;
    s.object.position.decMinutes = e.decMinutes;
    s.object.position.decDegrees = e.decDegrees;
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (e.southOfZero) s.object.decText[0] = '-';
    s.object.position.raMinutes = e.raMinutes;
    s.object.position.raHours = e.raHours;
}

}  // namespace nocta
