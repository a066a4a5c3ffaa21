#!/usr/bin/python3
"""Writes UT1 - TAI for every day of the IERS table that Debian's python3-skyfield ships.

skyfield/data/iers.npz holds, for each day from 1973 January 2 at 0h UTC, the TT of that
instant and Delta T = TT - UT1 from the IERS's finals2000A series (its last year the IERS's
predictions when the file was made). UT1 - TAI = 32.184 s - Delta T. The output is an
initializer fragment compiled into the kernel (src/kernel/earth_rotation.cpp).

  apt-get install python3-skyfield
  tools/ephemeris/extract_ut1.py > src/kernel/tables/iers_ut1.inc
"""
import datetime
import hashlib
import sys

import numpy as np

PATH = sys.argv[1] if len(sys.argv) > 1 else "/usr/lib/python3/dist-packages/skyfield/data/iers.npz"


def day_of(mjd):
    return (datetime.date(1858, 11, 17) + datetime.timedelta(days=mjd)).isoformat()


def main():
    data = np.load(PATH)
    tt = data["tt_jd_minus_arange"] + np.arange(len(data["tt_jd_minus_arange"]))
    delta_t = data["delta_t_1e7"] / 1e7
    first_mjd = int(np.floor(tt[0] - 2400000.5))
    # Each row is 0h UTC of consecutive days: TT lies 32.184 s + (TAI - UTC) after it.
    for k, t in enumerate(tt):
        assert int(np.floor(t - 2400000.5)) == first_mjd + k
        assert 0 < (t - 2400000.5 - first_mjd - k) * 86400 < 80
    digest = hashlib.sha256(open(PATH, "rb").read()).hexdigest()
    out = sys.stdout
    out.write("// UT1 - TAI (seconds) at 0h UTC of every day from MJD %d to MJD %d (%s to %s):\n"
              "// 32.184 s - Delta T of the IERS's finals2000A series (the last year\n"
              "// of it the IERS's predictions when the file was made).\n"
              "// Source: Debian package python3-skyfield 1.45+ds-2, skyfield/data/iers.npz, sha256\n"
              "// %s.\n"
              "// Licence: the IERS's Earth orientation data, free to use with their source named; the\n"
              "// package itself is under the Expat licence.\n"
              "// Made by tools/ephemeris/extract_ut1.py; the first value is the first day's.\n"
              % (first_mjd, first_mjd + len(tt) - 1, day_of(first_mjd), day_of(first_mjd + len(tt) - 1), digest))
    values = ["%.5f" % (32.184 - d) for d in delta_t]
    for start in range(0, len(values), 10):
        out.write(", ".join(values[start:start + 10]) + ",\n")


main()
