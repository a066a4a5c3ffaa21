#!/usr/bin/python3
"""Writes the outer planets' Chebyshev records of JPL's DE405 as a C++ initializer fragment.

Reads the DE405 table of Debian's casacore-data-jpl-de405 through python3-casacore and keeps, for
every 32-day record, the x, y, z coefficients (km) of the system barycentres of Jupiter, Saturn,
Uranus, Neptune and Pluto, rounded to the metre. The output is compiled into the kernel
(src/kernel/planet_chebyshev.cpp), so the program never reads the file at run time.

  apt-get install casacore-data-jpl-de405 python3-casacore
  tools/ephemeris/extract_de405.py > src/kernel/tables/de405_outer_planets.inc
"""
import hashlib
import sys

from casacore.tables import table

TABLE = "/usr/share/casacore/data/ephemerides/DE405"
# (name, 1-based word of the record as JPL's header gives it, coefficients, subintervals)
BODIES = [("Jupiter", 342, 8, 1), ("Saturn", 366, 7, 1), ("Uranus", 387, 6, 1),
          ("Neptune", 405, 6, 1), ("Pluto", 423, 6, 1)]


def main():
    t = table(TABLE, ack=False)
    keywords = t.getkeywords()
    description = list(t.getcoldesc("x")["keywords"]["Description"])
    offsets, counts, subs = description[0:13], description[13:26], description[26:39]
    for name, offset, count, sub in BODIES:
        i = offsets.index(offset)
        assert (counts[i], subs[i]) == (count, sub), name
    assert keywords["DENUM"] == 405 and keywords["dMJD"] == 32
    mjd = t.getcol("MJD")
    first = float(keywords["MJD0"])
    # Row i holds the record that starts at MJD column i (the table's MJD0 is one record earlier).
    assert mjd[0] == first + 32
    for a, b in zip(mjd, mjd[1:]):
        assert b - a == 32
    digest = hashlib.sha256(open(TABLE + "/table.f0i", "rb").read()).hexdigest()
    out = sys.stdout
    out.write("// JPL planetary ephemeris DE405: Chebyshev coefficients of the system barycentres of Jupiter,\n"
              "// Saturn, Uranus, Neptune and Pluto, x, y, z in km (ICRF, barycentric), rounded to the metre.\n"
              "// Source: Debian package casacore-data-jpl-de405 2007.07.05+ds.1-1 (JPL's ASCII DE405),\n"
              "// table ephemerides/DE405 made %s, table.f0i sha256 %s.\n"
              "// Taken: every record of the table, MJD %.0f to %.0f (TDB), 32 days each; per line the record's\n"
              "// first Julian date, then for each body in that order x, y, z with 8, 7, 6, 6, 6 coefficients.\n"
              "// Licence: a work of the US Government (JPL, NASA), not subject to copyright in the United\n"
              "// States; as the package's copyright file says, free to use, with this notice of its source.\n"
              "// Made by tools/ephemeris/extract_de405.py.\n"
              % (keywords["VS_CREATE"], digest, mjd[0], mjd[-1] + 32))
    for row in range(t.nrows()):
        cell = t.getcell("x", row)
        words = ["%.1f" % (mjd[row] + 2400000.5)]
        for name, offset, count, sub in BODIES:
            start = offset - 3  # the table's records leave out JPL's two dates
            words += ["%.3f" % v for v in cell[start:start + 3 * count]]
        out.write(", ".join(w if w != "-0.000" else "0.000" for w in words) + ",\n")


main()
