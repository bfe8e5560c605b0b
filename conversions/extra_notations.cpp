/*
 * Converts between UTC Julian dates, held as integer hundred-millionths of a day, and other
 * notations: the Julian and MJD texts, Unix milliseconds, year-day text and an age in days. In the
 * reading direction, text also goes back to Julian or ISO text. Readers parse through ReadDecimal
 * into a DecimalNumber (signed digits, a count of decimals and a sticky flag for dropped digits).
 * JulianTextOf then scales that number by an exact ratio in wide integers and writes it back on
 * the grid. Writers either print the units directly (UnitsText) or first round the grid to whole
 * Unix milliseconds (UnixMilliseconds).
 */
#include "conversions/extra_notations.h"

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdio>

#include "calendar/characters.h"
#include "calendar/civil_split.h"
#include "calendar/rounding.h"
#include "conversions/decimal_number.h"
#include "textforms/utc_offset.h"

namespace orbenta {
namespace {

using Wide = WideInteger;

constexpr std::int64_t kMillisecondsPerSecond = 1000;
constexpr std::int64_t kMicrosecondsPerMillisecond = 1000;
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
// Decimals of a number read beyond these only decide a rounding tie: they
// add less than one step of the digits kept.
constexpr int kReadDecimals = 18;
// Integer digits of a number read beyond these leave the calendar anyway.
// With kReadDecimals, a number is below 10^30, and times 10^8 it stays
// within 128 bits.
constexpr int kReadIntegerDigits = 12;

// A unit is the last decimal of the Julian text.
static_assert(PowerOfTen(kJulianDecimals) == kJulianUnitsPerDay);

// Reads an optional sign, digits, and a separator ('.', or ',' when `comma`)
// with more digits; at least one digit. Blanks around are allowed.
std::optional<DecimalNumber> ReadDecimal(std::string_view given, bool comma) {
  std::string_view text = Trimmed(given);
  bool negative = false;
  // The sign is taken off here because ReadUnsignedDecimal reads none; it is put back on the
  // digits afterwards, so "-0.5" yields digits -5 with one decimal.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  DecimalNumber number;
  if (ReadUnsignedDecimal(text,
                          {.integer_digits = kReadIntegerDigits,
                           .decimals = kReadDecimals,
                           .comma = comma},
                          number) != DecimalRead::kRead) {
    return std::nullopt;
  }
  if (negative) number.digits = -number.digits;
  return number;
}

// `units` hundred-millionths written as a signed number with eight decimals.
std::string UnitsText(std::int64_t units) {
  const bool negative = units < 0;
  // Negating through the unsigned type keeps INT64_MIN from overflowing.
  const std::uint64_t magnitude = negative
                                      ? 0 - static_cast<std::uint64_t>(units)
                                      : static_cast<std::uint64_t>(units);
  char text[40];
  // Days, a point, then the units of the day padded to eight digits: 245154500000000 gives
  // "2451545.00000000", and -1 gives "-0.00000001".
  std::snprintf(
      text, sizeof text, "%s%llu.%08llu", negative ? "-" : "",
      static_cast<unsigned long long>(magnitude / kJulianUnitsPerDay),
      static_cast<unsigned long long>(magnitude % kJulianUnitsPerDay));
  return text;
}

// `value` thousandths written with three decimals, or whole when there are
// none.
std::string ThousandthsText(std::int64_t value, bool always_decimals) {
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative
                                      ? 0 - static_cast<std::uint64_t>(value)
                                      : static_cast<std::uint64_t>(value);
  char text[40];
  // 1500 gives "1.500"; 2000 gives "2" unless always_decimals, in which case it gives "2.000".
  if (!always_decimals && magnitude % 1000 == 0) {
    std::snprintf(text, sizeof text, "%s%llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 1000));
  } else {
    std::snprintf(text, sizeof text, "%s%llu.%03llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 1000),
                  static_cast<unsigned long long>(magnitude % 1000));
  }
  return text;
}

// The Julian text of `origin` plus `number` times numerator / denominator
// hundred-millionths of a day, rounded with ties to even.
std::optional<std::string> JulianTextOf(const DecimalNumber& number,
                                        JulianUnits origin, Wide numerator,
                                        Wide denominator) {
  // units = digits / 10^decimals * numerator / denominator
  const Wide units =
      RoundedQuotient(number.digits * numerator,
                      denominator * PowerOfTen(number.decimals), number.sticky);
  const Wide jd = units + origin;
  // Far outside the calendar: the chain need not see it.
  if (jd < 0 || jd > 100 * static_cast<Wide>(kMjdOrigin)) return std::nullopt;
  return JulianText(static_cast<JulianUnits>(jd));
}

bool ReadTwoDigits(std::string_view text, std::size_t at, int& value) {
  if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) {
    return false;
  }
  value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return true;
}

}  // namespace

std::optional<JulianUnits> JulianUnitsFromText(std::u16string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (const char16_t c : text) {
    // Any code unit outside ASCII refuses the whole text, so the narrow reader only ever sees
    // ASCII; unlike the readers of other notations, it also accepts a comma.
    if (c >= 0x80) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  const std::optional<DecimalNumber> number =
      ReadDecimal(ascii, /*comma=*/true);
  if (!number) return std::nullopt;
  // Surplus decimals are rounded away, with the sticky flag deciding ties; fewer decimals are
  // scaled up. "2451545.5" has digits 24515455 and one decimal, times 10^7 gives 245154550000000.
  const Wide units =
      number->decimals >= kJulianDecimals
          ? RoundedQuotient(number->digits,
                            PowerOfTen(number->decimals - kJulianDecimals),
                            number->sticky)
          : number->digits * PowerOfTen(kJulianDecimals - number->decimals);
  if (units < INT64_MIN / 2 || units > INT64_MAX / 2) return std::nullopt;
  return static_cast<JulianUnits>(units);
}

std::string JulianText(JulianUnits jd) { return UnitsText(jd); }

std::string MjdText(JulianUnits jd) { return UnitsText(jd - kMjdOrigin); }

std::int64_t UnixMilliseconds(JulianUnits jd) {
  // Each unit is 864 µs, so one unit past the Unix origin rounds to 1 ms and two units (1728 µs)
  // round to 2 ms.
  return static_cast<std::int64_t>(RoundedQuotient(
      static_cast<Wide>(jd - kUnixOrigin) * kMicrosecondsPerJulianUnit,
      kMicrosecondsPerMillisecond));
}

std::string UnixText(JulianUnits jd) {
  return ThousandthsText(UnixMilliseconds(jd), false);
}

std::string YdayText(JulianUnits jd) {
  namespace chr = std::chrono;
  const std::int64_t ms = UnixMilliseconds(jd);
  // Division truncates toward zero, so -1 ms first gives day 0 and of_day -1. The correction turns
  // that into day -1 and 86,399,999 ms, which is 1969-12-31 23:59:59.999.
  std::int64_t days = ms / kMillisecondsPerDay;
  std::int64_t of_day = ms % kMillisecondsPerDay;
  if (of_day < 0) {
    of_day += kMillisecondsPerDay;
    --days;
  }
  const chr::sys_days day{chr::days{days}};
  const chr::year_month_day date{day};
  const chr::sys_days new_year{date.year() / chr::January / 1};
  // The ordinal counts from 1: 1 February is day 32.
  const auto ordinal = (day - new_year).count() + 1;
  const std::int64_t seconds = of_day / kMillisecondsPerSecond;
  const std::int64_t millisecond = of_day % kMillisecondsPerSecond;
  char text[48];
  int n =
      std::snprintf(text, sizeof text, "%04d-%03d %02lld:%02lld:%02lld",
                    static_cast<int>(date.year()), static_cast<int>(ordinal),
                    static_cast<long long>(seconds / 3600),
                    static_cast<long long>(seconds / 60 % 60),
                    static_cast<long long>(seconds % 60));
  // Milliseconds are appended only when nonzero, e.g. "2024-032 12:00:00" but "2024-032
  // 12:00:00.250".
  if (millisecond != 0) {
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n),
                  ".%03lld", static_cast<long long>(millisecond));
  }
  return text;
}

std::string AgeText(JulianUnits jd, std::int64_t now_unix_ms) {
  // days * 1000 = now_ms / 86400 - (jd - origin) / 10^5
  //             = (now_ms * 1000 - (jd - origin) * 864) / 86,400,000
  const Wide numerator =
      static_cast<Wide>(now_unix_ms) * 1000 -
      static_cast<Wide>(jd - kUnixOrigin) * kMicrosecondsPerJulianUnit;
  // The numerator is in microseconds, and 86,400,000 of them make a thousandth of a day. The
  // result is positive when now lies after jd; now equal to jd gives "0.000".
  return ThousandthsText(static_cast<std::int64_t>(
                             RoundedQuotient(numerator, kMillisecondsPerDay)),
                         true);
}

std::int64_t UnixMillisecondsOf(TDateTime value) {
  namespace chr = std::chrono;
  // The civil fields are counted as they stand from 1970-01-01; no offset or zone is applied.
  const CivilDate date = SplitDate(value);
  const CivilTime time = SplitTime(value);
  const chr::sys_days day{chr::year{date.year} / chr::month{date.month} /
                          chr::day{date.day}};
  const std::int64_t of_day =
      ((time.hour * 60 + time.minute) * 60 + time.second) *
          kMillisecondsPerSecond +
      time.millisecond;
  return day.time_since_epoch().count() * kMillisecondsPerDay + of_day;
}

std::optional<std::string> JulianTextFromMjd(std::string_view text) {
  const std::optional<DecimalNumber> number =
      ReadDecimal(text, /*comma=*/false);
  if (!number) return std::nullopt;
  // Days from the MJD origin, each 10^8 units.
  return JulianTextOf(*number, kMjdOrigin, kJulianUnitsPerDay, 1);
}

std::optional<std::string> JulianTextFromUnix(std::string_view text) {
  const std::optional<DecimalNumber> number =
      ReadDecimal(text, /*comma=*/false);
  if (!number) return std::nullopt;
  // seconds * 10^8 / 86400 units = seconds * 10^6 / 864 units
  return JulianTextOf(*number, kUnixOrigin, kMicrosecondsPerSecond,
                      kMicrosecondsPerJulianUnit);
}

// A shape check only: an optional sign, digits and at most one point. "5." and ".5" pass, while
// "." and "1,5" fail. Digit counts are not limited here, so a text passing this check can still
// fail ReadDecimal.
bool IsDecimalNumberText(std::string_view given) {
  std::string_view text = Trimmed(given);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  bool any_digit = false;
  bool point = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      any_digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return any_digit;
}

namespace {

// Whether `time` is 'hh:nn', 'hh:nn:ss' or 'hh:nn:ss' with '.' and digits.
bool IsYdayTime(std::string_view time) {
  // The field values are discarded; only the digit shape is checked, so hours such as 99 pass
  // here.
  int field = 0;
  if (!ReadTwoDigits(time, 0, field) || time.size() < 5 || time[2] != ':' ||
      !ReadTwoDigits(time, 3, field)) {
    return false;
  }
  if (time.size() == 5) return true;
  if (time[5] != ':' || !ReadTwoDigits(time, 6, field)) return false;
  if (time.size() == 8) return true;
  // A point must be followed by at least one digit.
  if (time[8] != '.' || time.size() == 9) return false;
  return std::all_of(time.begin() + 9, time.end(),
                     [](char c) { return IsDigit(c); });
}

}  // namespace

std::optional<std::string> IsoTextFromYday(std::string_view given) {
  namespace chr = std::chrono;
  // A UTC offset after the time goes with it into the ISO text, where the
  // chain applies it.
  const std::optional<UtcOffsetSplit<char>> split = SplitUtcOffset(given);
  if (!split) return std::nullopt;
  // The offset is the tail of the given text after the local part, kept verbatim and trimmed when
  // appended.
  const std::string_view offset = given.substr(split->local.size());
  const std::string_view text = Trimmed(split->local);
  // 'yyyy-ddd'
  if (text.size() < 8 || text[4] != '-') return std::nullopt;
  int year = 0, ordinal = 0;
  // Exactly four year digits and three ordinal digits; the time, if any, starts at position 8.
  for (std::size_t i = 0; i < 8; ++i) {
    if (i == 4) continue;
    if (!IsDigit(text[i])) return std::nullopt;
    if (i < 4) {
      year = year * 10 + (text[i] - '0');
    } else {
      ordinal = ordinal * 10 + (text[i] - '0');
    }
  }
  // The leap-year check comes first so that day 366 is accepted only in leap years: "2024-366"
  // passes and "2023-366" fails. Year 0000 is refused by year < 1.
  const int days_in_year = chr::year{year}.is_leap() ? 366 : 365;
  if (year < 1 || ordinal < 1 || ordinal > days_in_year) return std::nullopt;
  std::string_view time = text.substr(8);
  if (!time.empty()) {
    // ' hh:nn', ' hh:nn:ss' or with 'T'; then '.' and digits after seconds.
    if (time[0] != ' ' && time[0] != 'T') return std::nullopt;
    time.remove_prefix(1);
    if (!IsYdayTime(time)) return std::nullopt;
  }
  const chr::year_month_day date{
      chr::sys_days{chr::year{year} / chr::January / 1} +
      chr::days{ordinal - 1}};
  char iso[32];
  std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", year,
                static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  std::string result = iso;
  // "2024-032T12:00" becomes "2024-02-01 12:00": a 'T' separator is written as a blank.
  if (!time.empty()) result.append(" ").append(time);
  if (split->has_offset) result.append(Trimmed(offset));
  return result;
}

}  // namespace orbenta
