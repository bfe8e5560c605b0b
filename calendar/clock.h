// The system clock as a TDateTime.
//
// The clock is read with clock_gettime(CLOCK_REALTIME) and split into
// calendar fields by the C library, in the local time zone (TZ) or in UTC,
// to the millisecond; a leap second reads as second 59. A clock outside the
// years 1 to 9999 reads 0 (1899-12-30 00:00). The conversion chain takes a
// clock as an argument, and these two are its defaults.
//
//   // At 2012-01-07 13:27:09.005 local time, 12:27:09.005 UTC:
//   CurrentDateTime();     // 40915.560520891202
//   CurrentUtcDateTime();  // 40915.518854224538
#ifndef ORBENTA_CALENDAR_CLOCK_H_
#define ORBENTA_CALENDAR_CLOCK_H_

#include "calendar/date_time.h"

namespace orbenta {

// The local date and time of the system clock, to the millisecond.
TDateTime CurrentDateTime();

// The date and time of the system clock in UTC, to the millisecond, whatever
// the time zone: the clock element-set epochs are given in.
TDateTime CurrentUtcDateTime();

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_CLOCK_H_
