#include "kernel/sun_moon.h"

#include <algorithm>
#include <cmath>

#include "kernel/angles.h"
#include "kernel/calendar.h"
#include "kernel/ecliptic.h"
#include "kernel/text_numbers.h"

namespace nocta {

namespace {

double SinDeg(double degrees) { return std::sin(degrees / kDegreesPerRadian); }

}  // namespace

double DaysSince1975(double day, double monthValue, double year, double utHour, double minute, int dayShift) {
    int month = std::clamp(static_cast<int>(RoundHalfEven(monthValue)), 1, 12);

    double n = kDaysBeforeMonth[static_cast<std::size_t>(month - 1)] + day;
    double y = std::floor(year - 1975);
    n += 365 * y;
    n += std::floor((y + 2) / 4);
    if (month >= 3 && std::fmod(year, 4.0) == 0) n += 1;
    for (double century : {2100.0, 2200.0, 2300.0}) {
        if (year == century && month >= 3) n -= 1;
        if (year > century) n -= 1;
    }
    n += utHour / 24 + minute / 1440;
    if (dayShift > 0) n += 1;
    if (dayShift < 0) n -= 1;
    return n;
}

QuickSun SunQuick(double daysSince1975, const std::array<float, 3>& elements) {
    const double epochLongitude = elements[0];
    const double perigee = elements[1];
    const double eccentricity = elements[2];

    double n = 360 * daysSince1975 / 365.25;
    n = TameDegrees(n);
    while (n > 360) n -= 360;
    while (n < 0) n += 360;
    double m = n + epochLongitude - perigee;
    if (m < 0) m += 360;
    QuickSun sun;
    sun.meanAnomaly = m;
    double centre = (360 / kPi) * eccentricity * std::sin(m / kDegreesPerRadian);
    double lambda = n + centre + epochLongitude;
    lambda = TameDegrees(lambda);
    while (lambda >= 360) lambda -= 360;
    sun.longitude = lambda;
    return sun;
}

QuickMoon MoonQuick(double d, const QuickSun& sun, const std::array<float, 4>& elements) {
    const double sunAnomaly = sun.meanAnomaly;
    const double sunLongitude = sun.longitude;
    const double epochLongitude = elements[0];
    const double epochPerigee = elements[1];
    const double epochNode = elements[2];
    const double inclination = elements[3];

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
    double a =
        std::atan(std::tan(x / kDegreesPerRadian) * std::cos(inclination / kDegreesPerRadian)) * kDegreesPerRadian;
    if (a < 0) a += 180;
    double moonLongitude = NearerHalfTurn(a, x) + node1;
    moonLongitude = TameDegrees(moonLongitude);
    while (moonLongitude > 360) moonLongitude -= 360;

    QuickMoon moon;
    moon.longitude = moonLongitude;
    moon.latitude = std::asin(SinDeg(x) * SinDeg(inclination)) * kDegreesPerRadian;
    double e = moonLongitude - sunLongitude;
    if (e < 0) e += 360;
    moon.elongation = e;
    return moon;
}

AccurateMoon MoonAccurate(long long y, long long m, double dayOfMonth, double ut, int dayShift, double siderealTime,
                          double latitude) {
    // The whole days count with the integer divisions of the method, truncated.
    const long long days = 367 * y - (7 * (y + (m + 9) / 12)) / 4 + (275 * m) / 9;
    double d = static_cast<double>(days) + dayOfMonth - 730530 + ut / 24;
    if (dayShift > 0) d += 1;
    if (dayShift < 0) d -= 1;
    if (y > 2100) d -= 1;
    if (y == 2100 && m >= 3) d -= 1;

    const double node = Fold((125.1228 - 0.0529538083 * d) * kRadiansPerDegree);
    const double inclination = 0.08980417122950002;
    const double perigeeArg = Fold((318.0634 + 0.1643573223 * d) * kRadiansPerDegree);
    const double axis = 60.2666;  // Earth radii
    const double ecc = 0.0549;
    const double mm = Fold((115.3654 + 13.0649929509 * d) * kRadiansPerDegree);
    const double sunPerigee = Fold((282.9404 + 4.70935e-05 * d) * kRadiansPerDegree);
    const double ms = Fold((356.047 + 0.9856002585 * d) * kRadiansPerDegree);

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
                            0.053 * std::sin(mm + 2 * dd) + 0.046 * std::sin(2 * dd - ms) + 0.041 * std::sin(mm - ms) -
                            0.035 * std::sin(dd) - 0.031 * std::sin(mm + ms) - 0.015 * std::sin(2 * f - 2 * dd) +
                            0.011 * std::sin(mm - 4 * dd);
    lon += lonTerms * kRadiansPerDegree;
    const double latTerms = -0.173 * std::sin(f - 2 * dd) - 0.055 * std::sin(mm - f - 2 * dd) -
                            0.046 * std::sin(mm + f - 2 * dd) + 0.033 * std::sin(f + 2 * dd) +
                            0.017 * std::sin(2 * mm + f);
    lat += latTerms * kRadiansPerDegree;
    r = r - 0.58 * std::cos(mm - 2 * dd) - 0.46 * std::cos(2 * dd);

    const double xg = r * std::cos(lon) * std::cos(lat);
    const double yg = r * std::sin(lon) * std::cos(lat);
    const double zg = r * std::sin(lat);
    const double geocentric = std::sqrt(xg * xg + yg * yg + zg * zg);
    AccurateMoon moon;
    moon.distanceKm = static_cast<float>(geocentric * 6378.14);
    moon.diameterArcmin = static_cast<float>(2 * std::atan(1738.0 / moon.distanceKm) * kDegreesPerRadian * 60);

    const double ecl = (23.4393 - 3.563e-07 * d) * kRadiansPerDegree;
    const double xe = xg;
    const double ye = yg * std::cos(ecl) - zg * std::sin(ecl);
    const double ze = yg * std::sin(ecl) + zg * std::cos(ecl);

    const double theta = Fold(siderealTime * 15 / kDegreesPerRadian);
    const double phi = latitude;
    const double xt = xe - std::cos(phi) * std::cos(theta);
    const double yt = ye - std::cos(phi) * std::sin(theta);
    const double zt = ze - std::sin(phi);

    moon.position = SplitRaDec(Angle(xt, yt), std::atan(zt / std::sqrt(xt * xt + yt * yt)));
    CarryDecMinutes(moon.position);
    return moon;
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
    struct Row {
        double below;
        const char* name;
    };
    static constexpr Row kPhases[] = {
        {25, "  New   "},  {65, "Wax Cres"},  {115, "1st  Qtr"}, {155, "Wax Gibb"}, {205, "  Full  "},
        {245, "Wan Gibb"}, {295, "Last Qtr"}, {335, "Wan Cres"}, {360, "  New   "},
    };
    for (const Row& row : kPhases)
        if (e < row.below) return row.name;
    return "  New   ";
}

}  // namespace nocta
