// Splitting a TDateTime into civil fields: the date (year, month, day and
// day of the week) and the time of day (hour, minute, second, millisecond).
//
// A value is first rounded to whole milliseconds (ties to even), once for
// both, so that the date and the time always describe the same millisecond:
// a value within half a millisecond of a midnight is that midnight. Before
// 1899-12-30 the time of day counts away from zero, as TDateTime holds it
// (-1.25 is 1899-12-29 06:00). The date is proleptic Gregorian; it goes on
// beyond 9999 to 32767-12-31.
//
// Outside its domain a split is defined, not a failure: NaN, an infinity and
// a value whose millisecond count leaves the signed 64-bit range split into
// zero fields ({0, 0, 0, 0}), and a value before 0001-01-01 00:00 or after
// 32767-12-31 into a zero date but its time of day.
//
//   CivilDateTime t = SplitDateTime(40915.560520833336);
//   // t.date == {2012, 1, 7, 7}: a Saturday
//   // t.time == {13, 27, 9, 0}
//   SplitDate(40915.999999999);  // {2012, 1, 8, 1}: within 0.5 ms of midnight
//   MinutesOfDay(-1.25);         // 360: 06:00
#ifndef ORBENTA_CALENDAR_CIVIL_SPLIT_H_
#define ORBENTA_CALENDAR_CIVIL_SPLIT_H_

#include <cstdint>

#include "calendar/date_time.h"

namespace orbenta {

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

struct CivilDateTime {
  CivilDate date;
  CivilTime time;
};

// The date of a value, rounded first to whole milliseconds.
//   SplitDate(40915.0);          // {2012, 1, 7, 7}
//   SplitDate(40915.999999999);  // {2012, 1, 8, 1}: within 0.5 ms of midnight
//   SplitDate(2958466.0);        // {10000, 1, 1, 7}: the calendar goes on
// Before 1899-12-30 too, a value within 0.5 ms of a midnight splits as the
// day that midnight begins (the time is counted away from zero there):
//   SplitDate(-1.9999999999);    // {1899, 12, 30, 7}
//   SplitDate(-693594.0);        // {0, 0, 0, 0}: before 0001-01-01
CivilDate SplitDate(TDateTime value);

// SplitDate of the whole day number `day` (the value `day` exactly), without
// rounding it to milliseconds first.
//   SplitDay(40915);    // {2012, 1, 7, 7}
//   SplitDay(-693594);  // {0, 0, 0, 0}: 0000-12-31 is before the calendar
CivilDate SplitDay(std::int64_t day);

// The time of day of a value, rounded first to whole milliseconds.
//   SplitTime(40915.560520833336);  // {13, 27, 9, 0}
//   SplitTime(-1.25);               // {6, 0, 0, 0}
//   SplitTime(1.0 / 2048);          // {0, 0, 42, 188}: 42187.5 ms to even
CivilTime SplitTime(TDateTime value);

// SplitDate and SplitTime of one value, rounded to milliseconds once.
//   SplitDateTime(-1.75);  // {{1899, 12, 29, 6}, {18, 0, 0, 0}}
CivilDateTime SplitDateTime(TDateTime value);

// Hours x 60 + minutes of SplitTime: 0 to 1439.
//   MinutesOfDay(40915.560520833336);  // 807
Word MinutesOfDay(TDateTime value);

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_CIVIL_SPLIT_H_
