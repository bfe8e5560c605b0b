#include "calendar/civil_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>

#include "calendar/calendar_test_support.h"

namespace orbenta {
namespace {

using test::ErfaDayNumber;
using test::kDenormal;
using test::kInf;
using test::kMaxDouble;
using test::kNaN;
using test::MakeDateTimeOf;
using test::TimeFields;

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

// The ends of the days that split, and whole numbers far beyond them.
TEST(SplitDayTest, EndsOfTheCalendar) {
  constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
  // clang-format off
  const struct {
    std::int64_t day;
    CivilDate date;
  } rows[] = {
      {kInt64Min, {}},
      {-693'594, {}},  // 0000-12-31
      {-693'593, {1, 1, 1, 2}},
      {-1, {1899, 12, 29, 6}},
      {0, {1899, 12, 30, 7}},
      {2'958'465, {9999, 12, 31, 6}},
      {11'274'306, {32767, 12, 31, 1}},
      {11'274'307, {}},  // 32768-01-01
      {kInt64Max, {}},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(SplitDay(row.day), row.date) << "day: " << row.day;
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

}  // namespace
}  // namespace orbenta
