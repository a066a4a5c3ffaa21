// The Sun, the Moon and the planets as the current object.
//
// Two theories per body (kernel/sun_moon, kernel/planets): a quick one that
// gives the ecliptic longitudes behind the elongation and phase texts, then an
// accurate one that leaves the displayed right ascension and declination of
// date and the distance. The quick theory always runs first, so the
// coordinates that remain are the accurate ones. These routines read the
// state, call the kernel and keep its intermediate values in state.solar.
#pragma once

#include <string>

#include "kernel/body.h"
#include "kernel/planets.h"
#include "kernel/sun_moon.h"
#include "state/program_state.h"

namespace nocta {

// Element tables of the Sun, Moon and planets, and the accurate elements' epochs.
void FillSolarSystemTables(ProgramState& s);

// "Sun", "Mercury", ... for body 0 to 9; "" for any other number.
std::string BodyName(int body);

// Makes body 0 to 9 the current object's kind and computes it: quick theory,
// then the accurate one, which always ends at the epoch of date. Leaves the
// names alone except Name3 (the elongation text of the Moon and the planets).
// False, and nothing changed, for a number outside 0 to 9. Used by the planet
// marker lines of catalogs and by the PLANET script command.
bool ComputeBody(ProgramState& s, int body);

// The distance text of Name2: the distance in AU as "0.000" below 10 AU, else
// "00.00", in positions 1-5, " AU" in 6-8. For the Sun object.planetDistanceAu first
// becomes the quick theory's Earth-Sun distance; the Moon shows its own
// distance (object.moonDistanceKm in AU) and leaves object.planetDistanceAu alone.
void WriteBodyDistanceText(ProgramState& s);

// Apparent diameter of the current body in arcseconds: the size table over
// object.planetDistanceAu, for the Moon its own diameter (object.moonDiameterArcmin x 60).
double BodyApparentSizeArcsec(const ProgramState& s);

// Recomputes the selected body (object.body 0 to 9) for the clock as it
// stands: the full computation of ComputeBody and the distance text, so that
// position, distance, elongation and phase all follow the clock. Does nothing
// for a catalog object.
void ComputeSolarSystemObject(ProgramState& s);

// --- The steps of the two theories, exposed for the tests.

// Days since 1975 January 0.0 UT from the date texts, clock.utHour and clock.minuteText.
void ComputeDayNumber(ProgramState& s);
// Quick Sun: solar.sunMeanAnomaly, solar.sunLongitude and (through EclipticToEquatorial) the coordinates.
void ComputeSunQuick(ProgramState& s);
// solar.eclipticLongitude/solar.eclipticLatitude (degrees; left in radians) -> RA/Dec fields, obliquity 23.45229°.
void EclipticToEquatorial(ProgramState& s);
// Quick Moon: coordinates, Name3 = solar.moonElongationText, solar.moonPhaseText.
void ComputeMoonQuick(ProgramState& s);
// Accurate topocentric Moon: RA/Dec fields of date, object.moonDistanceKm, object.moonDiameterArcmin.
void ComputeMoonAccurate(ProgramState& s);
// Quick theory of body object.body (0 to 9).
void ComputeBodyQuick(ProgramState& s);
// Quick heliocentric position of row solar.elementRow (3 = the Earth).
void ComputePlanetHeliocentric(ProgramState& s);
void ComputeInnerPlanetGeocentric(ProgramState& s);
void ComputeOuterPlanetGeocentric(ProgramState& s);
// Accurate position of object.body (0 = Sun mode, 1, 2, 4 to 9): RA/Dec of
// date and object.planetDistanceAu.
void ComputePlanetAccurate(ProgramState& s);

}  // namespace nocta
