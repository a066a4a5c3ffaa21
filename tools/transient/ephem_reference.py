#!/usr/bin/python3
"""Makes the transient maker's test fixtures and measures its accuracy
against an independent computation, Debian's python3-ephem, with the same
elements.

    /usr/bin/python3 tools/transient/ephem_reference.py

Reads kstars-data's asteroids.dat (4 Vesta) and comets.dat (2P/Encke),
writes their elements in the MPC one-line formats and, for three instants
each, PyEphem's geocentric astrometric J2000 positions into
tests/data/catalogdata/; prints the maker's differences from PyEphem.
"""

import csv
import datetime as dt
import json
import math
import os
import sys

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_transient as mt  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "tests", "data", "catalogdata")
DJD_OFFSET = 2415020.0             # ephem dates count days from 1899 Dec 31.5

VESTA_INSTANTS = ["2026-12-18T00", "2027-05-01T12", "2027-12-17T23"]
ENCKE_INSTANTS = ["2017-02-01T00", "2017-03-10T06", "2017-04-20T18"]


def sbdb_row(path, wanted):
    doc = json.load(open(path))
    for row in doc["data"]:
        rec = dict(zip(doc["fields"], row))
        if wanted in rec["full_name"]:
            return rec
    raise SystemExit(wanted + " missing")


def packed_epoch(y, m, d):
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV"
    return "IJKL"[y // 100 - 18] + "%02d" % (y % 100) + digits[m] + digits[d]


def mpcorb_line(rec):
    import erfa
    epoch = float(rec["epoch_mjd"]) + 2400000.5
    y, m, d, _ = erfa.jd2cal(epoch, 0.0)
    a = float(rec["a"])
    n = math.degrees(mt.GAUSS_K / a ** 1.5)
    line = ("%-7s %5.2f %5.2f %5s %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f"
            % ("00004", float(rec["H"]), float(rec["G"]), packed_epoch(y, m, d), float(rec["ma"]),
               float(rec["w"]), float(rec["om"]), float(rec["i"]), float(rec["e"]), n, a))
    return line.ljust(166) + "(4) Vesta".ljust(28)


def cometels_line(rec):
    import erfa
    tp = float(rec["tp"])
    y, m, d, f = erfa.jd2cal(tp, 0.0)
    ey, em, ed, _ = erfa.jd2cal(float(rec["epoch.mjd"]) + 2400000.5, 0.0)
    line = ("%4s%1s%7s  %4d %02d %7.4f %9.6f  %8.6f  %8.4f  %8.4f  %8.4f  %4d%02d%02d  %4.1f %4.1f  %-56s"
            % ("0002", "P", "", y, m, d + f, float(rec["q"]), float(rec["e"]), float(rec["w"]),
               float(rec["om"]), float(rec["i"]), ey, em, ed, float(rec["M1"]), 4.0, "2P/Encke"))
    return line


def ephem_body(el):
    body = ephem.EllipticalBody()
    a = el.q / (1 - el.e)
    body._a, body._e = a, el.e
    body._inc, body._Om, body._om = el.incl, el.node, el.peri
    # Mean anomaly at the elements' epoch. PyEphem applies no time-scale
    # conversion to an element epoch, so the TT date goes in as it stands.
    n = mt.GAUSS_K / a ** 1.5
    body._M = math.degrees(n * (el.epoch - el.tp)) % 360
    body._epoch_M = ephem.Date(el.epoch - DJD_OFFSET)
    body._epoch = ephem.Date("2000/1/1 12:00")
    body._H, body._G = el.h or 0, el.g
    return body


def main():
    os.makedirs(OUT, exist_ok=True)
    vesta = mpcorb_line(sbdb_row("/usr/share/kstars/asteroids.dat", " 4 Vesta"))
    encke = cometels_line(sbdb_row("/usr/share/kstars/comets.dat", "2P/Encke"))
    files = {"vesta_mpcorb.txt": (vesta, VESTA_INSTANTS), "encke_cometels.txt": (encke, ENCKE_INSTANTS)}
    rows = []
    worst = 0.0
    for name, (line, instants) in files.items():
        with open(os.path.join(OUT, name), "w", encoding="ascii") as f:
            f.write(line + "\n")
        el = mt.parse_mpc(line)
        body = ephem_body(el)
        for instant in instants:
            when = dt.datetime.strptime(instant, "%Y-%m-%dT%H")
            body.compute(ephem.Date(when), epoch=ephem.J2000)
            ra_e, dec_e = math.degrees(body.a_ra) / 15, math.degrees(body.a_dec)
            ra, dec, *_ = mt.astrometric(el, when)
            sep = mt.nct.angular_distance_deg(ra, dec, ra_e, dec_e) * 3600
            worst = max(worst, sep)
            print("%-20s %s  maker %9.5f h %+9.4f deg  ephem %9.5f h %+9.4f deg  differ %.1f\"  Earth dist %.3f AU"
                  % (name, instant, ra, dec, ra_e, dec_e, sep, body.earth_distance))
            rows.append([name, instant, "%.6f" % ra_e, "%.5f" % dec_e])
    with open(os.path.join(OUT, "transient_ephem.csv"), "w", newline="", encoding="ascii") as f:
        f.write("# PyEphem %s geocentric astrometric J2000 positions (a_ra, a_dec) for the\n" % ephem.__version__)
        f.write("# elements in the named file; made by tools/transient/ephem_reference.py.\n")
        f.write("# elements file,UT hour,RA hours,Dec degrees\n")
        csv.writer(f, lineterminator="\n").writerows(rows)
    print("largest difference %.1f arcseconds" % worst)


if __name__ == "__main__":
    main()
