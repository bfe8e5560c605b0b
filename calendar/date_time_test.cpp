#include "calendar/date_time.h"

#include <erfa.h>
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calendar/calendar_test_support.h"

namespace orbenta {

namespace {

using test::AsWord;
using test::ConvertErrorMessage;
using test::kDenormal;
using test::kInf;
using test::kMaxDouble;
using test::kNaN;
using test::MakeDateTimeOf;
using test::TimeFields;
using test::YearMonthDay;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// The day number (days from 1899-12-30) of a Gregorian date, by ERFA.
double ErfaDayNumber(int year, int month, int day) {
  double djm0, djm;
  eraCal2jd(year, month, day, &djm0, &djm);
  return djm0 + djm - 2'415'018.5;  // exact: all terms are multiples of 0.5
}

// The Gregorian date of a day number, by ERFA.
CivilDate ErfaDate(std::int64_t day_number) {
  int year, month, day;
  double fraction;
  eraJd2cal(2'415'018.5 + static_cast<double>(day_number), 0.0, &year, &month,
            &day, &fraction);
  return {static_cast<Word>(year), static_cast<Word>(month),
          static_cast<Word>(day), 0};
}

// ---------------------------------------------------------------------------
// Exact double rounding, by integer arithmetic: a value rounded to nearest
// with ties to even first to a 64-bit significand (extended precision), then
// to a 53-bit one (a double).

using U128 = unsigned __int128;

int BitLength(U128 x) {
  int n = 0;
  for (; x != 0; x >>= 1) ++n;
  return n;
}

// x * 2^e rounded to `bits` significant bits. `sticky` says that nonzero
// bits lie below x (they break a tie upward).
void RoundSignificand(U128& x, int& e, int bits, bool sticky = false) {
  const int excess = BitLength(x) - bits;
  if (excess <= 0) return;
  const U128 half = U128{1} << (excess - 1);
  const U128 rest = x & ((U128{1} << excess) - 1);
  x >>= excess;
  e += excess;
  if (rest > half || (rest == half && (sticky || (x & 1) != 0))) ++x;
  if (BitLength(x) > bits) {
    x >>= 1;
    ++e;
  }
}

// n / d for 0 < n < 2^27 and 0 < d < 2^27, rounded twice.
double TwiceRoundedQuotient(std::int64_t n, std::int64_t d) {
  const U128 scaled = U128{static_cast<std::uint64_t>(n)} << 100;  // n >= 0
  U128 x = scaled / static_cast<std::uint64_t>(d);                 // d > 0
  int e = -100;
  // A nonzero remainder lies below the 64th bit of a quotient of 74 or more
  // bits, so it can only break a tie of the first rounding: a sticky bit.
  const bool sticky = scaled % static_cast<std::uint64_t>(d) != 0;
  RoundSignificand(x, e, 64, sticky);
  RoundSignificand(x, e, 53);
  return std::ldexp(static_cast<double>(x), e);
}

// day + t for day >= 0, -(|day| + t) for day < 0 (t a double in [0, 1)),
// rounded twice.
double TwiceRoundedSum(std::int64_t day, double t) {
  int t_exp = 0;
  const double mantissa = std::frexp(t, &t_exp);  // t = mantissa * 2^t_exp
  const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const int shift = t == 0 ? 0 : 53 - t_exp;  // t = m * 2^-shift
  const auto magnitude = static_cast<std::uint64_t>(day < 0 ? -day : day);
  U128 x = (U128{magnitude} << shift) + (t == 0 ? 0 : m);
  int e = -shift;
  RoundSignificand(x, e, 64);
  RoundSignificand(x, e, 53);
  const double sum = std::ldexp(static_cast<double>(x), e);
  return day < 0 ? -sum : sum;
}

// ---------------------------------------------------------------------------
// Making dates

struct DateRow {
  Word year, month, day;
  double value;
};

TEST(MakeDateTest, ValidDates) {
  const DateRow rows[] = {
      {2012, 1, 7, 40915.0},
      {1899, 12, 30, 0.0},
      {1899, 12, 29, -1.0},
      {1900, 1, 1, 2.0},
      // Leap days: divisible by 4, and by 400 when by 100.
      {2000, 2, 29, 36585.0},
      {2012, 2, 29, 40968.0},
      {1600, 2, 29, -109512.0},
      // The ends of the calendar.
      {1, 1, 1, -693593.0},
      {9999, 12, 31, 2958465.0},
  };
  for (const DateRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "date: " << row.year << '-' << row.month << '-' << row.day);
    EXPECT_EQ(row.value, ErfaDayNumber(row.year, row.month, row.day));
    TDateTime value = -1e9;
    EXPECT_TRUE(TryMakeDate(row.year, row.month, row.day, value));
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(MakeDate(row.year, row.month, row.day), row.value);
  }
}

TEST(MakeDateTest, InvalidDates) {
  const struct {
    Word year, month, day;
  } rows[] = {
      // Not leap years.
      {1900, 2, 29},
      {2100, 2, 29},
      {2011, 2, 29},
      // Past the end of the month.
      {2012, 2, 30},
      {2012, 4, 31},
      {2012, 1, 32},
      // Out of range fields.
      {0, 12, 31},
      {10000, 1, 1},
      {65535, 1, 1},
      {2012, 0, 1},
      {2012, 13, 1},
      {2012, 1, 0},
      // Fields that a type of 8 bits would wrap into valid ones.
      {2012, 257, 7},
      {2012, 1, 263},
      {2012, 65535, 1},
      {2012, 1, 65535},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "date: " << row.year << '-' << row.month << '-' << row.day);
    TDateTime value = 123.0;
    EXPECT_FALSE(TryMakeDate(row.year, row.month, row.day, value));
    EXPECT_EQ(
        ConvertErrorMessage([&] { MakeDate(row.year, row.month, row.day); }),
        "Invalid argument to date encode");
  }
}

TEST(MakeDateTest, WiderArgumentsAreTakenModulo65536) {
  // Arguments arrive as wide integers, as from a parsed text.
  const auto make_date = [](long long year, long long month, long long day) {
    return MakeDate(AsWord(year), AsWord(month), AsWord(day));
  };
  const auto make_date_time = [](long long year, long long month, long long day,
                                 long long hour) {
    return MakeDateTime(AsWord(year), AsWord(month), AsWord(day), AsWord(hour),
                        27, 9, 0);
  };
  EXPECT_EQ(make_date(65536 + 2012, 3 * 65536LL + 1, 7 - 65536), 40915.0);
  EXPECT_EQ(make_date_time(65536 + 2012, 1, 7, 65536 + 13), 40915.560520833336);
  EXPECT_EQ(ConvertErrorMessage([&] { make_date_time(2012, 1, 7, -1); }),
            "''2012-1-7 ?:27:9.0'' is not a valid date and time");
}

// Every day of the calendar, with ERFA naming the dates: each makes the next
// day number, splits back to itself, and the day of the week steps by one.
// The day after the last of a month is refused.
TEST(MakeDateTest, EveryDayOfTheCalendarMakesAndSplitsBack) {
  int mismatches = 0;
  std::string first;
  auto report = [&](std::int64_t day_number, const char* what) {
    if (++mismatches <= 5) {
      first += "day " + std::to_string(day_number) + ": " + what + "; ";
    }
  };
  Word expected_weekday = 2;  // 0001-01-01 is a Monday
  CivilDate date = ErfaDate(-693'593);
  for (std::int64_t n = -693'593; n <= 2'958'465; ++n) {
    TDateTime value;
    if (!TryMakeDate(date.year, date.month, date.day, value) ||
        value != static_cast<double>(n)) {
      report(n, "TryMakeDate");
    }
    const CivilDate split = SplitDate(static_cast<double>(n));
    if (split != CivilDate{date.year, date.month, date.day, expected_weekday}) {
      report(n, "SplitDate");
    }
    if (SplitDay(n) != split) report(n, "SplitDay");
    const CivilDate next = ErfaDate(n + 1);
    TDateTime unused;
    const bool next_is_in_month = next.day != 1;
    if (TryMakeDate(date.year, date.month, date.day + 1, unused) !=
        next_is_in_month) {
      report(n, "TryMakeDate of the following day of the month");
    }
    expected_weekday = expected_weekday % 7 + 1;
    date = next;
  }
  EXPECT_EQ(mismatches, 0) << first;
}

// ---------------------------------------------------------------------------
// Making times

struct TimeRow {
  Word hour, minute, second, millisecond;
  double time;
};

TEST(MakeTimeTest, ValidTimes) {
  const TimeRow rows[] = {
      {0, 0, 0, 0, 0.0},
      {12, 0, 0, 0, 0.5},
      {6, 0, 0, 0, 0.25},
      {0, 0, 0, 1, 1.1574074074074074e-08},
      // Two roundings: the extended quotient, then the double. One rounding
      // of the exact quotient would give 0.0004981365740740741.
      {0, 0, 43, 39, 0.000498136574074074},
      {23, 59, 59, 999, 0.99999998842592593},
  };
  for (const TimeRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "time: " << row.hour << ':' << row.minute << ':'
                 << row.second << '.' << row.millisecond);
    double time = -1;
    EXPECT_TRUE(
        TryMakeTime(row.hour, row.minute, row.second, row.millisecond, time));
    EXPECT_EQ(time, row.time);
  }
  double time;
  ASSERT_TRUE(TryMakeTime(0, 0, 43, 39, time));
  EXPECT_NE(time, 0.0004981365740740741);
}

TEST(MakeTimeTest, InvalidTimes) {
  const struct {
    Word hour, minute, second, millisecond;
  } rows[] = {
      {24, 0, 0, 0},   {0, 60, 0, 0},    {0, 0, 60, 0},
      {0, 0, 0, 1000}, {65535, 0, 0, 0}, {0, 0, 0, 65535},
  };
  for (const auto& row : rows) {
    double time = 0.5;
    EXPECT_FALSE(
        TryMakeTime(row.hour, row.minute, row.second, row.millisecond, time))
        << "time: " << row.hour << ':' << row.minute << ':' << row.second << '.'
        << row.millisecond;
  }
}

// The time of day against an exact model of the two roundings, over every
// second of the day (with a changing millisecond) and every millisecond of
// its first and last minute.
TEST(MakeTimeTest, RoundsTwiceLikeExtendedPrecision) {
  std::vector<std::int64_t> counts;
  for (std::int64_t s = 0; s < 86'400; ++s) {
    counts.push_back(s * 1000 + s * 7919 % 1000);
  }
  for (std::int64_t ms = 0; ms < 60'000; ++ms) {
    counts.push_back(ms);
    counts.push_back(kMillisecondsPerDay - 60'000 + ms);
  }
  int mismatches = 0, double_roundings = 0;
  std::string first;
  for (const std::int64_t ms : counts) {
    double time = -1;
    const CivilTime fields = TimeFields(ms);
    TryMakeTime(fields.hour, fields.minute, fields.second, fields.millisecond,
                time);
    const double expected =
        ms == 0 ? 0.0 : TwiceRoundedQuotient(ms, kMillisecondsPerDay);
    if (time != expected && ++mismatches <= 5) {
      first += std::to_string(ms) + " ms; ";
    }
    if (expected != static_cast<double>(ms) / 86'400'000.0) ++double_roundings;
  }
  EXPECT_EQ(mismatches, 0) << "first: " << first;
  // The sample holds times where the two roundings matter.
  EXPECT_GT(double_roundings, 10);
}

// ---------------------------------------------------------------------------
// Making date and time values

struct DateTimeRow {
  YearMonthDay date;
  CivilTime time;
  double value;
};

TEST(MakeDateTimeTest, ValidDateTimes) {
  const DateTimeRow rows[] = {
      {.date = {2012, 1, 7}, .time = {12, 0, 0, 0}, .value = 40915.5},
      {.date = {2012, 1, 7},
       .time = {13, 27, 9, 0},
       .value = 40915.560520833336},
      {.date = {1899, 12, 30}, .time = {0, 0, 0, 0}, .value = 0.0},
      {.date = {1899, 12, 30}, .time = {6, 0, 0, 0}, .value = 0.25},
      // Before 1899-12-30 the time counts away from zero.
      {.date = {1899, 12, 29}, .time = {6, 0, 0, 0}, .value = -1.25},
      {.date = {1899, 12, 29}, .time = {18, 0, 0, 0}, .value = -1.75},
      {.date = {1899, 12, 29},
       .time = {23, 59, 59, 999},
       .value = -1.9999999884259259},
      {.date = {1, 1, 1}, .time = {0, 0, 0, 0}, .value = -693593.0},
      {.date = {1, 1, 1}, .time = {12, 0, 0, 0}, .value = -693593.5},
      {.date = {9999, 12, 31},
       .time = {23, 59, 59, 999},
       .value = 2958465.9999999884},
  };
  for (const DateTimeRow& row : rows) {
    EXPECT_EQ(MakeDateTimeOf(row.date, row.time), row.value)
        << "fields: " << row.date.year << '-' << row.date.month << '-'
        << row.date.day << ' ' << testing::PrintToString(row.time);
  }
}

// 100,000 random instants to the millisecond against the exact model of
// date + time (date - time before 1899-12-30) rounded twice, with ERFA
// numbering the days.
TEST(MakeDateTimeTest, RoundsTwiceLikeExtendedPrecision) {
  std::mt19937_64 random(20120107);
  std::uniform_int_distribution<std::int64_t> days(-693'593, 2'958'465);
  std::uniform_int_distribution<std::int64_t> milliseconds(
      0, kMillisecondsPerDay - 1);
  int mismatches = 0, double_roundings = 0;
  std::string first;
  for (int i = 0; i < 100'000; ++i) {
    const std::int64_t n = days(random), ms = milliseconds(random);
    const double value = MakeDateTimeOf(ErfaDate(n), TimeFields(ms));
    const double time = TwiceRoundedQuotient(ms, kMillisecondsPerDay);
    const double expected =
        ms == 0 ? static_cast<double>(n) : TwiceRoundedSum(n, time);
    if (value != expected && ++mismatches <= 5) {
      first += "day " + std::to_string(n) + " ms " + std::to_string(ms) + "; ";
    }
    const auto day = static_cast<double>(n);  // exact: |n| < 2^53
    const double once = n < 0 ? day - time : day + time;
    if (expected != once) ++double_roundings;
  }
  EXPECT_EQ(mismatches, 0) << "first: " << first;
  EXPECT_GT(double_roundings, 10);
}

// The seven fields of MakeDateTime as wider integers, which arrive taken
// modulo 65536.
using WideFields = std::array<long long, 7>;

TDateTime MakeWideDateTime(const WideFields& f) {
  return MakeDateTime(AsWord(f[0]), AsWord(f[1]), AsWord(f[2]), AsWord(f[3]),
                      AsWord(f[4]), AsWord(f[5]), AsWord(f[6]));
}

// The failure message names the seven fields, "?" for 65535, with the
// message separators; the fixture restores the default separators.
class MakeDateTimeMessageTest : public testing::Test {
 protected:
  void TearDown() override { SetMessageSeparators(MessageSeparators{}); }
};

TEST_F(MakeDateTimeMessageTest, NamesTheFields) {
  const struct {
    WideFields fields;
    const char* message;
  } rows[] = {
      {.fields = {2012, 1, 7, 24, 0, 0, 0},
       .message = "''2012-1-7 24:0:0.0'' is not a valid date and time"},
      {.fields = {2012, 2, 30, 12, 30, 15, 500},
       .message = "''2012-2-30 12:30:15.500'' is not a valid date and time"},
      {.fields = {2012, 1, 7, 0, 0, 0, 1000},
       .message = "''2012-1-7 0:0:0.1000'' is not a valid date and time"},
      {.fields = {0, 12, 31, 0, 0, 0, 0},
       .message = "''0-12-31 0:0:0.0'' is not a valid date and time"},
      // 65535, and -1 taken modulo 65536, are written as "?".
      {.fields = {-1, 1, 1, 0, 0, 0, 0},
       .message = "''?-1-1 0:0:0.0'' is not a valid date and time"},
      {.fields = {65535, 65535, 65535, 65535, 65535, 65535, 65535},
       .message = "''?-?-? ?:?:?.?'' is not a valid date and time"},
      {.fields = {65534, 1, 1, 0, 0, 0, 0},
       .message = "''65534-1-1 0:0:0.0'' is not a valid date and time"},
      {.fields = {2012, 1, 7, 23, 59, 59, -1},
       .message = "''2012-1-7 23:59:59.?'' is not a valid date and time"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ConvertErrorMessage([&] { MakeWideDateTime(row.fields); }),
              row.message);
  }
}

TEST_F(MakeDateTimeMessageTest, UsesTheMessageSeparators) {
  const struct {
    MessageSeparators separators;
    const char* message;
  } rows[] = {
      {{u'/', u'.', u','},
       "''2012/1/7 24.0.0,0'' is not a valid date and time"},
      // A null separator writes nothing.
      {{0, 0, 0}, "''201217 24000'' is not a valid date and time"},
      // Separators beyond ASCII are written as UTF-8; a lone surrogate as
      // U+FFFD.
      {{u'\u00B7', u'\u2236', u'\xD800'},
       "''2012\xC2\xB7"
       "1\xC2\xB7"
       "7 24\xE2\x88\xB6"
       "0\xE2\x88\xB6"
       "0\xEF\xBF\xBD"
       "0'' is not a valid date and time"},
  };
  for (const auto& row : rows) {
    SetMessageSeparators(row.separators);
    EXPECT_EQ(GetMessageSeparators().date, row.separators.date);
    EXPECT_EQ(
        ConvertErrorMessage([] { MakeDateTime(2012, 1, 7, 24, 0, 0, 0); }),
        row.message);
  }
}

// ---------------------------------------------------------------------------
// Splitting values

struct SplitRow {
  double value;
  CivilDate date;
  CivilTime time;
};

TEST(SplitTest, DateAndTimeOfValues) {
  const SplitRow rows[] = {
      {40915.0, {2012, 1, 7, 7}, {0, 0, 0, 0}},
      {40915.5, {2012, 1, 7, 7}, {12, 0, 0, 0}},
      {40915.560520833336, {2012, 1, 7, 7}, {13, 27, 9, 0}},
      // Between -1 and 0 like the positive values of equal magnitude.
      {0.25, {1899, 12, 30, 7}, {6, 0, 0, 0}},
      {-0.25, {1899, 12, 30, 7}, {6, 0, 0, 0}},
      {-0.0, {1899, 12, 30, 7}, {0, 0, 0, 0}},
      {kDenormal, {1899, 12, 30, 7}, {0, 0, 0, 0}},
      {-kDenormal, {1899, 12, 30, 7}, {0, 0, 0, 0}},
      // Before 1899-12-30 the time counts away from zero.
      {-1.25, {1899, 12, 29, 6}, {6, 0, 0, 0}},
      {-1.75, {1899, 12, 29, 6}, {18, 0, 0, 0}},
      {-1.9999999884259259, {1899, 12, 29, 6}, {23, 59, 59, 999}},
      // Rounded to whole milliseconds first, both alike.
      {40915.99999999, {2012, 1, 7, 7}, {23, 59, 59, 999}},
      {40915.999999999, {2012, 1, 8, 1}, {0, 0, 0, 0}},
      // Less than half a millisecond before a midnight before 1899-12-30:
      // the start of the next day, as after it.
      {-1.999999999, {1899, 12, 30, 7}, {0, 0, 0, 0}},
      {-0.999999999, {1899, 12, 31, 1}, {0, 0, 0, 0}},
      {-2.999999999, {1899, 12, 29, 6}, {0, 0, 0, 0}},
      {-693593.999999999, {1, 1, 2, 3}, {0, 0, 0, 0}},
      {-2.0, {1899, 12, 28, 5}, {0, 0, 0, 0}},
      {-2.0000000001, {1899, 12, 28, 5}, {0, 0, 0, 0}},
      // Ties go to the even millisecond: 1/2048 day is 42187.5 ms and 3/2048
      // day 126562.5 ms.
      {1.0 / 2048, {1899, 12, 30, 7}, {0, 0, 42, 188}},
      {3.0 / 2048, {1899, 12, 30, 7}, {0, 2, 6, 562}},
      {-1.0 / 2048, {1899, 12, 30, 7}, {0, 0, 42, 188}},
      {-3.0 / 2048, {1899, 12, 30, 7}, {0, 2, 6, 562}},
      // The ends of the calendar.
      {-693593.0, {1, 1, 1, 2}, {0, 0, 0, 0}},
      {-693593.5, {1, 1, 1, 2}, {12, 0, 0, 0}},
      {2958465.0, {9999, 12, 31, 6}, {0, 0, 0, 0}},
      {2958465.9999999884, {9999, 12, 31, 6}, {23, 59, 59, 999}},
      // Beyond 9999 the calendar goes on.
      {2958466.0, {10000, 1, 1, 7}, {0, 0, 0, 0}},
      {ErfaDayNumber(32767, 12, 31) + 0.75, {32767, 12, 31, 1}, {18, 0, 0, 0}},
      // Before 0001-01-01: no date, but a time of day.
      {-693594.0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {-693594.25, {0, 0, 0, 0}, {6, 0, 0, 0}},
      {-693594.9993055556, {0, 0, 0, 0}, {23, 59, 0, 0}},
  };
  for (const SplitRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "value: " << std::setprecision(17) << row.value);
    EXPECT_EQ(SplitDate(row.value), row.date);
    EXPECT_EQ(SplitTime(row.value), row.time);
    EXPECT_EQ(MinutesOfDay(row.value), row.time.hour * 60 + row.time.minute);
  }
}

// Outside the calendar's domain the results are defined: no date after
// 32767-12-31, and neither date nor time where the millisecond count is not
// a signed 64-bit integer.
TEST(SplitTest, ValuesOutsideTheDomain) {
  const SplitRow rows[] = {
      {kNaN, {}, {}},
      {-kNaN, {}, {}},
      {kInf, {}, {}},
      {-kInf, {}, {}},
      {1e300, {}, {}},
      {-1e300, {}, {}},
      {kMaxDouble, {}, {}},
      {-kMaxDouble, {}, {}},
      // The last day that splits, and the next.
      {ErfaDayNumber(32768, 1, 1), {}, {}},
      // Millisecond counts just inside the signed 64-bit range: a time, but
      // no date. 2^63 ms is 106751991167.30064 days.
      {1e11 + 0.5, {}, {12, 0, 0, 0}},
      {-1e11 - 0.25, {}, {6, 0, 0, 0}},
      {106751991167.30064, {}, {7, 12, 55, 635}},
      {-106751991167.30064, {}, {7, 12, 55, 635}},
      {106751991167.30066, {}, {}},
      {-106751991167.30066, {}, {}},
  };
  for (const SplitRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "value: " << std::setprecision(17) << row.value);
    EXPECT_EQ(SplitDate(row.value), row.date);
    EXPECT_EQ(SplitTime(row.value), row.time);
    EXPECT_EQ(MinutesOfDay(row.value), row.time.hour * 60 + row.time.minute);
  }
}

// The millisecond count is the product with 86,400,000 in extended precision
// rounded to a whole number, halfway to even: compared here with the x87
// unit's own product and rintl, for values of every size and sign, near
// the halfway points between milliseconds and at the ends of the range.
TEST(SplitTest, MillisecondsAsTheExtendedProductRounds) {
  const auto expected_time = [](double value) -> std::optional<CivilTime> {
    const long double ms =
        rintl(static_cast<long double>(value) * 86'400'000.0L);
    if (!(ms >= -0x1p63L && ms < 0x1p63L)) return std::nullopt;
    const auto count = static_cast<std::int64_t>(ms);
    // The time of day counts away from zero before 1899-12-30.
    const std::uint64_t magnitude = count < 0
                                        ? 0 - static_cast<std::uint64_t>(count)
                                        : static_cast<std::uint64_t>(count);
    const auto time = static_cast<std::int64_t>(magnitude % 86'400'000);
    return CivilTime{static_cast<Word>(time / 3'600'000),
                     static_cast<Word>(time / 60'000 % 60),
                     static_cast<Word>(time / 1'000 % 60),
                     static_cast<Word>(time % 1'000)};
  };
  int compared = 0;
  const auto expect = [&](double value) {
    const std::optional<CivilTime> time = expected_time(value);
    const CivilDateTime split = SplitDateTime(value);
    ASSERT_EQ(SplitTime(value), time.value_or(CivilTime{}))
        << std::setprecision(17) << value;
    ASSERT_EQ(split.time, SplitTime(value)) << std::setprecision(17) << value;
    ASSERT_EQ(split.date, SplitDate(value)) << std::setprecision(17) << value;
    ++compared;
  };
  std::mt19937_64 random(86'400'000);
  // Random significands with binary exponents from far below a millisecond
  // to beyond the 64-bit counts, either sign.
  for (int i = 0; i < 400'000; ++i) {
    const double significand =
        1.0 + static_cast<double>(random() >> 12) * 0x1p-52;
    const double magnitude =
        std::ldexp(significand, static_cast<int>(random() % 120) - 80);
    expect(random() % 2 ? -magnitude : magnitude);
  }
  // Near the halfway points between two milliseconds, and exactly on those
  // that a double holds (k + 0.5 ms over a power of two of a day).
  std::uniform_int_distribution<std::int64_t> millisecond(
      -693'594LL * 86'400'000, 2'958'466LL * 86'400'000);
  for (int i = 0; i < 200'000; ++i) {
    const double half =
        (static_cast<double>(millisecond(random)) + 0.5) / 86'400'000.0;
    expect(half);
    expect(std::nextafter(half, -INFINITY));
    expect(std::nextafter(half, INFINITY));
  }
  for (int n = 1; n <= 30; ++n) {
    for (std::int64_t k = -3; k <= 3; ++k) {
      expect(std::ldexp(static_cast<double>(2 * k + 1), -n));
    }
  }
  // The ends: zeros, subnormals, the last counts within 64 bits.
  const double ends[] = {0.0,
                         -0.0,
                         std::numeric_limits<double>::denorm_min(),
                         -std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::min(),
                         0x1p52,
                         -0x1p52,
                         106751991167.30064,
                         106751991167.30066,
                         -106751991167.30064,
                         -106751991167.30066,
                         std::ldexp(1.0, 63) / 86'400'000.0,
                         -std::ldexp(1.0, 63) / 86'400'000.0};
  for (const double end : ends) {
    expect(end);
    expect(std::nextafter(end, -INFINITY));
    expect(std::nextafter(end, INFINITY));
  }
  EXPECT_GT(compared, 1'000'000);
}

TEST(MinutesOfDayTest, Examples) {
  const struct {
    double value;
    int minutes;
  } rows[] = {
      {40915.560520833336, 807},   // 13:27:09
      {2958465.9999999884, 1439},  // 23:59:59.999
      {-1.25, 360},
      {-1.75, 1080},
      {40915.999999999, 0},  // rounds to the next midnight
      {0.0, 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(MinutesOfDay(row.value), row.minutes)
        << "value: " << std::setprecision(17) << row.value;
  }
}

// Every minute of a day after and of a day before 1899-12-30, at its first
// and its last millisecond.
TEST(MinutesOfDayTest, EveryMinuteOfTheDay) {
  for (const CivilDate day : {CivilDate{2012, 1, 7}, CivilDate{1899, 12, 29}}) {
    for (int m = 0; m < 1440; ++m) {
      for (const int ms : {0, 59'999}) {
        const double value = MakeDateTimeOf(day, TimeFields(m * 60'000 + ms));
        ASSERT_EQ(MinutesOfDay(value), m)
            << "year " << day.year << " minute " << m << " ms " << ms;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// The linear day count

TEST(LinearDayCountTest, BothWays) {
  const struct {
    double value;
    Extended count;
  } rows[] = {
      {40915.5, 40915.5L},     {0.0, 0.0L},
      {0.25, 0.25L},           {-0.25, 0.25L},   // 1899-12-30 06:00, like 0.25
      {-1.0, -1.0L},           {-1.25, -0.75L},  // 1899-12-29 06:00
      {-1.5, -0.5L},           {-1.75, -0.25L},
      {-693593.0, -693593.0L}, {-693593.75, -693592.25L},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(LinearDayCount(row.value), row.count) << "value: " << row.value;
    if (row.value != -0.25) {
      EXPECT_EQ(DateTimeFromLinearDayCount(row.count), row.value)
          << "count: " << row.count;
    }
  }
  EXPECT_TRUE(std::isnan(LinearDayCount(kNaN)));
  // A count just short of a midnight before 1899-12-30 is that midnight: its
  // time of day does not fit in a double beside the day.
  EXPECT_EQ(DateTimeFromLinearDayCount(-300278.0L - 0x1p-40L), -300278.0);
  EXPECT_EQ(DateTimeFromLinearDayCount(-1.0L - 0x1p-60L), -1.0);
  EXPECT_EQ(DateTimeFromLinearDayCount(-0x1p-60L), 0.0);
  EXPECT_EQ(DateTimeFromLinearDayCount(-300278.0L + 0x1p-40L), -300278.0);
}

// ---------------------------------------------------------------------------
// Moving by minutes

TEST(AddMinutesTest, Examples) {
  const struct {
    double value;
    std::int64_t minutes;
    double result;
  } rows[] = {
      {40915.0, 720, 40915.5},
      {40915.0, -72, 40914.95},  // 2012-01-06 22:48
      {40915.5, 0, 40915.5},
      // Before and across 1899-12-30 00:00 the instant moves the same way.
      {-1.0, 360, -1.25},   // 1899-12-29 06:00
      {-1.0, 7200, 4.0},    // 1900-01-03 00:00
      {0.0, -72, -1.95},    // 1899-12-29 22:48
      {0.5, -1440, -1.5},   // 1899-12-29 12:00
      {-1.25, 1080, 0.0},   // 1899-12-30 00:00
      {-1.25, 1440, 0.25},  // 1899-12-30 06:00
      {4.0, -7200, -1.0},
      // To a midnight before 1899-12-30 that the arithmetic misses by a
      // rounding error: 1077-11-10 06:24 plus 17 h 36 min is 1077-11-11.
      {-300279.26666666666, 1056, -300278.0},
      // Before 0001-01-01: a value that splits to no date.
      {-693593.0, -1, -693594.9993055556},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(AddMinutes(row.value, row.minutes), row.result)
        << "value: " << std::setprecision(17) << row.value
        << " minutes: " << row.minutes;
  }
  EXPECT_EQ(SplitDate(AddMinutes(-693593.0, -1)), CivilDate{});
}

// 100,000 random instants to the minute, moved by random counts of minutes
// within the calendar: the result splits to the instant that ERFA's day
// numbers give.
TEST(AddMinutesTest, AgreesWithErfaDayNumbers) {
  constexpr std::int64_t kFirstMinute = -693'593LL * 1440;
  constexpr std::int64_t kEndMinute = 2'958'466LL * 1440;  // exclusive
  std::mt19937_64 random(1440);
  std::uniform_int_distribution<std::int64_t> instants(kFirstMinute,
                                                       kEndMinute - 1);
  int mismatches = 0;
  std::string first;
  for (int i = 0; i < 100'000; ++i) {
    const std::int64_t from = instants(random);
    // Alternate far moves and moves of less than two days.
    const std::int64_t to =
        i % 2 == 0
            ? instants(random)
            : std::clamp<std::int64_t>(
                  from + static_cast<std::int64_t>(random() % 5761) - 2880,
                  kFirstMinute, kEndMinute - 1);
    const auto floor_div = [](std::int64_t a, std::int64_t b) {
      return a / b - (a % b < 0);
    };
    const std::int64_t from_day = floor_div(from, 1440);
    const std::int64_t to_day = floor_div(to, 1440);
    const CivilDate from_date = ErfaDate(from_day);
    const CivilDate to_date = ErfaDate(to_day);
    const std::int64_t from_minute = from - from_day * 1440;  // 0 .. 1439
    const std::int64_t to_minute = to - to_day * 1440;        // 0 .. 1439
    const double value =
        MakeDateTimeOf(from_date, TimeFields(from_minute * 60'000));
    const double moved = AddMinutes(value, to - from);
    const CivilDate date = SplitDate(moved);
    const CivilTime time = SplitTime(moved);
    if (date.year != to_date.year || date.month != to_date.month ||
        date.day != to_date.day ||
        time != CivilTime{static_cast<Word>(to_minute / 60),
                          static_cast<Word>(to_minute % 60), 0, 0}) {
      if (++mismatches <= 5) {
        first += "minute " + std::to_string(from) + " + " +
                 std::to_string(to - from) + "; ";
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "first: " << first;
}

TEST(AddMinutesTest, NeverFailsOutsideTheCalendar) {
  EXPECT_TRUE(std::isnan(AddMinutes(kNaN, 60)));
  EXPECT_TRUE(std::isnan(AddMinutes(-kNaN, -60)));
  for (const double value : {kInf, -kInf}) {
    EXPECT_FALSE(std::isfinite(AddMinutes(value, 1))) << value;
  }
  const struct {
    double value;
    std::int64_t minutes;
  } rows[] = {
      {0.0, kInt64Max},    {0.0, kInt64Min},  {1e300, kInt64Min},
      {-1e300, kInt64Max}, {kDenormal, 0},    {-kDenormal, 0},
      {kMaxDouble, 1},     {-kMaxDouble, -1}, {2958465.5, kInt64Max},
  };
  for (const auto& row : rows) {
    const double moved = AddMinutes(row.value, row.minutes);
    EXPECT_FALSE(std::isnan(moved))
        << "value: " << row.value << " minutes: " << row.minutes;
  }
  // Moves that stay within the range of a double are kept.
  EXPECT_NEAR(AddMinutes(0.0, kInt64Max), 6405119470038038.75, 1.0);
  EXPECT_EQ(AddMinutes(1e300, 0), 1e300);
  EXPECT_EQ(AddMinutes(-1e300, 0), -1e300);
  EXPECT_EQ(AddMinutes(kDenormal, 0), kDenormal);
}

// ---------------------------------------------------------------------------
// Whole part, fraction part and rounding

TEST(WholePartTest, TruncatesTowardZero) {
  const struct {
    Extended x;
    std::int64_t whole;
  } rows[] = {
      {2.75L, 2},
      {-1.25L, -1},
      {-0.75L, 0},
      {0.0L, 0},
      {1e18L, 1'000'000'000'000'000'000},
      // The ends of the signed 64-bit range, exact in extended precision.
      {0x1p63L - 1, kInt64Max},
      {-0x1p63L, kInt64Min},
      {9223372036854774784.0L, 9223372036854774784},  // largest double < 2^63
      {-0x1p63L + 0.5L, kInt64Min + 1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(WholePart(row.x), row.whole) << "x: " << row.x;
  }
}

TEST(FractionPartTest, KeepsTheSignAndIsExact) {
  const struct {
    Extended x;
    Extended fraction;
  } rows[] = {
      {2.75L, 0.75L},
      {-1.25L, -0.25L},
      {-0.75L, -0.75L},
      {-3.0L, 0.0L},
      {1e300L, 0.0L},  // too large to have a fraction
      {-1e300L, 0.0L},
      {0x1p62L + 0.5L, 0.5L},
      {40915.560520833336L, 40915.560520833336L - 40915},
      {static_cast<Extended>(kDenormal), static_cast<Extended>(kDenormal)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FractionPart(row.x), row.fraction) << "x: " << row.x;
  }
  EXPECT_TRUE(std::isnan(FractionPart(kNaN)));
  EXPECT_TRUE(std::isnan(FractionPart(kInf)));
  EXPECT_TRUE(std::isnan(FractionPart(-kInf)));
}

TEST(RoundToIntegerTest, HalfwayValuesGoToEven) {
  const struct {
    Extended x;
    std::int64_t rounded;
  } rows[] = {
      {12.5L, 12},
      {37.5L, 38},
      {-2.5L, -2},
      {999.31L, 999},
      {0.5L, 0},
      {1.5L, 2},
      {-0.5L, 0},
      {-1.5L, -2},
      {2.4999999999999999L, 2},
      {-37.6L, -38},
      // Halfway values where the significand is all but full.
      {0x1p62L + 0.5L, 4611686018427387904},
      {0x1p62L + 1.5L, 4611686018427387906},
      {0x1p63L - 1, kInt64Max},
      {-0x1p63L, kInt64Min},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RoundToInteger(row.x), row.rounded) << "x: " << row.x;
  }
}

// The three agree with the library's trunc and rint and the compiler's
// conversion to an integer for values of every magnitude in the 64-bit
// range: random significands at random exponents, whole numbers and their
// neighbours, and halfway values, on both sides of 2^62.
TEST(WholePartTest, AgreesWithTruncAndRintEverywhere) {
  std::mt19937_64 random(20120107);
  std::uniform_int_distribution<int> exponent(-70, 62);
  int checked = 0;
  for (int i = 0; i < 2'000'000; ++i) {
    Extended x =
        std::ldexp(static_cast<Extended>(random() | (std::uint64_t{1} << 63)),
                   exponent(random) - 63);
    if (i % 3 == 1) x = std::nextafter(std::round(x), i % 2 ? 1e30L : -1e30L);
    if (i % 5 == 2) x = std::round(x) + 0.5L;
    if (random() & 1) x = -x;
    const Extended whole = std::trunc(x);
    ASSERT_EQ(std::signbit(FractionPart(x)), std::signbit(x - whole))
        << "x: " << std::hexfloat << x;
    ASSERT_EQ(FractionPart(x), x - whole) << "x: " << std::hexfloat << x;
    if (whole >= -0x1p63L && whole < 0x1p63L) {
      ASSERT_EQ(WholePart(x), static_cast<std::int64_t>(whole))
          << "x: " << std::hexfloat << x;
      ++checked;
    }
    const Extended rounded = std::rint(x);
    if (rounded >= -0x1p63L && rounded < 0x1p63L) {
      ASSERT_EQ(RoundToInteger(x), static_cast<std::int64_t>(rounded))
          << "x: " << std::hexfloat << x;
    }
  }
  EXPECT_GT(checked, 1'900'000);
}

TEST(WholePartTest, InvalidOperations) {
  const Extended rows[] = {kNaN,
                           -kNaN,
                           kInf,
                           -kInf,
                           1e19L,
                           -1e19L,
                           0x1p63L,
                           -0x1p63L - 1,
                           1e300L,
                           -1e300L,
                           std::numeric_limits<Extended>::max()};
  for (const Extended x : rows) {
    EXPECT_THROW(WholePart(x), EInvalidOp) << "x: " << x;
    EXPECT_THROW(RoundToInteger(x), EInvalidOp) << "x: " << x;
  }
  // 2^63 - 0.5 is exact in extended precision: its truncation is in range,
  // but it rounds to the even 2^63, which is not.
  EXPECT_EQ(WholePart(0x1p63L - 0.5L), kInt64Max);
  EXPECT_THROW(RoundToInteger(0x1p63L - 0.5L), EInvalidOp);
  EXPECT_EQ(RoundToInteger(-0x1p63L + 0.5L), kInt64Min);
}

// ---------------------------------------------------------------------------
// The current time

// Sets TZ for one test and restores it after.
class CurrentDateTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // The system clock as a value in UTC, truncated to the millisecond.
  static double UtcNow() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return 25'569.0 + static_cast<double>(ms) / 86'400'000.0;
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(CurrentDateTimeTest, IsTheLocalWallClockTime) {
  const struct {
    const char* tz;
    double offset_in_days;
  } rows[] = {
      {"UTC0", 0.0},
      {"IST-5:30", 5.5 / 24},  // 5 h 30 min east of Greenwich
      {"HST10", -10.0 / 24},   // 10 h west
  };
  constexpr double kMillisecond = 1.0 / 86'400'000;
  for (const auto& row : rows) {
    SetZone(row.tz);
    const double before = UtcNow() + row.offset_in_days;
    const double now = CurrentDateTime();
    const double after = UtcNow() + row.offset_in_days;
    EXPECT_GE(now, before - kMillisecond) << row.tz;
    EXPECT_LE(now, after + kMillisecond) << row.tz;
    // Whole milliseconds.
    const double ms = (now - std::trunc(now)) * 86'400'000.0;
    EXPECT_NEAR(ms, std::nearbyint(ms), 1e-3) << row.tz;
  }
}

TEST_F(CurrentDateTimeTest, UtcIsTheSameInEveryZone) {
  constexpr double kMillisecond = 1.0 / 86'400'000;
  for (const char* tz : {"UTC0", "IST-5:30", "HST10", "NZST-12NZDT"}) {
    SetZone(tz);
    const double before = UtcNow();
    const double now = CurrentUtcDateTime();
    const double after = UtcNow();
    EXPECT_GE(now, before - kMillisecond) << tz;
    EXPECT_LE(now, after + kMillisecond) << tz;
    const double ms = (now - std::trunc(now)) * 86'400'000.0;
    EXPECT_NEAR(ms, std::nearbyint(ms), 1e-3) << tz;
  }
}

}  // namespace
}  // namespace orbenta
