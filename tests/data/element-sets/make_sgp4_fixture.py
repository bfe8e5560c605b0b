#!/usr/bin/python3
"""Writes sgp4_sets.tsv: random two-line sets and what python-sgp4 (Debian's
python3-sgp4, 2.15) makes of them, as an independent reference for reading
every column. Fixed seed: the same file on every run.

Each set is laid out here, digit by digit, in the publishers' layout (the
catalogue number up to 339999 in Alpha-5, both checksums). Then
Satrec.twoline2rv reads it and sgp4.exporter writes it back:

  line1  line2  sgp4_line1  sgp4_line2  then the 17 values of export_omm

sgp4_line1/2 are export_tle's lines, "~" where python-sgp4 cannot write the
set (see below); the values are Python's repr of each float.

python-sgp4 goes through binary doubles, so its values agree with the
columns only to the columns' digits: MEAN_MOTION 15.201234559999998 stands
for the column's 15.20123456, and its EPOCH may lie a microsecond off the
exact one (2024-05-06T19:53:04.999775 for 24127.82853009, whose exact
instant is 19:53:04.999776). The tests round each value to its column's
digits, and the EPOCH onto the 1e-8 day grid, before comparing.

Where python-sgp4 is known to be wrong, the tests follow the publishers:

- omm.initialize takes MEAN_MOTION_DDOT without converting its units (the
  exporter multiplies by xpdotp * 1440 * 1440, the reader never divides),
  mended upstream after 2.15: a set read back from its own OMM writes
  " 59053e+04" for a second derivative of 0.12426e-4. Not used here; the
  values of export_omm are the columns' values, as the publishers write
  them (STARLINK-30: " 12426-4" is MEAN_MOTION_DDOT 0.000012426).
- export_tle writes no catalogue number of six digits (Alpha-5 sets come
  back as "1 U ..."): sgp4_line1/2 are "~" for those.
- export_tle writes a zero second derivative " 00000-0" and a zero BSTAR
  " 00000+0", and an exponent 0 of the second derivative as "-0": the
  sets here are laid out so, and the publishers' other choice (CelesTrak
  " 00000+0" throughout) is tested with the published sets.
- export_omm fails on a blank designator (int('') of its year): those sets
  are exported with a stand-in and their OBJECT_ID left out ("~").
- export_tle handles exponents -9 to 0 only (0.1e1 would come out as
  "e+01"): the random exponents stay in that range.

    /usr/bin/python3 tests/data/element-sets/make_sgp4_fixture.py
"""

import os
import random

from sgp4.api import Satrec
from sgp4.exporter import export_omm, export_tle

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = 20261217
COUNT = 400
KEYS = ["OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY",
        "INCLINATION", "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
        "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
        "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT",
        "MEAN_MOTION_DDOT"]
ALPHA5 = "ABCDEFGHJKLMNPQRSTUVWXYZ"
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def checksum(line):
    return str(sum(int(c) if c.isdigit() else c == "-" for c in line) % 10)


def catalogue(rng):
    number = rng.choice([rng.randint(1, 99999), rng.randint(100000, 339999)])
    if number < 100000:
        return number, "%05d" % number
    return number, ALPHA5[number // 10000 - 10] + "%04d" % (number % 10000)


def designator(rng):
    if rng.random() < 0.1:
        return " " * 8
    piece = "".join(rng.choice(LETTERS) for _ in range(rng.randint(1, 3)))
    return ("%02d%03d" % (rng.randint(0, 99), rng.randint(1, 999)) +
            piece).ljust(8)


def epoch(rng):
    year = rng.randint(0, 99)
    full = 2000 + year if year < 57 else 1900 + year
    days = 366 if full % 4 == 0 and (full % 100 or full % 400 == 0) else 365
    return "%02d%03d.%08d" % (year, rng.randint(1, days),
                              rng.randint(0, 10**8 - 1))


def exponent_field(rng, zero_sign):
    if rng.random() < 0.3:
        return " 00000" + zero_sign + "0"
    exponent = rng.randint(-9, 0)
    return (rng.choice(" -") + str(rng.randint(10000, 99999)) +
            ("-" if exponent < 0 else zero_sign) + str(abs(exponent)))


def angle(rng, top):
    return ("%.4f" % (rng.randint(0, top * 10**4 - 1) / 10**4)).rjust(8)


def random_set(rng):
    number, cat = catalogue(rng)
    ndot = rng.choice([rng.randint(0, 99999), rng.randint(0, 10**8 - 1)])
    line1 = ("1 " + cat + rng.choice("UCS") + " " + designator(rng) + " " +
             epoch(rng) + " " + rng.choice(" -") + ".%08d" % ndot + " " +
             exponent_field(rng, "-") + " " + exponent_field(rng, "+") +
             " 0 " + str(rng.randint(0, 9999)).rjust(4))
    mean_motion = rng.randint(5 * 10**7, 17 * 10**8)
    line2 = ("2 " + cat + " " + angle(rng, 180) + " " + angle(rng, 360) +
             " %07d " % rng.randint(0, 10**7 - 1) + angle(rng, 360) + " " +
             angle(rng, 360) + " " +
             ("%d.%08d" % divmod(mean_motion, 10**8)).rjust(11) +
             str(rng.randint(0, 99999)).rjust(5))
    assert len(line1) == len(line2) == 68
    return number, line1 + checksum(line1), line2 + checksum(line2)


def main():
    rng = random.Random(SEED)
    rows = []
    for _ in range(COUNT):
        number, line1, line2 = random_set(rng)
        sat = Satrec.twoline2rv(line1, line2)
        blank_designator = line1[9:17] == " " * 8
        if blank_designator:
            sat.intldesg = "57001A"  # export_omm fails on a blank one
        omm = export_omm(sat, "SET %d" % number)
        if blank_designator:
            sat.intldesg = ""
        if number < 100000:
            sgp4_line1, sgp4_line2 = export_tle(sat)
            # Where the layout here and export_tle differ, the fault would
            # be in one of them: none is expected.
            assert (sgp4_line1, sgp4_line2) == (line1, line2), (line1, line2)
        else:
            sgp4_line1 = sgp4_line2 = "~"
        values = [repr(omm[k]) if isinstance(omm[k], float) else str(omm[k])
                  for k in KEYS]
        if blank_designator:
            values[1] = "~"
        rows.append("\t".join([line1, line2, sgp4_line1, sgp4_line2] +
                              values))
    with open(os.path.join(HERE, "sgp4_sets.tsv"), "w", encoding="utf-8",
              newline="\n") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
