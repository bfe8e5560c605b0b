// What the calendar tests share: readable failure output for the field
// records, the special doubles, ERFA's day numbers and dates, building
// instants from fields, the message of a conversion failure, and a fixture
// that restores the message separators.
#ifndef ORBENTA_CALENDAR_CALENDAR_TEST_SUPPORT_H_
#define ORBENTA_CALENDAR_CALENDAR_TEST_SUPPORT_H_

#include <erfa.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "calendar/civil_split.h"
#include "calendar/date_time.h"
#include "calendar/failure_messages.h"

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

// The day number (days from 1899-12-30) of a Gregorian date, by ERFA.
//   ErfaDayNumber(2012, 1, 7);  // 40915.0
inline double ErfaDayNumber(int year, int month, int day) {
  double djm0, djm;
  eraCal2jd(year, month, day, &djm0, &djm);
  return djm0 + djm - 2'415'018.5;  // exact: all terms are multiples of 0.5
}

// The Gregorian date of a day number, by ERFA; no day of the week.
//   ErfaDate(40915);  // {2012, 1, 7, 0}
inline CivilDate ErfaDate(std::int64_t day_number) {
  int year, month, day;
  double fraction;
  eraJd2cal(2'415'018.5 + static_cast<double>(day_number), 0.0, &year, &month,
            &day, &fraction);
  return {static_cast<Word>(year), static_cast<Word>(month),
          static_cast<Word>(day), 0};
}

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

// A test that sets the message separators; they are the defaults again
// after it.
class MessageSeparatorsTest : public testing::Test {
 protected:
  void TearDown() override { SetMessageSeparators(MessageSeparators{}); }
};

}  // namespace test
}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_CALENDAR_TEST_SUPPORT_H_
