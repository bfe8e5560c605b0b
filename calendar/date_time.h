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
// This header makes values from calendar fields and moves them; the rooms
// beside it split a value into fields (calendar/civil_split.h), read the
// system clock (calendar/clock.h) and write the failure messages
// (calendar/failure_messages.h).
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
//   AddMinutes(t, 60);      // 2012-01-07 14:27:09
//   LinearDayCount(-1.25);  // -0.75
//   WholePart(t);           // 40915: the day
#ifndef ORBENTA_CALENDAR_DATE_TIME_H_
#define ORBENTA_CALENDAR_DATE_TIME_H_

#include <cstdint>
#include <limits>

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
// Days from 1899-12-30 to 1970-01-01, the epoch of std::chrono::sys_days.
inline constexpr std::int64_t kDaysTo1970 = 25'569;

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

// TryMakeDate and TryMakeTime joined by JoinDateAndTime. Fails with
// EConvertError "''%s'' is not a valid date and time", %s being the seven
// fields ("?" for 65535): InvalidDateTimeMessage in
// calendar/failure_messages.h.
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

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_DATE_TIME_H_
