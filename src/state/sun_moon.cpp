// The Sun's and the Moon's quick theories (epoch 1975) and the accurate Moon.
#include <algorithm>
#include <cmath>

#include "state/solar_common.h"
#include "state/solar_system.h"
#include "kernel/text_numbers.h"

namespace nocta {

using namespace solar;

namespace {

double SinDeg(double degrees) { return std::sin(degrees / kDegPerRad); }

}  // namespace

// Whole turns with the program's 6.2831853, the fraction keeping its sign.
double Fold(double x) {
    double turns = x / kTwoPi;
    double folded = (turns - Trunc(turns)) * kTwoPi;
    if (folded < 0) folded += kTwoPi;
    return folded;
}

// Days since 1975 January 0.0 UT: calendar days from the date texts (1900 is
// taken as leap; 2100, 2200, 2300 are not), plus the UT hour and minute, with
// the UT date shift. Seconds are not used.
void ComputeDayNumber(ProgramState& s) {
    double day = NumericValue(s.clock.dayText);
    double monthValue = NumericValue(s.clock.monthText);
    double year = NumericValue(s.clock.yearText);
    int month = std::clamp(static_cast<int>(RoundHalfEven(monthValue)), 1, 12);

    double n = s.clock.cumulativeDays[month] + day;
    double y = std::floor(year - 1975);
    n += 365 * y;
    n += std::floor((y + 2) / 4);
    if (month >= 3 && std::fmod(year, 4.0) == 0) n += 1;
    for (double century : {2100.0, 2200.0, 2300.0}) {
        if (year == century && month >= 3) n -= 1;
        if (year > century) n -= 1;
    }
    n += s.clock.utHour / 24 + NumericValue(s.clock.minuteText) / 1440;
    if (s.clock.utNextDay) n += 1;
    if (s.clock.utPreviousDay) n -= 1;
    s.solar.daysSince1975 = n;
}

// The Sun's longitude from its mean motion and a one-term equation of centre.
void ComputeSunQuick(ProgramState& s) {
    ComputeDayNumber(s);
    const double epochLongitude = s.solar.sunElements[0];
    const double perigee = s.solar.sunElements[1];
    const double eccentricity = s.solar.sunElements[2];

    double n = 360 * s.solar.daysSince1975 / 365.25;
    n = TameDegrees(n);
    while (n > 360) n -= 360;
    while (n < 0) n += 360;
    double m = n + epochLongitude - perigee;
    if (m < 0) m += 360;
    s.solar.sunMeanAnomaly = m;
    double centre = (360 / kPi) * eccentricity * std::sin(m / kDegPerRad);
    double lambda = n + centre + epochLongitude;
    lambda = TameDegrees(lambda);
    while (lambda >= 360) lambda -= 360;
    s.solar.sunLongitude = lambda;
    s.solar.eclipticLongitude = lambda;
    s.solar.eclipticLatitude = 0;
    EclipticToEquatorial(s);
}

// Ecliptic longitude and latitude (degrees) to the current object's right
// ascension and declination, fixed obliquity 23.45229°.
void EclipticToEquatorial(ProgramState& s) {
    const double obliquity = 23.45229 / kDegPerRad;
    s.solar.eclipticLongitude = s.solar.eclipticLongitude / kDegPerRad;
    s.solar.eclipticLatitude = s.solar.eclipticLatitude / kDegPerRad;
    const double lambda = s.solar.eclipticLongitude;
    const double beta = s.solar.eclipticLatitude;

    double sinDelta = std::sin(beta) * std::cos(obliquity) +
                      std::cos(beta) * std::sin(obliquity) * std::sin(lambda);
    double delta = std::atan(sinDelta / std::sqrt(1 - sinDelta * sinDelta));
    double t = std::tan(lambda) * std::cos(obliquity) - std::sin(obliquity) * std::tan(beta) / std::cos(lambda);
    double alpha = std::atan(t) * kDegPerRad;
    double quadrant = Trunc(lambda * kDegPerRad / 90 + 1);
    if (quadrant == 2 || quadrant == 3) alpha += 180;
    if (quadrant == 4) alpha += 360;
    // Near 0° of longitude a body off the ecliptic can land just outside the circle.
    if (alpha < 0) alpha += 360;
    if (alpha >= 360) alpha -= 360;

    s.solar.raDecimalHours = alpha / 15;
    s.object.position.raHours = Trunc(s.solar.raDecimalHours);
    s.object.position.raMinutes = 60 * (s.solar.raDecimalHours - s.object.position.raHours);
    double degrees = delta * kDegPerRad;
    s.object.position.decDegrees = Trunc(degrees);
    s.object.position.decMinutes = 60 * std::fabs(degrees - s.object.position.decDegrees);
    s.object.position.decSign = (degrees < 0 && s.object.position.decDegrees == 0) ? -1 : 1;
    SetDecText(s);
}

std::string ElongationText(double e) {
    e = TameDegrees(e);
    while (e < 0) e += 360;
    while (e >= 360) e -= 360;
    double k = e;
    std::string side = " Evening";
    if (e > 180) {
        k = 360 - e;
        side = " Morning";
    }
    k = std::floor(k + 0.5);
    std::string digits = Trim(TextOfNumber(k));
    return std::string(3 - std::min<std::size_t>(3, digits.size()), ' ') + digits + "°" + side;
}

std::string MoonPhaseName(double e) {
    struct Row { double below; const char* name; };
    static constexpr Row kPhases[] = {
        {25, "  New   "}, {65, "Wax Cres"}, {115, "1st  Qtr"}, {155, "Wax Gibb"}, {205, "  Full  "},
        {245, "Wan Gibb"}, {295, "Last Qtr"}, {335, "Wan Cres"}, {360, "  New   "},
    };
    for (const Row& row : kPhases)
        if (e < row.below) return row.name;
    return "  New   ";
}

// The Moon's longitude from its mean motion with evection, annual equation,
// equation of centre and variation; latitude from the inclined orbit.
void ComputeMoonQuick(ProgramState& s) {
    ComputeSunQuick(s);
    const double d = s.solar.daysSince1975;
    const double sunAnomaly = s.solar.sunMeanAnomaly;
    const double sunLongitude = s.solar.sunLongitude;
    const double epochLongitude = s.solar.moonElements[0];
    const double epochPerigee = s.solar.moonElements[1];
    const double epochNode = s.solar.moonElements[2];
    const double inclination = s.solar.moonElements[3];

    double l = (360 / 27.32147) * d + epochLongitude;
    l = TameDegrees(l);
    while (l >= 3600) l -= 3600;
    while (l >= 360) l -= 360;
    double mm = l - (360 / 365.2422 / 8.850001) * d - epochPerigee;
    mm = TameDegrees(mm);
    while (mm < 0) mm += 360;
    double node = epochNode - (360 / 365.2422 / 18.61) * d;
    node = TameDegrees(node);
    while (node < 0) node += 360;

    double evection = 1.274 * SinDeg(2 * (l - sunLongitude) - mm);
    double annual = 0.186 * SinDeg(sunAnomaly);
    double third = 0.37 * SinDeg(sunAnomaly);
    double mmCorrected = mm + evection - annual - third;
    double centre = 6.289 * SinDeg(mmCorrected);
    double l1 = l + evection - annual + centre;
    double variation = 0.658 * SinDeg(2 * (l1 - sunLongitude));
    double l2 = l1 + variation;
    double node1 = node - 0.16 * SinDeg(sunAnomaly);

    double x = l2 - node1;
    x = TameDegrees(x);
    while (x < 0) x += 360;
    double a = std::atan(std::tan(x / kDegPerRad) * std::cos(inclination / kDegPerRad)) * kDegPerRad;
    if (a < 0) a += 180;
    double moonLongitude = NearerHalfTurn(a, x) + node1;
    moonLongitude = TameDegrees(moonLongitude);
    while (moonLongitude > 360) moonLongitude -= 360;
    double moonLatitude = std::asin(SinDeg(x) * SinDeg(inclination)) * kDegPerRad;

    s.solar.eclipticLongitude = moonLongitude;
    s.solar.eclipticLatitude = moonLatitude;
    EclipticToEquatorial(s);

    double e = moonLongitude - sunLongitude;
    if (e < 0) e += 360;
    s.object.name3 = ElongationText(e);
    s.solar.moonElongationText = s.object.name3;
    s.solar.moonPhaseText = MoonPhaseName(e);
}

// Mean elements of the day, twelve longitude, five latitude and two distance
// terms, then the shift to the observer on a spherical Earth. Coordinates of
// date (the elements are referred to the equinox of date).
void ComputeMoonAccurate(ProgramState& s) {
    const long long y = static_cast<long long>(RoundHalfEven(NumericValue(s.clock.yearText)));
    const long long m = static_cast<long long>(RoundHalfEven(NumericValue(s.clock.monthText)));
    const double dayOfMonth = NumericValue(s.clock.dayText);
    const double ut = s.clock.utHour + NumericValue(s.clock.minuteText) / 60;
    double d = static_cast<double>(367 * y - (7 * (y + (m + 9) / 12)) / 4 + (275 * m) / 9) + dayOfMonth - 730530 +
               ut / 24;
    if (s.clock.utNextDay) d += 1;
    if (s.clock.utPreviousDay) d -= 1;
    if (y > 2100) d -= 1;
    if (y == 2100 && m >= 3) d -= 1;

    const double node = Fold((125.1228 - 0.0529538083 * d) * kRadPerDeg);
    const double inclination = 0.08980417122950002;
    const double perigeeArg = Fold((318.0634 + 0.1643573223 * d) * kRadPerDeg);
    const double axis = 60.2666;  // Earth radii
    const double ecc = 0.0549;
    const double mm = Fold((115.3654 + 13.0649929509 * d) * kRadPerDeg);
    const double sunPerigee = Fold((282.9404 + 4.70935e-05 * d) * kRadPerDeg);
    const double ms = Fold((356.047 + 0.9856002585 * d) * kRadPerDeg);

    const double eAnomaly = mm + ecc * std::sin(mm) * (1 + ecc * std::cos(mm));
    const double xv = axis * (std::cos(eAnomaly) - ecc);
    const double yv = axis * std::sqrt(1 - ecc * ecc) * std::sin(eAnomaly);
    const double v = Angle(xv, yv);
    double r = std::sqrt(xv * xv + yv * yv);

    const double u = v + perigeeArg;
    const double xh = r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(inclination));
    const double yh = r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(inclination));
    const double zh = r * std::sin(u) * std::sin(inclination);
    double lon = Angle(xh, yh);
    double lat = Angle(std::sqrt(xh * xh + yh * yh), zh);

    const double ls = ms + sunPerigee;
    const double lm = mm + perigeeArg + node;
    const double dd = lm - ls;
    const double f = lm - node;
    const double lonTerms = -1.274 * std::sin(mm - 2 * dd) + 0.658 * std::sin(2 * dd) - 0.186 * std::sin(ms) -
                            0.059 * std::sin(2 * mm - 2 * dd) - 0.057 * std::sin(mm - 2 * dd + ms) +
                            0.053 * std::sin(mm + 2 * dd) + 0.046 * std::sin(2 * dd - ms) +
                            0.041 * std::sin(mm - ms) - 0.035 * std::sin(dd) - 0.031 * std::sin(mm + ms) -
                            0.015 * std::sin(2 * f - 2 * dd) + 0.011 * std::sin(mm - 4 * dd);
    lon += lonTerms * kRadPerDeg;
    const double latTerms = -0.173 * std::sin(f - 2 * dd) - 0.055 * std::sin(mm - f - 2 * dd) -
                            0.046 * std::sin(mm + f - 2 * dd) + 0.033 * std::sin(f + 2 * dd) +
                            0.017 * std::sin(2 * mm + f);
    lat += latTerms * kRadPerDeg;
    r = r - 0.58 * std::cos(mm - 2 * dd) - 0.46 * std::cos(2 * dd);

    const double xg = r * std::cos(lon) * std::cos(lat);
    const double yg = r * std::sin(lon) * std::cos(lat);
    const double zg = r * std::sin(lat);
    const double geocentric = std::sqrt(xg * xg + yg * yg + zg * zg);
    s.object.moonDistanceKm = static_cast<float>(geocentric * 6378.14);
    s.object.moonDiameterArcmin = static_cast<float>(2 * std::atan(1738.0 / s.object.moonDistanceKm) * kDegPerRad * 60);

    const double ecl = (23.4393 - 3.563e-07 * d) * kRadPerDeg;
    const double xe = xg;
    const double ye = yg * std::cos(ecl) - zg * std::sin(ecl);
    const double ze = yg * std::sin(ecl) + zg * std::cos(ecl);

    const double theta = Fold(s.clock.siderealTime * 15 / kDegPerRad);
    const double phi = s.observer.latitude;
    const double xt = xe - std::cos(phi) * std::cos(theta);
    const double yt = ye - std::cos(phi) * std::sin(theta);
    const double zt = ze - std::sin(phi);

    StoreRaDec(s, Angle(xt, yt), std::atan(zt / std::sqrt(xt * xt + yt * yt)));
    CarryDecMinutes(s);
}

}  // namespace nocta
