// Precise positions: apparent topocentric places of date (true equator and
// equinox, IAU 2006/2000A) of catalog stars given at J2000 (ICRS) and of the
// Sun, the Moon and the planets, with altitude, azimuth, rise, transit and set.
// ERFA for time scales, precession-nutation, the Earth, deflection and
// aberration; libnova for VSOP87 planets, ELP 2000-82B Moon and Pluto; JPL DE405
// (kernel/planet_chebyshev) for Jupiter to Pluto from 1960 to 2060.
#pragma once

#include <optional>

#include "kernel/body.h"

namespace nocta {

// Delta T = TT - UT (seconds) at a decimal year: five-yearly values of the
// observed table 1900-2025 (Astronomical Almanac), cubic interpolation; from
// 2025 to 2150 a linear blend into -20 + 32 u^2 (u = centuries from 1820, the
// Morrison-Stephenson long-term form), that form after; before 1900 it, shifted to meet the table.
double DeltaTSeconds(double year);

// Decimal year of a Julian date (UT), for Delta T.
double YearOfJulianDate(double jd);

struct PreciseSite {
    double longitudeEast = 0;  // radians, east positive
    double latitude = 0;       // geodetic, radians, north positive
    double heightMetres = 0;   // above the WGS84 ellipsoid
    bool geocentric = false;   // the Earth's centre (no parallax, no diurnal aberration)
};

// Everything of one instant and place that every object shares: computed once
// and reused for every record of a search walk or every body of a refresh.
struct PreciseFrame {
    double ut1Jd = 0;          // UT1 (see PreciseFrameOf)
    double ut1MinusUt = 0;     // days: what PreciseFrameOf added to the UT it was given
    double ttJd = 0;           // ut1Jd + Delta T; TDB taken as TT (< 2 ms)
    double deltaT = 0;         // seconds
    double npb[3][3] = {};     // GCRS -> true equator and equinox of date (bias, IAU 2006 precession, 2000A nutation)
    double localSidereal = 0;  // local apparent sidereal time, radians 0..2 pi
    double latitude = 0;       // radians
    double observerBary[3] = {};       // observer, barycentric (BCRS), AU
    double earthBary[3] = {};          // the Earth's centre, barycentric, AU
    double earthVelocity[3] = {};      // the Earth's centre, barycentric, AU/day
    double sunBary[3] = {};            // the Sun, barycentric, AU
    double observerVelocityC[3] = {};  // observer's barycentric velocity over c
    double sunToObserver[3] = {};      // unit vector
    double sunObserverAu = 0;          // distance
    double lorentz = 1;                // sqrt(1 - |v|^2)
    // Kept for AdvancePreciseFrame: the CIP and CIO locator, GAST - ERA, the Sun's velocity.
    double cipX = 0, cipY = 0, cioLocator = 0, equationOfOrigins = 0;
    double sunVelocity[3] = {};  // AU/day
    PreciseSite site;
};

// The frame of UT (Julian date) at a site. From 1973 January 2 to 2023 September 16 UT is
// UTC: UT1 from the IERS's daily values (kernel/earth_rotation), TT from TAI by ERFA's leap
// seconds. Elsewhere UT is taken as UT1 (|UT1 - UTC| < 0.9 s) and TT from the Delta T table.
PreciseFrame PreciseFrameOf(double utJd, const PreciseSite& site);
// The same for a given UT1 and TT (Julian dates), as a reference's Delta T makes them.
PreciseFrame PreciseFrameAt(double ut1Jd, double ttJd, const PreciseSite& site);
// A frame up to a minute from `base` (same site): precession-nutation and the equation of the
// origins kept, the Earth and the Sun moved on with their velocities, the Earth's rotation and
// the observer anew, UT1 - UT kept. Below 0.001" from PreciseFrameOf within 60 s (a leap second
// between them aside); for a refresh every second. `utJd` is UT as PreciseFrameOf takes it.
PreciseFrame AdvancePreciseFrame(const PreciseFrame& base, double utJd);
inline constexpr double kAdvanceFrameSeconds = 60;

struct ApparentPlace {
    double raHours = 0;             // apparent right ascension of date, 0..24
    double decDegrees = 0;          // apparent declination of date
    double distanceAu = 0;          // from the observer, at the time light left (0 for a star)
    double horizontalParallax = 0;  // degrees: asin(equatorial radius / distance), 0 for a star
};

// A catalog star of J2000 (ICRS) right ascension (hours) and declination
// (degrees), no proper motion or parallax: Sun's deflection, aberration by the
// observer's velocity, precession-nutation (as ERFA's atciq, equinox based).
ApparentPlace StarPlace(const PreciseFrame& frame, double raJ2000Hours, double decJ2000Degrees);

// A body's positions from its theory at four instants a step apart, for cubic
// interpolation between them (the theories cost 0.05 to 1.5 ms an evaluation):
// steps of 3 hours for the Moon to 8 days for Pluto keep it below 0.005".
struct BodyTrack {
    Body body = Body::None;
    double firstTt = 0, step = 0;
    double xyz[4][3] = {};  // heliocentric (the Moon geocentric) ICRS, AU
    double lightTime = 0;   // days, of the last place: where the next one starts
};

// Body 0..9 (Sun ... Pluto, the Moon 3): light time iterated, Sun's deflection
// (not for the Sun and the Moon), aberration, precession-nutation; from the
// frame's observer, so topocentric unless the frame is geocentric. With a
// track, positions come from (and refill) its interpolation nodes.
ApparentPlace BodyPlace(const PreciseFrame& frame, Body body, BodyTrack* track = nullptr);

// A mean place of the equator and equinox of `epoch` (years, Julian epochs)
// -> the J2000 place (hours, degrees) by IAU 2006 precession; an epoch of 2000
// is taken as J2000 (ICRS) itself.
struct J2000Place {
    double raHours = 0, decDegrees = 0;
};
J2000Place MeanPlaceToJ2000(double raHours, double decDegrees, double epoch);
// The mean place of the equator and equinox of `epoch` of a J2000 place: MeanPlaceToJ2000 inverted.
J2000Place J2000ToMeanPlace(double raHours, double decDegrees, double epoch);

// The J2000 place whose StarPlace in the frame is the given apparent place of
// date (a mount's answer): StarPlace inverted by fixed-point steps to 1e-9 degree.
J2000Place J2000OfApparentPlace(const PreciseFrame& frame, double raHours, double decDegrees);

struct PreciseHorizontal {
    double trueAltitude = 0;      // degrees, before refraction
    double apparentAltitude = 0;  // degrees, true altitude + refraction
    double refraction = 0;        // arcmin: Saemundsson's 1.02/tan(h + 10.3/(h + 5.11)), 0 below -0.57333 deg
    double azimuth = 0;           // degrees from north through east, 0..360
};
// Altitude and azimuth of an apparent place of date from the frame's local
// apparent sidereal time and latitude (1010 hPa, 10 degC standard refraction).
PreciseHorizontal HorizontalOfPlace(const PreciseFrame& frame, const ApparentPlace& place);

// The apparent place of date at a true (refraction-free) altitude and an azimuth (degrees from
// north through east) at the frame's place and time: HorizontalOfPlace inverted.
ApparentPlace PlaceOfHorizontal(const PreciseFrame& frame, double azimuth, double trueAltitude);

// The standard altitude (degrees) of rising and setting: -0.8333 the Sun,
// 0.7275 x horizontal parallax - 0.5667 the Moon (geocentric place), -0.5667 else.
double StandardAltitude(Body body, double horizontalParallaxDegrees);

struct PreciseRiseSet {
    std::optional<double> rise, transit, set;  // UT Julian dates
    bool circumpolar = false;                  // above the standard altitude all day
    bool neverRises = false;                   // below it all day
};
// The next rise, transit and set after UT `utJd` within one day (the Moon
// 1.1 days) for a body (0..9) or, with body None, a star of J2000 position:
// geocentric apparent places, the standard altitude (or `altitude`, degrees),
// each event refined by steps of the hour angle to below 0.1 s. A site's
// longitude and latitude; height is left out. With `topocentric` the places are
// seen from the site itself (height included), for a horizon such as the disc
// centre at altitude 0, which the standard altitudes do not take.
// A track, when given, serves the body's positions (see BodyTrack).
PreciseRiseSet PreciseRiseTransitSet(double utJd, const PreciseSite& site, Body body, double raJ2000Hours = 0,
                                     double decJ2000Degrees = 0, std::optional<double> altitude = std::nullopt,
                                     BodyTrack* track = nullptr, bool topocentric = false);

}  // namespace nocta
