// The OMM epoch read onto the 1e-8 day grid in whole numbers, and the omm
// notation written from an eight-decimal Julian date text.
#include "omm/omm_epoch.h"

#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/characters.h"
#include "calendar/julian.h"
#include "calendar/julian_units.h"
#include "calendar/norad_years.h"
#include "calendar/rounding.h"
#include "omm/omm_text.h"

namespace orbenta {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// A grid point: a civil day and the 1e-8 days since its 00:00.
struct GridPoint {
  sys_days date;
  std::int64_t steps = 0;  // 0 .. kJulianUnitsPerDay - 1
};

enum class Problem {
  kNone,
  kShape,         // not one of the two forms
  kYearZero,      // year 0000
  kNoSuchDay,     // month, day or day of year outside the calendar
  kHour,          // hour 24 or more
  kMinute,        // minute 60 or more
  kSecond,        // second 61 or more
  kLeapSecond,    // second 60 not at 23:59
  kPastLastYear,  // rounds (or leaps) past 9999-12-31
};

// The fields of an epoch text of the right shape, not yet checked against
// the calendar and the clock.
struct EpochFields {
  int year = 0;
  bool by_day_of_year = false;  // yyyy-ddd: `day` is the day of the year
  int month = 0;
  int day = 0;
  int hour = 0, minute = 0, second = 0;
  std::int64_t micro = 0;     // the first six decimals, as a whole number
  bool tail_nonzero = false;  // a nonzero decimal after the sixth
};

// The whole number written by the `count` digits at `at`; -1 when any is
// no digit or the text ends before.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
  if (text.size() < at + count) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!IsDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Takes `text` apart as yyyy-mm-ddThh:mm:ss[.d...][Z] or
// yyyy-dddThh:mm:ss[.d...][Z]; false when it has neither shape.
bool SplitEpoch(std::string_view text, EpochFields& f) {
  f.year = DigitsAt(text, 0, 4);
  if (f.year < 0 || text.size() < 8 || text[4] != '-') return false;
  std::size_t at = 0;
  f.by_day_of_year = text[7] != '-';
  if (!f.by_day_of_year) {  // yyyy-mm-dd
    f.month = DigitsAt(text, 5, 2);
    f.day = DigitsAt(text, 8, 2);
    if (f.month < 0 || f.day < 0) return false;
    at = 10;
  } else {  // yyyy-ddd
    f.day = DigitsAt(text, 5, 3);
    if (f.day < 0) return false;
    at = 8;
  }
  if (text.size() < at + 9 || text[at] != 'T' || text[at + 3] != ':' ||
      text[at + 6] != ':') {
    return false;
  }
  f.hour = DigitsAt(text, at + 1, 2);
  f.minute = DigitsAt(text, at + 4, 2);
  f.second = DigitsAt(text, at + 7, 2);
  if (f.hour < 0 || f.minute < 0 || f.second < 0) return false;
  at += 9;
  f.micro = 0;
  f.tail_nonzero = false;
  if (at < text.size() && text[at] == '.') {
    const std::size_t first = ++at;
    while (at < text.size() && IsDigit(text[at])) {
      if (at - first < 6) {
        f.micro = f.micro * 10 + (text[at] - '0');
      } else if (text[at] != '0') {
        f.tail_nonzero = true;
      }
      ++at;
    }
    if (at == first) return false;  // a point needs a digit after it
    for (std::size_t n = at - first; n < 6; ++n) f.micro *= 10;
  }
  if (at < text.size() && text[at] == 'Z') ++at;
  return at == text.size();
}

// The civil day the fields name, or kNoSuchDay.
Problem DateOf(const EpochFields& f, sys_days& date) {
  const year y{f.year};
  if (f.by_day_of_year) {
    const int days_in_year = y.is_leap() ? 366 : 365;
    if (f.day < 1 || f.day > days_in_year) return Problem::kNoSuchDay;
    date = sys_days(y / 1 / 1) + days(f.day - 1);
    return Problem::kNone;
  }
  const year_month_day ymd{y, month(static_cast<unsigned>(f.month)),
                           day(static_cast<unsigned>(f.day))};
  if (!ymd.ok()) return Problem::kNoSuchDay;
  date = sys_days(ymd);
  return Problem::kNone;
}

// The grid point `text` names, rounded to the nearest step (ties to the
// even step, any nonzero digit beyond the sixth decimal breaking a tie
// upward), or the problem that stops it.
Problem Resolve(std::string_view text, EpochFields& f, GridPoint& point) {
  if (!SplitEpoch(text, f)) return Problem::kShape;
  if (f.year == 0) return Problem::kYearZero;
  if (const Problem p = DateOf(f, point.date); p != Problem::kNone) return p;
  if (f.hour > 23) return Problem::kHour;
  if (f.minute > 59) return Problem::kMinute;
  if (f.second > 60) return Problem::kSecond;
  if (f.second == 60) {
    // A leap second has no place on a day of 86,400 seconds: all of it is
    // the end of its day, the next day's 00:00, so that the order of
    // instants is kept (00:00:00.5 of the next day still comes after it).
    if (f.hour != 23 || f.minute != 59) return Problem::kLeapSecond;
    point.date += days(1);
    point.steps = 0;
  } else {
    const std::int64_t n =
        ((f.hour * 60 + f.minute) * 60 + f.second) * std::int64_t{1'000'000} +
        f.micro;  // 0 .. 86'399'999'999
    const std::int64_t rest = n % kMicrosecondsPerJulianUnit;
    point.steps = n / kMicrosecondsPerJulianUnit;  // 0 .. 99'999'999
    if (RoundsUpToEven(rest <=> kMicrosecondsPerJulianUnit / 2,
                       point.steps % 2 != 0, f.tail_nonzero)) {
      ++point.steps;
    }
    if (point.steps == kJulianUnitsPerDay) {
      point.date += days(1);
      point.steps = 0;
    }
  }
  if (year_month_day(point.date).year() > year(9999)) {
    return Problem::kPastLastYear;
  }
  return Problem::kNone;
}

// Appends `value` with exactly `width` digits, leading zeros kept.
void AppendDigits(std::string& out, std::int64_t value, int width) {
  out.resize(out.size() + static_cast<std::size_t>(width));
  for (std::size_t i = out.size(); width > 0; --width, value /= 10) {
    out[--i] = static_cast<char>('0' + value % 10);
  }
}

}  // namespace

std::optional<EpochEntry> ReadOmmEpoch(std::string_view text) {
  EpochFields f;
  GridPoint point;
  if (Resolve(text, f, point) != Problem::kNone) return std::nullopt;
  const year_month_day ymd(point.date);
  const int y = static_cast<int>(ymd.year());
  EpochEntry entry;
  if (y >= kFirstNoradYear && y <= kLastNoradYear) {
    entry.field = EpochField::kNorad;
    const auto day_of_year =
        (point.date - sys_days(ymd.year() / 1 / 1)).count() + 1;
    AppendDigits(entry.text, y % 100, 2);
    AppendDigits(entry.text, day_of_year, 3);
    entry.text += '.';
    AppendDigits(entry.text, point.steps, kJulianDecimals);
  } else {
    // The Julian date of the day's 00:00 is its day number less one half.
    entry.field = EpochField::kJulian;
    const std::int64_t day_number =
        point.date.time_since_epoch().count() + kJulianDayNumberOfUnixZero;
    const JulianUnits julian = JulianUnitsOfMidnight(day_number) + point.steps;
    AppendDigits(entry.text, julian / kJulianUnitsPerDay,
                 7);  // 1721425 .. 5373484
    entry.text += '.';
    AppendDigits(entry.text, julian % kJulianUnitsPerDay, kJulianDecimals);
  }
  return entry;
}

std::string OmmEpochProblem(std::string_view text) {
  GridPoint point;
  EpochFields f;
  switch (Resolve(text, f, point)) {
    case Problem::kNone:
      return "";
    case Problem::kShape:
      return "EPOCH " + QuotedExcerpt(text) +
             " is not yyyy-mm-ddThh:mm:ss[.f][Z] or yyyy-dddThh:mm:ss[.f][Z]";
    case Problem::kYearZero:
      return "no year 0000: years run from 0001 to 9999";
    case Problem::kNoSuchDay:
      return "no such day: " +
             std::string(text.substr(0, f.by_day_of_year ? 8 : 10));
    case Problem::kHour:
      return "hour " + std::to_string(f.hour) + ": hours run from 00 to 23";
    case Problem::kMinute:
      return "minute " + std::to_string(f.minute) +
             ": minutes run from 00 to 59";
    case Problem::kSecond:
      return "second " + std::to_string(f.second) +
             ": seconds run from 00 to 59 (60 for a leap second)";
    case Problem::kLeapSecond:
      return "second 60 (a leap second) only at 23:59";
    case Problem::kPastLastYear:
      return "EPOCH " + QuotedExcerpt(text) + " rounds past 9999-12-31";
  }
  return "";
}

namespace {

// The Julian date of a text of seven digits, a '.' (or the ',' of a
// decimal-comma locale) and up to eight decimals, in 1e-8 days.
std::optional<std::int64_t> JulianUnitsOfText(std::u16string_view t) {
  constexpr std::size_t kWhole = 7, kDecimals = kJulianDecimals;
  if (t.size() < kWhole || t.size() == kWhole + 1 ||
      t.size() > kWhole + 1 + kDecimals) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i == kWhole) {
      if (t[i] != u'.' && t[i] != u',') return std::nullopt;
      continue;
    }
    if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
    value = value * 10 + (t[i] - u'0');
  }
  for (std::size_t n = t.size() > kWhole ? t.size() - kWhole - 1 : 0;
       n < kDecimals; ++n) {
    value *= 10;
  }
  return value;
}

}  // namespace

bool AppendOmmEpochFromJulianText(std::string& out,
                                  std::u16string_view julian_text) {
  const std::optional<std::int64_t> units = JulianUnitsOfText(julian_text);
  if (!units) return false;
  const std::int64_t value = *units;
  // From noon to midnight: the day number of the civil day, and the steps
  // since its 00:00.
  const std::int64_t from_midnight = value + kJulianUnitsPerDay / 2;
  const sys_days date(
      days(from_midnight / kJulianUnitsPerDay - kJulianDayNumberOfUnixZero));
  const std::int64_t steps = from_midnight % kJulianUnitsPerDay;
  const year_month_day ymd(date);
  const int y = static_cast<int>(ymd.year());
  if (y < 1 || y > 9999) return false;
  std::int64_t micro =
      steps * kMicrosecondsPerJulianUnit;  // 0 .. 86'399'999'136
  const std::int64_t seconds = micro / 1'000'000;
  micro %= 1'000'000;
  AppendDigits(out, y, 4);
  out += '-';
  AppendDigits(out, static_cast<unsigned>(ymd.month()), 2);
  out += '-';
  AppendDigits(out, static_cast<unsigned>(ymd.day()), 2);
  out += 'T';
  AppendDigits(out, seconds / 3600, 2);
  out += ':';
  AppendDigits(out, seconds / 60 % 60, 2);
  out += ':';
  AppendDigits(out, seconds % 60, 2);
  out += '.';
  AppendDigits(out, micro, 6);
  return true;
}

}  // namespace orbenta
