#include "calendar/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calendar/failure_messages.h"

namespace orbenta {
namespace {

namespace chr = std::chrono;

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
  Extended whole = (magnitude + 0x1p63L) - 0x1p63L;  // 0 .. 2^63
  if (whole > magnitude) whole -= 1;                 // rounded up: one less
  return std::copysign(whole, x);
}

// A whole number from -2^63 to 2^63 - 1 as an integer.
std::int64_t WholeToInteger(Extended whole) {
  const Extended magnitude = std::fabs(whole);
  if (!(magnitude < 0x1p62L)) return static_cast<std::int64_t>(whole);
  // The sum is exact, and its 64-bit significand (the first eight bytes of
  // the x87 format) is 2^63 + magnitude.
  const Extended shifted = magnitude + 0x1p63L;  // 2^63 .. 2^63 + 2^62 - 1
  std::uint64_t significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  const auto integer = static_cast<std::int64_t>(
      significand - (std::uint64_t{1} << 63));  // 0 .. 2^62 - 1
  return whole < 0 ? -integer : integer;
}

}  // namespace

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
  value = static_cast<double>(
      chr::sys_days{date}.time_since_epoch().count() +  // -719'162 .. 2'932'896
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
    throw EConvertError(InvalidDateTimeMessage(year, month, day, hour, minute,
                                               second, millisecond));
  }
  return JoinDateAndTime(date, time);
}

TDateTime JoinDateAndTime(TDateTime date, double time) {
  const Extended d = date, t = time;
  return static_cast<double>(d >= 0 ? d + t : d - t);
}

Extended LinearDayCount(TDateTime value) {
  if (!(value < 0)) return value;
  const Extended whole = std::trunc(value);  // exact in double
  return whole + std::fabs(value - whole);   // whole .. whole + 1, exact
}

TDateTime DateTimeFromLinearDayCount(Extended count) {
  if (!(count < 0)) return static_cast<double>(count);
  const Extended day = std::floor(count);
  const Extended time = count - day;                     // 0 <= time < 1, exact
  const double value = static_cast<double>(day - time);  // day - 1 .. day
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
  // Halfway values to even: the default rounding mode, as RoundsUpToEven
  // (calendar/rounding.h) decides for whole numbers.
  const Extended rounded = std::rint(x);
  if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) throw EInvalidOp();
  return WholeToInteger(rounded);
}

}  // namespace orbenta
