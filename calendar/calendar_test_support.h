// What the calendar tests share: readable failure output for the field
// records, the special doubles, building instants from fields, and the
// message of a conversion failure.
#ifndef ORBENTA_CALENDAR_CALENDAR_TEST_SUPPORT_H_
#define ORBENTA_CALENDAR_CALENDAR_TEST_SUPPORT_H_

#include <cstdint>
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

// A wider integer as the Word argument it becomes: taken modulo 65536.
//   AsWord(-1);  // 65535
constexpr Word AsWord(long long value) { return static_cast<Word>(value); }

// A date without its weekday, for the rows of the tests.
struct YearMonthDay {
  Word year, month, day;
};

// The fields of a time of day in milliseconds (0 .. 86'399'999).
//   TimeFields(48'429'005);  // 13:27:09.005
inline CivilTime TimeFields(std::int64_t ms) {
  return {AsWord(ms / 3'600'000), AsWord(ms / 60'000 % 60),
          AsWord(ms / 1000 % 60), AsWord(ms % 1000)};
}

// MakeDateTime of the fields of a date (a YearMonthDay or a CivilDate) and
// a time.
template <typename Date>
TDateTime MakeDateTimeOf(const Date& d, const CivilTime& t) {
  return MakeDateTime(d.year, d.month, d.day, t.hour, t.minute, t.second,
                      t.millisecond);
}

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
