#include "kernel/precise_place.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/libnova.h>

#include <array>
#include <cmath>
#include <cstring>

#include "kernel/earth_rotation.h"
#include "kernel/planet_chebyshev.h"

namespace nocta {

namespace {

// The observer's barycentric place and velocity (defined below the frame functions).
void SetObserver(PreciseFrame& f, double utJd, double barycentric[2][3], double heliocentric[3]);

constexpr double kDegPerRad = 180.0 / ERFA_DPI;
// Light time for one AU, days.
constexpr double kLightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;
// The Earth's equatorial radius (WGS84), AU.
constexpr double kEarthRadiusAu = 6378137.0 / ERFA_DAU;

// Delta T (s) at 1900, 1905, ..., 2025.
constexpr std::array<double, 26> kDeltaTFiveYearly = {
    -2.72, 3.86,  10.46, 17.20, 21.16, 23.62, 24.02, 23.93, 24.33, 26.77, 29.15, 31.07, 33.15,
    35.73, 40.18, 45.48, 50.54, 54.34, 56.86, 60.78, 63.83, 64.69, 66.07, 67.64, 69.36, 69.10,
};
constexpr double kDeltaTFirstYear = 1900, kDeltaTLastYear = 2025;

double LongTermDeltaT(double year) {
    double u = (year - 1820) / 100;
    return -20 + 32 * u * u;
}

// J2000 mean ecliptic (libnova's VSOP87 and ELP frame) -> ICRS: the IAU 2006
// obliquity at J2000, then the frame bias.
void EclipticJ2000ToIcrs(const double ecl[3], double icrs[3]) {
    static const auto kRotation = [] {
        std::array<std::array<double, 3>, 3> m{};
        double rb[3][3], rp[3][3], rbp[3][3], r[3][3];
        eraBp06(ERFA_DJ00, 0, rb, rp, rbp);
        eraIr(r);
        eraRx(-eraObl06(ERFA_DJ00, 0), r);  // ecliptic -> mean equator J2000
        double rt[3][3], full[3][3];
        eraTr(rb, rt);  // mean J2000 -> ICRS
        eraRxr(rt, r, full);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[static_cast<size_t>(i)][static_cast<size_t>(j)] = full[i][j];
        return m;
    }();
    for (int i = 0; i < 3; ++i) {
        const auto& row = kRotation[static_cast<size_t>(i)];
        icrs[i] = row[0] * ecl[0] + row[1] * ecl[1] + row[2] * ecl[2];
    }
}

void SphericalToCartesian(double lonDeg, double latDeg, double r, double out[3]) {
    double l = lonDeg / kDegPerRad, b = latDeg / kDegPerRad;
    out[0] = r * std::cos(b) * std::cos(l);
    out[1] = r * std::cos(b) * std::sin(l);
    out[2] = r * std::sin(b);
}

// Heliocentric ICRS position (AU) of a planet (1, 2, 4..9) at TT Julian date jd.
void PlanetHeliocentric(Body body, double jd, double out[3]) {
    ln_helio_posn h{};
    switch (body) {
        case Body::Mercury: ln_get_mercury_helio_coords(jd, &h); break;
        case Body::Venus: ln_get_venus_helio_coords(jd, &h); break;
        case Body::Mars: ln_get_mars_helio_coords(jd, &h); break;
        case Body::Jupiter: ln_get_jupiter_helio_coords(jd, &h); break;
        case Body::Saturn: ln_get_saturn_helio_coords(jd, &h); break;
        case Body::Uranus: ln_get_uranus_helio_coords(jd, &h); break;
        case Body::Neptune: ln_get_neptune_helio_coords(jd, &h); break;
        case Body::Pluto: ln_get_pluto_helio_coords(jd, &h); break;
        default: break;
    }
    double ecl[3];
    SphericalToCartesian(h.L, h.B, h.R, ecl);
    EclipticJ2000ToIcrs(ecl, out);
}

// Geocentric ICRS position (AU) of the Moon at TT Julian date jd (ELP 2000-82B, full series).
void MoonGeocentric(double jd, double out[3]) {
    ln_rect_posn m{};
    ln_get_lunar_geo_posn(jd, &m, 0);
    double ecl[3] = {m.X * 1000 / ERFA_DAU, m.Y * 1000 / ERFA_DAU, m.Z * 1000 / ERFA_DAU};
    EclipticJ2000ToIcrs(ecl, out);
}

// The theory's position: heliocentric, the Moon geocentric (ICRS, AU).
void TheoryPosition(Body body, double t, double out[3]) {
    if (body == Body::Moon)
        MoonGeocentric(t, out);
    else
        PlanetHeliocentric(body, t, out);
}

double TrackStep(Body body) {
    switch (body) {
        case Body::Moon: return 0.125;
        case Body::Mercury: return 0.5;
        case Body::Venus: return 1;
        case Body::Mars: return 2;
        case Body::Pluto: return 8;
        default: return 4;
    }
}

// Cubic (four-point Lagrange) interpolation in the track, refilling its nodes so that t lies
// between the middle two; nodes still in use are kept.
void TrackedPosition(BodyTrack& track, Body body, double t, double out[3]) {
    const double step = TrackStep(body);
    const double first = (std::floor(t / step) - 1) * step;
    if (track.body != body || track.step != step) {
        track.body = body;
        track.step = step;
        track.firstTt = first + 1e9;  // nothing to keep
    }
    if (track.firstTt != first) {
        double old[4][3];
        std::memcpy(old, track.xyz, sizeof old);
        for (int k = 0; k < 4; ++k) {
            double shift = (first - track.firstTt) / step + k;
            int from = static_cast<int>(shift);
            if (shift == from && from >= 0 && from < 4)
                std::memcpy(track.xyz[k], old[from], sizeof old[from]);
            else
                TheoryPosition(body, first + k * step, track.xyz[k]);
        }
        track.firstTt = first;
    }
    const double x = (t - first) / step;  // 1..2
    double w[4];
    for (int k = 0; k < 4; ++k) {
        w[k] = 1;
        for (int m = 0; m < 4; ++m)
            if (m != k) w[k] *= (x - m) / (k - m);
    }
    for (int i = 0; i < 3; ++i)
        out[i] = w[0] * track.xyz[0][i] + w[1] * track.xyz[1][i] + w[2] * track.xyz[2][i] + w[3] * track.xyz[3][i];
}

// Barycentric position (AU) of a body at TT Julian date t, from the frame's Sun and Earth.
void BodyBarycentric(const PreciseFrame& f, Body body, double t, BodyTrack* track, double out[3]) {
    double dt = t - f.ttJd;
    if (body == Body::Sun) {
        for (int i = 0; i < 3; ++i) out[i] = f.sunBary[i] + f.sunVelocity[i] * dt;
        return;
    }
    // Jupiter to Pluto from DE405 where its records reach: barycentric, and cheap enough
    // to need no track.
    if (De405Position(body, t, out)) return;
    double p[3];
    if (track)
        TrackedPosition(*track, body, t, p);
    else
        TheoryPosition(body, t, p);
    if (body == Body::Moon) {
        for (int i = 0; i < 3; ++i) out[i] = f.earthBary[i] + f.earthVelocity[i] * dt + p[i];
        return;
    }
    for (int i = 0; i < 3; ++i) out[i] = f.sunBary[i] + f.sunVelocity[i] * dt + p[i];
}

ApparentPlace PlaceOfDirection(const PreciseFrame& f, const double natural[3]) {
    double aberrated[3], ofDate[3];
    double v[3] = {f.observerVelocityC[0], f.observerVelocityC[1], f.observerVelocityC[2]};
    double p[3] = {natural[0], natural[1], natural[2]};
    eraAb(p, v, f.sunObserverAu, f.lorentz, aberrated);
    double npb[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) npb[i][j] = f.npb[i][j];
    eraRxp(npb, aberrated, ofDate);
    double ra, dec;
    eraC2s(ofDate, &ra, &dec);
    ApparentPlace place;
    place.raHours = eraAnp(ra) * kDegPerRad / 15;
    place.decDegrees = dec * kDegPerRad;
    return place;
}

}  // namespace

double DeltaTSeconds(double year) {
    if (year < kDeltaTFirstYear) return LongTermDeltaT(year) - LongTermDeltaT(kDeltaTFirstYear) + kDeltaTFiveYearly[0];
    if (year > kDeltaTLastYear) {
        if (year >= 2150) return LongTermDeltaT(year);
        // From the last observed value to the long-term parabola, linearly in weight.
        double weight = (year - kDeltaTLastYear) / (2150 - kDeltaTLastYear);
        return (1 - weight) * kDeltaTFiveYearly.back() + weight * LongTermDeltaT(year);
    }
    // Four-point Lagrange interpolation in the five-yearly table.
    double x = (year - kDeltaTFirstYear) / 5;
    auto last = static_cast<long>(kDeltaTFiveYearly.size()) - 1;
    long i = static_cast<long>(std::floor(x)) - 1;
    if (i < 0) i = 0;
    if (i > last - 3) i = last - 3;
    double result = 0;
    for (long k = i; k < i + 4; ++k) {
        double term = kDeltaTFiveYearly[static_cast<size_t>(k)];
        for (long m = i; m < i + 4; ++m)
            if (m != k) term *= (x - static_cast<double>(m)) / static_cast<double>(k - m);
        result += term;
    }
    return result;
}

double YearOfJulianDate(double jd) { return 2000.0 + (jd - ERFA_DJ00) / ERFA_DJY; }

PreciseFrame PreciseFrameOf(double utJd, const PreciseSite& site) {
    // Where the IERS measured the Earth's rotation, UT is UTC: UT1 from the table, TT from
    // TAI (the leap seconds in ERFA's table); elsewhere UT is taken as UT1 and TT from Delta T.
    int year, month, day;
    double fraction, taiMinusUtc;
    const std::optional<double> ut1MinusTai = Ut1MinusTaiSeconds(utJd);
    if (ut1MinusTai && eraJd2cal(utJd, 0, &year, &month, &day, &fraction) == 0 &&
        eraDat(year, month, day, fraction, &taiMinusUtc) == 0) {
        const double ut1MinusUtc = (*ut1MinusTai + taiMinusUtc) / ERFA_DAYSEC;
        PreciseFrame f = PreciseFrameAt(utJd + ut1MinusUtc, utJd + (taiMinusUtc + ERFA_TTMTAI) / ERFA_DAYSEC, site);
        f.ut1MinusUt = ut1MinusUtc;
        return f;
    }
    return PreciseFrameAt(utJd, utJd + DeltaTSeconds(YearOfJulianDate(utJd)) / ERFA_DAYSEC, site);
}

PreciseFrame PreciseFrameAt(double utJd, double ttJd, const PreciseSite& site) {
    PreciseFrame f;
    f.ut1Jd = utJd;
    f.ttJd = ttJd;
    f.deltaT = (ttJd - utJd) * ERFA_DAYSEC;
    f.latitude = site.latitude;

    f.site = site;
    double npb[3][3];
    eraPnm06a(f.ttJd, 0, npb);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) f.npb[i][j] = npb[i][j];
    // GAST from the same matrix: the nutation series once, not twice.
    double gast = eraGst06(utJd, 0, f.ttJd, 0, npb);
    f.localSidereal = eraAnp(gast + site.longitudeEast);
    double x, y;
    eraBpn2xy(npb, &x, &y);
    f.cipX = x;
    f.cipY = y;
    f.cioLocator = eraS06(f.ttJd, 0, x, y);
    f.equationOfOrigins = gast - eraEra00(utJd, 0);

    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(f.ttJd, 0, heliocentric, barycentric);
    for (int i = 0; i < 3; ++i) {
        f.earthBary[i] = barycentric[0][i];
        f.earthVelocity[i] = barycentric[1][i];
        f.sunBary[i] = barycentric[0][i] - heliocentric[0][i];
        f.sunVelocity[i] = barycentric[1][i] - heliocentric[1][i];
    }
    SetObserver(f, utJd, barycentric, heliocentric[0]);
    return f;
}

PreciseFrame AdvancePreciseFrame(const PreciseFrame& base, double utJd) {
    PreciseFrame f = base;
    f.ut1Jd = utJd + base.ut1MinusUt;
    f.ttJd = f.ut1Jd + base.deltaT / ERFA_DAYSEC;
    const double dt = f.ttJd - base.ttJd;
    double barycentric[2][3], heliocentric[3];
    for (int i = 0; i < 3; ++i) {
        f.earthBary[i] = base.earthBary[i] + base.earthVelocity[i] * dt;
        f.sunBary[i] = base.sunBary[i] + base.sunVelocity[i] * dt;
        barycentric[0][i] = f.earthBary[i];
        barycentric[1][i] = f.earthVelocity[i];
        heliocentric[i] = f.earthBary[i] - f.sunBary[i];
    }
    f.localSidereal = eraAnp(eraEra00(f.ut1Jd, 0) + base.equationOfOrigins + base.site.longitudeEast);
    SetObserver(f, f.ut1Jd, barycentric, heliocentric);
    return f;
}

namespace {

// The observer's barycentric place and velocity from the Earth's and the frame's CIP, CIO locator and ERA.
void SetObserver(PreciseFrame& f, double utJd, double barycentric[2][3], double heliocentric[3]) {
    const PreciseSite& site = f.site;
    eraASTROM astrom{};
    if (site.geocentric) {
        double pv[2][3] = {};
        eraApcs(f.ttJd, 0, pv, barycentric, heliocentric, &astrom);
    } else {
        eraApco(f.ttJd, 0, barycentric, heliocentric, f.cipX, f.cipY, f.cioLocator, eraEra00(utJd, 0),
                site.longitudeEast, site.latitude, site.heightMetres, 0, 0, 0, 0, 0, &astrom);
    }
    for (int i = 0; i < 3; ++i) {
        f.observerBary[i] = astrom.eb[i];
        f.observerVelocityC[i] = astrom.v[i];
        f.sunToObserver[i] = astrom.eh[i];
    }
    f.sunObserverAu = astrom.em;
    f.lorentz = astrom.bm1;
}

}  // namespace

ApparentPlace StarPlace(const PreciseFrame& f, double raJ2000Hours, double decJ2000Degrees) {
    double p[3], deflected[3];
    eraS2c(raJ2000Hours * 15 / kDegPerRad, decJ2000Degrees / kDegPerRad, p);
    double e[3] = {f.sunToObserver[0], f.sunToObserver[1], f.sunToObserver[2]};
    eraLdsun(p, e, f.sunObserverAu, deflected);
    return PlaceOfDirection(f, deflected);
}

ApparentPlace BodyPlace(const PreciseFrame& f, Body body, BodyTrack* track) {
    double target[3], toBody[3];
    // From the last light time of the track: two passes then leave it below a microsecond.
    double lightTime = track && track->body == body ? track->lightTime : 0, distance = 0;
    for (int iteration = 0; iteration < (lightTime > 0 ? 2 : 3); ++iteration) {
        BodyBarycentric(f, body, f.ttJd - lightTime, track, target);
        for (int i = 0; i < 3; ++i) toBody[i] = target[i] - f.observerBary[i];
        distance = eraPm(toBody);
        lightTime = distance * kLightDaysPerAu;
    }
    double p[3];
    eraSxp(1 / distance, toBody, p);
    double natural[3] = {p[0], p[1], p[2]};
    if (body != Body::Sun && body != Body::Moon) {
        // The Sun's deflection of light from a body at a finite distance.
        double q[3], sunToBody[3];
        for (int i = 0; i < 3; ++i) sunToBody[i] = target[i] - f.sunBary[i];
        eraSxp(1 / eraPm(sunToBody), sunToBody, q);
        double e[3] = {f.sunToObserver[0], f.sunToObserver[1], f.sunToObserver[2]};
        eraLd(1.0, p, q, e, f.sunObserverAu, 1e-9, natural);
    }
    if (track) track->lightTime = lightTime;
    ApparentPlace place = PlaceOfDirection(f, natural);
    place.distanceAu = distance;
    place.horizontalParallax = std::asin(kEarthRadiusAu / distance) * kDegPerRad;
    return place;
}

namespace {

// The place turned by the IAU 2006 precession (without the frame bias) from J2000 to `epoch`,
// or back from `epoch` to J2000 when `toJ2000`.
J2000Place PrecessedPlace(double raHours, double decDegrees, double epoch, bool toJ2000) {
    J2000Place out{raHours, decDegrees};
    if (epoch == 2000) return out;
    // Pmat06 is precession after the frame bias; take the bias off both ends.
    double jd = ERFA_DJ00 + (epoch - 2000) * ERFA_DJY;
    double rb[3][3], rp[3][3], rbp[3][3];
    eraBp06(jd, 0, rb, rp, rbp);
    double v[3], turned[3];
    eraS2c(raHours * 15 / kDegPerRad, decDegrees / kDegPerRad, v);
    if (toJ2000)
        eraTrxp(rp, v, turned);
    else
        eraRxp(rp, v, turned);
    double ra, dec;
    eraC2s(turned, &ra, &dec);
    out.raHours = eraAnp(ra) * kDegPerRad / 15;
    out.decDegrees = dec * kDegPerRad;
    return out;
}

}  // namespace

J2000Place MeanPlaceToJ2000(double raHours, double decDegrees, double epoch) {
    return PrecessedPlace(raHours, decDegrees, epoch, true);
}

J2000Place J2000ToMeanPlace(double raHours, double decDegrees, double epoch) {
    return PrecessedPlace(raHours, decDegrees, epoch, false);
}

J2000Place J2000OfApparentPlace(const PreciseFrame& f, double raHours, double decDegrees) {
    double target[3], guess[3];
    eraS2c(raHours * 15 / kDegPerRad, decDegrees / kDegPerRad, target);
    for (int i = 0; i < 3; ++i) guess[i] = target[i];
    for (int iteration = 0; iteration < 8; ++iteration) {
        double ra, dec, seen[3];
        eraC2s(guess, &ra, &dec);
        ApparentPlace p = StarPlace(f, ra * kDegPerRad / 15, dec * kDegPerRad);
        eraS2c(p.raHours * 15 / kDegPerRad, p.decDegrees / kDegPerRad, seen);
        double miss = 0;
        for (int i = 0; i < 3; ++i) {
            guess[i] += target[i] - seen[i];
            miss += std::fabs(target[i] - seen[i]);
        }
        eraPn(guess, &ra, guess);
        if (miss < 1e-11) break;
    }
    double ra, dec;
    eraC2s(guess, &ra, &dec);
    return {eraAnp(ra) * kDegPerRad / 15, dec * kDegPerRad};
}

PreciseHorizontal HorizontalOfPlace(const PreciseFrame& f, const ApparentPlace& place) {
    double hourAngle = f.localSidereal - place.raHours * 15 / kDegPerRad;
    double dec = place.decDegrees / kDegPerRad;
    double az, el;
    eraHd2ae(hourAngle, dec, f.latitude, &az, &el);
    PreciseHorizontal out;
    out.trueAltitude = el * kDegPerRad;
    out.azimuth = az * kDegPerRad;
    double h = out.trueAltitude;
    out.refraction = h < -0.57333 ? 0 : 1.02 / std::tan((h + 10.3 / (h + 5.11)) / kDegPerRad);
    out.apparentAltitude = h + out.refraction / 60;
    return out;
}

ApparentPlace PlaceOfHorizontal(const PreciseFrame& f, double azimuth, double trueAltitude) {
    double hourAngle, dec;
    eraAe2hd(azimuth / kDegPerRad, trueAltitude / kDegPerRad, f.latitude, &hourAngle, &dec);
    ApparentPlace place;
    place.raHours = eraAnp(f.localSidereal - hourAngle) * kDegPerRad / 15;
    place.decDegrees = dec * kDegPerRad;
    return place;
}

double StandardAltitude(Body body, double horizontalParallaxDegrees) {
    if (body == Body::Sun) return -0.8333;
    if (body == Body::Moon) return 0.7275 * horizontalParallaxDegrees - 0.5667;
    return -0.5667;
}

PreciseRiseSet PreciseRiseTransitSet(double utJd, const PreciseSite& site, Body body, double raJ2000Hours,
                                     double decJ2000Degrees, std::optional<double> altitude, BodyTrack* track,
                                     bool topocentric) {
    PreciseSite centre = site;
    centre.geocentric = !topocentric;
    const double siderealPerDay = 2 * ERFA_DPI * 1.00273790935;
    auto placeAt = [&](double t, PreciseFrame& frame) {
        frame = PreciseFrameOf(t, centre);
        return body == Body::None ? StarPlace(frame, raJ2000Hours, decJ2000Degrees) : BodyPlace(frame, body, track);
    };
    PreciseRiseSet out;
    // kind -1 rise, 0 transit, +1 set.
    auto event = [&](int kind) -> std::optional<double> {
        double t = utJd;
        for (int iteration = 0; iteration < 12; ++iteration) {
            PreciseFrame frame;
            ApparentPlace place = placeAt(t, frame);
            double dec = place.decDegrees / kDegPerRad;
            double h0 = altitude.value_or(StandardAltitude(body, place.horizontalParallax)) / kDegPerRad;
            double target = 0;
            if (kind != 0) {
                double c = (std::sin(h0) - std::sin(site.latitude) * std::sin(dec)) /
                           (std::cos(site.latitude) * std::cos(dec));
                if (c < -1) {
                    out.circumpolar = true;
                    return std::nullopt;
                }
                if (c > 1) {
                    out.neverRises = true;
                    return std::nullopt;
                }
                target = kind * std::acos(c);
            }
            double hourAngle = frame.localSidereal - place.raHours * 15 / kDegPerRad;
            double delta = eraAnpm(target - hourAngle);
            if (iteration == 0 && delta < 0) delta += 2 * ERFA_DPI;  // the next one, not the last
            double step = delta / siderealPerDay;
            t += step;
            if (std::fabs(step) < 0.1 / ERFA_DAYSEC) return t;
        }
        return t;
    };
    out.rise = event(-1);
    out.transit = event(0);
    out.set = event(1);
    return out;
}

}  // namespace nocta
