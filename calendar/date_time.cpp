#include "calendar/date_time.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "calendar/utf8.h"

namespace orbenta {
namespace {

namespace chr = std::chrono;

// Days from 1899-12-30 to 1970-01-01, the epoch of std::chrono::sys_days.
constexpr std::int64_t kDaysTo1970 = 25'569;
// The last day std::chrono::year_month_day can hold: 32767-12-31.
constexpr std::int64_t kMaxSplitDay =
    chr::sys_days{chr::year{32767} / 12 / 31}.time_since_epoch().count() +
    kDaysTo1970;

MessageSeparators g_message_separators;

// The whole numbers of the extended format, and their integers, without the
// x87 control word: GCC's trunc of a long double and its conversion to an
// integer each switch the rounding mode to toward-zero and back (two
// serializing fldcw), which made them the costliest steps of a conversion.
// Both rely on the default rounding mode, to nearest, as rint does.

// trunc(x), exactly.
Extended TruncExtended(Extended x) {
  const Extended magnitude = std::fabs(x);
  if (!(magnitude < 0x1p63L)) return x;  // whole already, infinite or NaN
  // From 2^63 to 2^64 the extended numbers are the whole numbers: the sum is
  // |x| rounded to a whole number, the difference is exact.
  Extended whole = (magnitude + 0x1p63L) - 0x1p63L;
  if (whole > magnitude) whole -= 1;
  return std::copysign(whole, x);
}

// A whole number from -2^63 to 2^63 - 1 as an integer.
std::int64_t WholeToInteger(Extended whole) {
  const Extended magnitude = std::fabs(whole);
  if (!(magnitude < 0x1p62L)) return static_cast<std::int64_t>(whole);
  // The sum is exact, and its 64-bit significand (the first eight bytes of
  // the x87 format) is 2^63 + magnitude.
  const Extended shifted = magnitude + 0x1p63L;
  std::uint64_t significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  const auto integer =
      static_cast<std::int64_t>(significand - (std::uint64_t{1} << 63));
  return whole < 0 ? -integer : integer;
}

std::string FieldText(Word field) {
  return field == 65535 ? std::string("?") : std::to_string(field);
}

using Wide = unsigned __int128;

// n / 2^shift rounded to nearest, ties to even; shift 1 .. 127.
Wide ShiftRounded(Wide n, int shift) {
  const Wide quotient = n >> shift;
  const Wide rest = n & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  return rest > half || (rest == half && (quotient & 1) != 0) ? quotient + 1
                                                              : quotient;
}

// The value rounded to whole milliseconds, ties to even; nothing for NaN, an
// infinity or a count outside the signed 64-bit range.
// The count is the product value x 86'400'000 in extended precision (rounded
// to 64 significant bits, to nearest), then rounded to a whole number. Both
// roundings are done here in whole numbers, on the exact product of the
// double's significand and 86'400'000: the same count, without the x87 unit's
// slow rounding instruction.
std::optional<std::int64_t> Milliseconds(TDateTime value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased_exponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased_exponent == 0x7FF) return std::nullopt;  // NaN or an infinity
  int exponent = -1074;                               // a subnormal's
  if (biased_exponent != 0) {
    significand |= std::uint64_t{1} << 52;
    exponent = biased_exponent - 1075;
  }
  // From 2^52 on, every count is beyond 2^63.
  if (exponent >= 0) return std::nullopt;
  // value = significand x 2^exponent, so the product is this times
  // 2^exponent; below 2^80.
  Wide product = static_cast<Wide>(significand) *
                 static_cast<std::uint64_t>(kMillisecondsPerDay);
  // To 64 significant bits: the bits beyond them are those of the high
  // word.
  if (const auto high = static_cast<std::uint64_t>(product >> 64); high != 0) {
    const int cut = 64 - std::countl_zero(high);
    product = ShiftRounded(product, cut) << cut;
  }
  // A product below 2^80 times 2^-100 or less rounds to 0.
  const Wide magnitude =
      -exponent > 100 ? Wide{0} : ShiftRounded(product, -exponent);
  const Wide limit = Wide{1} << 63;
  if (magnitude > limit || (magnitude == limit && !negative)) {
    return std::nullopt;
  }
  const auto count = static_cast<std::uint64_t>(magnitude);
  return negative ? static_cast<std::int64_t>(0 - count)
                  : static_cast<std::int64_t>(count);
}

// The day (counted toward zero) and the time of day in milliseconds
// (never negative) of a millisecond count.
struct DayAndTime {
  std::int64_t day;   // -1.07e14 .. 1.07e14
  std::int64_t time;  // 0 .. 86'399'999
};

DayAndTime SplitMilliseconds(std::int64_t ms) {
  if (ms >= 0) return {ms / kMillisecondsPerDay, ms % kMillisecondsPerDay};
  // -(ms + 1) + 1 is |ms| without overflowing for the most negative count.
  std::uint64_t magnitude = static_cast<std::uint64_t>(-(ms + 1)) + 1;
  return {-static_cast<std::int64_t>(magnitude / kMillisecondsPerDay),
          static_cast<std::int64_t>(magnitude % kMillisecondsPerDay)};
}

}  // namespace

std::string SeparatorText(char16_t separator) {
  std::string out;
  if (separator == 0) return out;
  const char32_t cp = (separator >= 0xD800 && separator <= 0xDFFF)
                          ? char32_t{0xFFFD}
                          : separator;
  AppendUtf8CodePoint(out, cp);
  return out;
}

void SetMessageSeparators(const MessageSeparators& separators) {
  g_message_separators = separators;
}

const MessageSeparators& GetMessageSeparators() { return g_message_separators; }

bool TryMakeDate(Word year, Word month, Word day, TDateTime& value) {
  // std::chrono::month and std::chrono::day keep only 8 bits: range-check
  // the fields first so that month 257 does not pass as January.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > 31) {
    return false;
  }
  const chr::year_month_day date{chr::year{year}, chr::month{month},
                                 chr::day{day}};
  if (!date.ok()) return false;
  // 0001-01-01 is -693593, 9999-12-31 is 2958465: exact as a double.
  value = static_cast<double>(chr::sys_days{date}.time_since_epoch().count() +
                              kDaysTo1970);
  return true;
}

TDateTime MakeDate(Word year, Word month, Word day) {
  TDateTime value;
  if (!TryMakeDate(year, month, day, value)) {
    throw EConvertError("Invalid argument to date encode");
  }
  return value;
}

bool TryMakeTime(Word hour, Word minute, Word second, Word millisecond,
                 double& time) {
  if (hour > 23 || minute > 59 || second > 59 || millisecond > 999) {
    return false;
  }
  const std::int64_t ms = hour * 3'600'000LL + minute * 60'000LL +
                          second * 1'000LL + millisecond;  // 0 .. 86'399'999
  // The quotient in extended precision, then rounded to a double.
  time = static_cast<double>(static_cast<Extended>(ms) /
                             static_cast<Extended>(kMillisecondsPerDay));
  return true;
}

TDateTime MakeDateTime(Word year, Word month, Word day, Word hour, Word minute,
                       Word second, Word millisecond) {
  TDateTime date;
  double time;
  if (!TryMakeDate(year, month, day, date) ||
      !TryMakeTime(hour, minute, second, millisecond, time)) {
    const MessageSeparators& sep = g_message_separators;
    std::string fields = FieldText(year);
    fields += SeparatorText(sep.date);
    fields += FieldText(month);
    fields += SeparatorText(sep.date);
    fields += FieldText(day) + ' ' + FieldText(hour);
    fields += SeparatorText(sep.time);
    fields += FieldText(minute);
    fields += SeparatorText(sep.time);
    fields += FieldText(second);
    fields += SeparatorText(sep.decimal);
    fields += FieldText(millisecond);
    throw EConvertError("''" + fields + "'' is not a valid date and time");
  }
  return JoinDateAndTime(date, time);
}

TDateTime JoinDateAndTime(TDateTime date, double time) {
  const Extended d = date, t = time;
  return static_cast<double>(d >= 0 ? d + t : d - t);
}

namespace {

// The date of a millisecond count `ms` of `value`.
CivilDate DateOfMilliseconds(TDateTime value, std::int64_t ms) {
  auto [day, time] = SplitMilliseconds(ms);
  // Before 1899-12-30 the day counts toward zero, so a value less than half a
  // millisecond before the midnight that ends its day rounds to the start of
  // the day on the far side of zero (-1.9999999999 to day -2, 1899-12-28).
  // The instant is the start of the next day: 1899-12-30.
  if (ms < 0 && time == 0) {
    const auto whole = static_cast<std::int64_t>(std::trunc(value));
    if (day < whole) day = whole + 1;
  }
  return SplitDay(day);
}

// The time of day of a millisecond count.
CivilTime TimeOfMilliseconds(std::int64_t ms) {
  const std::int64_t time = SplitMilliseconds(ms).time;  // 0 .. 86'399'999
  return {static_cast<Word>(time / 3'600'000),
          static_cast<Word>(time / 60'000 % 60),
          static_cast<Word>(time % 60'000 / 1'000),
          static_cast<Word>(time % 1'000)};
}

}  // namespace

CivilDate SplitDay(std::int64_t day) {
  // Day 1 is 0001-01-01.
  if (day + kDaysBeforeEpoch <= 0 || day > kMaxSplitDay) return {};
  const chr::sys_days days{chr::days{day - kDaysTo1970}};
  const chr::year_month_day date{days};
  return {static_cast<Word>(static_cast<int>(date.year())),
          static_cast<Word>(static_cast<unsigned>(date.month())),
          static_cast<Word>(static_cast<unsigned>(date.day())),
          static_cast<Word>(chr::weekday{days}.c_encoding() + 1)};
}

CivilDate SplitDate(TDateTime value) {
  const std::optional<std::int64_t> ms = Milliseconds(value);
  if (!ms) return {};
  return DateOfMilliseconds(value, *ms);
}

CivilTime SplitTime(TDateTime value) {
  const std::optional<std::int64_t> ms = Milliseconds(value);
  if (!ms) return {};
  return TimeOfMilliseconds(*ms);
}

CivilDateTime SplitDateTime(TDateTime value) {
  const std::optional<std::int64_t> ms = Milliseconds(value);
  if (!ms) return {};
  return {DateOfMilliseconds(value, *ms), TimeOfMilliseconds(*ms)};
}

Word MinutesOfDay(TDateTime value) {
  const CivilTime time = SplitTime(value);
  return static_cast<Word>(time.hour * 60 + time.minute);
}

Extended LinearDayCount(TDateTime value) {
  if (!(value < 0)) return value;
  const Extended whole = std::trunc(value);  // exact in double
  return whole + std::fabs(value - whole);   // exact
}

TDateTime DateTimeFromLinearDayCount(Extended count) {
  if (!(count < 0)) return static_cast<double>(count);
  const Extended day = std::floor(count);
  const Extended time = count - day;  // 0 <= time < 1, exact
  const double value = static_cast<double>(day - time);
  // A count a rounding error short of a midnight can lose its time of day
  // here: -300278 - 2^-40 (just before 1077-11-11 00:00) has the day -300279
  // and the time 1 - 2^-40, and day - time rounds to -300280.0, 1077-11-09.
  // The value of that instant is the next midnight, day + 1.
  if (value == day - 1) return static_cast<double>(day + 1);
  return value;
}

TDateTime AddMinutes(TDateTime value, std::int64_t minutes) {
  const Extended count = LinearDayCount(value);
  // Product, sum and quotient each rounded to extended precision.
  const Extended scaled = count * static_cast<Extended>(kMinutesPerDay);
  const Extended moved = scaled + static_cast<Extended>(minutes);
  return DateTimeFromLinearDayCount(moved /
                                    static_cast<Extended>(kMinutesPerDay));
}

std::int64_t WholePart(Extended x) {
  const Extended whole = TruncExtended(x);
  if (!(whole >= -0x1p63L && whole < 0x1p63L)) throw EInvalidOp();
  return WholeToInteger(whole);
}

Extended FractionPart(Extended x) { return x - TruncExtended(x); }

std::int64_t RoundToInteger(Extended x) {
  // Halfway values to even (the default rounding mode); see Milliseconds.
  const Extended rounded = std::rint(x);
  if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) throw EInvalidOp();
  return WholeToInteger(rounded);
}

namespace {

// The system clock to the millisecond, as calendar fields from `split`
// (localtime_r or gmtime_r).
TDateTime ClockDateTime(tm* (*split)(const time_t*, tm*)) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm fields{};
  split(&now.tv_sec, &fields);
  TDateTime date;
  double time;
  if (!TryMakeDate(static_cast<Word>(fields.tm_year + 1900),
                   static_cast<Word>(fields.tm_mon + 1),
                   static_cast<Word>(fields.tm_mday), date) ||
      !TryMakeTime(static_cast<Word>(fields.tm_hour),
                   static_cast<Word>(fields.tm_min),
                   // A leap second shows as 59.
                   static_cast<Word>(fields.tm_sec > 59 ? 59 : fields.tm_sec),
                   static_cast<Word>(now.tv_nsec / 1'000'000), time)) {
    return 0;  // a clock outside the years 1 to 9999
  }
  return static_cast<double>(static_cast<Extended>(date) + time);
}

}  // namespace

TDateTime CurrentDateTime() { return ClockDateTime(localtime_r); }

TDateTime CurrentUtcDateTime() { return ClockDateTime(gmtime_r); }

}  // namespace orbenta
