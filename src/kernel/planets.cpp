#include "kernel/planets.h"

#include <cmath>

#include "kernel/angles.h"
#include "kernel/ecliptic.h"

namespace nocta {

namespace {

double SinDeg(double degrees) { return std::sin(degrees / kDegreesPerRadian); }
double CosDeg(double degrees) { return std::cos(degrees / kDegreesPerRadian); }
double TanDeg(double degrees) { return std::tan(degrees / kDegreesPerRadian); }
double AtanDeg(double x) { return std::atan(x) * kDegreesPerRadian; }

double FoldDegrees(double x) {
    x = TameDegrees(x);
    while (x < 0) x += 360;
    while (x >= 360) x -= 360;
    return x;
}

// Elements of one row: value at J2000.0 and rate per day.
struct Element {
    double value, rate;
    double At(double t) const { return value + rate * t; }
};
struct AccurateRow {
    Element i, node, perihelion, a, e, l;
};

// Index = body number; row 3 is the Earth (inclination and node unused), row 0 unused.
// Saturn's row is the J2000 mean elements its rates belong to.
constexpr AccurateRow kAccurate[10] = {
    {},
    {{7.00487, -1.78797e-07},
     {48.33167, -3.3942e-06},
     {77.45645, 4.36208e-06},
     {0.38709893, 1.80698e-11},
     {0.20563069, 6.91855e-10},
     {252.25084, 4.092338796}},
    {{3.39471, -2.17507e-08},
     {76.68069, -7.5815e-06},
     {131.53298, -8.27439e-07},
     {0.72333199, 2.51882e-11},
     {0.00677323, -1.35195e-09},
     {181.97973, 1.602130474}},
    {{0, 0},
     {0, 0},
     {102.94719, 9.11309e-06},
     {1.00000011, -1.36893e-12},
     {0.01671022, -1.04148e-09},
     {100.46435, 0.985609101}},
    {{1.85061, -1.93703e-07},
     {49.57854, -7.7587e-06},
     {336.04084, 1.187e-05},
     {1.52366231, -1.977e-09},
     {0.09341233, -3.25859e-09},
     {355.45332, 0.524033035}},
    {{1.3053, -3.15613e-08},
     {100.55615, 9.25675e-06},
     {14.75385, 6.38779e-06},
     {5.20336301, 1.66289e-08},
     {0.04839266, -3.52635e-09},
     {34.40438, 0.083086762}},
    {{2.48446, 4.6469e-08},
     {113.71504, -1.1529e-05},
     {92.43194, -1.4822e-05},
     {9.53707032, -8.255668e-08},
     {0.05415060, -1.00649e-08},
     {49.94432, 0.0334715}},
    {{0.76986, -1.58947e-08},
     {74.22988, 1.27873e-05},
     {170.96424, 9.9822e-06},
     {19.19126393, 4.16222e-08},
     {0.04716771, -5.24298e-09},
     {313.23218, 0.011731294}},
    {{1.76917, -2.76827e-08},
     {131.72169, -1.1503e-06},
     {44.97135, -6.42201e-06},
     {30.06896348, -3.42768e-08},
     {0.00858587, 6.88296e-10},
     {304.88003, 0.0059810572}},
    {{17.14175, 8.41889e-08},
     {110.30347, -2.839e-07},
     {224.06676, -1.00578e-06},
     {39.48168677, -2.10574e-08},
     {0.24880766, 1.77002e-09},
     {238.92881, 0.003975715}},
};

struct Vector3 {
    double x, y, z;
};

// Heliocentric ecliptic position (AU, J2000 ecliptic) of one row at t days from its epoch.
Vector3 HeliocentricAccurate(int row, double t) {
    const AccurateRow& el = kAccurate[row];
    const double perihelion = el.perihelion.At(t) * kRadiansPerDegree;
    const double a = el.a.At(t);
    const double e = el.e.At(t);
    const double l = Fold(el.l.At(t) * kRadiansPerDegree);
    const double nu = SolveKepler(Fold(l - perihelion), e, 12);
    const double r = a * (1 - e * e) / (1 + e * std::cos(nu));
    if (row == 3) return {r * std::cos(nu + perihelion), r * std::sin(nu + perihelion), 0};
    const double i = el.i.At(t) * kRadiansPerDegree;
    const double node = el.node.At(t) * kRadiansPerDegree;
    const double u = nu + perihelion - node;
    return {r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(i)),
            r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(i)),
            r * std::sin(u) * std::sin(i)};
}

}  // namespace

QuickHeliocentric PlanetHeliocentricQuick(double daysSince1975, const QuickElements& el, bool earth) {
    const double period = el[0], epochLongitude = el[1], perihelion = el[2], e = el[3], a = el[4], inclination = el[5],
                 node = el[6];
    QuickHeliocentric h;
    double n = (daysSince1975 / period) * (360 / 365.25);
    n = TameDegrees(n);
    while (n >= 3600) n -= 3600;
    while (n >= 360) n -= 360;
    const double m = (n + epochLongitude - perihelion) / kDegreesPerRadian;
    double l = e * (360 / kQuickPlanetsPi) * std::sin(m) + epochLongitude + n;
    l = TameDegrees(l);
    while (l >= 360) l -= 360;
    while (l < 0) l += 360;
    h.longitude = l;
    const double nu = l - perihelion;
    const double r = a * (1 - e * e) / (1 + e * std::cos(nu / kDegreesPerRadian));
    h.radiusVector = r;
    if (earth) return h;
    const double psi = std::asin(SinDeg(l - node) * SinDeg(inclination)) * kDegreesPerRadian;
    h.latitude = psi;
    double projected = AtanDeg(TanDeg(l - node) * CosDeg(inclination));
    if (projected < 0) projected += 180;
    h.projectedLongitude = NearerHalfTurn(projected, l - node) + node;
    h.projectedRadius = r * CosDeg(psi);
    return h;
}

EclipticPoint PlanetGeocentricQuick(double earthL, double earthR, const QuickHeliocentric& planet, bool inner) {
    const double lp = planet.projectedLongitude, rp = planet.projectedRadius, psi = planet.latitude;
    double lambda;
    if (inner)
        lambda = 180 + earthL + AtanDeg(rp * SinDeg(earthL - lp) / (earthR - rp * CosDeg(earthL - lp)));
    else
        lambda = AtanDeg(earthR * SinDeg(lp - earthL) / (rp - earthR * CosDeg(lp - earthL))) + lp;
    lambda = FoldDegrees(lambda);
    EclipticPoint g;
    g.longitude = lambda;
    const double denominator = earthR * SinDeg(lp - earthL);
    g.latitude = denominator == 0 ? 0 : AtanDeg(rp * TanDeg(psi) * SinDeg(lambda - lp) / denominator);
    return g;
}

AccuratePlanet PlanetAccurate(int body, double jd, double earthEpochJd, double planetEpochJd) {
    const bool sunMode = body == 0;
    const int row = sunMode ? 1 : body;
    const Vector3 earth = HeliocentricAccurate(3, jd - earthEpochJd);
    Vector3 planet = HeliocentricAccurate(row, jd - planetEpochJd);
    if (sunMode) planet = {0, 0, 0};

    const double x = planet.x - earth.x, y = planet.y - earth.y, z = planet.z;
    const double obliquity = 0.409092804;  // 23.4392911 degrees, J2000.0
    const double ye = y * std::cos(obliquity) - z * std::sin(obliquity);
    const double ze = y * std::sin(obliquity) + z * std::cos(obliquity);
    AccuratePlanet p;
    p.distanceAu = std::sqrt(x * x + ye * ye + ze * ze);
    p.position = SplitRaDec(Angle(x, ye), std::atan(ze / std::sqrt(x * x + ye * ye)));
    return p;
}

double SolveKepler(double m, double e, int digits) {
    const double limit = std::pow(10.0, -digits);
    double ecc = m;
    double correction = 0.05;
    // Newton's method converges in a few steps for e < 0.25; the cap only guards bad input.
    for (int step = 0; limit <= correction && step < 100; ++step) {
        correction = ecc - e * std::sin(ecc) - m;
        ecc -= correction / (1 - e * std::cos(ecc));
        correction = std::fabs(correction);
    }
    double nu = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(ecc / 2));
    if (nu < 0) nu += 2 * kPi;
    return nu;
}

}  // namespace nocta
