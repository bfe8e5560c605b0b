// Julian dates: the astronomers' continuous count of days.
//
// A Julian date ending in .0 is noon, one ending in .5 the midnight that
// starts a calendar day. 1899-12-30 00:00, the zero of TDateTime, is the
// Julian date 2415018.5, so a Julian date is the linear day count of a
// TDateTime plus 2415018.5.
//
// Every instant from 0001-01-01 00:00 (1721425.5) to 9999-12-31 23:59:59.999
// (5373484.499999989) is written; the way back reads Julian dates from
// 1721425.5 up to but not including 5373484.0: the last half day of the
// calendar is written but not read back.
//
// A Julian date and a TDateTime are both a count of days in a double; the
// Julian date has a type of its own, JulianDate, so that one is never passed
// where the other is meant: JulianFromDateTime(JulianDate(2455934.0)) and
// DateTimeFromJulian(40915.5) do not compile.
//
//   JulianFromDateTime(40915.5);                // JulianDate(2455934.0),
//                                               //   2012-01-07 12:00
//   DateTimeFromJulian(JulianDate(2455934.0));  // 40915.5
#ifndef ORBENTA_CALENDAR_JULIAN_H_
#define ORBENTA_CALENDAR_JULIAN_H_

#include <compare>
#include <cstdint>

#include "calendar/date_time.h"

namespace orbenta {

// A Julian date: days since noon of 1 January 4713 BC of the proleptic
// Julian calendar. Made from a double only on purpose, and compared as the
// doubles are.
//   JulianDate jd(2455934.0);
//   jd.days;                          // 2455934.0
//   jd < JulianDate(2455934.5);       // true
struct JulianDate {
  constexpr JulianDate() = default;
  constexpr explicit JulianDate(double value) : days(value) {}

  friend constexpr bool operator==(JulianDate, JulianDate) = default;
  friend constexpr auto operator<=>(JulianDate, JulianDate) = default;

  double days = 0;
};

// The Julian date of 1899-12-30 00:00.
inline constexpr double kJulianOfDayZero = 2'415'018.5;
// The Julian day numbers of the days where two other counts begin:
// 1858-11-17, day 0 of the Modified Julian Date, and 1970-01-01, day 0 of
// Unix time and of std::chrono::sys_days. A day's 00:00 is the Julian date
// of its number less 0.5.
inline constexpr std::int64_t kJulianDayNumberOfMjdZero = 2'400'001;
inline constexpr std::int64_t kJulianDayNumberOfUnixZero = 2'440'588;
// The Julian day numbers whose day begins a readable Julian date:
// 0001-01-01 to 9999-12-31.
inline constexpr std::int64_t kMinJulianDayNumber = 1'721'426;
inline constexpr std::int64_t kMaxJulianDayNumber = 5'373'484;

// The Julian date of a value: the Julian day number of its day, less 0.5,
// plus its time of day, in extended precision. The day is that of the whole
// part of the value, so a value a fraction of a millisecond before midnight
// stays on its own day.
//   JulianFromDateTime(-1.25);  // JulianDate(2415017.75), 1899-12-29 06:00
JulianDate JulianFromDateTime(TDateTime value);

// True and the value of the instant for a Julian date from 1721425.5 up to
// but excluding 5373484.0; false for any other finite Julian date from -2^63
// up to but excluding 2^63. EInvalidOp for NaN, an infinity or a number
// outside that range, whose whole part is no signed 64-bit number.
//   TryDateTimeFromJulian(JulianDate(2455934.06052083), v);
//   // true, v == 40915.5605208301
bool TryDateTimeFromJulian(JulianDate jd, TDateTime& value);

// TryDateTimeFromJulian, failing with EOutOfRange (an EConvertError)
// "%f Julian cannot be represented as a DateTime" (jd with two decimals).
//   DateTimeFromJulian(JulianDate(5373484.0));  // EOutOfRange
//     "5373484.00 Julian cannot be represented as a DateTime"
TDateTime DateTimeFromJulian(JulianDate jd);

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_JULIAN_H_
