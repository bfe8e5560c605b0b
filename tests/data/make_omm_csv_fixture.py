#!/usr/bin/python3
"""Writes omm_csv_random.csv and omm_csv_random.expected: OMM rows in CSV with
random quoting (doubled quotes, commas and line breaks inside quotes), random
line ends (CRLF, LF, CR alone), blank lines and repeated headers; and what
the CSV reader must hand over for them, as Python's csv module reads the
rows: the independent reference of the quoting and of the line count.
Deterministic (fixed seed); needs only Python 3.

Each line of the .expected file is a record as the tests write it:
"<record>@<line the row begins on> EPOCH|NORAD_CAT_ID|OBJECT_NAME", "-" for
an absent value, with \\r and \\n in values written as those two characters.

    /usr/bin/python3 tests/data/make_omm_csv_fixture.py tests/data
"""

import csv
import io
import os
import random
import sys

HEADER = ["OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "NORAD_CAT_ID",
          "BSTAR"]
PIECES = ["ISS", "ZARYA", "(", ")", ",", '"', " ", "\r\n", "\n", "\r", "-",
          "DEB", "R/B", "\u00e9", "\u65e5", "'", ";", "\t"]


def random_value(rng, column):
    if column == "EPOCH":
        return "%04d-%02d-%02dT%02d:%02d:%02d.%06d" % (
            rng.randint(1, 9999), rng.randint(1, 12), rng.randint(1, 28),
            rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59),
            rng.randint(0, 999999))
    if column == "NORAD_CAT_ID":
        return str(rng.randint(1, 999999999))
    if rng.random() < 0.1:
        return ""
    return "".join(rng.choice(PIECES) for _ in range(rng.randint(1, 8)))


def written(rng, value):
    plain = not any(c in value for c in ',"\r\n')
    if plain and rng.random() < 0.6:
        return value
    return '"' + value.replace('"', '""') + '"'


def main(folder):
    rng = random.Random(18)
    out = io.StringIO(newline="")
    out.write(",".join(written(rng, v) for v in HEADER) + "\r\n")
    for _ in range(400):
        roll = rng.random()
        if roll < 0.05:
            out.write(rng.choice(["\n", "\r\n", "\r"]))  # a blank line
            continue
        if roll < 0.08:
            row = HEADER
        else:
            row = [random_value(rng, c) for c in HEADER]
        out.write(",".join(written(rng, v) for v in row))
        out.write(rng.choice(["\r\n", "\n", "\r"]))
    content = out.getvalue()

    # The reference: Python's csv module, over lines as universal newlines
    # cut them, counting them as it goes.
    expected = []
    reader = csv.reader(io.StringIO(content, newline=""))
    header = None
    record = 0
    line = 1
    for row in reader:
        begins = line
        line = reader.line_num + 1
        if not row or row == [""]:
            continue
        if header is None or row == header:
            header = row
            continue
        record += 1
        values = []
        for name in ("EPOCH", "NORAD_CAT_ID", "OBJECT_NAME"):
            v = row[header.index(name)].strip(" \t")
            v = v.replace("\r", "\\r").replace("\n", "\\n")
            values.append(v if v else "-")
        expected.append("%d@%d %s" % (record, begins, "|".join(values)))

    with open(os.path.join(folder, "omm_csv_random.csv"), "w",
              encoding="utf-8", newline="") as f:
        f.write(content)
    with open(os.path.join(folder, "omm_csv_random.expected"), "w",
              encoding="utf-8", newline="\n") as f:
        f.write("\n".join(expected) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
