#!/usr/bin/python3
"""Prints the reference values written into the tables of
tests/kernel/kernel_functions_test.cpp, clock_test.cpp and transforms_test.cpp,
computed with ERFA (Debian's python3-erfa):

  precession  erfa.bp06 precession matrices between Julian epochs (frame bias
              left out), as in make_transform_reference.py
  hd2ae       geometric altitude and azimuth from hour angle, declination and
              latitude
  cal2jd      Julian date of a calendar date, plus the fraction of the day
  refco       refraction A tan z + B tan^3 z for 1010 hPa, 10 degC, dry air, 0.55 um
  Kepler      true anomaly by Newton's iteration to convergence, apart from ERFA

Run with /usr/bin/python3 tools/reference/kernel_test_values.py.
"""
import math

import erfa

DEG = math.pi / 180


def precess(ra_h, dec_deg, from_ep, to_ep):
    v = erfa.s2c(ra_h * 15 * DEG, dec_deg * DEG)
    v = erfa.trxp(erfa.bp06(*erfa.epj2jd(from_ep))[1], v)
    v = erfa.rxp(erfa.bp06(*erfa.epj2jd(to_ep))[1], v)
    ra, dec = erfa.c2s(v)
    return (ra / DEG / 15) % 24, dec / DEG


def main():
    print("precession: from to -> ra_h dec_deg")
    for a, b in [(2024, 2051), (2024, 2026)]:
        r, d = precess(5 + 35.3 / 60, -(5 + 23.4 / 60), a, b)
        print(a, b, "%.7f %.7f" % (r, d))
    print("hd2ae: latitude ra dec sidereal_time -> altitude azimuth")
    for lat, ra, dec, st in [(51.5, 18.6, 38.8, 20.1), (-33.9, 6.4, -52.7, 3.2), (-29.3, 12.4, -63.1, 16.0),
                             (0.2, 23.9, 0.5, 0.3), (69.6, 2.5, 89.3, 14.0), (40.7, 5.9, 7.4, 23.5),
                             (40, 6, 10, 7), (40, 6, 10, 5), (-45, 20, 10, 14.5), (10, 3, -60, 9)]:
        az, el = erfa.hd2ae((st - ra) * 15 * DEG, dec * DEG, lat * DEG)
        print("{%s, %s, %s, %s, %.7f, %.7f}," % (lat, ra, dec, st, el / DEG, az / DEG))
    print("cal2jd: y m d h mi s -> jd")
    for y, mo, d, h, mi, s in [(1980, 1, 1, 0, 0, 0), (2000, 1, 1, 12, 0, 0), (2000, 2, 29, 18, 30, 0),
                               (2100, 3, 1, 0, 0, 0), (2199, 12, 31, 23, 59, 30), (1901, 3, 1, 6, 0, 0)]:
        a, b = erfa.cal2jd(y, mo, d)
        print("{%d, %d, %d, %d, %d, %d, %.8f}," % (y, mo, d, h, mi, s, a + b + (h + mi / 60 + s / 3600) / 24))
    print("refco: altitude -> refraction arcmin")
    ra_, rb_ = erfa.refco(1010, 10, 0, 0.55)
    for h in (15, 30, 45, 80):
        t = math.tan((90 - h) * DEG)
        print(h, round((ra_ * t + rb_ * t ** 3) / DEG * 60, 3))
    print("Kepler: M (rad) e -> true anomaly (rad)")
    for m, e in [(5 * DEG, 0.1), (1.0, 0.0167), (3.0, 0.2056), (5.5, 0.2488)]:
        ecc = m
        for _ in range(100):
            ecc -= (ecc - e * math.sin(ecc) - m) / (1 - e * math.cos(ecc))
        nu = 2 * math.atan2(math.sqrt(1 + e) * math.sin(ecc / 2), math.sqrt(1 - e) * math.cos(ecc / 2)) % (2 * math.pi)
        print("{%.15g, %s, %.10f}," % (m, e, nu))


if __name__ == "__main__":
    main()
