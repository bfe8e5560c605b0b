#!/usr/bin/python3
"""Writes published.tsv: the element sets of published/ (see its SOURCES.md)
as rows the C++ tests read without a JSON, CSV or XML parser.

Each row is one record of one file, tab-separated:

  id  form  name  line1  line2  rounded  then the 17 OMM value texts

form     how the record writes its numbers: celestrak-json, celestrak-text
         (CelesTrak's CSV and XML of today), spacetrack (texts with fixed
         decimals), numbers (another style: compare the values, not the
         texts), tle (a set without OMM values)
name     the name line's name, without CelesTrak's padding or Space-Track's
         "0 "; "~" for none
line1/2  the published element lines; for a record published only as OMM,
         the lines derived here (marked by an id ending in "derived")
rounded  how many values the derived lines had to round (the EPOCH among
         them), 0 for published lines
values   the texts exactly as published (JSON numbers as written, not as
         floats), in CelesTrak's key order; "~" for a key the record lacks

The derivation is independent of Orbenta's code: Python's decimal module,
half to even, and the column layout as the publishers' lines show it.

    /usr/bin/python3 tests/data/element-sets/make_published_fixture.py
"""

import csv
import datetime
import json
import os
import xml.etree.ElementTree as ET
from decimal import ROUND_HALF_EVEN, Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
PUBLISHED = os.path.join(HERE, "published")
KEYS = ["OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY",
        "INCLINATION", "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
        "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
        "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT",
        "MEAN_MOTION_DDOT"]
ALPHA5 = "ABCDEFGHJKLMNPQRSTUVWXYZ"


def read(name):
    with open(os.path.join(PUBLISHED, name), encoding="utf-8") as f:
        return f.read()


def tle_sets(name):
    """(name, line1, line2) of each set of a TLE file."""
    lines = [l.rstrip() for l in read(name).splitlines() if l.strip()]
    sets, pending = [], None
    for i, line in enumerate(lines):
        if line.startswith("1 ") and i + 1 < len(lines):
            sets.append((pending, line, lines[i + 1]))
            pending = None
        elif not line.startswith("2 "):
            pending = line[2:] if line.startswith("0 ") else line
    return sets


def json_records(name):
    # Numbers kept as their texts.
    return json.loads(read(name), parse_float=str, parse_int=str)


def csv_records(name):
    return list(csv.DictReader(read(name).splitlines()))


def xml_records(name):
    root = ET.fromstring(read(name).encode())
    for omm in root.iter("omm"):
        yield {e.tag: (e.text or "") for e in omm.iter() if len(e) == 0}


def checksum(line):
    return str(sum(int(c) if c.isdigit() else c == "-" for c in line) % 10)


def rounded(text, quantum, counter):
    value = Decimal(text)
    result = value.quantize(Decimal(quantum), rounding=ROUND_HALF_EVEN)
    counter[0] += result != value
    return result


def exponent_field(text, counter):
    value = Decimal(text)
    if value == 0:
        return " 00000+0"
    # Five significant digits, then the exponent of 0.ddddd.
    quantum = Decimal(1).scaleb(value.adjusted() - 4)
    result = rounded(text, quantum, counter)
    exponent = result.adjusted() + 1
    mantissa = int(abs(result).scaleb(4 - result.adjusted()))
    assert -9 <= exponent <= 9 and 10000 <= mantissa <= 99999
    return ("-" if result < 0 else " ") + "%05d" % mantissa + (
        "-" if exponent < 0 else "+") + str(abs(exponent))


def fixed(text, decimals, width, counter):
    value = rounded(text, Decimal(1).scaleb(-decimals), counter)
    return format(value, "." + str(decimals) + "f").rjust(width)


def norad_epoch(text, counter):
    """yyddd.dddddddd of an ISO epoch, onto the 1e-8 day grid half to even."""
    date_part, time_part = text.rstrip("Z").split("T")
    day = datetime.date.fromisoformat(date_part)
    hms, _, fraction = time_part.partition(".")
    h, m, s = (int(x) for x in hms.split(":"))
    micro = Decimal(((h * 60 + m) * 60 + s)) * 10**6 + Decimal(
        "0." + (fraction or "0")) * 10**6
    steps = (micro / 864).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)
    counter[0] += steps * 864 != micro
    steps = int(steps)
    if steps == 10**8:
        day, steps = day + datetime.timedelta(days=1), 0
    return "%02d%03d.%08d" % (day.year % 100, day.timetuple().tm_yday, steps)


def derived_lines(v):
    """The two lines a record's values give, and how many were rounded."""
    counter = [0]
    number = int(v["NORAD_CAT_ID"])
    cat = ("%05d" % number if number < 100000 else
           ALPHA5[number // 10000 - 10] + "%04d" % (number % 10000))
    oid = v["OBJECT_ID"]
    designator = (oid[2:4] + oid[5:]).ljust(8)
    ndot = rounded(v["MEAN_MOTION_DOT"], "1e-8", counter)
    ndot_text = ("-" if ndot < 0 else " ") + format(abs(ndot), ".8f")[1:]
    line1 = ("1 " + cat + v["CLASSIFICATION_TYPE"] + " " + designator + " " +
             norad_epoch(v["EPOCH"], counter) + " " + ndot_text + " " +
             exponent_field(v["MEAN_MOTION_DDOT"], counter) + " " +
             exponent_field(v["BSTAR"], counter) + " " +
             v["EPHEMERIS_TYPE"] + " " + v["ELEMENT_SET_NO"].rjust(4))
    ecc = rounded(v["ECCENTRICITY"], "1e-7", counter)
    line2 = ("2 " + cat + " " +
             fixed(v["INCLINATION"], 4, 8, counter) + " " +
             fixed(v["RA_OF_ASC_NODE"], 4, 8, counter) + " " +
             "%07d" % int(ecc.scaleb(7)) + " " +
             fixed(v["ARG_OF_PERICENTER"], 4, 8, counter) + " " +
             fixed(v["MEAN_ANOMALY"], 4, 8, counter) + " " +
             fixed(v["MEAN_MOTION"], 8, 11, counter) +
             str(int(v["REV_AT_EPOCH"]) % 100000).rjust(5))
    assert len(line1) == len(line2) == 68
    return line1 + checksum(line1), line2 + checksum(line2), counter[0]


def row(id_, form, name, line1, line2, rounded_count, values):
    texts = ["~" if values is None or values.get(k) is None else values[k]
             for k in KEYS]
    cells = [id_, form, name or "~", line1, line2, str(rounded_count)] + texts
    assert not any("\t" in c or "\n" in c for c in cells)
    return "\t".join(cells)


def with_plus_zero_exponents(line1):
    """line1 with an exponent 0 written "+0", as CelesTrak writes it."""
    chars = list(line1[:68])
    for sign in (50, 59):
        if chars[sign + 1] == "0":
            chars[sign] = "+"
    text = "".join(chars)
    return text + checksum(text)


def paired(id_, form, values, published):
    """A row of a record published in both forms; checks the derivation."""
    name, line1, line2 = published
    derived = derived_lines(values)
    assert derived == (with_plus_zero_exponents(line1), line2, 0), id_
    return row(id_, form, name, line1, line2, 0, values)


def only_omm(id_, form, values):
    line1, line2, count = derived_lines(values)
    return row(id_ + " derived", form, values["OBJECT_NAME"], line1, line2,
               count, values)


def main():
    rows = []
    iss = tle_sets("celestrak-iss-2024.tle")[0]
    rows.append(paired("celestrak-iss-2024.json", "celestrak-json",
                       json_records("celestrak-iss-2024.json")[0], iss))
    rows.append(paired("celestrak-iss-2024.csv", "celestrak-text",
                       csv_records("celestrak-iss-2024.csv")[0], iss))
    vanguard = tle_sets("celestrak-vanguard-2020.tle")[0]
    rows.append(paired("celestrak-vanguard-2020.csv", "numbers",
                       csv_records("celestrak-vanguard-2020.csv")[0],
                       vanguard))
    rows.append(paired("celestrak-vanguard-2020.xml", "numbers",
                       next(xml_records("celestrak-vanguard-2020.xml")),
                       vanguard))
    for name, form in (("spacetrack-iss-2020.json", "spacetrack"),
                       ("spacetrack-prefire-1-2024.json", "spacetrack"),
                       ("spacetrack-starlink-30-2020.json", "numbers")):
        record = json_records(name)[0]
        rows.append(paired(name, form, record, (
            record["TLE_LINE0"][2:], record["TLE_LINE1"],
            record["TLE_LINE2"])))
    for name in ("spacetrack-alpha5-2026.tle", "spacetrack-analyst-2020.tle",
                 "spacetrack-sakura-1a-2026.tle", "vallado-deep-space.tle"):
        for set_name, line1, line2 in tle_sets(name):
            rows.append(row(name, "tle", set_name, line1, line2, 0, None))
    rows.append(only_omm("celestrak-saramago-2026.json", "celestrak-json",
                         json_records("celestrak-saramago-2026.json")[0]))
    for record in csv_records("celestrak-2026-07-26.csv"):
        rows.append(only_omm("celestrak-2026-07-26.csv", "celestrak-text",
                             record))
    with open(os.path.join(HERE, "published.tsv"), "w", encoding="utf-8",
              newline="\n") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
