#include "calendar/clock.h"

#include <time.h>

namespace orbenta {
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
