// TDateTime: one instant of local wall-clock time as a double.
//
// The whole part counts days from 1899-12-30 (day 0); the fractional part is
// the time of day as a fraction of the day (0.25 is 06:00). A negative value
// is the day of its whole part truncated toward zero, at the time given by
// the magnitude of its fraction: -1.25 is 1899-12-29 06:00, and -0.25 is
// 1899-12-30 06:00 like 0.25. The calendar is the proleptic Gregorian one for
// the years 1 to 9999; there are no time zones and every day has 86,400,000
// milliseconds.
//
// Operations that move an instant work on its linear day count, which runs
// straight through 1899-12-30 00:00: -1.25 (1899-12-29 06:00) counts -0.75.
//
// Steps that the arithmetic does in extended precision use `Extended`, the
// x87 80-bit format with a 64-bit significand, rounding to nearest with ties
// to even; a result is rounded once more when it is stored as a double. So
// TryMakeTime(0, 0, 43, 39) is 0.000498136574074074, where one rounding of
// the exact quotient would give 0.0004981365740740741.
//
//   TDateTime t = MakeDateTime(2012, 1, 7, 13, 27, 9, 0);
//   // t == 40915.560520833336
//   SplitDate(t);  // {2012, 1, 7, 7}: a Saturday
//   SplitTime(t);  // {13, 27, 9, 0}
//   AddMinutes(t, 60);  // 2012-01-07 14:27:09
#ifndef ORBENTA_CALENDAR_DATE_TIME_H_
#define ORBENTA_CALENDAR_DATE_TIME_H_

#include <cstdint>
#include <limits>
#include <string>

#include "calendar/errors.h"

namespace orbenta {

using TDateTime = double;
// A calendar field: year, month, day, hour, minute, second or millisecond.
// A wider argument is taken modulo 65536 (-1 becomes 65535).
using Word = std::uint16_t;
// Extended precision: the x87 80-bit format.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Orbenta needs the x87 80-bit long double");

inline constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
inline constexpr std::int64_t kMinutesPerDay = 1'440;
// 0001-01-01 00:00, the first instant of the calendar.
inline constexpr TDateTime kMinDateTime = -693'593.0;
// Days from 0001-01-01 (day 1) to 1899-12-30 (day 693594).
inline constexpr std::int64_t kDaysBeforeEpoch = 693'594;

// The separators that the failure messages of MakeDateTime and
// DateTimeFromJulian write: those of the program-wide format settings. The
// text forms set them when they fix those settings at start-up; until then
// they are '-', ':' and '.'. A null separator writes nothing.
struct MessageSeparators {
  char16_t date = u'-';
  char16_t time = u':';
  char16_t decimal = u'.';
};
void SetMessageSeparators(const MessageSeparators& separators);
const MessageSeparators& GetMessageSeparators();
// A separator as UTF-8 text for a failure message; the null character
// writes nothing and a lone surrogate U+FFFD.
//   SeparatorText(u',');  // ","
std::string SeparatorText(char16_t separator);

// True and the date value at 00:00 when 1 <= year <= 9999, 1 <= month <= 12
// and the day lies in the month; false otherwise.
//   TryMakeDate(2012, 1, 7, v);   // true, v == 40915.0
//   TryMakeDate(1900, 2, 29, v);  // false: 1900 is no leap year
bool TryMakeDate(Word year, Word month, Word day, TDateTime& value);

// TryMakeDate, failing with EConvertError "Invalid argument to date encode".
//   MakeDate(1, 1, 1);  // -693593.0
TDateTime MakeDate(Word year, Word month, Word day);

// True and the time of day as a fraction of the day (0 <= time < 1) when
// hour <= 23, minute <= 59, second <= 59 and millisecond <= 999.
//   TryMakeTime(12, 0, 0, 0, t);  // true, t == 0.5
bool TryMakeTime(Word hour, Word minute, Word second, Word millisecond,
                 double& time);

// Date plus time (date minus time before 1899-12-30), in extended precision.
// Fails with EConvertError "''%s'' is not a valid date and time", %s being
// the seven fields ("?" for 65535).
//   MakeDateTime(2012, 1, 7, 13, 27, 9, 0);     // 40915.560520833336
//   MakeDateTime(1899, 12, 29, 6, 0, 0, 0);     // -1.25
TDateTime MakeDateTime(Word year, Word month, Word day, Word hour, Word minute,
                       Word second, Word millisecond);

// A date value (a whole day) and a time of day (0 <= time < 1) joined into
// one value: date plus time, or date minus time before 1899-12-30, so that
// the time of day counts away from day 0 either way; in extended precision,
// rounded once to a double. MakeDateTime and the date-time reader join so.
//   JoinDateAndTime(40915.0, 0.5);  // 40915.5
//   JoinDateAndTime(-1.0, 0.25);    // -1.25 (1899-12-29 06:00)
TDateTime JoinDateAndTime(TDateTime date, double time);

struct CivilDate {
  Word year = 0;
  Word month = 0;
  Word day = 0;
  Word day_of_week = 0;  // 1 for Sunday to 7 for Saturday
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct CivilTime {
  Word hour = 0;
  Word minute = 0;
  Word second = 0;
  Word millisecond = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// The date of a value, rounded first to whole milliseconds (ties to even) so
// that SplitDate and SplitTime always describe the same millisecond.
//   SplitDate(40915.0);          // {2012, 1, 7, 7}
//   SplitDate(40915.999999999);  // {2012, 1, 8, 1}: within 0.5 ms of midnight
//   SplitDate(2958466.0);        // {10000, 1, 1, 7}: the calendar goes on
// Before 1899-12-30 too, a value within 0.5 ms of a midnight splits as the
// day that midnight begins (the time is counted away from zero there):
//   SplitDate(-1.9999999999);    // {1899, 12, 30, 7}
// Outside its domain: a value before 0001-01-01 00:00 gives {0, 0, 0, 0}, as
// does NaN, an infinity, a value whose millisecond count leaves the signed
// 64-bit range, and a value after 32767-12-31.
CivilDate SplitDate(TDateTime value);

// SplitDate of the whole day number `day` (the value `day` exactly), without
// rounding it to milliseconds first.
//   SplitDay(40915);  // {2012, 1, 7, 7}
CivilDate SplitDay(std::int64_t day);

// The time of day of a value, rounded first to whole milliseconds.
//   SplitTime(40915.560520833336);  // {13, 27, 9, 0}
//   SplitTime(-1.25);               // {6, 0, 0, 0}
// NaN, an infinity and a value whose millisecond count leaves the signed
// 64-bit range give {0, 0, 0, 0}.
CivilTime SplitTime(TDateTime value);

// SplitDate and SplitTime of one value, rounded to milliseconds once.
struct CivilDateTime {
  CivilDate date;
  CivilTime time;
};
CivilDateTime SplitDateTime(TDateTime value);

// Hours x 60 + minutes of SplitTime: 0 to 1439.
//   MinutesOfDay(40915.560520833336);  // 807
Word MinutesOfDay(TDateTime value);

// The linear day count of a value: the value itself from 0 on, else its whole
// part plus the magnitude of its fraction.
//   LinearDayCount(-1.25);  // -0.75
Extended LinearDayCount(TDateTime value);

// The value of a linear day count c: c from 0 on, else floor(c) - (c -
// floor(c)), rounded to a double. Where that rounding would carry a time
// just short of midnight over into the day before, the value is the
// following midnight instead of an instant a whole day early.
//   DateTimeFromLinearDayCount(-0.75);  // -1.25
TDateTime DateTimeFromLinearDayCount(Extended count);

// The instant that many minutes later, on the linear day count; NaN stays NaN.
//   AddMinutes(40915.0, 720);   // 40915.5
//   AddMinutes(-1.0, 7200);     // 4.0 (1900-01-03 00:00)
//   AddMinutes(0.0, -72);       // -1.95 (1899-12-29 22:48)
TDateTime AddMinutes(TDateTime value, std::int64_t minutes);

// x truncated toward zero. EInvalidOp for NaN, an infinity, or a truncation
// outside the signed 64-bit range.
//   WholePart(-1.25);  // -1
std::int64_t WholePart(Extended x);

// x minus x truncated toward zero, exact and with the sign of x; 0 for a
// number too large to have a fraction, NaN for NaN or an infinity.
//   FractionPart(-1.25);  // -0.25
Extended FractionPart(Extended x);

// The nearest integer, halfway values to the even one. EInvalidOp for NaN, an
// infinity, or a result outside the signed 64-bit range.
//   RoundToInteger(12.5);  // 12
//   RoundToInteger(37.5);  // 38
std::int64_t RoundToInteger(Extended x);

// The local date and time of the system clock, to the millisecond.
TDateTime CurrentDateTime();

// The date and time of the system clock in UTC, to the millisecond, whatever
// the time zone: the clock element-set epochs are given in.
TDateTime CurrentUtcDateTime();

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_DATE_TIME_H_
