#!/usr/bin/python3
"""Writes the reference tables in tests/data/reference/ for the clock and the
coordinate transforms, computed with ERFA (Debian's python3-erfa, the IAU
SOFA algorithms):

  times.csv       Julian date (UT) and local mean sidereal time (IAU 2006
                  GMST, UT1 = UTC) for local dates and times, zone offsets and
                  longitudes from 1980 to 2199.
  precession.csv  mean places precessed between epochs (IAU 2006 precession
                  matrix, epochs as Julian years).
  altaz.csv       altitude and azimuth of fixed stars (J2000 places, no proper
                  motion) for observers north and south of the equator, dates
                  1980 to 2199: the full ICRS -> observed chain of atco13
                  (precession-nutation, aberration, Earth rotation), once
                  without refraction and once with refraction for 1010 hPa,
                  10 degC, dry air, 550 nm.

Run once with /usr/bin/python3 tools/reference/make_transform_reference.py;
the output is committed. The cases come from a seeded generator, so a rerun
with the same ERFA version rewrites the same files.

Conventions follow the program: longitudes west positive, zone offset in hours
added to local time to give UT; places are signed whole degrees plus unsigned
minutes (a sign flag marks a place between 0 and -1 degree).
"""

import csv
import math
import os
import random
import warnings

import erfa

warnings.simplefilter("ignore")  # ERFA warns of "dubious year" past its leap-second table

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "data", "reference")
DEG = math.pi / 180

# Observers: name, latitude and longitude as signed whole degrees and unsigned
# minutes (north and west positive), zone offset (hours local -> UT).
OBSERVERS = [
    ("Greenwich", 51, 28.6, 0, 0.3, 0, False),
    ("New York", 40, 42.8, 74, 0.4, 5, False),
    ("Sydney", -33, 52.1, -151, 12.5, -10, False),
    ("La Silla", -29, 15.4, 70, 44.1, 4, False),
    ("Tromso", 69, 39.0, -18, 57.4, -1, False),
    ("Quito", 0, 13.5, 78, 31.0, 5, True),  # latitude 0 deg 13.5 min south
]

# Fixed stars, J2000 mean places (hours, degrees); used as plain positions.
STARS = [
    ("Vega", 18.615649, 38.783689),
    ("Sirius", 6.752477, -16.716116),
    ("Arcturus", 14.261020, 19.182410),
    ("Canopus", 6.399195, -52.695661),
    ("Betelgeuse", 5.919529, 7.407064),
    ("Acrux", 12.443310, -63.099093),
    ("Altair", 19.846388, 8.868321),
    ("Fomalhaut", 22.960847, -29.622236),
    ("Capella", 5.278155, 45.997991),
    ("Alnilam", 5.603559, -1.201919),
    ("Polaris", 2.530301, 89.264109),
    ("Near 0h", 0.016667, 15.5),
]


def place(deg, minutes, south_flag=False):
    value = abs(deg) + minutes / 60
    return -value if (deg < 0 or south_flag) else value


def local_to_ut(y, mo, d, h, mi, s, offset):
    """Local calendar time plus offset hours -> UTC two-part Julian date."""
    jd1, jd2 = erfa.cal2jd(y, mo, d)
    return jd1, jd2 + (h + offset + mi / 60 + s / 3600) / 24


def ut_calendar(jd1, jd2):
    y, mo, d, frac = erfa.jd2cal(jd1, jd2)
    return int(y), int(mo), int(d), float(frac)


def days_in_month(y, mo):
    if mo == 2:
        return 29 if (y % 4 == 0 and y != 2100) else 28
    return [31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][mo - 1]


def lst_hours(jd1, jd2, lon_west_deg):
    # TT - UT of about a minute is enough for the tiny TT term of GMST.
    gmst = erfa.gmst06(jd1, jd2, jd1, jd2 + 69.0 / 86400)
    return ((gmst - lon_west_deg * DEG) % (2 * math.pi)) * 12 / math.pi


def write_times(rng):
    rows = []
    fixed = [
        (1980, 1, 1, 0, 0, 0, 0.0, 0, 0, False),
        (1980, 1, 1, 23, 30, 0, 5.0, 74, 0.4, False),
        (2000, 1, 1, 12, 0, 0, 0.0, 0, 0, False),
        (2000, 2, 29, 23, 30, 15, 5.0, 74, 0.4, False),
        (2000, 3, 1, 2, 0, 0, -3.0, -45, 30, False),
        (2024, 7, 15, 21, 45, 30, -5.5, -77, 12.8, False),
        (2100, 2, 28, 22, 0, 0, 6.0, 90, 0, False),
        (2100, 3, 1, 0, 0, 0, 0.0, 0, 0, False),
        (2101, 1, 1, 0, 0, 0, 0.0, 0, 0, False),
        (2199, 12, 31, 23, 59, 59, 8.0, 120, 15, False),
        (2050, 6, 1, 3, 0, 0, -10.0, 0, 20, True),  # 0 deg 20 min east
    ]
    for (y, mo, d, h, mi, s, off, lon_d, lon_m, east_flag) in fixed:
        rows.append((y, mo, d, h, mi, s, off, lon_d, lon_m, east_flag))
    for _ in range(30):
        y = rng.randint(1980, 2199)
        mo = rng.randint(1, 12)
        d = rng.randint(1, days_in_month(y, mo))
        off = rng.choice([0.0, 5.0, -1.0, -10.0, 8.0, -5.5, 3.0])
        lon_d = rng.randint(-179, 179)
        lon_m = round(rng.uniform(0, 59.9), 1)
        rows.append((y, mo, d, rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59), off, lon_d, lon_m, False))
    with open(os.path.join(OUT, "times.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["year", "month", "day", "hour", "minute", "second", "gmt_offset", "lon_deg", "lon_min",
                    "lon_east_flag", "jd_ut", "lst_hours"])
        for (y, mo, d, h, mi, s, off, lon_d, lon_m, east_flag) in rows:
            jd1, jd2 = local_to_ut(y, mo, d, h, mi, s, off)
            lon = -place(lon_d, lon_m) if east_flag else place(lon_d, lon_m)
            w.writerow([y, mo, d, h, mi, s, off, lon_d, lon_m, int(east_flag),
                        "%.8f" % (jd1 + jd2), "%.9f" % lst_hours(jd1, jd2, lon)])


def precess(ra_h, dec_deg, from_ep, to_ep):
    v = erfa.s2c(ra_h * 15 * DEG, dec_deg * DEG)
    if from_ep != 2000:
        rp_from = erfa.bp06(*erfa.epj2jd(from_ep))[1]
        v = erfa.trxp(rp_from, v)
    if to_ep != 2000:
        rp_to = erfa.bp06(*erfa.epj2jd(to_ep))[1]
        v = erfa.rxp(rp_to, v)
    ra, dec = erfa.c2s(v)
    return (ra / DEG / 15) % 24, dec / DEG


def write_precession():
    pairs = [(2000, 1980), (2000, 2025), (2000, 2050), (2000, 2100), (2000, 2199), (1950, 2000),
             (1950, 2030), (2100, 2150), (2025, 2000), (2199, 2000)]
    with open(os.path.join(OUT, "precession.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["star", "ra_h", "dec_deg", "from_epoch", "to_epoch", "ra_ref_h", "dec_ref_deg"])
        for (name, ra, dec) in STARS:
            for (a, b) in pairs:
                if name == "Polaris" and abs(b - a) > 30:
                    continue  # the first-order method is only meant for short intervals at the pole
                ra2, dec2 = precess(ra, dec, a, b)
                w.writerow([name, "%.6f" % ra, "%.6f" % dec, a, b, "%.9f" % ra2, "%.9f" % dec2])


def observed(ra_h, dec_deg, jd1, jd2, lat, lon_west, refract):
    aob, zob, hob, dob, rob, eo = erfa.atco13(ra_h * 15 * DEG, dec_deg * DEG, 0, 0, 0, 0, jd1, jd2, 0.0,
                                              -lon_west * DEG, lat * DEG, 0, 0, 0,
                                              1010.0 if refract else 0.0, 10.0, 0.0, 0.55)
    return 90 - zob / DEG, (aob / DEG) % 360


def write_altaz(rng):
    years = [1980, 1991, 2000, 2013, 2024, 2050, 2077, 2100, 2101, 2140, 2175, 2199]
    with open(os.path.join(OUT, "altaz.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["star", "ra_h", "dec_deg", "observer", "lat_deg", "lat_min", "lat_south_flag", "lon_deg",
                    "lon_min", "gmt_offset", "year", "month", "day", "hour", "minute", "second",
                    "alt_geometric_deg", "alt_observed_deg", "az_deg"])
        count = 0
        for (oname, lat_d, lat_m, lon_d, lon_m, off, south_flag) in OBSERVERS:
            lat = place(lat_d, lat_m, south_flag)
            lon = place(lon_d, lon_m)
            for (sname, ra, dec) in STARS:
                if sname == "Near 0h":
                    continue
                # One instant per star and observer with the star between 12 and 80 degrees.
                for _ in range(400):
                    # The first-order precession is meant for short intervals at the pole.
                    y = rng.choice(years[:5] if sname == "Polaris" else years)
                    mo = rng.randint(1, 12)
                    d = rng.randint(1, days_in_month(y, mo))
                    h, mi, s = rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59)
                    jd1, jd2 = local_to_ut(y, mo, d, h, mi, s, off)
                    alt_geo, az = observed(ra, dec, jd1, jd2, lat, lon, False)
                    if not 12 <= alt_geo <= 80:
                        continue
                    alt_obs, az_obs = observed(ra, dec, jd1, jd2, lat, lon, True)
                    w.writerow([sname, "%.6f" % ra, "%.6f" % dec, oname, lat_d, lat_m, int(south_flag), lon_d, lon_m,
                                off, y, mo, d, h, mi, s, "%.7f" % alt_geo, "%.7f" % alt_obs, "%.7f" % az_obs])
                    count += 1
                    break
    return count


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20240601)
    write_times(rng)
    write_precession()
    n = write_altaz(rng)
    print("wrote times.csv, precession.csv, altaz.csv (%d positions) to %s" % (n, os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
