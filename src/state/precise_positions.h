// Precise positions in the state: the setting, the frame of the instant and
// place last computed (one per refresh or search walk), and the current
// object's apparent topocentric place of date, altitude, azimuth, rise and set
// from kernel/precise_place. With the setting off nothing here runs.
#pragma once

#include <array>

#include "kernel/equatorial.h"
#include "kernel/precise_place.h"

namespace nocta {

struct ObservedAltAz;

struct ProgramState;

struct PrecisePositions {
    bool on = false;
    // The frame of the clock's instant, advanced from the last full one while that is within a
    // minute (kAdvanceFrameSeconds) at the same place (and height); frameUt -1: none yet.
    PreciseFrame frame, fullFrame;
    double frameUt = -1;        // days, UT Julian date of `frame`
    double frameLatitude = 0;   // radians, north positive, as observer.latitude
    double frameLongitude = 0;  // radians, west positive, as observer.longitude
    double frameHeight = 0;     // metres above the WGS84 ellipsoid, as observer.heightMetres
    // Interpolation nodes of each body's theory, by body number.
    std::array<BodyTrack, 10> tracks;
    // The object's place as it was given (a record, an entry, a script), of the equator and
    // equinox of `epoch`, kept in both modes so that a change of mode starts from it; the
    // position last written from it: a position that differs is a newly given one.
    double givenRa = 0;          // hours, mean place of the equinox givenEpoch
    double givenDec = 0;         // degrees, signed
    double givenEpoch = 2000;    // years
    bool sourceCurrent = false;  // `source` is the given place at J2000
    J2000Place source;
    double shownRa = -1;  // hours, as object.position (-1: none yet)
    double shownDec = 0;  // degrees, signed
    // The rise, transit and set events found last (UT Julian dates), from riseFrom on and from a
    // day before it, and what they were found for: they are searched again only for another
    // object or place, or once the clock leaves riseFrom .. the first event coming.
    PreciseRiseSet riseNext, riseLast;
    double riseFrom = -1, riseUntil = -1;        // days, UT Julian dates (-1: none yet)
    double riseRa = 0, riseDec = 0;              // hours and signed degrees of the object they were found for
    double riseLatitude = 0, riseLongitude = 0;  // radians, as observer.latitude and observer.longitude
    Body riseBody = Body::None;
    BodyTrack riseTrack;
};

// Keeps object.position as the given place of object.precessFromEpoch when it is not the one
// last shown (called before every precession of the current object, in both modes).
void RememberGivenPlace(ProgramState& s);
// After a classic precession: the position shown.
void RememberShownPlace(ProgramState& s);
// object.position <- the given place (of object.precessFromEpoch), for a change of mode.
void RestoreGivenPlace(ProgramState& s);
// The observer of the state as a site (longitude east positive, the height the observer has:
// 0 when unknown).
PreciseSite PreciseSiteOf(const ProgramState& s);
// The frame of clock.julianDate (UT) at the observer, recomputed only when they changed.
const PreciseFrame& CurrentPreciseFrame(ProgramState& s);
// The object's J2000 place: from object.position as a mean place of object.precessFromEpoch
// when that is not the position last shown, else the one it was shown from.
const J2000Place& CurrentSource(ProgramState& s);
// object.position <- the apparent place of date of the object's J2000 place (taken from the
// position as a mean place of object.precessFromEpoch when it is not the last one shown).
void PreciseObjectOfDate(ProgramState& s);
// The body object.body (0..9): position, distance (the Moon's in km, its diameter).
void PreciseBodyOfDate(ProgramState& s);
// object.apparentAltitude, trueAltitude, refraction, azimuth of object.position at the frame.
void PreciseAltAz(ProgramState& s);
// The same two steps on values alone, for a catalog walk's records: a mean place of
// `epoch` -> the position precise mode shows (apparent place of date, split as
// object.position holds it), and the altitude and azimuth of a shown position.
Equatorial PreciseShownPlace(const PreciseFrame& frame, const Equatorial& meanPlace, double epoch);
PreciseHorizontal PreciseHorizontalOf(const PreciseFrame& frame, const Equatorial& shown);
// object.position, an apparent place of date (a mount's answer), kept as it is and
// followed from then on from the J2000 place it stands for.
void TakeApparentPlace(ProgramState& s);
// object.position <- the place of date of the observed altitude and azimuth (refraction of
// the apparent altitude as in the classic mode); object.trueAltitude is the altitude without it.
void PreciseAltAzToRaDec(ProgramState& s, const ObservedAltAz& observed);
// object.position <- the object's J2000 place as a mean place of `epoch`, for a catalog record.
void PreciseMeanPlaceOfEpoch(ProgramState& s, double epoch);
// The rise, transit and set texts of the current object from the precise events.
void PreciseRiseTransitSetTexts(ProgramState& s);
// The object's signed declination (degrees) and right ascension (hours) of object.position.
double PositionRaHours(const ProgramState& s);
double PositionDecDegrees(const ProgramState& s);

}  // namespace nocta
