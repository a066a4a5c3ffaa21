#!/usr/bin/python3
"""Writes a transient catalog: hourly geocentric astrometric J2000 positions
of one comet or asteroid, one 100-column record per UT hour, "T" in column 88
of every line, the time stamp "MMDD HH YYYY" in the first name.

Positions come from orbital elements (two-body Kepler orbit about the Sun,
the Earth's position from ERFA's epv00, light time iterated) or from an
observer table exported from JPL Horizons.

    make_transient.py --mpc ELEMENTS.txt [--object NAME] [--start 2026-12-18] [--days 365] -o OUT.NCT
    make_transient.py --sbdb asteroids.dat --object "4 Vesta" ... -o OUT.NCT
    make_transient.py --horizons horizons_results.txt -o OUT.NCT

--mpc reads the Minor Planet Center's one-line formats (MPCORB for minor
planets, CometEls for comets); --sbdb the JSON of JPL's small-body database
query (KStars ships its asteroids.dat and comets.dat in it).
"""

import argparse
import datetime as dt
import json
import math
import os
import re
import sys
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "catalog"))
import nct_format as nct  # noqa: E402

# ERFA calls years past its leap-second table "dubious"; no leap second has
# been announced since 2017, so TAI-UTC stays 37 s.
warnings.filterwarnings("ignore", message=".*dubious year.*")

GAUSS_K = 0.01720209895               # AU^(3/2) per day, heliocentric
LIGHT_AU_PER_DAY = 173.1446326846693
OBLIQUITY_J2000 = math.radians(84381.448 / 3600.0)   # the MPC's J2000 ecliptic
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


# ----------------------------------------------------------------------- elements

class Elements:
    """Heliocentric ecliptic J2000 elements. Angles in degrees, q in AU,
    tp (perihelion) and epoch as TT Julian dates."""

    def __init__(self, name, q, e, incl, node, peri, tp, epoch, mag_model, h, g):
        self.name, self.q, self.e = name, q, e
        self.incl, self.node, self.peri = incl, node, peri
        self.tp, self.epoch = tp, epoch
        self.mag_model, self.h, self.g = mag_model, h, g   # "HG" asteroid, "comet" m = H + 5 log D + 2.5 k log r


def from_mean_anomaly(name, a, e, incl, node, peri, mean_anomaly, epoch, h, g):
    if not (0 <= e < 1) or a <= 0:
        raise ValueError("mean anomaly elements need 0 <= e < 1 and a > 0")
    n = GAUSS_K / a ** 1.5
    tp = epoch - math.radians(mean_anomaly) / n
    return Elements(name, a * (1 - e), e, incl, node, peri, tp, epoch, "HG", h, g)


_PACKED_CENTURY = {"I": 1800, "J": 1900, "K": 2000, "L": 2100}


def _packed_digit(c):
    return int(c) if c.isdigit() else ord(c) - ord("A") + 10


def unpack_epoch(packed):
    """MPC packed date "K2281" -> (2022, 8, 1.0)."""
    year = _PACKED_CENTURY[packed[0]] + int(packed[1:3])
    return year, _packed_digit(packed[3]), float(_packed_digit(packed[4]))


def julian_date(year, month, day):
    """Julian date of a Gregorian calendar date with a fractional day."""
    import erfa
    whole = math.floor(day)
    d1, d2 = erfa.cal2jd(year, month, int(whole))
    return d1 + d2 + (day - whole)


def parse_mpc(text, wanted=None):
    """The first MPC one-line record (or the one whose name contains wanted)."""
    for line in text.splitlines():
        if len(line.rstrip()) < 100 or line.startswith(("#", "-")):
            continue
        if wanted and wanted.lower() not in line.lower():
            continue
        if re.match(r"^[ \d]{4}[CPDXIA]", line[:5]) and line[14:18].strip().isdigit():
            return _parse_mpc_comet(line)
        try:
            return _parse_mpc_minor_planet(line)
        except (ValueError, KeyError, IndexError):
            continue
    raise SystemExit("no MPC one-line elements found%s" % (" for " + wanted if wanted else ""))


def _parse_mpc_minor_planet(line):
    h = float(line[8:13]) if line[8:13].strip() else None
    g = float(line[14:19]) if line[14:19].strip() else 0.15
    y, m, d = unpack_epoch(line[20:25].strip())
    epoch = julian_date(y, m, d)
    mean_anomaly, peri, node, incl, e = (float(line[a:b]) for a, b in
                                         ((26, 35), (37, 46), (48, 57), (59, 68), (70, 79)))
    a = float(line[92:103])
    name = line[166:194].strip() or line[0:7].strip()
    return from_mean_anomaly(name, a, e, incl, node, peri, mean_anomaly, epoch, h, g)


def _parse_mpc_comet(line):
    year, month, day = int(line[14:18]), int(line[19:21]), float(line[22:29])
    tp = julian_date(year, month, day)
    q, e, peri, node, incl = (float(line[a:b]) for a, b in
                              ((30, 39), (41, 49), (51, 59), (61, 69), (71, 79)))
    epoch = julian_date(int(line[81:85]), int(line[85:87]), float(line[87:89])) if line[81:89].strip() else tp
    h = float(line[91:95]) if line[91:95].strip() else None
    k = float(line[96:100]) if line[96:100].strip() else 4.0
    name = line[102:158].strip() or line[0:12].strip()
    return Elements(name, q, e, incl, node, peri, tp, epoch, "comet", h, k)


def parse_sbdb(text, wanted):
    """JSON of the JPL small-body database query API (fields + data rows)."""
    doc = json.loads(text)
    fields = doc["fields"]
    for row in doc["data"]:
        rec = dict(zip(fields, row))
        full = " ".join(rec["full_name"].split())
        if wanted and wanted.lower() not in full.lower():
            continue
        name = re.sub(r"\s*\(.*\)$", "", full) or full
        epoch = float(rec.get("epoch_mjd") or rec.get("epoch.mjd")) + 2400000.5
        num = lambda k, default=None: float(rec[k]) if rec.get(k) not in (None, "") else default
        if rec.get("ma") not in (None, ""):
            return from_mean_anomaly(name, num("a"), num("e"), num("i"), num("om"), num("w"),
                                     num("ma"), epoch, num("H"), num("G", 0.15))
        tp = num("tp")
        return Elements(name, num("q"), num("e"), num("i"), num("om"), num("w"), tp, epoch,
                        "comet", num("M1"), num("K1", 10.0) / 2.5)
    raise SystemExit("object %r not in the small-body file" % wanted)


# ---------------------------------------------------------------------- positions

def heliocentric(el, jd_tt):
    """Heliocentric equatorial J2000 position (AU) at a TT Julian date."""
    q, e, t = el.q, el.e, jd_tt - el.tp
    if e < 1:
        a = q / (1 - e)
        mean = GAUSS_K * t / a ** 1.5
        mean = math.remainder(mean, 2 * math.pi)
        ecc = mean if e < 0.8 else math.copysign(math.pi, mean)
        for _ in range(60):
            step = (ecc - e * math.sin(ecc) - mean) / (1 - e * math.cos(ecc))
            ecc -= step
            if abs(step) < 1e-14:
                break
        x, y = a * (math.cos(ecc) - e), a * math.sqrt(1 - e * e) * math.sin(ecc)
    elif e == 1:
        # Barker's equation for a parabola.
        w = 3 * GAUSS_K * t / math.sqrt(2 * q ** 3)
        s = math.cbrt(w / 2 + math.sqrt(w * w / 4 + 1))
        tan_half = s - 1 / s
        nu = 2 * math.atan(tan_half)
        r = q * (1 + tan_half ** 2)
        x, y = r * math.cos(nu), r * math.sin(nu)
    else:
        a = q / (e - 1)
        mean = GAUSS_K * t / a ** 1.5
        hyp = math.asinh(mean / e)
        for _ in range(100):
            step = (e * math.sinh(hyp) - hyp - mean) / (e * math.cosh(hyp) - 1)
            hyp -= step
            if abs(step) < 1e-14:
                break
        x, y = a * (e - math.cosh(hyp)), a * math.sqrt(e * e - 1) * math.sinh(hyp)
    w, node, inc = math.radians(el.peri), math.radians(el.node), math.radians(el.incl)
    cw, sw, cn, sn, ci, si = math.cos(w), math.sin(w), math.cos(node), math.sin(node), math.cos(inc), math.sin(inc)
    xe = (cw * cn - sw * sn * ci) * x + (-sw * cn - cw * sn * ci) * y
    ye = (cw * sn + sw * cn * ci) * x + (-sw * sn + cw * cn * ci) * y
    ze = (sw * si) * x + (cw * si) * y
    ce, se = math.cos(OBLIQUITY_J2000), math.sin(OBLIQUITY_J2000)
    return (xe, ye * ce - ze * se, ye * se + ze * ce)


def tt_of_utc(when):
    import erfa
    d1, d2 = erfa.dtf2d("UTC", when.year, when.month, when.day, when.hour, when.minute, when.second)
    t1, t2 = erfa.utctai(d1, d2)
    t1, t2 = erfa.taitt(t1, t2)
    return t1 + t2


def earth_heliocentric(jd_tt):
    import erfa
    pvh, _ = erfa.epv00(2451545.0, jd_tt - 2451545.0)   # TDB taken as TT: under 2 ms apart
    return tuple(float(v) for v in pvh[0])


def astrometric(el, when):
    """Geocentric astrometric J2000 RA (hours), Dec (degrees), distance and
    heliocentric distance (AU) at a UTC datetime."""
    jd = tt_of_utc(when)
    earth = earth_heliocentric(jd)
    tau = 0.0
    for _ in range(5):
        obj = heliocentric(el, jd - tau)
        rho = [obj[i] - earth[i] for i in range(3)]
        delta = math.sqrt(sum(c * c for c in rho))
        tau = delta / LIGHT_AU_PER_DAY
    r = math.sqrt(sum(c * c for c in obj))
    ra = math.degrees(math.atan2(rho[1], rho[0])) / 15 % 24
    dec = math.degrees(math.asin(rho[2] / delta))
    return ra, dec, delta, r, earth, obj


def magnitude(el, delta, r, earth, obj):
    if el.h is None:
        return nct.UNKNOWN_MAGNITUDE
    if el.mag_model == "comet":
        return el.h + 5 * math.log10(delta) + 2.5 * el.g * math.log10(r)
    # Phase angle Sun-object-Earth.
    to_sun = [-c for c in obj]
    to_earth = [earth[i] - obj[i] for i in range(3)]
    cos_phase = sum(to_sun[i] * to_earth[i] for i in range(3)) / (r * delta)
    half = math.tan(math.acos(max(-1.0, min(1.0, cos_phase))) / 2)
    phi1 = math.exp(-3.33 * half ** 0.63)
    phi2 = math.exp(-1.87 * half ** 1.22)
    return el.h + 5 * math.log10(r * delta) - 2.5 * math.log10((1 - el.g) * phi1 + el.g * phi2)


# ----------------------------------------------------------------------- Horizons

_HZ_ROW = re.compile(
    r"^\s*(\d{4})-([A-Za-z]{3})-(\d{2})\s+(\d{2}):(\d{2})(?::(\d{2}(?:\.\d*)?))?\s*[*CNAmrets]*\s+"
    r"(\d{1,2})\s+(\d{1,2})\s+(\d{1,2}(?:\.\d*)?)\s+([-+]?\d{1,2})\s+(\d{1,2})\s+(\d{1,2}(?:\.\d*)?)\s*(.*)$")


def parse_horizons(text):
    """Rows (UTC datetime, RA hours, Dec degrees, magnitude) of an observer
    table between $$SOE and $$EOE, with sexagesimal astrometric RA/Dec."""
    lines = text.splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.strip() == "$$SOE")
        end = next(i for i, l in enumerate(lines) if l.strip() == "$$EOE")
    except StopIteration:
        raise SystemExit("no $$SOE ... $$EOE block: not a Horizons observer table")
    header = next((l for l in reversed(lines[:start]) if "R.A." in l and "Date" in l), "")
    if header and "(UT" not in header:
        raise SystemExit("the table's times are not UT: ask Horizons for UT (the default)")
    after_dec = header.split("DEC", 1)[1].split()[1:] if "DEC" in header else []
    mag_column = next((i for i, t in enumerate(after_dec) if t in ("APmag", "T-mag")), None)
    name_match = re.search(r"Target body name:\s*(.+?)\s{2,}", text)
    rows = []
    for line in lines[start + 1:end]:
        m = _HZ_ROW.match(line.replace(",", " "))
        if not m:
            continue
        y, mon, d, hh, mm, ss = m.group(1, 2, 3, 4, 5, 6)
        when = dt.datetime(int(y), MONTHS.index(mon.capitalize()) + 1, int(d), int(hh), int(mm),
                           int(float(ss or 0)))
        ra = int(m.group(7)) + int(m.group(8)) / 60 + float(m.group(9)) / 3600
        sign = -1 if m.group(10).startswith("-") else 1
        dec = sign * (abs(int(m.group(10))) + int(m.group(11)) / 60 + float(m.group(12)) / 3600)
        mag = nct.UNKNOWN_MAGNITUDE
        rest = m.group(13).split()
        if mag_column is not None and mag_column < len(rest):
            try:
                mag = float(rest[mag_column])
            except ValueError:
                pass
        rows.append((when, ra, dec, mag))
    if not rows:
        raise SystemExit("no rows with sexagesimal RA/DEC between $$SOE and $$EOE")
    name = name_match.group(1).strip() if name_match else "Horizons"
    return name, rows


def _unit(ra_h, dec_d):
    a, d = math.radians(ra_h * 15), math.radians(dec_d)
    return (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))


def hourly_from_table(rows):
    """Positions at every whole UT hour the table covers: rows on the hour
    as they stand, hours between rows by 4-point Lagrange interpolation of the
    direction (2-point when the table has only two rows)."""
    rows = sorted(rows)
    t0 = rows[0][0]
    secs = [(r[0] - t0).total_seconds() for r in rows]
    vecs = [_unit(r[1], r[2]) for r in rows]
    first = t0.replace(minute=0, second=0) + (dt.timedelta(hours=1) if (t0.minute or t0.second) else dt.timedelta())
    out = []
    hour = first
    j = 0
    while hour <= rows[-1][0]:
        s = (hour - t0).total_seconds()
        while j + 1 < len(secs) and secs[j + 1] <= s:
            j += 1
        if secs[j] == s:
            out.append((hour, rows[j][1], rows[j][2], rows[j][3]))
        else:
            lo = max(0, min(j - 1, len(rows) - 4))
            idx = list(range(lo, min(lo + 4, len(rows))))
            v = [0.0, 0.0, 0.0]
            for i in idx:
                w = 1.0
                for k in idx:
                    if k != i:
                        w *= (s - secs[k]) / (secs[i] - secs[k])
                for c in range(3):
                    v[c] += w * vecs[i][c]
            norm = math.sqrt(sum(c * c for c in v))
            ra = math.degrees(math.atan2(v[1], v[0])) / 15 % 24
            dec = math.degrees(math.asin(v[2] / norm))
            m0, m1 = rows[j][3], rows[min(j + 1, len(rows) - 1)][3]
            frac = (s - secs[j]) / ((secs[j + 1] - secs[j]) or 1) if j + 1 < len(rows) else 0
            mag = m0 + (m1 - m0) * frac if max(m0, m1) < nct.UNKNOWN_MAGNITUDE else nct.UNKNOWN_MAGNITUDE
            out.append((hour, ra, dec, mag))
        hour += dt.timedelta(hours=1)
    return out


# ------------------------------------------------------------------------ records

def time_stamp(when):
    return "%02d%02d %02d %04d" % (when.month, when.day, when.hour, when.year)


def epoch_text(jd):
    import erfa
    y, m, d, _ = erfa.jd2cal(jd, 0.0)
    return "Ep %04d%s%02d" % (y, MONTHS[m - 1], d)


def transient_records(positions, names):
    """positions: (UTC datetime, RA h, Dec deg, mag); names: Name2..Name5."""
    names = [nct.ascii_name(n)[:12] for n in names] + [""] * (4 - len(names))
    return [nct.make_record([time_stamp(w)] + names[:4], ra, dec, min(mag, nct.UNKNOWN_MAGNITUDE), flag="T")
            for w, ra, dec, mag in positions]


def positions_from_elements(el, start, hours):
    out = []
    for h in range(hours):
        when = start + dt.timedelta(hours=h)
        ra, dec, delta, r, earth, obj = astrometric(el, when)
        out.append((when, ra, dec, magnitude(el, delta, r, earth, obj)))
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--mpc", metavar="FILE", help="MPC one-line orbital elements")
    source.add_argument("--sbdb", metavar="FILE", help="JPL small-body database JSON (KStars asteroids.dat)")
    source.add_argument("--horizons", metavar="FILE", help="JPL Horizons observer table")
    parser.add_argument("--object", help="which object of a file with several")
    parser.add_argument("--name", help="designation written into the names (default from the source)")
    parser.add_argument("--start", help="first UT hour, YYYY-MM-DD or YYYY-MM-DDTHH (default: today 00 UT)")
    parser.add_argument("--days", type=float, default=365, help="length in days (default 365)")
    parser.add_argument("-o", "--output", required=True, help="catalog file to write (e.g. COMET.NCT)")
    args = parser.parse_args(argv)

    if args.start:
        start = dt.datetime.strptime(args.start, "%Y-%m-%dT%H" if "T" in args.start else "%Y-%m-%d")
    else:
        today = dt.datetime.now(dt.timezone.utc)
        start = dt.datetime(today.year, today.month, today.day)
    hours = int(round(args.days * 24))
    if hours < 1:
        raise SystemExit("--days must cover at least one hour")

    if args.horizons:
        name, rows = parse_horizons(open(args.horizons, encoding="utf-8", errors="replace").read())
        positions = hourly_from_table(rows)
        if args.start:
            positions = [p for p in positions if start <= p[0] < start + dt.timedelta(hours=hours)]
        names = [args.name or name, "JPL Horizons", "astrometric", "J2000"]
    else:
        text = open(args.mpc or args.sbdb, encoding="utf-8", errors="replace").read()
        el = parse_mpc(text, args.object) if args.mpc else parse_sbdb(text, args.object)
        positions = positions_from_elements(el, start, hours)
        names = [args.name or el.name, epoch_text(el.epoch), "two-body", "astrometric"]
    if not positions:
        raise SystemExit("no positions in the requested time span")
    nct.write_catalog(args.output, transient_records(positions, names))
    print("%s: %d hourly positions from %s to %s UT" % (args.output, len(positions),
                                                        positions[0][0].strftime("%Y-%m-%d %H:00"),
                                                        positions[-1][0].strftime("%Y-%m-%d %H:00")))


if __name__ == "__main__":
    main()
