// Epoch years and GPS weeks in whole nanoseconds: an instant is counted
// from JD 0.5 (a midnight before every date of the calendar, so every count
// is positive), and a year or a week is a whole number of nanoseconds.
#include "conversions/epoch_years.h"

#include <chrono>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "calendar/characters.h"
#include "calendar/julian.h"
#include "calendar/julian_units.h"
#include "calendar/rounding.h"
#include "conversions/decimal_number.h"
#include "conversions/leap_second_table.h"
#include "conversions/time_scale.h"

namespace orbenta {
namespace {

namespace chr = std::chrono;
using Wide = WideInteger;

constexpr Wide kNsPerSecond = 1'000'000'000;
constexpr Wide kNsPerDay = 86'400 * kNsPerSecond;
constexpr Wide kNsPerUnit = kMicrosecondsPerJulianUnit * 1000;
static_assert(kNsPerUnit * kJulianUnitsPerDay == kNsPerDay);
// A billionth of a day (the epoch years' constants have nine decimals).
constexpr Wide kNsPerNanoday = kNsPerDay / 1'000'000'000;
// JD 0.5, where the count begins.
constexpr JulianUnits kCountOrigin = JulianUnitsOfMidnight(1);
// The calendar on the grid: 0001-01-01 00:00 up to 10000-01-01 00:00.
constexpr JulianUnits kFirstUnits = JulianUnitsOfMidnight(kMinJulianDayNumber);
constexpr JulianUnits kEndUnits =
    JulianUnitsOfMidnight(kMaxJulianDayNumber + 1);

// An epoch year: the year 0 of its count (from JD 0.5) and its length, in
// billionths of a day. Julian: 2451545.0 - 2000 * 365.25 = 1721045.0;
// Besselian: 2415020.31352 - 1900 * 365.242198781 = 1721060.1358361.
struct EpochYear {
  char letter;
  Wide year_zero;  // nanodays from JD 0.5
  Wide length;     // nanodays
};
constexpr EpochYear kJulianYear = {'J', 1'721'044'500'000'000, 365'250'000'000};
constexpr EpochYear kBesselianYear = {'B', 1'721'059'635'836'100,
                                      365'242'198'781};

// GPS week 0 begins 1980-01-06 00:00 GPS time, JD 2444244.5.
constexpr Wide kGpsWeekZero = 2'444'244 * kNsPerDay;
constexpr Wide kNsPerGpsWeek = kSecondsPerGpsWeek * kNsPerSecond;
constexpr std::int64_t kMsPerGpsWeek = kSecondsPerGpsWeek * 1000LL;

// A day's length changes only by a leap second or ERFA's jumps of the 1960s
// (tenths of a second); below a microsecond it is rounding.
constexpr Wide kJumpResolution = 1000;
// The last millisecond of a day, where the instants inside and just before
// a leap second are written.
constexpr Wide kLastMillisecondOfDay = kNsPerDay - 1'000'000;
// 1960-01-01, where ERFA's UTC and its leap seconds begin.
constexpr JulianUnits kFirstUtcUnits = JulianUnitsOfMidnight(
    static_cast<std::int64_t>(kJulianOfDayZero + kFirstUtc + 0.5));
static_assert(kFirstUtcUnits == 243'693'450'000'000);

// Digits read of a number: decimals beyond kReadDecimals only decide a
// tie; more integer digits than these leave the calendar.
constexpr int kReadDecimals = 15;
constexpr int kMaxYearDigits = 5;
constexpr int kMaxWeekDigits = 7;
constexpr int kMaxSecondsDigits = 6;

// How much of a number a year, a week or its seconds keep.
constexpr DecimalLimits YearDigits() {
  return {.integer_digits = kMaxYearDigits, .decimals = kReadDecimals};
}

// The instant `ns` (from JD 0.5) as ERFA's two-part Julian date.
TwoPartJulian TwoPartOf(Wide ns) {
  return {static_cast<double>(ns / kNsPerDay) + 0.5,
          static_cast<double>(ns % kNsPerDay) / static_cast<double>(kNsPerDay)};
}

// `to` minus `from` at the instant `jd` of scale `from`, in nanoseconds.
// Throws what ConvertJulian throws.
Wide OffsetNs(TwoPartJulian jd, TimeScale from, TimeScale to) {
  const TwoPartJulian moved = ConvertJulian(jd, from, to);
  const double days = (moved.day - jd.day) + (moved.fraction - jd.fraction);
  return std::llround(days * static_cast<double>(kNsPerDay));
}

bool InCalendar(JulianUnits utc_jd) {
  return utc_jd >= kFirstUnits && utc_jd < kEndUnits;
}

// The UTC instant `utc_jd` in `scale`, in nanoseconds from JD 0.5; nothing
// outside the calendar or, for another scale, before 1960.
std::optional<Wide> InScale(JulianUnits utc_jd, TimeScale scale) {
  if (!InCalendar(utc_jd)) return std::nullopt;
  const Wide utc = static_cast<Wide>(utc_jd - kCountOrigin) * kNsPerUnit;
  try {
    return utc + OffsetNs(TwoPartOf(utc), TimeScale::kUtc, scale);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// The grid point nearest to numerator / denominator nanoseconds of UTC
// from JD 0.5 (a little more when `sticky`).
Wide GridPoint(Wide utc, Wide denominator, bool sticky) {
  return kCountOrigin + RoundedQuotient(utc, denominator * kNsPerUnit, sticky);
}

bool IsMidnight(Wide units) {
  return units % kJulianUnitsPerDay == kJulianUnitsPerDay / 2;
}

// The UTC grid point of the instant numerator / denominator nanoseconds
// (from JD 0.5, a little more when `sticky`) in `scale`.
NotationReading UtcOf(Wide numerator, Wide denominator, bool sticky,
                      TimeScale scale) {
  const Wide whole = numerator / denominator;
  Wide offset, offset_later;
  try {
    offset = OffsetNs(TwoPartOf(whole), scale, TimeScale::kUtc);
    offset_later =
        OffsetNs(TwoPartOf(whole + kNsPerUnit / 2), scale, TimeScale::kUtc);
  } catch (const EOutsideUtc&) {
    return {0, NotationReadProblem::kOutsideUtc};
  } catch (const EConvertError&) {
    return {0, NotationReadProblem::kOutsideCalendar};
  }
  const Wide utc = numerator + offset * denominator;
  if (utc < 0) return {0, NotationReadProblem::kOutsideCalendar};
  Wide units = GridPoint(utc, denominator, sticky);
  if (offset_later != offset) {
    // The time scales write an instant inside a leap second as 23:59:59.999;
    // in the leap second's last half step the midnight after it is the
    // nearer grid point, and a text formed from that midnight reads back
    // to it.
    const Wide later =
        GridPoint(numerator + offset_later * denominator, denominator, sticky);
    if (later > units && IsMidnight(later)) units = later;
  }
  if (units < kFirstUnits || units >= kEndUnits) {
    return {0, NotationReadProblem::kOutsideCalendar};
  }
  return {static_cast<JulianUnits>(units), NotationReadProblem::kNone};
}

// Appends `letter` (if any) and digits / 10^11 with eleven decimals.
void AppendYearDigits(std::string& out, char letter, Wide digits) {
  const Wide scale = PowerOfTen(kEpochYearDecimals);
  char text[48];
  std::snprintf(text, sizeof text, "%lld.%011lld",
                static_cast<long long>(digits / scale),
                static_cast<long long>(digits % scale));
  if (letter != '\0') out.push_back(letter);
  out.append(text);
}

bool AppendEpochYear(std::string& out, JulianUnits utc_jd,
                     const EpochYear& year) {
  const std::optional<Wide> tt = InScale(utc_jd, TimeScale::kTt);
  if (!tt) return false;
  // years * 10^11 = (tt - year zero) * 10^11 / length
  const Wide since = *tt - year.year_zero * kNsPerNanoday;
  AppendYearDigits(out, year.letter,
                   DividedToEven(since * PowerOfTen(kEpochYearDecimals),
                                 year.length * kNsPerNanoday));
  return true;
}

NotationReading ReadEpochYear(std::string_view given, const EpochYear& year) {
  std::string_view text = Trimmed(given);
  if (!text.empty() && (text.front() == year.letter ||
                        text.front() == year.letter - 'A' + 'a')) {
    text.remove_prefix(1);
  }
  DecimalNumber number;
  const DecimalRead status = ReadUnsignedDecimal(text, YearDigits(), number);
  if (status == DecimalRead::kShape) return {0, NotationReadProblem::kShape};
  if (status == DecimalRead::kTooLarge) {
    return {0, NotationReadProblem::kOutsideCalendar};
  }
  // tt = year zero + digits / 10^decimals * length
  const Wide denominator = PowerOfTen(number.decimals);
  const Wide numerator =
      (year.year_zero * denominator + number.digits * year.length) *
      kNsPerNanoday;
  return UtcOf(numerator, denominator, number.sticky, TimeScale::kTt);
}

// TAI - UTC at the time `fraction` of the UTC day beginning at `day` (a
// Julian date ending in .5), in nanoseconds.
Wide TaiMinusUtcNs(double day, double fraction) {
  return OffsetNs({day, fraction}, TimeScale::kUtc, TimeScale::kTai);
}

// The length of the UTC day `day` (days from 1970-01-01) in nanoseconds:
// 86,400 s and the jump of TAI - UTC at its end beyond the day's drift, as
// ERFA's eraDtf2d counts it; 86,400 s before 1960.
Wide DayLengthNs(chr::sys_days day) {
  const JulianUnits midnight =
      kUnixOrigin + day.time_since_epoch().count() * kJulianUnitsPerDay;
  if (midnight < kFirstUtcUnits || midnight + kJulianUnitsPerDay >= kEndUnits) {
    return kNsPerDay;
  }
  // From 1972 on the jump is a whole leap second, read from the table
  // itself: a UTC notation tells nothing of the table's expiry.
  const double mjd = static_cast<double>(day.time_since_epoch().count() +
                                         kJulianDayNumberOfUnixZero -
                                         kJulianDayNumberOfMjdZero);
  const LeapTable& table = SharedLeapTable();
  if (const std::optional<int> today = TaiMinusUtcSeconds(table, mjd)) {
    return kNsPerDay +
           (*TaiMinusUtcSeconds(table, mjd + 1) - *today) * kNsPerSecond;
  }
  const double jd = static_cast<double>(midnight / kJulianUnitsPerDay) + 0.5;
  const Wide at_0h = TaiMinusUtcNs(jd, 0.0);
  const Wide at_12h = TaiMinusUtcNs(jd, 0.5);
  const Wide at_24h = TaiMinusUtcNs(jd + 1.0, 0.0);
  const Wide jump = at_24h - (2 * at_12h - at_0h);
  return kNsPerDay + RoundedQuotient(jump, kJumpResolution) * kJumpResolution;
}

}  // namespace

bool AppendJulianYear(std::string& out, JulianUnits utc_jd) {
  return AppendEpochYear(out, utc_jd, kJulianYear);
}

bool AppendBesselianYear(std::string& out, JulianUnits utc_jd) {
  return AppendEpochYear(out, utc_jd, kBesselianYear);
}

bool AppendDecimalYear(std::string& out, JulianUnits utc_jd) {
  if (!InCalendar(utc_jd)) return false;
  const JulianUnits since = utc_jd - kUnixOrigin;
  JulianUnits days = since / kJulianUnitsPerDay;
  JulianUnits of_day = since % kJulianUnitsPerDay;
  if (of_day < 0) {
    of_day += kJulianUnitsPerDay;
    --days;
  }
  const chr::sys_days day{chr::days{days}};
  const chr::year year = chr::year_month_day{day}.year();
  const Wide day_of_year =
      (day - chr::sys_days{year / chr::January / 1}).count();
  const Wide days_in_year = year.is_leap() ? 366 : 365;
  const Wide length = DayLengthNs(day);
  // fraction = (day_of_year + time / length) / days_in_year
  const Wide elapsed = day_of_year * length + of_day * kNsPerUnit;
  const Wide scale = PowerOfTen(kEpochYearDecimals);
  AppendYearDigits(out, '\0',
                   static_cast<int>(year) * scale +
                       DividedToEven(elapsed * scale, days_in_year * length));
  return true;
}

bool AppendGpsWeek(std::string& out, JulianUnits utc_jd) {
  const std::optional<Wide> gps = InScale(utc_jd, TimeScale::kGps);
  if (!gps || *gps < kGpsWeekZero) return false;
  const auto ms = static_cast<std::int64_t>(
      DividedToEven(*gps - kGpsWeekZero, kNsPerSecond / 1000));
  const std::int64_t of_week = ms % kMsPerGpsWeek;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%lld.%03lld",
                static_cast<long long>(ms / kMsPerGpsWeek),
                static_cast<long long>(of_week / 1000),
                static_cast<long long>(of_week % 1000));
  out.append(text);
  return true;
}

NotationReading ReadJulianYear(std::string_view text) {
  return ReadEpochYear(text, kJulianYear);
}

NotationReading ReadBesselianYear(std::string_view text) {
  return ReadEpochYear(text, kBesselianYear);
}

NotationReading ReadDecimalYear(std::string_view text) {
  DecimalNumber number;
  const DecimalRead status =
      ReadUnsignedDecimal(Trimmed(text), YearDigits(), number);
  if (status == DecimalRead::kShape) return {0, NotationReadProblem::kShape};
  const Wide denominator = PowerOfTen(number.decimals);
  const Wide whole_year = number.digits / denominator;
  if (status == DecimalRead::kTooLarge || whole_year < 1 || whole_year > 9999) {
    return {0, NotationReadProblem::kOutsideCalendar};
  }
  const chr::year year{static_cast<int>(whole_year)};
  const Wide days_in_year = year.is_leap() ? 366 : 365;
  // The days elapsed, days_in_year * fraction: a whole day and a rest.
  const Wide elapsed =
      (number.digits - whole_year * denominator) * days_in_year;
  const chr::sys_days day = chr::sys_days{year / chr::January / 1} +
                            chr::days{static_cast<int>(elapsed / denominator)};
  const Wide length = DayLengthNs(day);
  // The time of day: rest / denominator of the day's length, numerator over
  // denominator nanoseconds. On a day that ends in a leap second, from
  // 23:59:59.999 on it is 23:59:59.999, as the time scales write it, and in
  // the leap second's last half step the next midnight, the nearer point.
  Wide numerator = (elapsed % denominator) * length;
  bool sticky = number.sticky;
  if (length > kNsPerDay && numerator > kLastMillisecondOfDay * denominator) {
    const bool last_half_step =
        numerator >= (length - kNsPerUnit / 2) * denominator;
    numerator =
        (last_half_step ? kNsPerDay : kLastMillisecondOfDay) * denominator;
    sticky = false;
  }
  const Wide units =
      kUnixOrigin +
      static_cast<Wide>(day.time_since_epoch().count()) * kJulianUnitsPerDay +
      RoundedQuotient(numerator, denominator * kNsPerUnit, sticky);
  if (units >= kEndUnits) return {0, NotationReadProblem::kOutsideCalendar};
  return {static_cast<JulianUnits>(units), NotationReadProblem::kNone};
}

NotationReading ReadGpsWeek(std::string_view given) {
  const std::string_view text = Trimmed(given);
  std::size_t week_end = 0;
  while (week_end < text.size() && IsDigit(text[week_end])) ++week_end;
  // Between week and seconds: blanks and at most one colon, one at least.
  std::size_t seconds_start = week_end;
  bool colon = false;
  while (
      seconds_start < text.size() &&
      (text[seconds_start] == ' ' || (text[seconds_start] == ':' && !colon))) {
    colon = colon || text[seconds_start] == ':';
    ++seconds_start;
  }
  DecimalNumber seconds;
  if (week_end == 0 || seconds_start == week_end ||
      ReadUnsignedDecimal(
          text.substr(seconds_start),
          {.integer_digits = kMaxSecondsDigits, .decimals = kReadDecimals},
          seconds) != DecimalRead::kRead) {
    return {0, NotationReadProblem::kShape};
  }
  const Wide denominator = PowerOfTen(seconds.decimals);
  if (seconds.digits >= kSecondsPerGpsWeek * denominator) {
    return {0, NotationReadProblem::kShape};
  }
  // Digits only: refused only for their number.
  DecimalNumber week;
  if (ReadUnsignedDecimal(
          text.substr(0, week_end),
          {.integer_digits = kMaxWeekDigits, .decimals = kReadDecimals},
          week) != DecimalRead::kRead) {
    return {0, NotationReadProblem::kOutsideCalendar};
  }
  const Wide numerator =
      (kGpsWeekZero + week.digits * kNsPerGpsWeek) * denominator +
      seconds.digits * kNsPerSecond;
  return UtcOf(numerator, denominator, seconds.sticky, TimeScale::kGps);
}

std::string_view NotationReadProblemText(NotationReadProblem problem) {
  switch (problem) {
    case NotationReadProblem::kNone:
    case NotationReadProblem::kShape:
      return "";
    case NotationReadProblem::kOutsideUtc:
      return kNoUtcBefore1960;
    case NotationReadProblem::kOutsideCalendar:
      return "outside the years 1 to 9999";
  }
  return "";
}

}  // namespace orbenta
