#include "state/transforms.h"

#include <cmath>

#include "kernel/precession.h"
#include "kernel/text_numbers.h"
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
    double alpha = s.object.position.raHours + s.object.position.raMinutes / 60;
    PrecessedPosition p =
        Precess(alpha, DeclinationFromSignFlag(s.object.position), s.object.precessFromEpoch, s.object.precessToEpoch);
    s.object.position.raHours = p.raHours;
    s.object.position.raMinutes = p.raMinutes;
    s.object.position.decDegrees = p.decDegrees;
    s.object.position.decMinutes = p.decMinutes;
    s.object.position.decSign = p.southOfZero ? -1 : 1;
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
    s.object.refraction = h.refraction;
    s.object.altitude = h.altitude;
    s.object.apparentAltitude = s.object.altitude;

    s.object.altitudeMinutes = std::fabs((s.object.altitude - Trunc(s.object.altitude)) * 60);
    s.object.altitudeText = TextOfNumber(Trunc(s.object.altitude));
    s.object.altitudeMinutesText = TextOfNumber(std::floor(s.object.altitudeMinutes));
    if (Trunc(s.object.altitude) == 0 && s.object.apparentAltitude < 0) s.object.altitudeText[0] = '-';

    s.object.azimuth = h.azimuth;
    s.object.azimuthMinutes = (s.object.azimuth - std::floor(s.object.azimuth)) * 60;
}

void RefractionOfTrueAltitude(ProgramState& s) { s.object.refraction = RefractionOfTrueAltitude(s.object.altitude); }

void RefractionOfApparentAltitude(ProgramState& s) {
    s.object.refraction = RefractionOfApparentAltitude(s.object.altitude);
}

void AltAzToRaDec(ProgramState& s) {
    if (s.precise.on) {
        PreciseAltAzToRaDec(s);
        return;
    }
    EquatorialOfDate e = EquatorialOf(s.object.azimuth, s.object.azimuthMinutes, s.object.altitude,
                                      s.object.altitudeMinutes, s.clock.siderealTime, s.observer.latitude);
    s.object.altitude = e.trueAltitude;
    s.object.refraction = e.refraction;
    s.object.position.decMinutes = e.decMinutes;
    s.object.position.decDegrees = e.decDegrees;
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (e.southOfZero) s.object.decText[0] = '-';
    s.object.position.raMinutes = e.raMinutes;
    s.object.position.raHours = e.raHours;
}

}  // namespace nocta
