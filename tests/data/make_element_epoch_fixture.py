#!/usr/bin/python3
"""Writes element_epoch_fixture.tsv: epochs of element-set lines 1 as
python-sgp4 reads them, the independent reference for reading an epoch by
its columns (a year written with a blank, as some generators write it; the
years 00, 57 and 56 at the ends of the two-digit window; blanks before the
day). Needs Debian's python3-sgp4; no randomness.

Columns: the epoch columns 19-32 of line 1 as written (blanks kept), the
year python-sgp4 reads (sgp4.io.twoline2rv), and the Julian date of its
Satrec (jdsatepoch + jdsatepochF) with eight decimals, added in decimal.

    /usr/bin/python3 tests/data/make_element_epoch_fixture.py > tests/data/element_epoch_fixture.tsv
"""

import decimal

from sgp4.api import Satrec
from sgp4.earth_gravity import wgs72
from sgp4.io import twoline2rv

LINE1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  292"
LINE2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"

EPOCHS = [
    "08264.51782528",
    " 8264.51782528",
    " 0264.51782528",
    "00001.00000000",
    " 0001.50000000",
    " 1001.50000000",
    " 9365.99999999",
    "57001.00000000",
    "57001.50000000",
    "56366.99999999",
    "56001.00000000",
    "99365.50000000",
    "08 64.51782528",
    "08  4.51782528",
    " 8  1.25000000",
]


def checksum(line):
    return sum(int(c) if c.isdigit() else 1 if c == "-" else 0
               for c in line) % 10


def main():
    print("# epoch_columns\tyear\tjulian_date")
    for epoch in EPOCHS:
        line1 = LINE1[:18] + epoch + LINE1[32:]
        line1 += str(checksum(line1))
        year = twoline2rv(line1, LINE2, wgs72).epochyr
        sat = Satrec.twoline2rv(line1, LINE2)
        jd = (decimal.Decimal(repr(sat.jdsatepoch)) +
              decimal.Decimal("%.8f" % sat.jdsatepochF))
        print("%s\t%d\t%s" % (epoch, year, jd))


if __name__ == "__main__":
    main()
