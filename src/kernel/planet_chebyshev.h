// JPL's DE405 for the outer planets: the system barycentres of Jupiter, Saturn,
// Uranus, Neptune and Pluto from the ephemeris' own Chebyshev records, compiled
// in from tables/de405_outer_planets.inc (its header gives the source, the
// checksum and the licence). They cover 1959 December 10 to 2060 January 30 (TDB).
#pragma once

#include "kernel/body.h"

namespace nocta {

// The first and last Julian dates (TDB) the records cover.
struct ChebyshevSpan {
    double firstJd = 0, lastJd = 0;
};
ChebyshevSpan De405Span();

// Barycentric ICRF position (AU) of the system barycentre of Jupiter, Saturn,
// Uranus, Neptune or Pluto at Julian date `jd` (TDB; TT serves to 2 ms): the
// 32-day record's Chebyshev series summed by Clenshaw's recurrence, as JPL's
// own reader does. False, `out` untouched, for another body or outside the span.
bool De405Position(Body body, double jd, double out[3]);

}  // namespace nocta
