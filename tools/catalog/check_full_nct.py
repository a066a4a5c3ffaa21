#!/usr/bin/python3
"""Checks a generated FULL.NCT: the record format, unique first names, the
Best of the Sky markers, the search prompt's examples, a spot table of
independently known positions, and that its alias index names only its records. Exit code 1 on any failure.

    /usr/bin/python3 tools/catalog/check_full_nct.py [data/FULL.NCT]
"""

import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nct_format as nct  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TEST_DATA = os.path.join(ROOT, "tests", "data", "catalogdata")


def rows(name):
    with open(os.path.join(TEST_DATA, name), encoding="ascii") as f:
        return [r for r in csv.reader(line for line in f if not line.startswith("#"))]


def sexagesimal(text):
    sign = -1 if text.strip().startswith("-") else 1
    a, b, c = (abs(float(x)) for x in text.split())
    return sign * (a + b / 60 + c / 3600)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "FULL.NCT")
    data = open(path, "rb").read()
    errors = []
    if not data.endswith(b"\r\n"):
        errors.append("last line lacks CR LF")
    raw_lines = data.split(b"\r\n")[:-1]
    records = []
    for number, raw in enumerate(raw_lines, 1):
        if b"\n" in raw or b"\r" in raw:
            errors.append("line %d: stray line break" % number)
        if len(raw) != 100:
            errors.append("line %d: %d columns" % (number, len(raw)))
        if any(b < 32 or b > 126 for b in raw):
            errors.append("line %d: not plain ASCII" % number)
        records.append(raw.decode("latin-1"))
    if records and records[0][87] in "LT":
        errors.append("line 1 carries a catalog flag in column 88")
    seen = set()
    markers = {"&": 0, "^": 0}
    for number, r in enumerate(records, 1):
        if r.startswith("!"):
            if not r.startswith("!Planet="):
                errors.append("line %d: unknown control line" % number)
            continue
        ra, dec, mag = float(r[60:69]), float(r[69:78]), float(r[88:96])
        if not (0 <= ra < 24 and -90 <= dec <= 90):
            errors.append("line %d: coordinates out of range" % number)
        if r[87] != " " or r[78:87].strip() or r[96:100] != "2000":
            errors.append("line %d: flag, unused columns or epoch wrong" % number)
        if r[66] == " " or r[67:69] != "  ":
            errors.append("line %d: right ascension does not end in column 67" % number)
        if r[92] == " " or not (-2 < mag < 100):
            errors.append("line %d: magnitude field" % number)
        name1 = r[0:11].strip().upper()
        if name1 in seen:
            errors.append("line %d: duplicate first name %s" % (number, name1))
        seen.add(name1)
        if r[11] in markers:
            markers[r[11]] += 1
        if any(c in "&^" for c in r[:11] + r[12:60]):
            errors.append("line %d: marker outside column 12" % number)
    print("%d lines, %d with &, %d with ^" % (len(records), markers["&"], markers["^"]))

    for pattern, expected in rows("example_searches.csv"):
        index, record = nct.first_match(records, pattern)
        found = record[0:11].strip() if record else None
        status = "ok" if found == expected else "FAIL"
        if found != expected:
            errors.append("search %r finds %r, expected %r" % (pattern, found, expected))
        print("  %-9s -> %-10s %s" % (pattern, found, status))

    for pattern, expected, ra_text, dec_text, vmag in rows("spot_objects.csv"):
        index, record = nct.first_match(records, pattern)
        if not record or record[0:11].strip() != expected:
            errors.append("spot %r not found first" % pattern)
            continue
        sep = nct.angular_distance_deg(float(record[60:69]), float(record[69:78]),
                                       sexagesimal(ra_text), sexagesimal(dec_text)) * 60
        dmag = abs(float(record[88:96]) - float(vmag)) if vmag else 0.0
        print("  %-9s %.2f' %.2f mag" % (expected, sep, dmag))
        if sep > 1 or dmag > 0.2:
            errors.append("spot %s off by %.2f' and %.2f mag" % (expected, sep, dmag))

    aliases = os.path.splitext(path)[0] + ".ALIASES.TXT"
    if os.path.exists(aliases):
        first_names = {r[0:11].strip() for r in records if not r.startswith("!")}
        lines = open(aliases, "rb").read().decode("ascii").split("\r\n")
        if not lines[0].startswith("# alias index 1") or "# end" not in lines:
            errors.append("alias index lacks its header or end line")
        alias_rows = [l.split("\t") for l in lines if l and not l.startswith("#")]
        for row in alias_rows:
            if len(row) != 2 or not row[0].strip() or row[1] not in first_names:
                errors.append("alias line %r names no first name of the catalog" % "\t".join(row))
        print("%d aliases" % len(alias_rows))

    for e in errors[:50]:
        print("ERROR " + e)
    if errors:
        print("%d errors" % len(errors))
        return 1
    print("FULL.NCT checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
