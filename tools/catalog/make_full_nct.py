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
import named_objects  # noqa: E402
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
    "lmc": KSTARS + "/lmc.dat",
    "smc": KSTARS + "/smc.dat",
    "outlines": STELLARIUM + "/nebulae/default/outlines.dat",
    "textures": STELLARIUM + "/nebulae/default/textures.json",
    "asterism_names": STELLARIUM + "/skycultures/western/asterism_names.eng.fab",
    "asterism_lines": STELLARIUM + "/skycultures/western/asterism_lines.fab",
    "kstars_labels": KSTARS + "/cnames.dat",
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
    # A name the source gives to several stars that are not the parts of one
    # double names none of them first ("Marfak": Mu Cas and The Cas).
    sharers = {}
    for hip, name in proper_names.items():
        sharers.setdefault(name.upper(), set()).add(hip)
    bayer_of_hip = {}
    for s in stars:
        h = hip_of_hr.get(s["hr"])
        if h:
            bayer_of_hip[h[0]] = (s["bayer"], s["con"]) if s["bayer"] else ("HR", s["hr"])

    def components(hips):
        return len({bayer_of_hip.get(h, ("HIP", h)) for h in hips}) == 1

    iau_owner = {}
    for hip, iau_names in make_aliases.load_star_name_list(SOURCES["star_names"], iau_only=True).items():
        for n in iau_names:
            iau_owner.setdefault(nct.ascii_name(n).upper(), hip)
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
            # A name the IAU gives to another star is that star's ("Menkar"
            # is Alp Cet, not Lam Cet).
            name = proper_names[hip[0]].upper()
            owner = iau_owner.get(name)
            if owner is None and not components(sharers[name]):
                problems.append("HR %d: %s left out, the source gives it to HIP %s" % (
                    s["hr"], proper_names[hip[0]], ", ".join(map(str, sorted(sharers[name])))))
            elif owner in (None, hip[0]):
                proper = proper_names[hip[0]]
                named_hip.add(hip[0])
            else:
                problems.append("HR %d: %s left out, the IAU's name of HIP %d" % (
                    s["hr"], proper_names[hip[0]], owner))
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
        r["major"] = f64()              # degrees
        f64(), u32()                    # minor axis, orientation
        for _ in range(6):
            f64()                       # redshift, parallax, distance and their errors
        ids = {}
        for key in ("NGC", "IC", "M", "C", "B", "Sh2", "VdB", "RCW", "LDN", "LBN", "Cr", "Mel", "PGC", "UGC"):
            ids[key] = u32()
        ids["Ced"] = qstring()
        ids["Arp"], ids["VV"] = u32(), u32()
        for key in ("PK", "PNG", "SNRG", "ACO", "HCG", "ESO", "VdBH"):
            ids[key] = qstring()
        for key in ("DWB", "Tr", "St", "Ru", "VdBHa"):
            ids[key] = u32()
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


def load_openngc_names():
    """(catalog, number) -> the common names of OpenNGC's name column, without
    the catalog numbers that share it ("PGC 2557", "NGC 224")."""
    con = sqlite3.connect("file:%s?mode=ro" % SOURCES["openngc"], uri=True)
    out = {}
    for ident, long_name in con.execute("select catalog_identifier, long_name from cat"):
        m = re.fullmatch(r"(NGC|IC)0*(\d+)", ident or "")
        if not m or not long_name:
            continue
        common = [n.strip() for n in long_name.split(",")
                  if n.strip() and not re.fullmatch(r"(PGC|UGC|NGC|IC|M|MCG|ESO|CGCG)\s*[\d+\-.A-Za-z]*", n.strip())]
        if common:
            out[(m.group(1), int(m.group(2)))] = common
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


def lay_out_names(designations, common, type_word):
    """The four name fields before the constellation: the designations, then
    the common name and the type word; when they do not fit, the later
    designations go first, then the type word, then the common name."""
    fields = list(designations)
    tail = [n for n in (common, type_word) if n]
    while len(fields) + len(tail) > 4:
        if len(fields) > 1:
            fields.pop()
        else:
            tail.pop()
    fields += tail
    return fields + [""] * (4 - len(fields))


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
    orphans = {}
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
        ic = r["IC"]
        if r["NGC"] and ic:
            # A second designation OpenNGC puts elsewhere names another
            # object: it leaves this record and, if it has none, gets its own.
            iref = openngc.get(("IC", ic))
            if iref is not None and iref["type"] != OPENNGC_OTHER and \
                    nct.angular_distance_deg(ra, dec, iref["ra"], iref["dec"]) * 60 > AGREE_ARCMIN:
                problems.append("NGC %d: IC %d left out, %.1f' away in OpenNGC" % (
                    r["NGC"], ic, nct.angular_distance_deg(ra, dec, iref["ra"], iref["dec"]) * 60))
                if ("IC", ic) not in chosen:
                    orphans[("IC", ic)] = iref
                ic = 0
        designations = []
        if r["M"]:
            designations.append("M %d" % r["M"])
        if r["NGC"]:
            designations.append("NGC %d" % r["NGC"])
        if r["C"]:
            designations.append("C %d" % r["C"])
        if ic:
            designations.append("IC %d" % ic)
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
        fields = lay_out_names(designations, common, type_word)
        name1 = fields[0]
        if name1.upper() in used_name1:
            raise SystemExit("duplicate first name %s" % name1)
        used_name1.add(name1.upper())
        out.append({"key": key, "names": fields + [const], "ra": ra, "dec": dec, "mag": mag,
                    "M": r["M"], "NGC": r["NGC"], "IC": ic, "C": r["C"]})
    for key, ref in sorted(orphans.items()):
        name1 = "%s %d" % key
        if name1.upper() in used_name1:
            raise SystemExit("duplicate first name %s" % name1)
        used_name1.add(name1.upper())
        common = fit(names[(key[0], str(key[1]))]) if (key[0], str(key[1])) in names else ""
        fields = [name1] + [n for n in (common, OPENNGC_TYPE_WORDS.get(ref["type"], "unknown")) if n]
        fields += [""] * (4 - len(fields))
        mag = ref["mag"] if ref["mag"] is not None else nct.UNKNOWN_MAGNITUDE
        out.append({"key": key, "names": fields + [fit(finder.name(ref["ra"], ref["dec"]))], "ra": ref["ra"],
                    "dec": ref["dec"], "mag": mag, "M": 0, "NGC": 0, "IC": key[1], "C": 0})
    out.sort(key=lambda o: (order[o["key"][0]], o["key"][1]))
    return (version, edition), out



# ------------------------------------------------------- the other deep-sky catalogs

# The catalogs of stellarium's DSO catalog beyond M, NGC, IC and Caldwell, in
# the order their records follow the stars and in which a record's
# designations are named: field of the DSO catalog, designation, the prefix
# of names.dat, the spelled-out form observers type ("Barnard 33").
MORE_FAMILIES = [
    ("B", "B %s", "B", "Barnard %s"),
    ("Sh2", "Sh2-%s", "SH2", "Sharpless %s"),
    ("VdB", "vdB %s", "VDB", "van den Bergh %s"),
    ("Mel", "Mel %s", "MEL", "Melotte %s"),
    ("Cr", "Cr %s", "CR", "Collinder %s"),
    ("Tr", "Tr %s", "TR", "Trumpler %s"),
    ("St", "St %s", "ST", "Stock %s"),
    ("Ru", "Ru %s", "RU", "Ruprecht %s"),
    ("LBN", "LBN %s", "LBN", None),
    ("LDN", "LDN %s", "LDN", None),
    ("RCW", "RCW %s", "RCW", None),
    ("Ced", "Ced %s", "CED", "Cederblad %s"),
    ("DWB", "DWB %s", "DWB", None),
    ("VdBH", "vdBH %s", "VDBH", None),
    ("Arp", "Arp %s", "ARP", None),
    ("HCG", "HCG %s", "HCG", "Hickson %s"),
    ("ACO", "Abell %s", "ACO", None),
]
# Designations of objects known by a common name alone (a record is made for
# these only when names.dat names them): "PGC 17223" is the Large Magellanic Cloud.
NAMED_ONLY = [
    ("PGC", "PGC %s", "PGC"), ("UGC", "UGC %s", "UGC"), ("PK", "PK %s", "PK"), ("ESO", "ESO %s", "ESO"),
    ("VV", "VV %s", "VV"), ("PNG", "PN G%s", "PNG"), ("SNRG", "SNR G%s", "SNRG"),
]
# Two records of one object from different catalogs stand this close
# (arcminutes) and are of one kind; the later is merged into the earlier.
MERGE_ARCMIN = 1.0
# A dark nebula in front of a bright one, or a reflection nebula within an
# emission nebula, is another object: only galaxies, star clusters and
# objects of one type merge.
KIND_OF_TYPE = {t: "galaxy" for t in (0, 1, 2, 3)}
KIND_OF_TYPE.update({t: "cluster" for t in (5, 6, 8, 9)})


# A dark nebula's number in the magnitude fields is its opacity class, not a
# magnitude.
DARK_TYPES = (12, 23)


def _number_order(ident):
    """"19f" sorts after "19" and before "20"."""
    m = re.match(r"(\d*)(.*)", ident)
    return (int(m.group(1)) if m.group(1) else 0, m.group(2))


def _ident(value):
    """The number as a designation gives it: "2462,3897" (two ACO numbers of
    one cluster) gives the first."""
    return str(value) if isinstance(value, int) else value.split(",")[0].strip()


def more_designations(r):
    """(field, ident, designation) of every catalog in MORE_FAMILIES the record
    belongs to, in their order."""
    out = []
    for field, form, _, _ in MORE_FAMILIES:
        if r[field] and _ident(r[field]) and len(form % _ident(r[field])) <= 11:
            out.append((field, _ident(r[field]), form % _ident(r[field])))
    return out


def names_of(r, names):
    """The record's common names from names.dat, under any designation it has."""
    keys = [("M", r["M"]), ("NGC", r["NGC"]), ("IC", r["IC"]), ("C", r["C"])]
    keys += [(prefix, r[field]) for field, _, prefix, _ in MORE_FAMILIES]
    keys += [(prefix, r[field]) for field, _, prefix in NAMED_ONLY]
    for prefix, value in keys:
        if value and (prefix, _ident(value)) in names:
            return names[(prefix, _ident(value))]
    return ""


def short_common_name(keys, all_names):
    """The object's most cited common name, shortened to the field as the
    main part's are."""
    candidates = [n for k in keys for n in all_names.get(k, [])[:1]]
    return fit(candidates[0]) if candidates else ""


def name_keys(r):
    """(names.dat prefix, ident) of every designation of the record."""
    keys = [(prefix, _ident(r[field])) for field, _, prefix, _ in MORE_FAMILIES if r[field]]
    return keys + [(prefix, _ident(r[field])) for field, _, prefix in NAMED_ONLY if r[field]]


def more_records(records, dsos, finder, used_name1, problems):
    """Records of the other catalogs' objects that have no M, NGC, IC or
    Caldwell number, with the aliases they bring: their designations
    spelled out, and the designations of every object already in the main
    part that these catalogs also list ("Mel 22" is M 45)."""
    names = load_dso_names()
    all_names = make_aliases.load_dso_names_all(SOURCES["dso_names"])
    aliases = []                # (alias, first name), in order of preference
    main_of = {}
    for obj in dsos:
        for key in (("M", obj["M"]), ("NGC", obj["NGC"]), ("IC", obj["IC"]), ("C", obj["C"])):
            if key[1]:
                main_of.setdefault(key, obj["names"][0].strip())
    kind_of_main = {}
    for r in records:
        for key in (("M", r["M"]), ("NGC", r["NGC"]), ("IC", r["IC"]), ("C", r["C"])):
            if key[1] and key in main_of:
                kind_of_main.setdefault(main_of[key], KIND_OF_TYPE.get(r["type"], r["type"]))
    placed = []                 # (ra, dec, kind, first name) of every record so far
    for obj in dsos:
        name1 = obj["names"][0].strip()
        placed.append((obj["ra"], obj["dec"], kind_of_main.get(name1, "none"), name1))
    chosen = []
    for r in records:
        own = [(k, r[k]) for k in ("M", "NGC", "IC", "C") if r[k]]
        designations = more_designations(r)
        if own:
            # Already in the main part: the other designations find it.
            target = next((main_of[k] for k in own if k in main_of), None)
            if target:
                for field, ident, designation in designations:
                    aliases.append((designation, target))
            continue
        if not designations:
            named = [(form % _ident(r[field]), prefix, _ident(r[field])) for field, form, prefix in NAMED_ONLY
                     if r[field]]
            common = names_of(r, names)
            if not common:
                continue
            designations = [(None, None, d) for d, _, _ in named if len(d) <= 11][:1]
            if not designations:
                designations = [(None, None, fit(common, 11))]
        chosen.append((r, designations))

    family_rank = {f[0]: i for i, f in enumerate(MORE_FAMILIES)}

    def order(item):
        r, designations = item
        field, ident, name = designations[0]
        if field is None:
            prefix, _, number = name.partition(" ")
            return (len(MORE_FAMILIES), (prefix, _number_order(number)), 0)
        return (family_rank[field], ("", _number_order(ident)), 0)

    chosen.sort(key=order)
    cells = {}

    def near(ra, dec, kind):
        cell = int(math.floor(dec * 10))
        for c in (cell - 1, cell, cell + 1):
            for ora, odec, okind, name1 in cells.get(c, ()):
                if okind == kind and \
                        nct.angular_distance_deg(ra, dec, ora, odec) * 60 <= MERGE_ARCMIN:
                    return name1
        return None

    def place(ra, dec, kind, name1):
        cells.setdefault(int(math.floor(dec * 10)), []).append((ra, dec, kind, name1))

    for ra, dec, kind, name1 in placed:
        place(ra, dec, kind, name1)
    out = []
    for r, designations in chosen:
        ra = (math.degrees(r["ra"]) / 15.0) % 24.0
        dec = math.degrees(r["dec"])
        kind = KIND_OF_TYPE.get(r["type"], r["type"])
        twin = near(ra, dec, kind)
        if twin is not None and twin == designations[0][2]:
            problems.append("stellarium lists %s twice; the first record kept" % twin)
            continue
        if twin is not None:
            problems.append("%s: merged into %s, the same object" % (designations[0][2], twin))
            for _, _, designation in designations:
                aliases.append((designation, twin))
            continue
        name1 = designations[0][2]
        if name1.upper() in used_name1:
            problems.append("stellarium lists %s twice; the first record kept" % name1)
            continue
        used_name1.add(name1.upper())
        place(ra, dec, kind, name1)
        common = short_common_name(name_keys(r), all_names)
        if common.upper() == name1.upper():
            common = ""
        type_word = TYPE_WORDS.get(r["type"], "unknown")
        fields = lay_out_names([d for _, _, d in designations], common, type_word)
        for _, _, designation in designations[1:]:
            if designation not in fields:
                aliases.append((designation, name1))
        out.append({"key": ("more", len(out)), "names": fields + [fit(finder.name(ra, dec))], "ra": ra,
                    "dec": dec, "mag": nct.UNKNOWN_MAGNITUDE if r["type"] in DARK_TYPES else _raw_mag(r), "M": 0, "NGC": 0, "IC": 0, "C": 0, "marker": "",
                    "designations": designations, "name_keys": name_keys(r)})
    # Spelled-out names and hyphen-free forms: "Barnard 33", "Sh2 155".
    spelled = {f[0]: f[3] for f in MORE_FAMILIES}
    for obj in out:
        for field, ident, designation in obj["designations"]:
            if field and spelled.get(field):
                aliases.append((spelled[field] % ident, obj["names"][0].strip()))
    for designation, target in list(aliases):
        m = re.fullmatch(r"(B|Sh2-|vdB|Mel|Cr|Tr|St|Ru|Ced|HCG) ?(\w+)", designation)
        if m and spelled.get({"Sh2-": "Sh2"}.get(m.group(1), m.group(1))) and target != designation:
            field = {"Sh2-": "Sh2"}.get(m.group(1), m.group(1))
            aliases.append((spelled[field] % m.group(2), target))
    # A compact group listed only by its members ("HCG 44a" is NGC 3189) is
    # found by the group's number too: its members, in letter order.
    bare = {o["names"][0].strip() for o in out} | {a for a, _ in aliases}
    members = []
    for designation, target in [(o["names"][0].strip(), o["names"][0].strip()) for o in out] + aliases:
        m = re.fullmatch(r"HCG (\d+)([a-z])", designation)
        if m and "HCG " + m.group(1) not in bare:
            members.append((int(m.group(1)), m.group(2), target))
    for number, _, target in sorted(set(members)):
        aliases += [("HCG %d" % number, target), ("Hickson %d" % number, target)]
    return out, aliases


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
    dso_list = load_dso_catalog()[2]
    more, more_aliases = more_records(dso_list, dsos, finder, used, problems)
    mend_from_shapes(more, more_aliases, problems)
    mark(dsos, stars)
    named, named_aliases = named_records(dso_list, dsos, more, more_aliases, finder, used, problems)
    more_aliases += named_aliases
    verify(dsos, stars, more + named, more_aliases, problems)
    lines = [nct.planet_marker(b, alt, size) for b, alt, size in PLANET_MARKERS]
    lines += [record_of(o) for o in dsos]
    lines += [record_of(s) for s in stars]
    # The other catalogs follow, so that every record before them keeps its
    # place; then Abell's planetaries and the asterisms that none of them has.
    lines += [record_of(o) for o in more]
    lines += [record_of(o) for o in named]
    return lines, problems, dso_version, dsos + more + named, stars, finder, more_aliases


def star_positions():
    """HIP number -> J2000 place of the Bright Star Catalogue's stars."""
    hip_of_hr, _ = load_star_names()
    bsc = {s["hr"]: s for s in load_bsc()}
    places = {}
    for hr, (hip, _) in sorted(hip_of_hr.items()):
        if hr in bsc:
            places.setdefault(hip, (bsc[hr]["ra"], bsc[hr]["dec"]))
    return places


def named_records(dso_list, dsos, more, more_aliases, finder, used_name1, problems):
    """"Abell N" on the records of Abell's planetaries and new records for
    those that have none; records of the binocular and telescopic asterisms."""
    names = load_dso_names()
    all_names = make_aliases.load_dso_names_all(SOURCES["dso_names"])
    holder = holders_of(dsos + more, more_aliases)

    def holder_of(r):
        candidates = ["%s %d" % (k, r[k]) for k in ("M", "NGC", "IC") if r[k]]
        candidates += [d for _, _, d in more_designations(r)]
        candidates += [form % _ident(r[field]) for field, form, _ in NAMED_ONLY if r[field]]
        if names_of(r, names):
            candidates.append(fit(names_of(r, names), 11))
        return next((holder[c.upper()] for c in candidates if c.upper() in holder), None)

    table = named_objects.find_abell_records(named_objects.load_abell_table(), dso_list, problems)
    abell, aliases, _ = named_objects.abell_records(
        table, holder_of, finder, used_name1, problems,
        lambda r: short_common_name(name_keys(r), all_names), TYPE_WORDS, fit)
    places = star_positions()
    asterisms = named_objects.load_asterisms(SOURCES["asterism_names"], SOURCES["asterism_lines"], places.get)
    records, asterism_aliases = named_objects.asterism_records(asterisms, finder, used_name1, problems, fit)
    return abell + records, aliases + asterism_aliases


# Where the other catalogs' records are checked: the Magellanic Clouds
# against KStars' outlines of them (within this many degrees of the
# outline's middle), and every object stellarium draws an outline or an
# image of against that shape (within it, give or take this many arcminutes).
CLOUD_DEGREES = 2.0
SHAPE_MARGIN_ARCMIN = 10.0
# Catalog names of outlines.dat and image files, and our designations.
SHAPE_DESIGNATIONS = [
    (r"B ?(\d+)|barnard(\d+)", "B %s"), (r"SH ?2-(\d+)|sh2-(\d+)", "Sh2-%s"), (r"VDB ?(\d+)|vdb(\d+)", "vdB %s"),
    (r"LBN ?(\d+)|lbn(\d+)", "LBN %s"), (r"LDN ?(\d+)|ldn(\d+)", "LDN %s"), (r"RCW ?(\d+)|rcw(\d+)", "RCW %s"),
    (r"PGC ?(\d+)|p(\d+)", "PGC %s"), (r"NGC ?(\d+)|n(\d+)", "NGC %s"), (r"IC ?(\d+)|ic(\d+)", "IC %s"),
    (r"M ?(\d+)|m(\d+)", "M %s"),
    # Images of Abell's planetaries (abell39.png), not of his galaxy clusters.
    (r"abell(\d+)", "PN A66 %s"),
]


# KStars' asterism labels (cnames.dat) that name a record of ours, and how
# near the record must stand: half the asterism's size (from the middle to its
# farthest star), at least this many arcminutes.
ASTERISM_LABELS = [("KEMBLE'S CASCADE", "Kemble 1"), ("COAT HANGER", "Cr 399"), ("HYADES", "Mel 25")]
ASTERISM_LABEL_ARCMIN = 15.0


def load_shapes():
    """Designation -> list of (RA hours, Dec degrees) corners of the outlines
    and images stellarium has of it."""
    shapes = {}

    def designation(text):
        for pattern, form in SHAPE_DESIGNATIONS:
            m = re.fullmatch(pattern, text)
            if m:
                return form % int(next(g for g in m.groups() if g))
        return None

    current = None
    with open(SOURCES["outlines"], encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) < 3 or not re.fullmatch(r"[\d.]+", parts[0]):
                continue
            if parts[2] == "start":
                current = designation(" ".join(parts[3:5]).upper().replace("SH 2-", "SH2-"))
                if current:
                    shapes.setdefault(current, [])
            if current:
                shapes[current].append((float(parts[0]), float(parts[1])))
    # Not strict JSON (numbers such as "-.9794"): the two keys are read alone.
    text = open(SOURCES["textures"], encoding="utf-8").read()
    for m in re.finditer(r'"imageUrl"\s*:\s*"([a-z]+\d?-?\d+)[^"]*"\s*,\s*"worldCoords"\s*:\s*\[\[(.*?)\]\]', text):
        d = designation(m.group(1))
        corners = re.findall(r"\[\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*\]", m.group(2))
        if d and d not in shapes and len(corners) >= 3:
            shapes[d] = [(float(ra) / 15.0, float(dec)) for ra, dec in corners]
    return shapes


def load_cloud_middle(path):
    """The mean of the points of a KStars outline file (RA hours, Dec degrees)."""
    points = []
    with open(path, encoding="ascii") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] in ("M", "D"):
                points.append((float(parts[1]), float(parts[2])))
    x = sum(math.cos(math.radians(d)) * math.cos(math.radians(r * 15)) for r, d in points)
    y = sum(math.cos(math.radians(d)) * math.sin(math.radians(r * 15)) for r, d in points)
    z = sum(math.sin(math.radians(d)) for r, d in points)
    return (math.degrees(math.atan2(y, x)) / 15) % 24, math.degrees(math.atan2(z, math.hypot(x, y)))


def holders_of(objs, more_aliases):
    """Every name a record carries, and every alias of the other catalogs, to its record."""
    holder = {}
    for obj in objs:
        for field in obj["names"][:4]:
            holder.setdefault(field.strip().upper(), obj)
    for alias, target in more_aliases:
        holder.setdefault(alias.upper(), holder.get(target.upper()))
    return holder


def inside_shape(obj, corners):
    """Inside the shape's span in declination and in right ascension, give or take the margin."""
    decs = [d for _, d in corners]
    margin = SHAPE_MARGIN_ARCMIN / 60
    ras = sorted(((r - obj["ra"] + 12) % 24 - 12) * 15 for r, _ in corners)
    cos_dec = max(math.cos(math.radians(obj["dec"])), 1e-3)
    return (min(decs) - margin <= obj["dec"] <= max(decs) + margin and
            ras[0] - margin / cos_dec <= 0 <= ras[-1] + margin / cos_dec)


def mend_from_shapes(more, more_aliases, problems):
    """A record of the other catalogs outside stellarium's outline or image
    of its object takes the middle of that shape (LBN's positions are given
    to whole degrees; stellarium puts the Phoenix Dwarf 20 degrees off)."""
    holder = holders_of(more, more_aliases)
    checked = 0
    for designation, corners in sorted(load_shapes().items()):
        obj = holder.get(designation.upper())
        if obj is None:
            continue
        checked += 1
        if not inside_shape(obj, corners):
            x = sum(math.cos(math.radians(d)) * math.cos(math.radians(r * 15)) for r, d in corners)
            y = sum(math.cos(math.radians(d)) * math.sin(math.radians(r * 15)) for r, d in corners)
            z = sum(math.sin(math.radians(d)) for r, d in corners)
            ra, dec = (math.degrees(math.atan2(y, x)) / 15) % 24, math.degrees(math.atan2(z, math.hypot(x, y)))
            problems.append("%s: %.0f' outside stellarium's outline or image of it, moved to its middle" % (
                obj["names"][0].strip(), nct.angular_distance_deg(obj["ra"], obj["dec"], ra, dec) * 60))
            obj["ra"], obj["dec"] = ra, dec
    problems.append("%d records of the other catalogs checked against stellarium's outlines and images" % checked)


def verify_more(dsos, more, more_aliases):
    """The Magellanic Clouds against KStars' outlines of them, and every
    shape check once more; the list of disagreements."""
    holder = holders_of(dsos + more, more_aliases)
    bad = []
    for name, path in (("PGC 17223", SOURCES["lmc"]), ("NGC 292", SOURCES["smc"])):
        obj = holder.get(name)
        ra, dec = load_cloud_middle(path)
        if obj is None or nct.angular_distance_deg(obj["ra"], obj["dec"], ra, dec) > CLOUD_DEGREES:
            bad.append("%s: not within %g degrees of the middle of KStars' outline" % (name, CLOUD_DEGREES))
    holder = holders_of(more, more_aliases)
    for designation, corners in sorted(load_shapes().items()):
        obj = holder.get(designation.upper())
        if obj is not None and not inside_shape(obj, corners):
            bad.append("%s: outside stellarium's outline or image of it" % designation)
    # Asterisms KStars labels: the label within half the asterism's size of its middle.
    labels = named_objects.load_kstars_labels(SOURCES["kstars_labels"])
    holder = holders_of(dsos + more, more_aliases)
    for label, name1 in ASTERISM_LABELS:
        obj = holder.get(name1.upper())
        ra, dec = labels[label]
        if obj is None:
            bad.append("%s: no record" % name1)
            continue
        sep = nct.angular_distance_deg(obj["ra"], obj["dec"], ra, dec) * 60
        if sep > max(ASTERISM_LABEL_ARCMIN, obj.get("radius", 0) / 2):
            bad.append("%s: %.0f' from KStars' label %s" % (name1, sep, label))
    return bad


def verify(dsos, stars, more, more_aliases, problems):
    """The last word before writing: every NGC and IC record OpenNGC
    classifies agrees with it within a few arcminutes, and every star with
    the Bright Star Catalogue; a disagreement stops the tool."""
    openngc = load_openngc()
    bad = []
    for obj in dsos:
        # Every NGC and IC number a record carries, in any name field.
        for field in obj["names"][:4]:
            m = re.fullmatch(r"(NGC|IC) (\d+)", field.strip())
            ref = openngc.get((m.group(1), int(m.group(2)))) if m else None
            if ref is None or ref["type"] == OPENNGC_OTHER:
                continue
            sep = nct.angular_distance_deg(obj["ra"], obj["dec"], ref["ra"], ref["dec"]) * 60
            if sep > AGREE_ARCMIN:
                bad.append("%s (%s): %.1f' from OpenNGC" % (field.strip(), obj["names"][0].strip(), sep))
    # A proper name stands on one star's record only.
    holders = {}
    for obj in stars:
        if obj["proper"]:
            holders.setdefault(obj["proper"].upper(), []).append(obj)
    for name, objs in holders.items():
        if len({(o["bayer"], o["con"]) if o["bayer"] else o["hr"] for o in objs}) > 1:
            bad.append("%s is the proper name of HR %s" % (name, ", ".join(str(o["hr"]) for o in objs)))
    first = {obj["names"][0].strip().upper(): obj for obj in stars if obj["proper"]}
    for obj in stars:
        own = fit(obj["proper"]).upper() if obj["proper"] else None
        for field in obj["names"][1:4]:
            other = first.get(field.strip().upper())
            if other is not None and field.strip().upper() != own and \
                    (other["bayer"], other["con"]) != (obj["bayer"], obj["con"]):
                bad.append("HR %d carries %s, the first name of HR %d" % (obj["hr"], field.strip(), other["hr"]))
    bsc = {s["hr"]: s for s in load_bsc()}
    for obj in stars:
        ref = bsc[obj["hr"]]
        sep = nct.angular_distance_deg(obj["ra"], obj["dec"], ref["ra"], ref["dec"]) * 60
        if sep > AGREE_ARCMIN or abs(obj["mag"] - ref["mag"]) > 0.01:
            bad.append("HR %d: %.1f' and %.2f mag from the Bright Star Catalogue" % (
                obj["hr"], sep, obj["mag"] - ref["mag"]))
    bad += verify_more(dsos, more, more_aliases)
    if bad:
        raise SystemExit("records disagree with their reference catalogs:\n  " + "\n  ".join(bad))


def write_aliases(path, dsos, stars, finder, more_aliases):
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
    sources["openngc_names"] = load_openngc_names()
    rows = make_aliases.build_aliases(dsos, stars, sources, never, more_aliases)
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
    lines, problems, dso_version, dsos, stars, finder, more_aliases = build()
    nct.write_catalog(args.output, lines)
    print("%s: %d lines (stellarium DSO catalog %s %s)" % (os.path.normpath(args.output), len(lines), *dso_version))
    aliases = args.aliases or os.path.splitext(args.output)[0] + ".ALIASES.TXT"
    print("%s: %d aliases" % (os.path.normpath(aliases), write_aliases(aliases, dsos, stars, finder, more_aliases)))
    print("%d source notes%s" % (len(problems), "" if args.report else " (--report lists them)"))
    if args.report:
        for p in problems:
            print("  " + p)


if __name__ == "__main__":
    main()
