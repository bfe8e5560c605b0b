#include "calendar/date_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calendar/calendar_test_support.h"
#include "calendar/civil_split.h"

namespace orbenta {
namespace {

using test::AsWord;
using test::ConvertErrorMessage;
using test::ErfaDate;
using test::ErfaDayNumber;
using test::kDenormal;
using test::kInf;
using test::kMaxDouble;
using test::kNaN;
using test::MakeDateTimeOf;
using test::TimeFields;
using test::YearMonthDay;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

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

}  // namespace
}  // namespace orbenta
