#include "conversions/time_scale.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "calendar/julian.h"
#include "calendar/julian_units.h"
#include "conversions/leap_second_table.h"

namespace orbenta {
namespace {

constexpr double kSecondsPerDay = 86'400.0;
// TT - TAI and TAI - GPS, in seconds.
constexpr double kTtMinusTai = 32.184;
constexpr double kTaiMinusGps = 19.0;
// The midnights that begin the first and the last day of the calendar.
constexpr double kFirstDay = kMinJulianDayNumber - 0.5;  // 0001-01-01
constexpr double kLastDay = kMaxJulianDayNumber - 0.5;   // 9999-12-31
// The first year of ERFA's UTC.
constexpr int kFirstUtcYear = 1960;
// The Julian date where the Modified Julian Date begins, 2400000.5.
constexpr double kJulianOfMjdZero = kJulianDayNumberOfMjdZero - 0.5;
// Days from 2^63 on in magnitude have no signed 64-bit whole part.
constexpr double kBeyondWholeDays = 0x1p63;
constexpr const char* kOutsideCalendar =
    "Julian date outside the years 1 to 9999";
// The last millisecond of a day, where an instant inside its leap second is
// written.
constexpr double kLastMillisecond = (kSecondsPerDay - 0.001) / kSecondsPerDay;

struct ScaleEntry {
  TimeScale scale;
  std::string_view name;
  std::string_view label;
};
// clang-format off
constexpr std::array<ScaleEntry, 5> kScaleEntries = {{
    {TimeScale::kUtc, "utc", "UTC"},
    {TimeScale::kTai, "tai", "TAI"},
    {TimeScale::kTt, "tt", "TT"},
    {TimeScale::kTdb, "tdb", "TDB"},
    {TimeScale::kGps, "gps", "GPS"},
}};
// clang-format on

const ScaleEntry& EntryOf(TimeScale scale) {
  for (const ScaleEntry& entry : kScaleEntries) {
    if (entry.scale == scale) return entry;
  }
  return kScaleEntries[0];
}

// `jd` with its fraction brought into [0, 1), the whole days moved to `day`.
TwoPartJulian Normalized(TwoPartJulian jd) {
  const double whole = std::floor(jd.fraction);
  return {jd.day + whole, jd.fraction - whole};
}

// `jd` moved by `seconds`.
TwoPartJulian Shifted(TwoPartJulian jd, double seconds) {
  return Normalized({jd.day, jd.fraction + seconds / kSecondsPerDay});
}

// Fails for the midnight `day` outside the calendar as DateTimeFromJulian
// does in UTC: EOutOfRange for a number of days whose whole part is a signed
// 64-bit number, a plain EConvertError for any other.
[[noreturn, gnu::cold, gnu::noinline]] void FailOutsideCalendar(double day) {
  if (day >= -kBeyondWholeDays && day < kBeyondWholeDays) {
    throw EOutOfRange(kOutsideCalendar);
  }
  throw EConvertError(kOutsideCalendar);
}

void CheckInCalendar(const TwoPartJulian& jd) {
  if (!(jd.day >= kFirstDay && jd.day <= kLastDay + 1)) {
    FailOutsideCalendar(jd.day);
  }
}

// TAI - UTC of a UTC day, beginning at the midnight `day`: at 0h, and the
// drift over the day (non-zero from 1960 to 1971 only), in seconds.
struct UtcDay {
  double at_midnight;
  double drift;
};

UtcDay TaiMinusUtc(double day) {
  // From 1972 on, TAI - UTC changes only by whole leap seconds at the start
  // of a month: the process's table (tzdata's list merged with liberfa's),
  // read once at the first conversion. Making it also fills ERFA's own
  // table before any thread could race for it.
  const double mjd = day - kJulianOfMjdZero;
  if (const std::optional<int> seconds =
          TaiMinusUtcSeconds(SharedLeapTable(), mjd)) {
    return {static_cast<double>(*seconds), 0.0};
  }
  int year, month, day_of_month;
  double ignored;
  if (eraJd2cal(day, 0.0, &year, &month, &day_of_month, &ignored) != 0) {
    throw EOutOfRange(kOutsideCalendar);
  }
  // eraDat's status +1 is a year before 1960 (no UTC) or long after the
  // table's (not here: the table's span is looked up above).
  if (year < kFirstUtcYear) throw EOutsideUtc();
  double at_midnight, at_noon;
  if (eraDat(year, month, day_of_month, 0.0, &at_midnight) < 0 ||
      eraDat(year, month, day_of_month, 0.5, &at_noon) < 0) {
    throw EOutsideUtc();
  }
  return {at_midnight, 2.0 * (at_noon - at_midnight)};
}

// Tells the leap-second table that the UTC instant `utc` was converted:
// within the calendar, where the chain takes it (up to but excluding the
// Julian date kMaxJulianDayNumber, 9999-12-31 12:00).
void NoteUtcInstant(TwoPartJulian utc) {
  if (utc.day + utc.fraction < static_cast<double>(kMaxJulianDayNumber)) {
    NoteLeapTableUse(utc.day - kJulianOfMjdZero);
  }
}

// Our UTC (86,400 UTC seconds a day) to TAI, as eraUtctai after its
// removal of the leap-second stretch: the day's UTC seconds scaled to SI
// seconds by the drift, plus TAI - UTC at midnight.
TwoPartJulian TaiFromUtc(TwoPartJulian utc) {
  NoteUtcInstant(utc);
  const UtcDay offsets = TaiMinusUtc(utc.day);
  return Normalized({utc.day, utc.fraction * ((kSecondsPerDay + offsets.drift) /
                                              kSecondsPerDay) +
                                  offsets.at_midnight / kSecondsPerDay});
}

// The time of day of `tai` in the UTC day `day`, as a fraction of 86,400
// UTC seconds; below 0 before the day, from 1 on inside its leap second.
double UtcFraction(TwoPartJulian tai, double day) {
  const UtcDay offsets = TaiMinusUtc(day);
  const double since_midnight =
      (tai.day - day) + (tai.fraction - offsets.at_midnight / kSecondsPerDay);
  return since_midnight / ((kSecondsPerDay + offsets.drift) / kSecondsPerDay);
}

// Whether TAI - UTC jumps up at the end of the UTC day `day`.
bool EndsInLeapSecond(double day) {
  const UtcDay today = TaiMinusUtc(day);
  return TaiMinusUtc(day + 1).at_midnight > today.at_midnight + today.drift;
}

// TAI to our UTC. TAI - UTC is positive from 1960 on, so the UTC day is the
// TAI day or the one before. An instant in the last millisecond of a day
// that ends in a leap second, or inside the leap second, is written as
// 23:59:59.999: rounding to the millisecond must not carry it into the next
// day before the leap second is over.
TwoPartJulian UtcFromTai(TwoPartJulian tai) {
  // The arithmetic leaves midnight a rounding error either side: within
  // this, the instant is the day's midnight, not the end of a leap second.
  constexpr double kMidnightRounding = 1e-12;  // 86 ns
  double day = tai.day;
  double fraction = UtcFraction(tai, day);
  if (fraction >= -kMidnightRounding) {
    fraction = std::max(fraction, 0.0);
  } else {
    day -= 1;
    fraction = UtcFraction(tai, day);
  }
  if (fraction > kLastMillisecond && EndsInLeapSecond(day)) {
    fraction = kLastMillisecond;
  }
  NoteUtcInstant({day, fraction});
  return Normalized({day, fraction});
}

// TDB - TT in seconds at the TT or TDB date `jd` (the two differ by less
// than 2 ms, far too little to change it): eraDtdb at the geocentre,
// interpolated quadratically between its values at 0h, 12h and 24h of the
// day. The series costs some 20 microseconds; its terms at the geocentre
// have periods of days and more, so the parabola stays within a
// nanosecond of it. Each thread keeps the three values of the days it saw
// last.
double TdbMinusTt(TwoPartJulian jd) {
  struct Day {
    double day = std::numeric_limits<double>::quiet_NaN();
    double at_0h = 0, at_12h = 0, at_24h = 0;
  };
  // The days last seen, each in the slot of its day number: the epochs of
  // a catalogue mostly fall on a few hundred days.
  constexpr std::size_t kSlots = 1024;
  thread_local std::array<Day, kSlots> days;
  Day& last = days[static_cast<std::size_t>(static_cast<std::int64_t>(jd.day)) %
                   kSlots];
  if (last.day != jd.day) {
    last = {jd.day, eraDtdb(jd.day, 0.0, 0.0, 0.0, 0.0, 0.0),
            eraDtdb(jd.day, 0.5, 0.0, 0.0, 0.0, 0.0),
            eraDtdb(jd.day, 1.0, 0.0, 0.0, 0.0, 0.0)};
  }
  const double x = jd.fraction;
  const double linear = 4.0 * last.at_12h - 3.0 * last.at_0h - last.at_24h;
  const double square = 2.0 * (last.at_0h + last.at_24h) - 4.0 * last.at_12h;
  return last.at_0h + x * (linear + x * square);
}

TwoPartJulian ToTai(TwoPartJulian jd, TimeScale scale) {
  switch (scale) {
    case TimeScale::kUtc:
      return TaiFromUtc(jd);
    case TimeScale::kTai:
      return jd;
    case TimeScale::kTt:
      return Shifted(jd, -kTtMinusTai);
    case TimeScale::kTdb:
      return Shifted(jd, -TdbMinusTt(jd) - kTtMinusTai);
    case TimeScale::kGps:
      return Shifted(jd, kTaiMinusGps);
  }
  return jd;
}

TwoPartJulian FromTai(TwoPartJulian tai, TimeScale scale) {
  switch (scale) {
    case TimeScale::kUtc:
      return UtcFromTai(tai);
    case TimeScale::kTai:
      return tai;
    case TimeScale::kTt:
      return Shifted(tai, kTtMinusTai);
    case TimeScale::kTdb: {
      const TwoPartJulian tt = Shifted(tai, kTtMinusTai);
      return Shifted(tt, TdbMinusTt(tt));
    }
    case TimeScale::kGps:
      return Shifted(tai, -kTaiMinusGps);
  }
  return tai;
}

}  // namespace

std::optional<TimeScale> TimeScaleFromName(std::string_view name) {
  for (const ScaleEntry& entry : kScaleEntries) {
    if (entry.name == name) return entry.scale;
  }
  return std::nullopt;
}

std::string_view TimeScaleName(TimeScale scale) { return EntryOf(scale).name; }

std::string_view TimeScaleLabel(TimeScale scale) {
  return EntryOf(scale).label;
}

std::string TimeScaleNames() {
  std::string names;
  for (const ScaleEntry& entry : kScaleEntries) {
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

EOutsideUtc::EOutsideUtc() : EConvertError(kNoUtcBefore1960) {}

TwoPartJulian SplitJulian(long double jd) {
  // The midnight at or before jd; both steps exact in the 64-bit
  // significand.
  const long double day = std::floor(jd - 0.5L) + 0.5L;
  return {static_cast<double>(day), static_cast<double>(jd - day)};
}

TwoPartJulian ConvertJulian(TwoPartJulian jd, TimeScale from, TimeScale to) {
  jd = Normalized(jd);
  CheckInCalendar(jd);
  if (from == to) return jd;
  return FromTai(ToTai(jd, from), to);
}

TwoPartJulian JulianInScale(TDateTime utc, TimeScale scale) {
  if (!(utc >= 0)) throw EOutsideUtc();
  const double whole = std::floor(utc);
  return ConvertJulian({whole + kJulianOfDayZero, utc - whole}, TimeScale::kUtc,
                       scale);
}

TDateTime UtcFromJulian(TwoPartJulian jd, TimeScale scale) {
  const TwoPartJulian utc = ConvertJulian(jd, scale, TimeScale::kUtc);
  if (utc.day > kLastDay) throw EOutOfRange("Julian date beyond 9999-12-31");
  return (utc.day - kJulianOfDayZero) + utc.fraction;
}

std::int64_t JulianUnitsOf(TwoPartJulian jd) {
  jd = Normalized(jd);
  // day * 1e8 is a whole number below 2^53: exact.
  const double units_per_day = static_cast<double>(kJulianUnitsPerDay);
  return static_cast<std::int64_t>(jd.day * units_per_day) +
         static_cast<std::int64_t>(std::nearbyint(jd.fraction * units_per_day));
}

void AppendJulianUnitsText(std::u16string& out, TwoPartJulian jd,
                           const TFormatSettings& settings) {
  const std::int64_t units = JulianUnitsOf(jd);
  char16_t digits[24];
  int n = 0;
  std::int64_t rest = units;
  for (int i = 0; i < kJulianDecimals; ++i, rest /= 10) {
    digits[n++] = static_cast<char16_t>(u'0' + rest % 10);
  }
  digits[n++] = settings.DecimalSeparator;
  rest = units / kJulianUnitsPerDay;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  while (n > 0) out.push_back(digits[--n]);
}

}  // namespace orbenta
