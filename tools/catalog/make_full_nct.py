#!/usr/bin/python3
"""Builds the default catalog FULL.NCT from public catalogs installed as
Debian packages (stellarium-data, xplanet, kstars-data; see data/SOURCES.md).

    /usr/bin/python3 tools/catalog/make_full_nct.py [--output data/FULL.NCT]

The output is the same byte for byte on every run with the same package
versions. Order of the file: planet marker lines, Messier objects by number,
other NGC objects by number, other IC objects by number, Caldwell objects
with none of those numbers, then the Bright Star Catalogue by HR number.
Sorting by number keeps "M1" finding M 1 before M 10 and "IC 434" finding
IC 434 before IC 4340.
"""

import argparse
import gzip
import math
import os
import re
import sqlite3
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_aliases  # noqa: E402
import nct_format as nct  # noqa: E402

STELLARIUM = "/usr/share/stellarium"
XPLANET_BSC = "/usr/share/xplanet/stars/BSC"
KSTARS = "/usr/share/kstars"
SOURCES = {
    "bsc": XPLANET_BSC,
    "cross_id": STELLARIUM + "/stars/default/cross-id.dat",
    "star_names": STELLARIUM + "/skycultures/western/star_names.fab",
    "star_names_snt": STELLARIUM + "/skycultures/western_SnT/star_names.fab",
    "dso": STELLARIUM + "/nebulae/default/catalog.dat",
    "dso_names": STELLARIUM + "/nebulae/default/names.dat",
    "spans": STELLARIUM + "/data/constellations_spans.dat",
    "constellations": STELLARIUM + "/skycultures/western/constellation_names.eng.fab",
    "openngc": KSTARS + "/OpenNGC.kscat",
    "interesting": KSTARS + "/Interesting.dat",
}

# Minimum altitude (degrees) and minimum apparent diameter (arcseconds) for
# recommending a body. No Sun: a Best of the Sky list for a small telescope
# must not send anyone to the Sun without a filter. No Pluto: magnitude 14.
PLANET_MARKERS = [
    (1, 8, 0),    # Mercury, only ever seen low in twilight
    (2, 10, 0),   # Venus
    (3, 10, 0),   # Moon
    (4, 20, 6),   # Mars, worth it when its disc is 6" or more
    (5, 20, 30),  # Jupiter
    (6, 20, 15),  # Saturn
    (7, 25, 3),   # Uranus
    (8, 25, 2),   # Neptune
]

# Double and coloured stars every small-telescope list includes (HR numbers):
# Albireo, Mizar, Almach, Eps1/Eps2 Lyr, Castor, Algieba, Cor Caroli,
# Mesarthim, Gam Del, Bet Mon, Eta Cas, Sig Ori, Rigel, Antares, Polaris,
# Alcor-and-Mizar's neighbour 61 Cyg, Alp Her, Iot Cnc, Xi Boo, 24 Com.
SHOWPIECE_STARS = [7417, 5054, 603, 7051, 7053, 2891, 4057, 4915, 545, 7947, 2356,
                   219, 1931, 1713, 6134, 424, 8085, 6406, 3475, 5544, 4792]

# Messier objects fainter than 6.5 that are still showpieces in a small
# telescope; the brighter ones all are.
SHOWPIECE_MESSIER = [1, 2, 3, 13, 15, 27, 31, 32, 42, 43, 51, 57, 64, 65, 66, 76, 78,
                     81, 82, 92, 94, 97, 101, 104, 110]

# Deep-sky showpieces beyond the Messier list (NGC numbers).
SHOWPIECE_NGC = [869, 884, 104, 5139, 253, 7009, 3242, 6543, 7662, 2392, 457,
                 7293, 6826, 4565, 891, 2070, 3372, 6960, 6992, 7000, 2244, 4755]

TYPE_WORDS = {
    0: "galaxy", 1: "galaxy", 2: "galaxy", 3: "galaxy", 4: "quasar",
    5: "star clust", 6: "open clust", 7: "glob clust", 8: "stellar assn",
    9: "star cloud", 10: "nebula", 11: "planetary", 12: "dark nebula",
    13: "nebula refl", 14: "nebula bipol", 15: "nebula emiss", 16: "clust+nebula",
    17: "nebula HII", 18: "SN remnant", 19: "interstellar", 20: "emiss object",
    21: "BL Lac", 22: "blazar", 23: "molec cloud", 24: "young star",
    25: "quasar?", 26: "planetary?", 27: "protoplanet.", 28: "star",
    29: "symbiotic st", 30: "em-line star", 31: "SN candidate", 32: "SN remnant?",
    33: "Gx cluster", 34: "part of Gx", 35: "sky region", 36: "unknown",
}

ABBREVIATIONS = [("Galaxy", "Gx"), ("Nebula", "Neb"), ("Cluster", "Cl"), ("Globular", "Glob"),
                 ("Great", "Gt")]
GENERIC_WORDS = ("Gx", "Neb", "Cl", "Glob")


def fit(name, width=12):
    """Shortens a name to the field: abbreviate the generic words, then drop
    a generic last word ("Horsehead Neb" becomes "Horsehead"), then cut."""
    # "&" and "^" are the Best of the Sky markers; a name must not carry them.
    name = nct.ascii_name(name).replace("&", "+").replace("^", "")
    for long, short in ABBREVIATIONS:
        if len(name) <= width:
            return name
        name = name.replace(long, short)
    words = name.split()
    while len(" ".join(words)) > width and len(words) > 1 and words[-1] in GENERIC_WORDS:
        words.pop()
    name = " ".join(words)
    return name[:width].rstrip()


# ----------------------------------------------------------------- constellations

B1875_JD = 2405889.258550475


def precession_matrix_to_b1875():
    import erfa
    return erfa.pmat76(B1875_JD, 0.0)


def load_constellations():
    names = {}
    with open(SOURCES["constellations"], encoding="utf-8") as f:
        for line in f:
            m = re.match(r'(\w+)\s+"([^"]+)"', line)
            if m:
                names[m.group(1).upper()] = nct.ascii_name(m.group(2))
    spans = []
    with open(SOURCES["spans"], encoding="ascii") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 4:
                continue
            ra_lo, ra_hi = (_hms(p) for p in parts[:2])
            dec_text = parts[2]
            d, _, m = dec_text.lstrip("-").partition(":")
            dec_lo = (int(d) + int(m) / 60.0) * (-1 if dec_text.startswith("-") else 1)
            spans.append((ra_lo, ra_hi, dec_lo, parts[3].upper()))
    return names, spans


def _hms(text):
    h, m, s = (float(x) for x in text.split(":"))
    return h + m / 60 + s / 3600


class ConstellationFinder:
    def __init__(self):
        self.names, self.spans = load_constellations()
        self.matrix = precession_matrix_to_b1875()

    def abbreviation(self, ra_h, dec_d):
        ra, dec = math.radians(ra_h * 15), math.radians(dec_d)
        v = (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))
        w = [sum(self.matrix[i][j] * v[j] for j in range(3)) for i in range(3)]
        ra1875 = (math.degrees(math.atan2(w[1], w[0])) / 15) % 24
        dec1875 = math.degrees(math.asin(max(-1.0, min(1.0, w[2]))))
        for ra_lo, ra_hi, dec_lo, abbr in self.spans:
            if ra_lo <= ra1875 < ra_hi and dec1875 >= dec_lo:
                return abbr
        raise ValueError("no constellation for %f %f" % (ra_h, dec_d))

    def name(self, ra_h, dec_d):
        return self.names[self.abbreviation(ra_h, dec_d)]


# ------------------------------------------------------------------------- stars

BSC_LINE = re.compile(r'^\s*(-?[\d.]+)\s+([\d.]+)\s+(-?[\d.]+)\s+"(.{10})"\s+(\d+)\s+(\d+)\s+(\d+)')


def load_bsc():
    stars = []
    with open(SOURCES["bsc"], encoding="ascii") as f:
        for line in f:
            m = BSC_LINE.match(line)
            if not m:
                continue
            dec, ra, vmag, name, hr, hd, sao = m.groups()
            flam = name[0:3].strip()
            bayer = name[3:6].strip()
            sup = name[6].strip()
            con = name[7:10].strip()
            stars.append({
                "hr": int(hr), "hd": int(hd), "ra": float(ra), "dec": float(dec),
                "mag": float(vmag), "flamsteed": flam, "bayer": bayer, "sup": sup, "con": con,
            })
    stars.sort(key=lambda s: s["hr"])
    return stars


def load_star_names():
    hip_of_hr = {}
    with open(SOURCES["cross_id"], encoding="ascii") as f:
        for line in f:
            if line.startswith("#"):
                continue
            cols = line.rstrip("\n").split("\t")
            if len(cols) >= 5 and cols[4].strip():
                hip_of_hr[int(cols[4])] = (int(cols[0]), cols[1].strip())
    names = {}
    with open(SOURCES["star_names"], encoding="utf-8") as f:
        for line in f:
            m = re.match(r'\s*(\d+)\|_\("([^"]+)"\)', line)
            if m and int(m.group(1)) not in names:
                names[int(m.group(1))] = nct.ascii_name(m.group(2))
    return hip_of_hr, names


def star_records(stars, finder, used_name1, problems):
    hip_of_hr, proper_names = load_star_names()
    # A designation shared by several BSC entries (components of a double)
    # gets component letters in HR order: "61 Cyg A", "61 Cyg B".
    def designations(s):
        bayer = ("%s%s %s" % (s["bayer"], s["sup"], s["con"])) if s["bayer"] else ""
        flam = ("%s %s" % (s["flamsteed"], s["con"])) if s["flamsteed"] else ""
        return bayer, flam

    counts = {}
    for s in stars:
        for d in designations(s):
            if d:
                counts[d] = counts.get(d, 0) + 1
    seen = {}
    named_hip = set()
    out = []
    for s in stars:
        letters = []
        for d in designations(s):
            if d and counts[d] > 1:
                seen[d] = seen.get(d, 0) + 1
                letters.append("%s %s" % (d, chr(ord("A") + seen[d] - 1)))
            else:
                letters.append(d)
        bayer, flam = letters
        proper = ""
        hip = hip_of_hr.get(s["hr"])
        if hip and hip[0] in proper_names and hip[0] not in named_hip and hip[1] in ("", "A"):
            proper = proper_names[hip[0]]
            named_hip.add(hip[0])
        candidates = [c for c in (proper, bayer, flam, "HR %d" % s["hr"]) if c]
        if s["hd"]:
            candidates.append("HD %d" % s["hd"])
        name1 = next(c for c in candidates if len(c) <= 11 and c.upper() not in used_name1)
        used_name1.add(name1.upper())
        others = [fit(c) for c in candidates if c != name1][:3]
        con_abbr = finder.abbreviation(s["ra"], s["dec"])
        if s["con"] and s["con"].upper() != con_abbr:
            problems.append("HR %d named in %s lies in %s" % (s["hr"], s["con"], con_abbr))
        names = [name1] + others + [""] * (3 - len(others)) + [fit(finder.names[con_abbr])]
        out.append({"key": ("star", s["hr"]), "names": names, "ra": s["ra"], "dec": s["dec"],
                    "mag": s["mag"], "hr": s["hr"], "proper": proper,
                    "bayer": s["bayer"], "sup": s["sup"], "con": s["con"], "flamsteed": s["flamsteed"]})
    return out


# ---------------------------------------------------------------------- deep sky

def load_dso_catalog():
    data = gzip.open(SOURCES["dso"]).read()
    pos = 0

    def u32():
        nonlocal pos
        v = struct.unpack_from(">I", data, pos)[0]
        pos += 4
        return v

    def f64():
        nonlocal pos
        v = struct.unpack_from(">d", data, pos)[0]
        pos += 8
        return v

    def qstring():
        nonlocal pos
        n = u32()
        if n == 0xFFFFFFFF:
            return ""
        text = data[pos:pos + n].decode("utf-16-be")
        pos += n
        return text

    version, edition = qstring(), qstring()
    if not version.startswith("3."):
        raise SystemExit("unexpected stellarium DSO catalog version %s" % version)
    records = []
    while pos < len(data):
        r = {"id": u32(), "ra": f64(), "dec": f64(), "bmag": f64(), "vmag": f64(), "type": u32()}
        qstring()                       # morphological type
        f64(), f64(), u32()             # axes, orientation
        for _ in range(6):
            f64()                       # redshift, parallax, distance and their errors
        ids = {}
        for key in ("NGC", "IC", "M", "C", "B", "Sh2", "VdB", "RCW", "LDN", "LBN", "Cr", "Mel", "PGC", "UGC"):
            ids[key] = u32()
        qstring()                       # Ced
        u32(), u32()                    # Arp, VV
        for _ in range(7):
            qstring()                   # PK, PN G, SNR G, ACO, HCG, ESO, vdBH
        for _ in range(5):
            u32()                       # DWB, Tr, St, Ru, vdB-Ha
        r.update(ids)
        records.append(r)
    return version, edition, records


def load_dso_names():
    names = {}
    with open(SOURCES["dso_names"], encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or len(line) < 21:
                continue
            prefix = line[0:5].strip().upper()
            ident = line[5:20].strip()
            m = re.match(r'\s*_\("([^"]+)"\)\s*(#.*)?', line[20:])
            if not m:
                continue
            # The name most sources use (the first of equals) before nicknames.
            support = len(re.findall(r"[\w-]+", m.group(2) or ""))
            key = (prefix, ident)
            if key not in names or support > names[key][1]:
                names[key] = (m.group(1), support)
    return {key: value[0] for key, value in names.items()}


# A record agrees with OpenNGC when its position is within a few arcminutes
# of OpenNGC's (more for a large object, whose centre is a matter of
# judgement: half its major axis).
AGREE_ARCMIN = 5.0
# OpenNGC's types (KStars numbering) and the type words they give a record.
OPENNGC_STAR, OPENNGC_MULTIPLE_STAR, OPENNGC_OTHER = 0, 17, 255
OPENNGC_TYPE_WORDS = {
    0: "star", 3: "open clust", 4: "glob clust", 5: "nebula", 6: "planetary", 7: "SN remnant",
    8: "galaxy", 13: "asterism", 14: "Gx cluster", 17: "double star",
}
# Stellarium's type numbers of a star and of a double or multiple star.
STELLARIUM_STAR_TYPES = (28, 29, 30)
STELLARIUM_GALAXY_TYPES = (0, 1, 2, 3)


def load_openngc():
    """(catalog, number) -> dict of OpenNGC's type, position, magnitude and size."""
    con = sqlite3.connect("file:%s?mode=ro" % SOURCES["openngc"], uri=True)
    out = {}
    for ident, otype, ra, dec, mag, major in con.execute(
            "select catalog_identifier, type, ra, dec, magnitude, major_axis from cat"):
        m = re.fullmatch(r"(NGC|IC)0*(\d+)", ident or "")
        if m and (ra, dec) != (0, 0):
            out[(m.group(1), int(m.group(2)))] = {
                "type": otype, "ra": ra / 15.0, "dec": dec, "mag": mag, "major": major or 0.0}
    con.close()
    return out


def tolerance_arcmin(ref):
    return max(AGREE_ARCMIN, min(ref["major"] / 2, 30.0))


def plausible_magnitude(r, ref):
    """Stellarium's visual magnitude (else its blue one) when a visual source
    could give it; None when a galaxy's cannot be: more than a magnitude
    fainter than its blue magnitude (no galaxy's light is that blue) or more
    than two fainter than OpenNGC's. Nebulae and clusters have no such bound
    (a nebula's blue and visual light differ widely); Messier magnitudes are
    the well-measured ones of the Messier list and are kept."""
    mag = _raw_mag(r)
    if mag >= 50 or r["M"] or r["type"] not in STELLARIUM_GALAXY_TYPES:
        return mag
    if r["bmag"] < 50 and mag > r["bmag"] + 1.0:
        return None
    if ref is not None and ref["mag"] is not None and mag > ref["mag"] + 2.0:
        return None
    return mag


def check_against_openngc(key, r, ra, dec, type_word, ref, twin, problems):
    """The record's position, magnitude and type word mended from OpenNGC, or
    None when the record must not be written. Every change is listed."""
    label = "%s %d" % key
    mag = plausible_magnitude(r, ref)
    if ref is None:
        if mag is None:
            problems.append("%s: magnitude %.2f not visual, written as unknown" % (label, _raw_mag(r)))
        return ra, dec, (nct.UNKNOWN_MAGNITUDE if mag is None else mag), type_word
    sep = nct.angular_distance_deg(ra, dec, ref["ra"], ref["dec"]) * 60
    if ref["type"] == OPENNGC_OTHER:
        # A type KStars does not name (nonexistent, duplicate, cluster with
        # nebula, ...), whose position there is not always OpenNGC's (NGC 6991
        # lies 60 degrees off). Far from it and on another object's place,
        # the record is a duplicate identification: that object has its own.
        if sep > tolerance_arcmin(ref):
            if twin is not None and not (r["M"] or r["C"]):
                problems.append("%s: dropped, %.0f' from OpenNGC's position and at %s %d's" % (
                    label, sep, twin[0], twin[1]))
                return None
            problems.append("%s: %.0f' from OpenNGC's position of an unclassified entry; kept" % (label, sep))
        if mag is None:
            problems.append("%s: magnitude %.2f not visual, written as unknown" % (label, _raw_mag(r)))
        return ra, dec, (nct.UNKNOWN_MAGNITUDE if mag is None else mag), type_word
    corrected = []
    if sep > tolerance_arcmin(ref):
        corrected.append("position %.0f' off" % sep)
        # Stellarium describes another object: its type and magnitude go too.
        mag = ref["mag"] if ref["mag"] is not None else nct.UNKNOWN_MAGNITUDE
        type_word = OPENNGC_TYPE_WORDS.get(ref["type"], type_word)
    elif ref["type"] in (OPENNGC_STAR, OPENNGC_MULTIPLE_STAR) and r["type"] not in STELLARIUM_STAR_TYPES:
        corrected.append("a star, not a %s" % type_word)
        type_word = OPENNGC_TYPE_WORDS[ref["type"]]
        mag = ref["mag"] if ref["mag"] is not None else nct.UNKNOWN_MAGNITUDE
    elif mag is None:
        corrected.append("magnitude %.2f not visual" % _raw_mag(r))
        mag = ref["mag"] if ref["mag"] is not None else nct.UNKNOWN_MAGNITUDE
        if r["bmag"] < 50 and mag > r["bmag"] + 1.0:
            mag = r["bmag"]
    if corrected:
        problems.append("%s: corrected from OpenNGC (%s): %s" % (
            label, "; ".join(corrected), "magnitude unknown" if mag >= 50 else "magnitude %.2f" % mag))
    # OpenNGC's curated position in every case; a star's too.
    return ref["ra"], ref["dec"], mag, type_word


class PositionIndex:
    """Stellarium's positions of the chosen records, to tell which other
    record stands at a place (within 2')."""

    def __init__(self, chosen):
        self.cells = {}
        for key, r in chosen.items():
            ra, dec = (math.degrees(r["ra"]) / 15.0) % 24.0, math.degrees(r["dec"])
            self.cells.setdefault(self._cell(dec), []).append((key, ra, dec))

    @staticmethod
    def _cell(dec):
        return int(math.floor(dec * 10))

    def at(self, ra, dec, key):
        cell = self._cell(dec)
        for c in (cell - 1, cell, cell + 1):
            for other, ora, odec in self.cells.get(c, ()):
                if other != key and nct.angular_distance_deg(ra, dec, ora, odec) * 60 <= 2.0:
                    return other
        return None


def _raw_mag(r):
    """Stellarium's visual magnitude, else its blue one, else unknown (99)."""
    return r["vmag"] if r["vmag"] < 50 else r["bmag"] if r["bmag"] < 50 else nct.UNKNOWN_MAGNITUDE


def compact(name):
    return "".join(c for c in name.upper() if c not in " &^")


def dso_records(finder, used_name1, problems, star_names=()):
    version, edition, records = load_dso_catalog()
    names = load_dso_names()
    openngc = load_openngc()
    chosen = {}
    for r in records:
        if not (r["M"] or r["NGC"] or r["IC"] or r["C"]):
            continue
        if r["M"]:
            key = ("M", r["M"])
        elif r["NGC"]:
            key = ("NGC", r["NGC"])
        elif r["IC"]:
            key = ("IC", r["IC"])
        else:
            key = ("C", r["C"])
        if key in chosen:
            problems.append("stellarium lists %s %d twice; the first record kept" % key)
            continue
        chosen[key] = r
    order = {"M": 0, "NGC": 1, "IC": 2, "C": 3}
    twins = PositionIndex(chosen)
    out = []
    for key in sorted(chosen, key=lambda k: (order[k[0]], k[1])):
        r = chosen[key]
        ra = (math.degrees(r["ra"]) / 15.0) % 24.0
        dec = math.degrees(r["dec"])
        # OpenNGC checks every NGC and IC record; Messier objects without
        # either number and Caldwell-only objects keep stellarium's values.
        ref = openngc.get(("NGC", r["NGC"])) if r["NGC"] else openngc.get(("IC", r["IC"])) if r["IC"] else None
        twin = twins.at(ra, dec, key)
        if twin is not None:
            # Only a twin that OpenNGC itself puts here is the object at this place.
            t = chosen[twin]
            tref = openngc.get(("NGC", t["NGC"])) if t["NGC"] else openngc.get(("IC", t["IC"])) if t["IC"] else None
            if tref is None or nct.angular_distance_deg(ra, dec, tref["ra"], tref["dec"]) * 60 > tolerance_arcmin(tref):
                twin = None
        checked = check_against_openngc(key, r, ra, dec, TYPE_WORDS.get(r["type"], "unknown"), ref, twin,
                                        problems)
        if checked is None:
            continue
        ra, dec, mag, type_word = checked
        designations = []
        if r["M"]:
            designations.append("M %d" % r["M"])
        if r["NGC"]:
            designations.append("NGC %d" % r["NGC"])
        if r["C"]:
            designations.append("C %d" % r["C"])
        if r["IC"]:
            designations.append("IC %d" % r["IC"])
        common = ""
        for prefix, number in (("M", r["M"]), ("NGC", r["NGC"]), ("IC", r["IC"]), ("C", r["C"]),
                               ("B", r["B"]), ("SH2", r["Sh2"]), ("MEL", r["Mel"]), ("CR", r["Cr"])):
            if number and (prefix, str(number)) in names:
                common = fit(names[(prefix, str(number))])
                break
        # Deep-sky objects come first in the file, so a nickname that begins
        # with a star's name ("Polarissima", "Antares Neb") would be found
        # before the star; such nicknames are left out.
        if common and any(compact(common).startswith(n) for n in star_names):
            problems.append("%s %d: nickname %r left out, it would shadow a star" % (key[0], key[1], common))
            common = ""
        const = fit(finder.name(ra, dec))
        fields = designations[:]
        tail = [n for n in (common, type_word) if n]
        while len(fields) + len(tail) > 4:
            if len(fields) > 1:
                fields.pop()
            else:
                tail.pop()
        fields += tail
        fields += [""] * (4 - len(fields))
        name1 = fields[0]
        if name1.upper() in used_name1:
            raise SystemExit("duplicate first name %s" % name1)
        used_name1.add(name1.upper())
        out.append({"key": key, "names": fields + [const], "ra": ra, "dec": dec, "mag": mag,
                    "M": r["M"], "NGC": r["NGC"], "IC": r["IC"], "C": r["C"]})
    return (version, edition), out


# ----------------------------------------------------------------------- markers

def load_interesting():
    entries = set()
    with open(SOURCES["interesting"], encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                entries.add(line.upper())
    return entries


def mark(dsos, stars):
    """"&" on about a hundred showpieces, "^" on a few hundred more good objects."""
    interesting = load_interesting()
    for obj in dsos:
        if obj["M"] and (obj["mag"] <= 6.5 or obj["M"] in SHOWPIECE_MESSIER):
            obj["marker"] = "&"
        elif obj["NGC"] in SHOWPIECE_NGC:
            obj["marker"] = "&"
        elif obj["M"] or (obj["C"] and obj["mag"] <= 10.5):
            obj["marker"] = "^"
        elif obj["mag"] <= 10.5 and any(d.upper() in interesting for d in obj["names"][:2]):
            obj["marker"] = "^"
        else:
            obj["marker"] = ""
    for s in stars:
        if s["hr"] in SHOWPIECE_STARS:
            s["marker"] = "&"
        elif s["proper"].upper() in interesting:
            s["marker"] = "^"
        else:
            s["marker"] = ""


def record_of(obj):
    names = list(obj["names"])
    if obj.get("marker"):
        names[0] = names[0].ljust(11) + obj["marker"]
    return nct.make_record(names, obj["ra"], obj["dec"], obj["mag"])


def build():
    finder = ConstellationFinder()
    used = set()
    problems = []
    stars = star_records(load_bsc(), finder, used, problems)
    star_names = {compact(s["names"][0]) for s in stars if not s["names"][0][0].isdigit()
                  and not s["names"][0].startswith(("HR ", "HD "))}
    dso_version, dsos = dso_records(finder, used, problems, star_names)
    mark(dsos, stars)
    verify(dsos, stars)
    lines = [nct.planet_marker(b, alt, size) for b, alt, size in PLANET_MARKERS]
    lines += [record_of(o) for o in dsos]
    lines += [record_of(s) for s in stars]
    return lines, problems, dso_version, dsos, stars, finder


def verify(dsos, stars):
    """The last word before writing: every NGC and IC record OpenNGC
    classifies agrees with it within a few arcminutes, and every star with
    the Bright Star Catalogue; a disagreement stops the tool."""
    openngc = load_openngc()
    bad = []
    for obj in dsos:
        ref = openngc.get(("NGC", obj["NGC"])) if obj["NGC"] else openngc.get(("IC", obj["IC"])) if obj["IC"] else None
        if ref is None or ref["type"] == OPENNGC_OTHER:
            continue
        sep = nct.angular_distance_deg(obj["ra"], obj["dec"], ref["ra"], ref["dec"]) * 60
        if sep > tolerance_arcmin(ref):
            bad.append("%s %d: %.1f' from OpenNGC" % (obj["key"][0], obj["key"][1], sep))
    bsc = {s["hr"]: s for s in load_bsc()}
    for obj in stars:
        ref = bsc[obj["hr"]]
        sep = nct.angular_distance_deg(obj["ra"], obj["dec"], ref["ra"], ref["dec"]) * 60
        if sep > AGREE_ARCMIN or abs(obj["mag"] - ref["mag"]) > 0.01:
            bad.append("HR %d: %.1f' and %.2f mag from the Bright Star Catalogue" % (
                obj["hr"], sep, obj["mag"] - ref["mag"]))
    if bad:
        raise SystemExit("records disagree with their reference catalogs:\n  " + "\n  ".join(bad))


def write_aliases(path, dsos, stars, finder):
    hip_of_hr, _ = load_star_names()
    sources = {
        "dso_names": SOURCES["dso_names"],
        "hip_of_hr": hip_of_hr,
        "iau": make_aliases.load_star_name_list(SOURCES["star_names"], iau_only=True),
        "western": make_aliases.load_star_name_list(SOURCES["star_names"]),
        "western_snt": make_aliases.load_star_name_list(SOURCES["star_names_snt"]),
    }
    # An alias that is a constellation or a type word would put one object
    # before a search that means them all ("Virgo", "galaxy").
    never = {make_aliases.key(n) for n in finder.names.values()}
    never |= {make_aliases.key(w) for w in list(TYPE_WORDS.values()) + list(OPENNGC_TYPE_WORDS.values())}
    never |= {make_aliases.key(w) for w in make_aliases.GENERIC_LAST_WORDS + GENERIC_WORDS}
    rows = make_aliases.build_aliases(dsos, stars, sources, never)
    make_aliases.write_index(path, rows, "stellarium-data's name lists and common_aliases.tsv (see data/SOURCES.md)")
    return len(rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=os.path.join(here, "..", "..", "data", "FULL.NCT"))
    parser.add_argument("--aliases", default=None, help="alias index to write (default: beside the output)")
    parser.add_argument("--report", action="store_true", help="list source disagreements found")
    args = parser.parse_args()
    missing = [p for p in SOURCES.values() if not os.path.exists(p)]
    if missing:
        raise SystemExit("missing source files (apt-get install stellarium-data xplanet kstars-data):\n  "
                         + "\n  ".join(missing))
    lines, problems, dso_version, dsos, stars, finder = build()
    nct.write_catalog(args.output, lines)
    print("%s: %d lines (stellarium DSO catalog %s %s)" % (os.path.normpath(args.output), len(lines), *dso_version))
    aliases = args.aliases or os.path.splitext(args.output)[0] + ".ALIASES.TXT"
    print("%s: %d aliases" % (os.path.normpath(aliases), write_aliases(aliases, dsos, stars, finder)))
    print("%d source notes%s" % (len(problems), "" if args.report else " (--report lists them)"))
    if args.report:
        for p in problems:
            print("  " + p)


if __name__ == "__main__":
    main()
