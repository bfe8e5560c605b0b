#!/usr/bin/python3
"""Writes time_scale_fixture.tsv: instants with astropy's Julian dates in
UTC, TAI, TT, TDB and GPS time, the independent reference for the time
scales of the Julian date. Deterministic (fixed seed); needs Debian's
python3-astropy (astropy 5.2, ERFA's leap seconds; TDB at the geocentre, as
astropy computes it when no location is given).

Columns: the UTC text given to astropy (milliseconds; 23:59:60.x inside a
leap second), "leap" when the UTC day has a leap second (astropy's UTC Julian
date then stretches the day to 86,401 seconds: not comparable with a count
of 86,400-second days) else "-", then the Julian date in utc, tai, tt, tdb
and gps, each the exact sum of astropy's two parts rounded to twelve
decimals (86 ns); GPS is astropy's TAI less 19 seconds, its definition.

Rows: instants at random from 1960 to 2100 with random milliseconds; the
1960s, when UTC drifted against TAI; the seconds around the leap seconds
at the ends of 1972-06-30, 1998-12-31 and 2016-12-31, the leap seconds
themselves included; midday of those days; the last day of each step of
TAI - UTC from 1960 to 1972.

    /usr/bin/python3 tests/data/make_time_scale_fixture.py > tests/data/time_scale_fixture.tsv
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

SEED = 1972
SCALES = ("utc", "tai", "tt", "tdb", "gps")
TWELVE = decimal.Decimal("0.000000000001")


def leap_day(year, month, day):
    """Whether TAI - UTC jumps at the end of the day."""
    d = datetime.date(year, month, day)
    n = d + datetime.timedelta(days=1)
    before = erfa.dat(year, month, day, 0.5)
    drift = 2 * (before - erfa.dat(year, month, day, 0.0))
    after = erfa.dat(n.year, n.month, n.day, 0.0)
    return abs(after - (before - drift / 2 + drift)) > 1e-9


def jd_text(t, seconds=0):
    s = decimal.Decimal(t.jd1) + decimal.Decimal(t.jd2)
    s += decimal.Decimal(seconds) / 86400
    return str(s.quantize(TWELVE, rounding=decimal.ROUND_HALF_EVEN))


def row(text):
    t = Time(text, scale="utc", precision=3)
    y, m, d = (int(x) for x in text[:10].split("-"))
    flag = "leap" if leap_day(y, m, d) else "-"
    cells = [text, flag]
    for scale in SCALES[:4]:
        cells.append(jd_text(getattr(t, scale)))
    # astropy has no GPS scale (its "gps" is a format of seconds): GPS time
    # is TAI - 19 s.
    cells.append(jd_text(t.tai, -19))
    return "\t".join(cells)


def iso(dt, ms):
    return dt.strftime("%Y-%m-%d %H:%M:%S") + ".%03d" % ms


def main():
    rnd = random.Random(SEED)
    texts = []
    start = datetime.datetime(1960, 1, 1)
    span = (datetime.datetime(2100, 1, 1) - start).total_seconds()
    for _ in range(2000):
        dt = start + datetime.timedelta(seconds=rnd.randrange(int(span)))
        texts.append(iso(dt, rnd.randrange(1000)))
    span60 = (datetime.datetime(1972, 1, 1) - start).total_seconds()
    for _ in range(400):
        dt = start + datetime.timedelta(seconds=rnd.randrange(int(span60)))
        texts.append(iso(dt, rnd.randrange(1000)))
    for y, m, d in ((1972, 6, 30), (1998, 12, 31), (2016, 12, 31)):
        texts.append("%04d-%02d-%02d 12:00:00.000" % (y, m, d))
        texts.append("%04d-%02d-%02d 00:00:00.000" % (y, m, d))
        for tenth in range(-40, 50):  # 23:59:56 to 00:00:04.9
            s = 86396 * 1000 + tenth * 100 + 4000
            if 86400000 <= s < 86401000:  # inside the leap second
                texts.append("%04d-%02d-%02d 23:59:60.%03d" %
                             (y, m, d, s - 86400000))
            elif s < 86400000:
                hh, rest = divmod(s, 3600000)
                mm, rest = divmod(rest, 60000)
                texts.append("%04d-%02d-%02d %02d:%02d:%02d.%03d" %
                             (y, m, d, hh, mm, rest // 1000, rest % 1000))
            else:
                n = datetime.date(y, m, d) + datetime.timedelta(days=1)
                texts.append("%s 00:00:%02d.%03d" %
                             (n.isoformat(), (s - 86401000) // 1000,
                              (s - 86401000) % 1000))
    # The last day of each step of TAI - UTC in the 1960s, and its last
    # second.
    day = datetime.date(1960, 1, 1)
    while day < datetime.date(1972, 1, 1):
        if leap_day(day.year, day.month, day.day):
            texts.append(day.isoformat() + " 12:00:00.000")
            texts.append(day.isoformat() + " 23:59:59.000")
        day += datetime.timedelta(days=1)
    out = sys.stdout
    out.write("# utc_text\tleap\t" + "\t".join(SCALES) + "\n")
    for text in texts:
        out.write(row(text) + "\n")


if __name__ == "__main__":
    main()
