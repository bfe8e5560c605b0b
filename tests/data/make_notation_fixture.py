#!/usr/bin/python3
"""Writes notation_fixture.tsv: instants with astropy's MJD, Unix time and
ordinal date, the independent reference for orbenta-convert's extra
notations. Deterministic (fixed seed); needs Debian's python3-astropy.

Columns: the ISO text, the Julian date with eight decimals, the MJD of that
Julian text, the Unix time and the ordinal date. The Julian text is
astropy's Julian date of the ISO text rounded to eight decimals; the MJD is
astropy's of the Julian text read as a string, so that it is compared like
with like with an MJD formed from a Julian text. Unix time and the ordinal
date come from the ISO text; both are written whole when the instant has no
milliseconds, else with three decimals. Rows for the years 1 to 9999 outside
1800-2200 leave the Unix and MJD columns empty ("-"): only the ordinal date
is checked there.

    /usr/bin/python3 tests/data/make_notation_fixture.py > tests/data/notation_fixture.tsv
"""

import datetime
import decimal
import random
import sys
import warnings

from astropy.time import Time
from astropy.utils.exceptions import AstropyWarning
import erfa

warnings.simplefilter("ignore", AstropyWarning)
warnings.simplefilter("ignore", erfa.ErfaWarning)

SEED = 1858


def iso_text(year, month, day, hour, minute, second, ms):
    text = "%04d-%02d-%02d %02d:%02d:%02d" % (year, month, day, hour, minute,
                                              second)
    return text + (".%03d" % ms if ms else "")


def exact(value):
    """The Decimal of a Time.to_value(..., subfmt='decimal')."""
    return decimal.Decimal(value)


def thousandths(value, ms):
    q = exact(value).quantize(decimal.Decimal("0.001"),
                              rounding=decimal.ROUND_HALF_EVEN)
    if not ms:
        return "{:f}".format(q.to_integral_value())
    return "{:f}".format(q)


def row(fields, full):
    year, month, day, hour, minute, second, ms = fields
    iso = iso_text(*fields)
    t = Time(iso, format="iso", scale="utc", precision=3)
    # 'yyyy:ddd:hh:mm:ss.sss', the year unpadded before 1000.
    y, d, hh, mm, ss = t.yday.split(":")
    yday_text = "%04d-%s %s:%s:%s" % (int(y), d, hh, mm, ss if ms else ss[:2])
    if not full:
        return "\t".join([iso, "-", "-", "-", yday_text])
    # Two doubles hold the instant to far below a nanosecond; rounded to 15
    # decimals first, an exact tie at the ninth decimal stays a tie and goes
    # to the even eighth.
    jd = exact(t.to_value("jd", subfmt="decimal")).quantize(
        decimal.Decimal("1e-15"), rounding=decimal.ROUND_HALF_EVEN)
    jd_text = "{:f}".format(jd.quantize(decimal.Decimal("0.00000001"),
                                 rounding=decimal.ROUND_HALF_EVEN))
    from_jd = Time(jd_text, format="jd", scale="utc")
    mjd = exact(from_jd.to_value("mjd", subfmt="decimal"))
    mjd_text = "{:f}".format(mjd.quantize(decimal.Decimal("0.00000001"),
                                   rounding=decimal.ROUND_HALF_EVEN))
    unix_text = thousandths(t.to_value("unix", subfmt="decimal"), ms)
    return "\t".join([iso, jd_text, mjd_text, unix_text, yday_text])


def random_instant(rng, first_year, last_year, with_ms):
    start = datetime.date(first_year, 1, 1).toordinal()
    end = datetime.date(last_year, 12, 31).toordinal()
    d = datetime.date.fromordinal(rng.randint(start, end))
    return (d.year, d.month, d.day, rng.randint(0, 23), rng.randint(0, 59),
            rng.randint(0, 59), rng.randint(1, 999) if with_ms else 0)


def main():
    decimal.getcontext().prec = 40
    rng = random.Random(SEED)
    full = [
        (1970, 1, 1, 0, 0, 0, 0),
        (1969, 12, 31, 23, 59, 59, 500),
        (1969, 12, 31, 23, 59, 59, 999),
        (1970, 1, 1, 0, 0, 0, 1),
        (1858, 11, 17, 0, 0, 0, 0),
        (1858, 11, 16, 23, 59, 59, 999),
        (1858, 11, 16, 12, 0, 0, 0),
        (1899, 12, 30, 0, 0, 0, 0),
        (1899, 12, 29, 23, 59, 59, 999),
        (2012, 1, 7, 13, 27, 9, 0),
        (2012, 1, 7, 13, 27, 9, 500),
        (2000, 2, 29, 12, 0, 0, 0),
        (2038, 1, 19, 3, 14, 8, 0),
        (1800, 1, 1, 0, 0, 0, 0),
        (2200, 12, 31, 23, 59, 59, 999),
    ]
    for _ in range(1500):
        full.append(random_instant(rng, 1800, 2200, False))
    for _ in range(1500):
        full.append(random_instant(rng, 1800, 2200, True))
    ordinal_only = [
        (1, 1, 1, 0, 0, 0, 0),
        (1, 12, 31, 23, 59, 59, 999),
        (4, 12, 31, 12, 0, 0, 0),
        (1600, 12, 31, 0, 0, 0, 0),
        (1700, 12, 31, 0, 0, 0, 0),
        (9999, 12, 30, 23, 59, 59, 999),
    ]
    for _ in range(500):
        ordinal_only.append(random_instant(rng, 1, 9999, False))
    for _ in range(500):
        ordinal_only.append(random_instant(rng, 1, 9999, True))
    out = sys.stdout
    out.write("# made by make_notation_fixture.py with astropy; "
              "iso, julian, mjd, unix, yday\n")
    for fields in full:
        out.write(row(fields, True) + "\n")
    for fields in ordinal_only:
        out.write(row(fields, 1800 <= fields[0] <= 2200) + "\n")


if __name__ == "__main__":
    main()
