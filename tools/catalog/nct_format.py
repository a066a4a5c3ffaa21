"""Writing catalog records (100 fixed columns, CR LF) and the name matching
the program's search uses, for the catalog tools and their checks.

Record columns (1-based): five 12-character names at 1, 13, 25, 37, 49;
right ascension in hours ending in column 67 ("0.0000" from column 62 below
10 h, "00.0000" from column 61 otherwise); declination "00.0000" from
column 70 with a leading "-" when negative; flag in column 88; magnitude
ending in column 93 ("0.00" from column 90 below 10, "00.00" from 89);
epoch year in columns 97-100.
"""

import math
import unicodedata

RECORD_LENGTH = 100
UNKNOWN_MAGNITUDE = 99.0

_GREEK = {
    "α": "Alp", "β": "Bet", "γ": "Gam", "δ": "Del", "ε": "Eps", "ζ": "Zet",
    "η": "Eta", "θ": "The", "ι": "Iot", "κ": "Kap", "λ": "Lam", "μ": "Mu",
    "ν": "Nu", "ξ": "Xi", "ο": "Omi", "π": "Pi", "ρ": "Rho", "σ": "Sig",
    "τ": "Tau", "υ": "Ups", "φ": "Phi", "χ": "Chi", "ψ": "Psi", "ω": "Ome",
}


def ascii_name(text):
    """Plain ASCII: Greek letters become the usual three-letter abbreviations,
    accents are dropped, anything else unprintable goes."""
    out = []
    for ch in text:
        if ch in _GREEK:
            out.append(_GREEK[ch])
            continue
        if ch in "’‘":
            out.append("'")
            continue
        for part in unicodedata.normalize("NFKD", ch):
            if 32 <= ord(part) < 127:
                out.append(part)
    return " ".join("".join(out).split())


def _fixed(value, int_digits, decimals):
    text = "%.*f" % (decimals, abs(value))
    whole, _, frac = text.partition(".")
    text = whole.rjust(int_digits, "0") + ("." + frac if decimals else "")
    return ("-" if value < 0 and float(text) != 0 else "") + text


def ra_field(ra_hours):
    """Columns 61-69: hours rounded to 4 decimals, wrapped into 0-24."""
    ra = round(ra_hours % 24.0, 4)
    if ra >= 24.0:
        ra = 0.0
    text = _fixed(ra, 1 if ra < 10 else 2, 4)
    return text.rjust(7) + "  "


def dec_field(dec_degrees):
    """Columns 70-78."""
    return _fixed(round(dec_degrees, 4), 2, 4).ljust(9)


def magnitude_field(magnitude):
    """Columns 89-96. The value is rounded to two decimals first, so that a
    single-precision 8.4 (8.3999996) is written as 8.40, not truncated to 8.39."""
    mag = round(magnitude, 2)
    if mag >= 10:
        text = _fixed(mag, 2, 2)
        return text.ljust(8)
    return " " + _fixed(mag, 1, 2).ljust(7)


def make_record(names, ra_hours, dec_degrees, magnitude, flag=" ", epoch="2000"):
    """One record of exactly 100 characters (without the line end)."""
    if len(names) != 5:
        raise ValueError("a record has five names")
    fields = []
    for name in names:
        if len(name) > 12 or not all(32 <= ord(c) < 127 for c in name):
            raise ValueError("name not 12 plain ASCII characters: %r" % name)
        fields.append(name.ljust(12))
    record = ("".join(fields) + ra_field(ra_hours) + dec_field(dec_degrees) + " " * 9
              + flag + magnitude_field(magnitude) + epoch[:4].rjust(4))
    assert len(record) == RECORD_LENGTH, record
    return record


def planet_marker(body, min_altitude, min_size, marker="&"):
    """A "!Planet=" control line: body in columns 9-10, a Best of the Sky
    marker in column 12, minimum altitude in 13-14, minimum size in 25-26."""
    line = "!Planet=%02d %s%02d" % (body, marker, min_altitude)
    line = line.ljust(24) + "%02d" % min_size
    return line.ljust(RECORD_LENGTH)


def write_catalog(path, records):
    with open(path, "wb") as out:
        for record in records:
            data = record.encode("ascii")
            if len(data) != RECORD_LENGTH:
                raise ValueError("record is not 100 columns: %r" % record)
            out.write(data + b"\r\n")


# Name matching as the program's search does it: case and spaces ignored,
# prefix match, "*" for any run of characters, a trailing space demands the
# end of the name; the Best of the Sky markers count only in Best of the Sky.

def _compact(field, best_of):
    drop = " " if best_of else " &^"
    return "".join(c for c in field.upper() if c not in drop)


def match_field(field, pattern, best_of=False):
    name = _compact(field, best_of)
    if not name:
        return False
    pattern = pattern.upper()
    exact_end = pattern.endswith(" ")
    parts = [p.replace(" ", "") for p in pattern.split("*")]
    if not parts[0] and len(parts) == 1:
        return False
    if not name.startswith(parts[0]):
        return False
    pos = len(parts[0])
    for part in parts[1:]:
        if not part:
            continue
        found = name.find(part, pos)
        if found < 0:
            return False
        pos = found + len(part)
    if exact_end and len(parts) == 1:
        return name == parts[0]
    return True


def match_record(record, pattern, best_of=False):
    return any(match_field(record[start:start + 12], pattern, best_of) for start in (0, 12, 24, 36, 48))


def first_match(records, pattern, min_altitude_ok=None):
    """The first record (not a control line) whose names match the pattern."""
    for index, record in enumerate(records):
        if record.startswith("!"):
            continue
        if match_record(record, pattern):
            return index, record
    return None, None


def angular_distance_deg(ra1_h, dec1_d, ra2_h, dec2_d):
    r1, d1, r2, d2 = (math.radians(ra1_h * 15), math.radians(dec1_d),
                      math.radians(ra2_h * 15), math.radians(dec2_d))
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(r1 - r2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))
