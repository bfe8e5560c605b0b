#include "calendar/julian.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "calendar/calendar_test_support.h"

namespace orbenta {

namespace {

using test::ConvertErrorMessage;
using test::kDenormal;
using test::kInf;
using test::kMaxDouble;
using test::kNaN;
using test::MakeDateTimeOf;
using test::TimeFields;
using test::YearMonthDay;

// The first and last TDateTime day numbers: 0001-01-01 and 9999-12-31.
constexpr std::int64_t kFirstDay = -693'593;
constexpr std::int64_t kLastDay = 2'958'465;
constexpr double kMillisecond = 1.0 / 86'400'000;

// A Julian date and a TDateTime are both days in a double, and neither is
// taken where the other is meant.
static_assert(!std::is_convertible_v<TDateTime, JulianDate>);
static_assert(!std::is_convertible_v<JulianDate, TDateTime>);
static_assert(std::is_invocable_r_v<JulianDate, decltype(&JulianFromDateTime),
                                    TDateTime>);
static_assert(!std::is_invocable_r_v<TDateTime, decltype(&JulianFromDateTime),
                                     TDateTime>);
static_assert(!std::is_invocable_v<decltype(&JulianFromDateTime), JulianDate>);
static_assert(std::is_invocable_v<decltype(&DateTimeFromJulian), JulianDate>);
static_assert(!std::is_invocable_v<decltype(&DateTimeFromJulian), TDateTime>);
static_assert(std::is_invocable_v<decltype(&TryDateTimeFromJulian), JulianDate,
                                  TDateTime&>);
static_assert(!std::is_invocable_v<decltype(&TryDateTimeFromJulian), TDateTime,
                                   TDateTime&>);

// The Julian date of the midnight that starts a Gregorian date, by ERFA.
double ErfaJulianMidnight(int year, int month, int day) {
  double djm0, djm;
  eraCal2jd(year, month, day, &djm0, &djm);
  return djm0 + djm;  // exact: both are multiples of 0.5
}

// The Gregorian date of a TDateTime day number, by ERFA.
YearMonthDay ErfaDate(std::int64_t day_number) {
  int year, month, day;
  double fraction;
  eraJd2cal(kJulianOfDayZero + static_cast<double>(day_number), 0.0, &year,
            &month, &day, &fraction);
  return {static_cast<Word>(year), static_cast<Word>(month),
          static_cast<Word>(day)};
}

// The Julian date by the integer day-number formula of Fliegel and Van
// Flandern, applied to the date that SplitDate gives, plus the time of day as
// the magnitude of the fraction. This takes the day from the value rounded to
// whole milliseconds.
double JulianByDayNumberFormula(TDateTime value) {
  const CivilDate date = SplitDate(value);
  const int year = date.year, month = date.month, day = date.day;
  const int a = (month - 14) / 12;
  const std::int32_t i = 1461 * (year + 4800 + a) / 4 +
                         367 * (month - 2 - 12 * a) / 12 -
                         3 * ((year + 4900 + a) / 100) / 4 + day;
  const Extended time = std::fabs(static_cast<Extended>(value) -
                                  std::trunc(static_cast<Extended>(value)));
  return static_cast<double>((static_cast<Extended>(i) - 32075.5L) + time);
}

// The value of a Julian date by the integer steps that find the calendar
// date of the Julian day number, ERFA numbering the date's day, and the
// linear day count built from the fraction. False where the instant is not
// read back.
bool DateTimeByDayNumberSteps(double jd, TDateTime& value) {
  const auto l = static_cast<std::int64_t>(std::trunc(jd));
  if (l < 1'721'425 || l > 5'373'483) return false;
  std::int64_t p = l + 68'570;
  const std::int64_t n = 4 * p / 146'097;
  p -= (146'097 * n + 3) / 4;
  const std::int64_t i = 4000 * (p + 1) / 1'461'001;
  p = p - 1461 * i / 4 + 31;
  const std::int64_t j = 80 * p / 2447;
  const std::int64_t day = p - 2447 * j / 80;
  const std::int64_t k = j / 11;
  const std::int64_t month = j + 2 - 12 * k;
  const std::int64_t year = 100 * (n - 49) + i + k;
  // 1 <= year <= 9999, so each field fits an int.
  const Extended d =
      ErfaJulianMidnight(static_cast<int>(year), static_cast<int>(month),
                         static_cast<int>(day)) -
      kJulianOfDayZero;
  const Extended fraction =
      static_cast<Extended>(jd) - std::trunc(static_cast<Extended>(jd));
  const Extended c = (fraction + d) - 0.5L;
  if (c < -693'593) return false;
  const Extended floor = std::floor(c);
  value = static_cast<double>(c >= 0 ? c : floor - (c - floor));
  return true;
}

// ---------------------------------------------------------------------------
// Both directions on known instants

TEST(JulianTest, KnownInstants) {
  // clang-format off
  const struct {
    YearMonthDay date;
    Word hour, minute, second;
    double value, jd;
    double value_back;  // what the Julian date reads back as
  } rows[] = {
      // date, hour, minute, second, value, jd, value_back
      {{2012, 1, 7},   12, 0,  0, 40915.5,            2455934.0,          40915.5},
      {{2012, 1, 8},   0,  0,  0, 40916.0,            2455934.5,          40916.0},
      // The Julian date carries the instant to a few hundredths of a
      // millisecond: it reads back as another value of the same millisecond.
      {{2012, 1, 7},   13, 27, 9, 40915.560520833336, 2455934.0605208334, 40915.56052083336},
      {{2000, 1, 1},   0,  0,  0, 36526.0,            2451544.5,          36526.0},
      {{2000, 1, 1},   12, 0,  0, 36526.5,            2451545.0,          36526.5},
      {{1899, 12, 30}, 0,  0,  0, 0.0,                2415018.5,          0.0},
      {{1899, 12, 29}, 12, 0,  0, -1.5,               2415018.0,          -1.5},
      {{1899, 12, 29}, 6,  0,  0, -1.25,              2415017.75,         -1.25},
      {{1899, 12, 29}, 18, 0,  0, -1.75,              2415018.25,         -1.75},
      {{1858, 11, 17}, 0,  0,  0, -15018.0,           2400000.5,          -15018.0},
      {{1582, 10, 15}, 0,  0,  0, -115858.0,          2299160.5,          -115858.0},
      {{1, 1, 1},      0,  0,  0, -693593.0,          1721425.5,          -693593.0},
      {{9999, 12, 31}, 0,  0,  0, 2958465.0,          5373483.5,          2958465.0},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "instant: " << row.date.year << '-' << row.date.month << '-'
                 << row.date.day << ' ' << row.hour << ':' << row.minute << ':'
                 << row.second);
    const double day_fraction =
        (row.hour * 3600 + row.minute * 60 + row.second) / 86'400.0;
    EXPECT_NEAR(
        row.jd,
        ErfaJulianMidnight(row.date.year, row.date.month, row.date.day) +
            day_fraction,
        1e-9);
    EXPECT_EQ(MakeDateTimeOf(row.date, {row.hour, row.minute, row.second, 0}),
              row.value);
    EXPECT_EQ(JulianFromDateTime(row.value).days, row.jd);
    const double back = DateTimeFromJulian(JulianDate(row.jd));
    EXPECT_EQ(back, row.value_back);
    TDateTime tried = 0;
    EXPECT_TRUE(TryDateTimeFromJulian(JulianDate(row.jd), tried));
    EXPECT_EQ(tried, row.value_back);
    EXPECT_EQ(SplitDate(back), SplitDate(row.value));
    EXPECT_EQ(SplitTime(back), (CivilTime{static_cast<Word>(row.hour),
                                          static_cast<Word>(row.minute),
                                          static_cast<Word>(row.second), 0}));
  }
}

TEST(DateTimeFromJulianTest, ReadsJulianDates) {
  const struct {
    double jd;
    double value;
    CivilDate date;
    CivilTime time;
  } rows[] = {
      // Eight decimals, as Julian dates are written.
      {2455934.06052083, 40915.5605208301, {2012, 1, 7, 7}, {13, 27, 9, 0}},
      {2455934.041666667, 40915.54166666698, {2012, 1, 7, 7}, {13, 0, 0, 0}},
      // The last instant read back.
      {5373483.99999999,
       2958465.4999999898,
       {9999, 12, 31, 6},
       {11, 59, 59, 999}},
      // Before 1899-12-30 the time counts away from zero.
      {2415018.49999999,
       -1.999999990221113,
       {1899, 12, 29, 6},
       {23, 59, 59, 999}},
      {2415017.625, -1.125, {1899, 12, 29, 6}, {3, 0, 0, 0}},
      {1721425.5, -693593.0, {1, 1, 1, 2}, {0, 0, 0, 0}},
      {1721425.75, -693593.25, {1, 1, 1, 2}, {6, 0, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "jd: " << std::setprecision(17) << row.jd);
    const double value = DateTimeFromJulian(JulianDate(row.jd));
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(SplitDate(value), row.date);
    EXPECT_EQ(SplitTime(value), row.time);
  }
}

// ---------------------------------------------------------------------------
// Refused Julian dates

// Restores the message separators and the C library's numeric locale.
class DateTimeFromJulianFailureTest : public testing::Test {
 protected:
  void SetUp() override { saved_locale_ = std::setlocale(LC_NUMERIC, nullptr); }
  void TearDown() override {
    SetMessageSeparators(MessageSeparators{});
    std::setlocale(LC_NUMERIC, saved_locale_.c_str());
  }

 private:
  std::string saved_locale_;
};

TEST_F(DateTimeFromJulianFailureTest, RefusesInstantsOutsideTheCalendar) {
  const struct {
    double jd;
    const char* message;
  } rows[] = {
      // The last half day of the calendar is written but not read back.
      {5373484.0, "5373484.00 Julian cannot be represented as a DateTime"},
      {5373484.499999989,
       "5373484.50 Julian cannot be represented as a DateTime"},
      // Before 0001-01-01 00:00.
      {1721425.25, "1721425.25 Julian cannot be represented as a DateTime"},
      {1721425.4999999998,
       "1721425.50 Julian cannot be represented as a DateTime"},
      {1721425.0, "1721425.00 Julian cannot be represented as a DateTime"},
      {0.0, "0.00 Julian cannot be represented as a DateTime"},
      {-1.0, "-1.00 Julian cannot be represented as a DateTime"},
      {-0.5, "-0.50 Julian cannot be represented as a DateTime"},
      // Far beyond the calendar.
      {4297423230.0,
       "4297423230.00 Julian cannot be represented as a DateTime"},
      {26400000.0, "26400000.00 Julian cannot be represented as a DateTime"},
      {kDenormal, "0.00 Julian cannot be represented as a DateTime"},
      // The largest doubles within the signed 64-bit range.
      {9223372036854774784.0,
       "9223372036854774784.00 Julian cannot be represented as a DateTime"},
      {-9223372036854775808.0,
       "-9223372036854775808.00 Julian cannot be represented as a DateTime"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "jd: " << std::setprecision(17) << row.jd);
    TDateTime value;
    EXPECT_FALSE(TryDateTimeFromJulian(JulianDate(row.jd), value));
    EXPECT_EQ(
        ConvertErrorMessage([&] { DateTimeFromJulian(JulianDate(row.jd)); }),
        row.message);
  }
  // The neighbours that are read.
  for (const double jd : {1721425.5, 5373483.999999999}) {
    TDateTime value;
    EXPECT_TRUE(TryDateTimeFromJulian(JulianDate(jd), value))
        << std::setprecision(17) << jd;
  }
}

TEST_F(DateTimeFromJulianFailureTest, InvalidOperationPassesThrough) {
  for (const double jd : {kNaN, -kNaN, kInf, -kInf, 1e19, -1e19,
                          9223372036854775808.0, kMaxDouble, -kMaxDouble}) {
    TDateTime value;
    EXPECT_THROW(TryDateTimeFromJulian(JulianDate(jd), value), EInvalidOp)
        << jd;
    EXPECT_THROW(DateTimeFromJulian(JulianDate(jd)), EInvalidOp) << jd;
  }
}

TEST_F(DateTimeFromJulianFailureTest, MessageUsesTheMessageSeparator) {
  const struct {
    char16_t decimal;
    const char* message;
  } rows[] = {
      {u',', "5373484,00 Julian cannot be represented as a DateTime"},
      {0, "537348400 Julian cannot be represented as a DateTime"},
      // Arabic decimal separator, as UTF-8.
      {u'\u066B',
       "5373484\xD9\xAB"
       "00 Julian cannot be represented as a "
       "DateTime"},
  };
  for (const auto& row : rows) {
    MessageSeparators separators;
    separators.decimal = row.decimal;
    SetMessageSeparators(separators);
    EXPECT_EQ(
        ConvertErrorMessage([] { DateTimeFromJulian(JulianDate(5373484.0)); }),
        row.message);
  }
}

// A program that takes its locale from the environment (as a Qt program
// does) still gets the message separator, not the locale's.
TEST_F(DateTimeFromJulianFailureTest, MessageIgnoresTheCLocale) {
  for (const char* locale : {"de_DE.UTF-8", "fi_FI.UTF-8"}) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, locale), nullptr) << locale;
    EXPECT_EQ(
        ConvertErrorMessage([] { DateTimeFromJulian(JulianDate(-1234.5)); }),
        "-1234.50 Julian cannot be represented as a DateTime")
        << locale;
  }
}

// ---------------------------------------------------------------------------
// The day of the Julian date near midnight

// A value less than half a millisecond before midnight splits as the next
// day at 00:00, yet its Julian date stays on its own day, just before the
// midnight: the day comes from the whole part of the value. Taking the day
// from the split date instead would put the Julian date a whole day late.
TEST(JulianFromDateTimeTest, NearMidnightStaysOnItsDay) {
  const struct {
    double value;
    double jd;
    CivilDate split;
  } rows[] = {
      {40915.999999999, 2455934.499999999, {2012, 1, 8, 1}},
      {-1.999999999, 2415018.499999999, {1899, 12, 30, 7}},
      {-0.999999999, 2415019.499999999, {1899, 12, 31, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "value: " << std::setprecision(17) << row.value);
    EXPECT_EQ(SplitDate(row.value), row.split);
    EXPECT_EQ(SplitTime(row.value), CivilTime{});
    const double jd = JulianFromDateTime(row.value).days;
    EXPECT_EQ(jd, row.jd);
    // Just before the midnight Julian date of the split date, by less than
    // half a millisecond.
    const double midnight =
        ErfaJulianMidnight(row.split.year, row.split.month, row.split.day);
    EXPECT_LT(jd, midnight);
    EXPECT_LT(midnight - jd, kMillisecond / 2);
    // The formula on the split date is a day late.
    EXPECT_NEAR(JulianByDayNumberFormula(row.value), row.jd + 1.0, 1e-9);
  }
}

TEST(JulianFromDateTimeTest, NeverFailsOutsideTheCalendar) {
  EXPECT_TRUE(std::isnan(JulianFromDateTime(kNaN).days));
  EXPECT_FALSE(std::isfinite(JulianFromDateTime(kInf).days));
  EXPECT_FALSE(std::isfinite(JulianFromDateTime(-kInf).days));
  const struct {
    double value, jd;
  } rows[] = {
      {kDenormal, 2415018.5},
      {-kDenormal, 2415018.5},
      {1e300, 1e300},
      {-1e300, -1e300},
      {kMaxDouble, kMaxDouble},
      {-kMaxDouble, -kMaxDouble},
      // Before 0001-01-01 and after 9999-12-31 the count goes on.
      {-693594.0, 1721424.5},
      {-693594.25, 1721424.75},
      {2958466.0, 5373484.5},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(JulianFromDateTime(row.value).days, row.jd)
        << "value: " << std::setprecision(17) << row.value;
  }
}

// ---------------------------------------------------------------------------
// ERFA as an independent oracle

// A million random instants to the millisecond over the whole calendar:
// the Julian date agrees with ERFA's day number plus the day fraction, and
// to the last bit with the day-number formula on the split date.
TEST(JulianOracleTest, JulianFromDateTimeAgreesWithErfa) {
  std::mt19937_64 random(2455934);
  std::uniform_int_distribution<std::int64_t> days(kFirstDay, kLastDay);
  std::uniform_int_distribution<std::int64_t> milliseconds(0, 86'399'999);
  int far = 0, unequal = 0;
  double worst = 0;
  std::string first;
  for (int i = 0; i < 1'000'000; ++i) {
    const std::int64_t n = days(random), ms = milliseconds(random);
    const YearMonthDay date = ErfaDate(n);
    const double value = MakeDateTimeOf(date, TimeFields(ms));
    const double jd = JulianFromDateTime(value).days;
    const double erfa = ErfaJulianMidnight(date.year, date.month, date.day) +
                        static_cast<double>(ms) / 86'400'000.0;
    const double error = std::fabs(jd - erfa);
    if (error > worst) worst = error;
    const bool is_far = error > 1e-9;
    const bool is_unequal = jd != JulianByDayNumberFormula(value);
    far += is_far;
    unequal += is_unequal;
    if ((is_far || is_unequal) && far + unequal <= 5) {
      first += std::to_string(date.year) + "-" + std::to_string(date.month) +
               "-" + std::to_string(date.day) + " +" + std::to_string(ms) +
               " ms; ";
    }
  }
  EXPECT_EQ(far, 0) << "worst " << worst << " day; first: " << first;
  EXPECT_EQ(unequal, 0) << "first: " << first;
}

// A million random Julian dates in the readable range, and Julian dates a few
// units in the last place around 5,000 random midnights: the value is the
// instant that ERFA finds, to well within a millisecond, and its split date
// and time name that instant rounded to the millisecond. The value agrees to
// the last bit with the integer steps that find the date of a day number.
TEST(JulianOracleTest, DateTimeFromJulianAgreesWithErfa) {
  std::mt19937_64 random(5373484);
  std::vector<double> jds;
  std::uniform_real_distribution<double> readable(1721425.5, 5373484.0);
  for (int i = 0; i < 1'000'000; ++i) jds.push_back(readable(random));
  std::uniform_int_distribution<std::int64_t> days(kFirstDay + 1, kLastDay);
  for (int i = 0; i < 5000; ++i) {
    double jd = kJulianOfDayZero + static_cast<double>(days(random));
    double below = jd;
    for (int ulp = 0; ulp < 8; ++ulp) {
      jds.push_back(jd);
      jds.push_back(below);
      jd = std::nextafter(jd, kInf);
      below = std::nextafter(below, 0.0);
    }
  }
  int far = 0, misnamed = 0, unequal = 0;
  double worst = 0;
  std::string first;
  for (const double jd : jds) {
    const TDateTime value = DateTimeFromJulian(JulianDate(jd));
    int year, month, day;
    double fraction;
    eraJd2cal(jd, 0.0, &year, &month, &day, &fraction);
    // Days from 1899-12-30 00:00 by ERFA, and by us.
    const double erfa =
        ErfaJulianMidnight(year, month, day) - kJulianOfDayZero + fraction;
    const double ours = static_cast<double>(LinearDayCount(value));
    const double error = std::fabs(ours - erfa);
    if (error > worst) worst = error;
    const bool is_far = error > 1e-9;
    // The split fields as an instant, ERFA numbering the day.
    const CivilDate d = SplitDate(value);
    const CivilTime t = SplitTime(value);
    const double split_ms =
        (ErfaJulianMidnight(d.year, d.month, d.day) - kJulianOfDayZero) *
            86'400'000.0 +
        (t.hour * 3'600'000.0 + t.minute * 60'000.0 + t.second * 1000.0 +
         t.millisecond);
    const bool is_misnamed =
        std::fabs(split_ms - erfa * 86'400'000.0) > 0.5 + 1e-4;
    TDateTime stepped = 0;
    const bool is_unequal =
        !DateTimeByDayNumberSteps(jd, stepped) || stepped != value;
    far += is_far;
    misnamed += is_misnamed;
    unequal += is_unequal;
    if ((is_far || is_misnamed || is_unequal) &&
        far + misnamed + unequal <= 5) {
      std::ostringstream text;
      text << std::setprecision(17) << jd << "; ";
      first += text.str();
    }
  }
  EXPECT_EQ(far, 0) << "worst " << worst << " day; first: " << first;
  EXPECT_EQ(misnamed, 0) << "first: " << first;
  EXPECT_EQ(unequal, 0) << "first: " << first;
}

// ---------------------------------------------------------------------------
// Exhaustive and sampled round trips

// Every midnight and noon from 0001-01-01 00:00 to 9999-12-31 00:00: the
// value is that instant, and converts back to exactly the same Julian date.
TEST(JulianRoundTripTest, EveryMidnightAndNoon) {
  int mismatches = 0;
  std::string first;
  for (std::int64_t twice = 2 * 1'721'425 + 1; twice <= 2 * 5'373'483 + 1;
       ++twice) {
    const double jd = static_cast<double>(twice) / 2;
    const TDateTime value = DateTimeFromJulian(JulianDate(jd));
    const bool ok = LinearDayCount(value) == jd - kJulianOfDayZero &&
                    JulianFromDateTime(value) == JulianDate(jd);
    if (!ok && ++mismatches <= 5) {
      first += std::to_string(jd) + "; ";
    }
  }
  EXPECT_EQ(mismatches, 0) << "first: " << first;
}

// Every instant to the millisecond up to 9999-12-31 11:59:59.999 converts to
// a Julian date and back to the same millisecond: a million random ones, and
// every millisecond of the first and last minutes read back, and of the
// minutes around 1899-12-30 00:00 and 2012-01-08 00:00.
TEST(JulianRoundTripTest, EveryMillisecondSplitsBackTheSame) {
  struct Instant {
    std::int64_t day, ms;
  };
  std::vector<Instant> instants;
  std::mt19937_64 random(86'400'000);
  std::uniform_int_distribution<std::int64_t> days(kFirstDay, kLastDay);
  std::uniform_int_distribution<std::int64_t> milliseconds(0, 86'399'999);
  for (int i = 0; i < 1'000'000; ++i) {
    const std::int64_t day = days(random);
    const std::int64_t ms = milliseconds(random);
    instants.push_back({day, day == kLastDay ? ms / 2 : ms});
  }
  for (std::int64_t ms = 0; ms < 60'000; ++ms) {
    instants.push_back({kFirstDay, ms});
    instants.push_back({kLastDay, 43'140'000 + ms});  // 11:59
    instants.push_back({-1, 86'340'000 + ms});        // 1899-12-29 23:59
    instants.push_back({0, ms});                      // 1899-12-30 00:00
    instants.push_back({40915, 86'340'000 + ms});     // 2012-01-07 23:59
    instants.push_back({40916, ms});                  // 2012-01-08 00:00
  }
  int mismatches = 0;
  std::string first;
  for (const Instant& instant : instants) {
    const CivilTime time = TimeFields(instant.ms);
    const YearMonthDay date = ErfaDate(instant.day);
    const TDateTime value = MakeDateTimeOf(date, time);
    TDateTime back;
    const bool ok = TryDateTimeFromJulian(JulianFromDateTime(value), back) &&
                    SplitTime(back) == time &&
                    SplitDate(back) == SplitDate(value) &&
                    SplitDate(value).day == date.day;
    if (!ok && ++mismatches <= 5) {
      first += std::to_string(instant.day) + " day " +
               std::to_string(instant.ms) + " ms; ";
    }
  }
  EXPECT_EQ(mismatches, 0) << "first: " << first;
  // The first instant that is written but not read back.
  TDateTime value;
  EXPECT_FALSE(TryDateTimeFromJulian(
      JulianFromDateTime(MakeDateTime(9999, 12, 31, 12, 0, 0, 0)), value));
}

}  // namespace
}  // namespace orbenta
