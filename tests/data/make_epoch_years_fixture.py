#!/usr/bin/python3
"""Writes epoch_years_fixture.tsv: instants with astropy's Julian epoch year,
Besselian epoch year, decimal year and GPS week, the independent reference
for those notations. Deterministic (fixed seed); needs Debian's
python3-astropy (astropy 5.2 with ERFA's leap seconds; astropy reads no
leap-second file from the network here).

Each instant is a UTC text to the millisecond and the point of the grid of
hundred-millionths of a day nearest to it (ties to even), as the conversion
chain's eight-decimal Julian text holds it; the notations are those of that
grid point, given to astropy to the microsecond (a grid step is exactly
864 microseconds).

Columns: the UTC text; the Julian date of the grid point, eight decimals;
jyear and byear ('J' or 'B' and the year, eleven decimals) of astropy's TT
instant, by the definitions astropy applies (ERFA's eraEpj and eraEpb:
2000 + (JD - 2451545) / 365.25 and 1900 + (JD - 2415020.31352) /
365.242198781) carried out in exact fractions on the two parts of astropy's
TT Julian date; decimalyear the same way on astropy's own UTC Julian dates
of the instant and of the starts of its year and the next (ERFA's "quasi"
Julian date, whose day with a leap second is 86,401 seconds long), as
astropy's 'decimalyear' format divides them; gpsweek from astropy's 'gps'
seconds, week and seconds of the week to the millisecond, ties to even
("-" before 1980-01-06). Astropy's own floating-point values of jyear,
byear and decimalyear are checked to agree within 2e-12 year: the exact
fractions only decide the eleventh decimal where a double cannot.

Rows: instants at random from 1980 to 2100, with and without milliseconds;
around every leap second from 1980 on (the day before it at 00:00, 12:00
and in its last second, the day after at its first milliseconds); each year
boundary from 1980 to 2101; the start of GPS week 0.

    /usr/bin/python3 tests/data/make_epoch_years_fixture.py > tests/data/epoch_years_fixture.tsv
"""

import datetime
import decimal
import fractions
import random
import sys
import warnings

from astropy.time import Time
from astropy.utils import iers
from astropy.utils.exceptions import AstropyWarning
import erfa

warnings.simplefilter("ignore", AstropyWarning)
warnings.simplefilter("ignore", erfa.ErfaWarning)
iers.conf.auto_download = False

SEED = 1980
Fraction = fractions.Fraction
UNITS_PER_DAY = 10**8
MS_PER_DAY = 86_400_000
US_PER_UNIT = 864
DECIMALS = 11
GPS_WEEK_MS = 604_800_000
GPS_ZERO = datetime.datetime(1980, 1, 6)
TOLERANCE = Fraction(2, 10**12)


def round_half_even(q):
    """The whole number nearest to the Fraction q, ties to even."""
    return round(q)  # Fraction.__round__ rounds half to even


def year_text(letter, value):
    digits = round_half_even(value * 10**DECIMALS)
    whole, rest = divmod(digits, 10**DECIMALS)
    return "%s%d.%0*d" % (letter, whole, DECIMALS, rest)


def exact(jd1, jd2):
    return Fraction(float(jd1)) + Fraction(float(jd2))


def grid_point(fields):
    """The grid point of a UTC text: its datetime to the microsecond and its
    Julian date in hundred-millionths of a day."""
    year, month, day, hour, minute, second, ms = fields
    date = datetime.date(year, month, day)
    of_day_ms = ((hour * 60 + minute) * 60 + second) * 1000 + ms
    units = round_half_even(Fraction(of_day_ms * UNITS_PER_DAY, MS_PER_DAY))
    midnight = (date.toordinal() + 1_721_424) * UNITS_PER_DAY + UNITS_PER_DAY // 2
    instant = datetime.datetime(year, month, day) + datetime.timedelta(
        microseconds=units * US_PER_UNIT)
    return instant, midnight + units


def checked(exact_value, astropy_value, what):
    if abs(exact_value - Fraction(float(astropy_value))) > TOLERANCE:
        raise SystemExit("%s: exact %s, astropy %r" %
                         (what, float(exact_value), float(astropy_value)))
    return exact_value


def decimal_year(t, year):
    """astropy's decimalyear (TimeDecimalYear.to_value) in fractions, for
    the instant t of the year `year`."""
    start = Time(datetime.datetime(year, 1, 1), scale="utc")
    end = Time(datetime.datetime(year + 1, 1, 1), scale="utc")
    elapsed = exact(t.jd1, t.jd2) - exact(start.jd1, start.jd2)
    length = exact(end.jd1, end.jd2) - exact(start.jd1, start.jd2)
    return year + elapsed / length


def gps_text(t, instant):
    if instant < GPS_ZERO:
        return "-"
    seconds = decimal.Decimal(t.to_value("gps", subfmt="decimal"))
    ms = round_half_even(Fraction(seconds) * 1000)
    week, of_week = divmod(ms, GPS_WEEK_MS)
    return "%d:%d.%03d" % (week, of_week // 1000, of_week % 1000)


def row(fields):
    year, month, day, hour, minute, second, ms = fields
    text = "%04d-%02d-%02d %02d:%02d:%02d" % fields[:6]
    if ms:
        text += ".%03d" % ms
    instant, units = grid_point(fields)
    julian = "%d.%08d" % divmod(units, UNITS_PER_DAY)
    t = Time(instant, scale="utc", precision=6)
    tt = t.tt
    jd_tt = exact(tt.jd1, tt.jd2)
    jyear = checked(2000 + (jd_tt - 2_451_545) / Fraction("365.25"),
                    tt.jyear, text + " jyear")
    byear = checked(
        1900 + (jd_tt - Fraction("2415020.31352")) / Fraction("365.242198781"),
        tt.byear, text + " byear")
    dyear = checked(decimal_year(t, instant.year), t.decimalyear, text + " decimalyear")
    return "\t".join([text, julian, year_text("J", jyear),
                      year_text("B", byear), year_text("", dyear),
                      gps_text(t, instant)])


def random_instant(rng, with_ms):
    start = datetime.date(1980, 1, 1).toordinal()
    end = datetime.date(2100, 12, 31).toordinal()
    d = datetime.date.fromordinal(rng.randint(start, end))
    return (d.year, d.month, d.day, rng.randint(0, 23), rng.randint(0, 59),
            rng.randint(0, 59), rng.randint(1, 999) if with_ms else 0)


def around_leap_seconds():
    rows = []
    for entry in erfa.leap_seconds.get():
        step = datetime.date(int(entry["year"]), int(entry["month"]), 1)
        if step.year < 1980:
            continue
        before = step - datetime.timedelta(days=1)
        b = (before.year, before.month, before.day)
        a = (step.year, step.month, step.day)
        rows += [b + (0, 0, 0, 0), b + (12, 0, 0, 0), b + (23, 59, 59, 0),
                 b + (23, 59, 59, 500), b + (23, 59, 59, 999),
                 a + (0, 0, 0, 0), a + (0, 0, 0, 1), a + (0, 0, 1, 0)]
    return rows


def year_boundaries():
    rows = []
    for year in range(1980, 2102):
        rows.append((year - 1, 12, 31, 23, 59, 59, 999))
        rows.append((year, 1, 1, 0, 0, 0, 0))
        rows.append((year, 1, 1, 0, 0, 0, 1))
    return rows


def main():
    rng = random.Random(SEED)
    instants = [(1980, 1, 5, 23, 59, 59, 999), (1980, 1, 6, 0, 0, 0, 0),
                (1980, 1, 6, 0, 0, 0, 1), (2000, 1, 1, 12, 0, 0, 0)]
    instants += around_leap_seconds()
    instants += year_boundaries()
    instants += [random_instant(rng, False) for _ in range(1000)]
    instants += [random_instant(rng, True) for _ in range(1000)]
    out = sys.stdout
    out.write("# made by make_epoch_years_fixture.py with astropy; "
              "utc, julian, jyear, byear, decimalyear, gpsweek\n")
    for fields in instants:
        out.write(row(fields) + "\n")


if __name__ == "__main__":
    main()
