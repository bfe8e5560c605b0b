// What the calendar tests share: readable failure output for the field
// records, the special doubles, and the message of a conversion failure.
#ifndef ORBENTA_CALENDAR_CALENDAR_TEST_SUPPORT_H_
#define ORBENTA_CALENDAR_CALENDAR_TEST_SUPPORT_H_

#include <limits>
#include <ostream>
#include <string>

#include "calendar/date_time.h"

namespace orbenta {

// Found by argument-dependent lookup when GoogleTest prints a record.
inline void PrintTo(const CivilDate& d, std::ostream* os) {
  *os << d.year << '-' << d.month << '-' << d.day << " (weekday "
      << d.day_of_week << ')';
}
inline void PrintTo(const CivilTime& t, std::ostream* os) {
  *os << t.hour << ':' << t.minute << ':' << t.second << '.' << t.millisecond;
}

namespace test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kDenormal = std::numeric_limits<double>::denorm_min();
inline constexpr double kMaxDouble = std::numeric_limits<double>::max();

// The message of the EConvertError that f throws.
template <typename F>
std::string ConvertErrorMessage(F f) {
  try {
    f();
  } catch (const EConvertError& e) {
    return e.what();
  }
  return "(no EConvertError)";
}

}  // namespace test
}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_CALENDAR_TEST_SUPPORT_H_
