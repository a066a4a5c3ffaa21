"""Objects the DSO catalog carries under another name, or not at all:
Abell's planetary nebulae by their Abell numbers (the DSO catalog knows them
by PN G and PK numbers only), and the binocular and telescopic asterisms of
stellarium's western sky culture (Kemble's Cascade, Napoleon's Hat), which no
DSO record stands for.

Both are checked before anything is written; see abell_planetaries.tsv and
docs/catalogs.md.
"""

import math
import os
import re

import nct_format as nct

HERE = os.path.dirname(os.path.abspath(__file__))
ABELL_TABLE = os.path.join(HERE, "abell_planetaries.tsv")

# A PN G designation truncates the galactic longitude and latitude to 0.1
# degree, from positions of their day: the object lies this close (arcminutes)
# to the designation's place.
DESIGNATION_ARCMIN = 9.0
# Abell numbered by right ascension for 1950 to the tenth of a minute; two
# neighbours may come out this far (minutes of time) out of order once the
# positions are precessed.
RA_ORDER_MINUTES = 0.2
PLANETARY_TYPES = (11, 26)     # stellarium: planetary nebula, possible planetary nebula
REMNANT_TYPES = (18, 32)       # supernova remnant, possible remnant
B1950_JD = 2433282.4235


def load_abell_table(path=ABELL_TABLE):
    """[(Abell number, designation)] in the file's order."""
    rows = []
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.rstrip("\n").split("\t")
            if len(cells) != 2 or not cells[0].isdigit() or \
                    not re.fullmatch(r"(PN|SNR) G\d{3}\.\d[+-]\d\d\.\d", cells[1]):
                raise SystemExit("%s:%d: not an Abell number and a PN G or SNR G designation" % (path, number))
            rows.append((int(cells[0]), cells[1]))
    numbers = [n for n, _ in rows]
    if numbers != sorted(set(numbers)) or not all(1 <= n <= 86 for n in numbers):
        raise SystemExit("%s: Abell numbers must be 1 to 86, each once, in order" % path)
    return rows


def galactic_to_j2000(l_deg, b_deg):
    import erfa
    ra, dec = erfa.g2icrs(math.radians(l_deg), math.radians(b_deg))
    return (math.degrees(ra) / 15) % 24, math.degrees(dec)


def ra_1950_minutes(ra_hours, dec_deg):
    """Right ascension precessed from J2000 to the equinox of 1950, in minutes
    of time (IAU 1976 precession; FK4's other terms change it by less than a
    second)."""
    import erfa
    m = erfa.pmat76(B1950_JD, 0.0)
    ra, dec = math.radians(ra_hours * 15), math.radians(dec_deg)
    v = [math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec)]
    w = [sum(m[i][j] * v[j] for j in range(3)) for i in range(3)]
    return (math.degrees(math.atan2(w[1], w[0])) / 15 % 24) * 60


def _position(r):
    return (math.degrees(r["ra"]) / 15.0) % 24.0, math.degrees(r["dec"])


def find_abell_records(table, records, problems):
    """The DSO record of every row: the record with that designation, else
    the planetary nebula (or remnant) nearest the designation's place. Stops
    on a row none stands for, a record of another type, one too far from the
    designation's place, or right ascensions out of Abell's order."""
    by_designation = {}
    for r in records:
        if r["PNG"]:
            by_designation.setdefault("PN G" + r["PNG"].strip(), r)
        if r["SNRG"]:
            by_designation.setdefault("SNR G" + r["SNRG"].strip(), r)
    bad = []
    found = []
    for number, designation in table:
        m = re.fullmatch(r"(PN|SNR) G(\d{3}\.\d)([+-]\d\d\.\d)", designation)
        place = galactic_to_j2000(float(m.group(2)), float(m.group(3)))
        kinds = PLANETARY_TYPES if m.group(1) == "PN" else REMNANT_TYPES
        r = by_designation.get(designation)
        if r is None:
            near = [(nct.angular_distance_deg(*place, *_position(c)) * 60, i, c) for i, c in enumerate(records)
                    if c["type"] in kinds and abs(math.degrees(c["dec"]) - place[1]) < 0.2]
            near = [n for n in near if n[0] <= DESIGNATION_ARCMIN]
            if not near:
                bad.append("Abell %d: no record of %s" % (number, designation))
                continue
            r = min(near)[2]
            problems.append("Abell %d: %s is stellarium's record %s, %.1f' from the designation's place" % (
                number, designation, "PK " + r["PK"] if r["PK"] else "PN G" + r["PNG"], min(near)[0]))
        elif r["type"] not in kinds:
            # The designation says what it is; stellarium types a few otherwise.
            problems.append("Abell %d: stellarium types %s as %d, kept as %s" % (
                number, designation, r["type"], "planetary" if m.group(1) == "PN" else "SN remnant"))
        sep = nct.angular_distance_deg(*place, *_position(r)) * 60
        if sep > DESIGNATION_ARCMIN:
            bad.append("Abell %d: %s stands %.1f' from its designation's place" % (number, designation, sep))
        found.append((number, designation, r))
    for (n1, _, r1), (n2, _, r2) in zip(found, found[1:]):
        a1, a2 = ra_1950_minutes(*_position(r1)), ra_1950_minutes(*_position(r2))
        if a2 < a1 - RA_ORDER_MINUTES:
            bad.append("Abell %d (%.1fm) comes before Abell %d (%.1fm) in right ascension for 1950" % (
                n2, a2, n1, a1))
    if bad:
        raise SystemExit("the Abell planetary nebula table disagrees with stellarium's DSO catalog:\n  "
                         + "\n  ".join(bad))
    return found


def add_name(obj, name):
    """Puts a designation into a record's name fields after its designations:
    into the first empty field, else in place of the type word, which is the
    least worth of its names. The constellation stays last."""
    fields = [f.strip() for f in obj["names"][:4]]
    if name in fields:
        return None
    at = next((i for i in range(1, 4) if not fields[i] or not re.match(r"[A-Z][A-Za-z]*\d* ?[-+\d]", fields[i])),
              3)
    rest = [f for f in fields[at:] if f]
    if len(fields[:at]) + 1 + len(rest) > 4:
        dropped = rest.pop()
    else:
        dropped = None
    new = fields[:at] + [name] + rest
    obj["names"] = new + [""] * (4 - len(new)) + [obj["names"][4]]
    return dropped


def abell_records(table_rows, holder_of, finder, used_name1, problems, common_name_of, type_words, fit):
    """New records for the Abell planetaries no record holds yet, the name
    "Abell N" on the records that do hold one, and the aliases of both.
    holder_of(r) gives the catalog record that stands for DSO record r, or
    None; common_name_of(r) its common name for a name field."""
    out, aliases, mended = [], [], []
    for number, designation, r in table_rows:
        abell = "Abell %d" % number
        obj = holder_of(r)
        if obj is not None:
            dropped = add_name(obj, abell)
            mended.append(obj)
            problems.append("%s: %s added%s" % (obj["names"][0].strip(), abell,
                                                 ", in place of %r" % dropped if dropped else ""))
        else:
            name1 = "PN A66 %d" % number
            if name1.upper() in used_name1:
                raise SystemExit("duplicate first name %s" % name1)
            used_name1.add(name1.upper())
            ra, dec = _position(r)
            designations = [name1, abell] + (["PK " + r["PK"].strip()] if r["PK"].strip() else [])
            type_word = "planetary" if designation.startswith("PN") else type_words.get(r["type"], "SN remnant")
            common = common_name_of(r)
            fields = [designations[0], designations[1]]
            tail = [n for n in designations[2:] + [common, type_word] if n]
            # The PK number gives way to the common name and the type word.
            if len(fields) + len(tail) > 4 and len(designations) > 2:
                tail.remove(designations[2])
            fields += tail[:2]
            obj = {"key": ("abell", number), "names": fields + [""] * (4 - len(fields)) + [fit(finder.name(ra, dec))],
                   "ra": ra, "dec": dec, "mag": r["vmag"] if r["vmag"] < 50 else r["bmag"] if r["bmag"] < 50
                   else nct.UNKNOWN_MAGNITUDE, "M": 0, "NGC": 0, "IC": 0, "C": 0, "marker": ""}
            out.append(obj)
        target = obj["names"][0].strip()
        for alias in (abell, "A %d" % number, "A66 %d" % number, "PN A66 %d" % number, designation):
            if alias != target:
                aliases.append((alias, target))
    return out, aliases, mended


# --------------------------------------------------------------------- asterisms

ASTERISM_SECTIONS = ("# Binocular asterisms", "# Telescopic asterisms")
# Catalog numbers observers give some of them (Kemble's own numbering).
ASTERISM_DESIGNATIONS = {"Kemble's Cascade": "Kemble 1", "Mini-Cassiopeia (Kemble 2)": "Kemble 2",
                         "Harrington 7": "Harrington 7"}
# Left out: its name says Hercules, its stars are in Cetus, so a search for
# the Keystone of Hercules would land a hundred degrees from it.
ASTERISMS_LEFT_OUT = ("The Hercules Keystone",)
# An asterism's record is the middle of its stars; at least this share of
# them must have a known position.
STAR_SHARE = 0.75


def load_asterisms(names_path, lines_path, star_position):
    """[(name, [(RA hours, Dec degrees) of its stars], stars wanted)] of the
    binocular and telescopic asterisms. star_position(hip) gives a star's
    J2000 place or None."""
    wanted, section = [], None
    with open(names_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                section = line.strip()
                continue
            m = re.match(r'(\w+)\s+_\("([^"]+)"\s*,\s*"asterism"\)', line)
            if m and section in ASTERISM_SECTIONS and m.group(2) not in ASTERISMS_LEFT_OUT:
                wanted.append((m.group(1), nct.ascii_name(m.group(2))))
    lines = {}
    with open(lines_path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) > 3 and not parts[0].startswith("#"):
                lines.setdefault(parts[0], (parts[1], parts[3:]))
    out = []
    for abbreviation, name in wanted:
        kind, values = lines[abbreviation]
        if kind == "2":
            points = {(float(values[i]), float(values[i + 1])) for i in range(0, len(values) - 1, 2)}
            out.append((name, sorted(points), len(points)))
        else:
            hips = sorted({int(v) for v in values})
            points = [p for p in (star_position(h) for h in hips) if p is not None]
            out.append((name, points, len(hips)))
    return out


def middle(points):
    """The mean direction of (RA hours, Dec degrees) points, and the largest
    distance (arcminutes) of a point from it."""
    x = sum(math.cos(math.radians(d)) * math.cos(math.radians(r * 15)) for r, d in points)
    y = sum(math.cos(math.radians(d)) * math.sin(math.radians(r * 15)) for r, d in points)
    z = sum(math.sin(math.radians(d)) for r, d in points)
    ra, dec = (math.degrees(math.atan2(y, x)) / 15) % 24, math.degrees(math.atan2(z, math.hypot(x, y)))
    return ra, dec, max(nct.angular_distance_deg(ra, dec, r, d) * 60 for r, d in points)


def asterism_names(name, fit):
    """(first name, other name fields, aliases) of an asterism: "Mini-Cassiopeia
    (Kemble 2)" is Kemble 2, also Mini-Cassiopeia; "The Stargate" is
    Stargate."""
    designation = ASTERISM_DESIGNATIONS.get(name)
    m = re.fullmatch(r"(.*?) \((.*)\)", name)
    spoken = [m.group(1), m.group(2)] if m else [name]
    spoken = [re.sub(r"^The ", "", s) for s in spoken if s != designation]
    first = designation or fit(spoken[0], 11)
    # A field that only carries the first name a letter or two further says nothing more.
    others = [fit(s) for s in spoken if not (fit(s).startswith(first) and len(fit(s)) <= len(first) + 2)][:2]
    aliases = [a for a in [name] + spoken + ([designation] if designation else []) if a != first]
    return first, others, aliases


def asterism_records(asterisms, finder, used_name1, problems, fit):
    """Records of the asterisms whose stars are known well enough, at the
    middle of their stars, and their aliases."""
    out, aliases = [], []
    for name, points, wanted in asterisms:
        if len(points) < STAR_SHARE * wanted:
            problems.append("%s: %d of its %d stars have a known position; left out" % (name, len(points), wanted))
            continue
        ra, dec, radius = middle(points)
        first, others, names = asterism_names(name, fit)
        if first.upper() in used_name1:
            raise SystemExit("duplicate first name %s" % first)
        used_name1.add(first.upper())
        fields = [first] + others + ["asterism"]
        fields += [""] * (4 - len(fields))
        out.append({"key": ("asterism", first), "names": fields[:4] + [fit(finder.name(ra, dec))],
                    "ra": ra, "dec": dec, "mag": nct.UNKNOWN_MAGNITUDE, "M": 0, "NGC": 0, "IC": 0, "C": 0,
                    "marker": "", "radius": radius})
        aliases += [(a, first) for a in names]
    return out, aliases


def load_kstars_labels(path):
    """Asterism name (upper case) -> (RA hours, Dec degrees) of KStars' labels."""
    labels, section = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("C "):
                section = line[2:].strip()
                continue
            m = re.match(r"(\d\d)(\d\d)(\d\d)([+-])(\d\d)(\d\d)(\d\d)\s+(.+)", line.rstrip("\n"))
            if m and section == "Asterisms":
                ra = int(m.group(1)) + int(m.group(2)) / 60 + int(m.group(3)) / 3600
                dec = int(m.group(5)) + int(m.group(6)) / 60 + int(m.group(7)) / 3600
                labels[m.group(8).strip()] = (ra, -dec if m.group(4) == "-" else dec)
    return labels


def main():
    """Checks an Abell table against stellarium's DSO catalog:

        /usr/bin/python3 tools/catalog/named_objects.py [TABLE]

    exit code 0 and the number of rows when every row holds, else 1 and why."""
    import sys
    import make_full_nct
    path = sys.argv[1] if len(sys.argv) > 1 else ABELL_TABLE
    try:
        rows = find_abell_records(load_abell_table(path), make_full_nct.load_dso_catalog()[2], [])
    except SystemExit as e:
        print(e, file=sys.stderr)
        return 1
    print("%s: %d Abell planetaries agree with stellarium's DSO catalog" % (path, len(rows)))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
