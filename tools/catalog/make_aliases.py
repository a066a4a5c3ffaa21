"""The alias index shipped beside FULL.NCT: the names people type for an
object ("Whirlpool Galaxy", "Beta Cygni", "Kaus Australis", "Caldwell 14")
mapped to the first name of the record that holds it.

File format (plain ASCII, CR LF line ends like the catalogs):

    # alias index 1 for FULL.NCT
    # ... comment lines ...
    Albireo A<TAB>Albireo
    ...
    # end

One line per alias and object: the alias, a tab, the object's designation
(the record's first name). Lines are sorted by the alias as the program
compares it (upper case, without spaces, hyphens and apostrophes); the lines
of one alias stand in order of preference, and an alias naming several
objects gives them in that order. The "# end" line shows that the file is
complete.
"""

import os
import re

import nct_format as nct

HERE = os.path.dirname(os.path.abspath(__file__))
COMMON_ALIASES = os.path.join(HERE, "common_aliases.tsv")
HEADER = "# alias index 1 for FULL.NCT"
END = "# end"

GREEK = [("Alp", "Alpha"), ("Bet", "Beta"), ("Gam", "Gamma"), ("Del", "Delta"), ("Eps", "Epsilon"),
         ("Zet", "Zeta"), ("Eta", "Eta"), ("The", "Theta"), ("Iot", "Iota"), ("Kap", "Kappa"),
         ("Lam", "Lambda"), ("Mu", "Mu"), ("Nu", "Nu"), ("Xi", "Xi"), ("Omi", "Omicron"), ("Pi", "Pi"),
         ("Rho", "Rho"), ("Sig", "Sigma"), ("Tau", "Tau"), ("Ups", "Upsilon"), ("Phi", "Phi"),
         ("Chi", "Chi"), ("Psi", "Psi"), ("Ome", "Omega")]
GREEK_NAME = dict(GREEK)

# Genitives of the constellation names, by IAU abbreviation.
GENITIVE = {
    "And": "Andromedae", "Ant": "Antliae", "Aps": "Apodis", "Aqr": "Aquarii", "Aql": "Aquilae",
    "Ara": "Arae", "Ari": "Arietis", "Aur": "Aurigae", "Boo": "Bootis", "Cae": "Caeli",
    "Cam": "Camelopardalis", "Cnc": "Cancri", "CVn": "Canum Venaticorum", "CMa": "Canis Majoris",
    "CMi": "Canis Minoris", "Cap": "Capricorni", "Car": "Carinae", "Cas": "Cassiopeiae",
    "Cen": "Centauri", "Cep": "Cephei", "Cet": "Ceti", "Cha": "Chamaeleontis", "Cir": "Circini",
    "Col": "Columbae", "Com": "Comae Berenices", "CrA": "Coronae Australis", "CrB": "Coronae Borealis",
    "Crv": "Corvi", "Crt": "Crateris", "Cru": "Crucis", "Cyg": "Cygni", "Del": "Delphini",
    "Dor": "Doradus", "Dra": "Draconis", "Equ": "Equulei", "Eri": "Eridani", "For": "Fornacis",
    "Gem": "Geminorum", "Gru": "Gruis", "Her": "Herculis", "Hor": "Horologii", "Hya": "Hydrae",
    "Hyi": "Hydri", "Ind": "Indi", "Lac": "Lacertae", "Leo": "Leonis", "LMi": "Leonis Minoris",
    "Lep": "Leporis", "Lib": "Librae", "Lup": "Lupi", "Lyn": "Lyncis", "Lyr": "Lyrae",
    "Men": "Mensae", "Mic": "Microscopii", "Mon": "Monocerotis", "Mus": "Muscae", "Nor": "Normae",
    "Oct": "Octantis", "Oph": "Ophiuchi", "Ori": "Orionis", "Pav": "Pavonis", "Peg": "Pegasi",
    "Per": "Persei", "Phe": "Phoenicis", "Pic": "Pictoris", "Psc": "Piscium", "PsA": "Piscis Austrini",
    "Pup": "Puppis", "Pyx": "Pyxidis", "Ret": "Reticuli", "Sge": "Sagittae", "Sgr": "Sagittarii",
    "Sco": "Scorpii", "Scl": "Sculptoris", "Sct": "Scuti", "Ser": "Serpentis", "Sex": "Sextantis",
    "Tau": "Tauri", "Tel": "Telescopii", "Tri": "Trianguli", "TrA": "Trianguli Australis",
    "Tuc": "Tucanae", "UMa": "Ursae Majoris", "UMi": "Ursae Minoris", "Vel": "Velorum",
    "Vir": "Virginis", "Vol": "Volantis", "Vul": "Vulpeculae",
}

# A common name without its last word is what people say ("Whirlpool",
# "Lagoon", "Beehive"); these are the words that may go.
GENERIC_LAST_WORDS = ("Galaxy", "Nebula", "Cluster", "Star Cloud")


def key(text):
    """The alias as the program compares it: ASCII upper case, spaces,
    hyphens and apostrophes dropped, a leading word "the" ignored."""
    text = nct.ascii_name(text).strip()
    if re.match(r"(?i)the[ -]+\S", text):
        text = re.sub(r"(?i)^the[ -]+", "", text)
    return "".join(c for c in text.upper() if c not in " -'")


class Aliases:
    """Collects (alias, designation) pairs; the first pair for an alias key
    and designation wins, so earlier sources rank higher."""

    def __init__(self, never):
        self.never = never     # alias keys that would hide a broader search (constellations, type words)
        self.rows = []
        self.seen = set()

    def add(self, alias, designation):
        alias = nct.ascii_name(alias)
        k = key(alias)
        if not k or k in self.never or "\t" in alias:
            return
        if (k, designation) in self.seen:
            return
        self.seen.add((k, designation))
        self.rows.append((k, len(self.rows), alias, designation))

    def sorted_rows(self):
        return [(alias, designation) for _, _, alias, designation in sorted(self.rows)]


def load_common_aliases():
    """The hand-kept list: alias, tab, designation as written in a record."""
    rows = []
    with open(COMMON_ALIASES, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            alias, sep, designation = line.partition("\t")
            if not sep or not alias.strip() or not designation.strip():
                raise SystemExit("%s:%d: expected alias<TAB>designation" % (COMMON_ALIASES, number))
            rows.append((alias.strip(), designation.strip()))
    return rows


def load_star_name_list(path, iau_only=False):
    """HIP number -> names in file order, from a sky culture's star_names.fab.
    With iau_only, only names the file credits to the IAU's list (source 12)."""
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'\s*(\d+)\|_\("([^"]+)"\)\s*([\d,]*)', line)
            if not m:
                continue
            if iau_only and "12" not in m.group(3).split(","):
                continue
            names.setdefault(int(m.group(1)), []).append(m.group(2))
    return names


def load_dso_names_all(path):
    """(prefix, id) -> names, most supported first (the count of sources in
    the comment), from stellarium's names.dat."""
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or len(line) < 21:
                continue
            m = re.match(r'\s*_\("([^"]+)"\)\s*(#.*)?', line[20:])
            if not m:
                continue
            support = len(re.findall(r"[\w-]+", m.group(2) or ""))
            names.setdefault((line[0:5].strip().upper(), line[5:20].strip()), []).append((support, m.group(1)))
    return {k: [n for _, n in sorted(v, key=lambda x: -x[0])] for k, v in names.items()}


def short_forms(name):
    for word in GENERIC_LAST_WORDS:
        if name.endswith(" " + word) and len(name) > len(word) + 1:
            yield name[:-len(word) - 1]


def build_aliases(dsos, stars, sources, never, more_aliases=()):
    """All aliases, in order of preference; designations are first names of
    records in dsos and stars."""
    aliases = Aliases(never)
    first_names = {}
    for obj in dsos + stars:
        first_names[key(obj["names"][0])] = obj["names"][0].strip()

    def designation_of(text):
        return first_names.get(key(text))

    # Every name a record carries in any field, to find the record a
    # designation such as "NGC 869" or "HR 424" belongs to.
    holder = {}
    for obj in dsos + stars:
        for n in obj["names"][:4]:
            holder.setdefault(key(n), obj["names"][0].strip())

    # 1. The hand-kept everyday names rank first.
    for alias, target in load_common_aliases():
        d = holder.get(key(target))
        if d is None:
            raise SystemExit("common_aliases.tsv: %r names %r, which no record carries" % (alias, target))
        aliases.add(alias, d)

    # 2. Deep sky: designations spelled out, then the common names.
    dso_of = {}
    for obj in dsos:
        name1 = obj["names"][0].strip()
        for prefix, number in (("M", obj["M"]), ("NGC", obj["NGC"]), ("IC", obj["IC"]), ("C", obj["C"])):
            if number:
                dso_of.setdefault((prefix, str(number)), name1)
        for k in obj.get("name_keys", ()):
            dso_of.setdefault(k, name1)
        if obj["M"]:
            aliases.add("Messier %d" % obj["M"], name1)
        if obj["C"]:
            aliases.add("Caldwell %d" % obj["C"], name1)
    names = load_dso_names_all(sources["dso_names"])
    for (prefix, ident), object_names in sorted(names.items(), key=lambda kv: _dso_order(kv[0])):
        d = dso_of.get((prefix, ident))
        if d is None:
            continue
        for n in object_names:
            aliases.add(n, d)
    # OpenNGC's common names, which names.dat lacks for some ("Flame Nebula").
    for (prefix, number), object_names in sorted(sources.get("openngc_names", {}).items(),
                                                 key=lambda kv: _dso_order((kv[0][0], str(kv[0][1])))):
        d = dso_of.get((prefix, str(number)))
        if d is not None:
            for n in object_names:
                aliases.add(n, d)
    # The other catalogs' designations and their spelled-out forms ("Mel 22",
    # "Barnard 33", "Sh2 155").
    for alias, d in more_aliases:
        aliases.add(alias, d)
    # 3. Stars: the IAU's approved names, then the other usual names.
    name1_of_hr = {s["hr"]: s["names"][0].strip() for s in stars}
    hrs_of_hip = {}
    for hr, (hip, component) in sorted(sources["hip_of_hr"].items()):
        hrs_of_hip.setdefault(hip, []).append((component not in ("", "A"), hr))
    # A name the IAU gives to one star is not an alias of another ("Menkar"
    # is Alp Cet; the western list also gives it to Lam Cet).
    iau_star = {}
    for hip, star_names in sources["iau"].items():
        for n in star_names:
            iau_star.setdefault(key(n), hip)
    for list_name in ("iau", "western", "western_snt"):
        for hip, star_names in sources[list_name].items():
            for _, hr in sorted(hrs_of_hip.get(hip, []))[:1]:
                for n in star_names:
                    if iau_star.get(key(n), hip) == hip:
                        aliases.add(n, name1_of_hr[hr])

    # 4. Bayer and Flamsteed names spelled out ("Beta Cygni", "Bet Cyg",
    # "61 Cygni"); one alias for all components ("Alpha Centauri").
    groups = {}
    for s in stars:
        d = name1_of_hr[s["hr"]]
        if s["bayer"] and s["con"] in GENITIVE:
            greek = s["bayer"].capitalize()
            if greek in GREEK_NAME:
                for form in _bayer_forms(greek, s["sup"], s["con"]):
                    groups.setdefault(form, []).append(d)
                if s["sup"]:
                    for form in _bayer_forms(greek, "", s["con"]):
                        groups.setdefault(form, []).append(d)
        if s["flamsteed"] and s["con"] in GENITIVE:
            groups.setdefault("%s %s" % (s["flamsteed"], GENITIVE[s["con"]]), []).append(d)
    for form, designations in groups.items():
        for d in designations:
            aliases.add(form, d)
    # 5. Last, common names without their generic last word ("Lagoon").
    for (prefix, ident), object_names in sorted(names.items(), key=lambda kv: _dso_order(kv[0])):
        d = dso_of.get((prefix, ident))
        if d is None:
            continue
        for n in object_names:
            for short in short_forms(nct.ascii_name(n)):
                aliases.add(short, d)
    return aliases.sorted_rows()


def _bayer_forms(greek, sup, con):
    full, gen = GREEK_NAME[greek] + sup, GENITIVE[con]
    return ["%s %s" % (full, gen), "%s %s" % (full, con), "%s%s %s" % (greek, sup, gen), "%s%s %s" % (greek, sup, con)]


def _dso_order(k):
    prefix, ident = k
    return ({"M": 0, "NGC": 1, "IC": 2, "C": 3}.get(prefix, 4), int(ident) if ident.isdigit() else 0, ident)


def write_index(path, rows, sources_note):
    lines = [HEADER,
             "# The names people type for an object, each with the first name of the record",
             "# in FULL.NCT it finds: alias, a tab, designation. Upper and lower case, spaces,",
             "# hyphens, apostrophes and a leading \"the\" do not count. Lines of one alias stand",
             "# in order of preference. Made by tools/catalog/make_full_nct.py from",
             "# " + sources_note + ".",
             "# A line added by hand may stand anywhere above the end line."]
    lines += ["%s\t%s" % row for row in rows]
    lines.append(END)
    with open(path, "wb") as out:
        for line in lines:
            out.write(line.encode("ascii") + b"\r\n")
