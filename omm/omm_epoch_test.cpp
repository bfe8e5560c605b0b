#include "omm/omm_epoch.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace orbenta {

// Found by argument-dependent lookup when GoogleTest prints an entry.
inline void PrintTo(const EpochEntry& e, std::ostream* os) {
  *os << (e.field == EpochField::kNorad ? "norad " : "julian ") << e.text;
}

namespace {

constexpr std::int64_t kStepsPerDay = 100'000'000;

// ERFA's Julian day number of a date (the number of its noon).
std::int64_t DayNumber(int year, int month, int day) {
  double djm0 = 0, djm = 0;
  EXPECT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0)
      << year << '-' << month << '-' << day;
  return static_cast<std::int64_t>(djm0 + djm + 0.5);  // djm0 + djm is x.5
}

// The eight-decimal Julian text of `steps` 1e-8 days after 00:00 of the day
// numbered `day_number`, formed in whole numbers.
std::string JulianText(std::int64_t day_number, std::int64_t steps) {
  const std::int64_t value = (day_number * kStepsPerDay - kStepsPerDay / 2) +
                             steps;  // the Julian date in 1e-8 days
  char text[32];
  std::snprintf(text, sizeof text, "%07lld.%08lld",
                static_cast<long long>(value / kStepsPerDay),
                static_cast<long long>(value % kStepsPerDay));
  return text;
}

// The NORAD text of `steps` after 00:00 of a day of year.
std::string NoradText(int year, int day_of_year, std::int64_t steps) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d%03d.%08lld", year % 100, day_of_year,
                static_cast<long long>(steps));
  return text;
}

// The time of day of a microsecond count, hh:mm:ss.ffffff.
std::string ClockText(std::int64_t micro) {
  char text[32];
  const long long s = micro / 1'000'000;
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%06lld", s / 3600,
                s / 60 % 60, s % 60, static_cast<long long>(micro % 1'000'000));
  return text;
}

std::string DateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

EpochEntry Norad(std::string text) { return {EpochField::kNorad, text}; }
EpochEntry Julian(std::string text) { return {EpochField::kJulian, text}; }

struct GoodEpoch {
  std::string_view text;
  EpochEntry entry;
};

TEST(ReadOmmEpochTest, ReadsBothFormsOntoTheGrid) {
  // clang-format off
  const GoodEpoch kCases[] = {
    // The ISS: six decimals on the grid give the set's epoch back exactly.
    {"2008-09-20T12:25:40.104192", Norad("08264.51782528")},
    {"2008-09-20T12:25:40.104192Z", Norad("08264.51782528")},
    {"2008-264T12:25:40.104192", Norad("08264.51782528")},
    {"2008-264T12:25:40.104192Z", Norad("08264.51782528")},
    {"2008-09-20T12:25:40.1041920000", Norad("08264.51782528")},
    // No decimals, fewer than six, and the day-of-year form in a leap year.
    {"2000-01-01T12:00:00", Norad("00001.50000000")},
    {"2000-01-01T12:00:00.5", Norad("00001.50000579")},
    {"2016-060T00:00:00", Norad("16060.00000000")},
    {"2016-02-29T00:00:00", Norad("16060.00000000")},
    {"2008-366T06:00:00", Norad("08366.25000000")},
    // Between grid points: the nearer, a tie to the even one, a nonzero digit
    // beyond the sixth decimal breaking a tie upward.
    {"2000-01-01T00:00:00.000431", Norad("00001.00000000")},
    {"2000-01-01T00:00:00.000432", Norad("00001.00000000")},
    {"2000-01-01T00:00:00.0004320000", Norad("00001.00000000")},
    {"2000-01-01T00:00:00.0004320001", Norad("00001.00000001")},
    {"2000-01-01T00:00:00.0004319999", Norad("00001.00000000")},
    {"2000-01-01T00:00:00.000433", Norad("00001.00000001")},
    {"2000-01-01T00:00:00.001296", Norad("00001.00000002")},
    {"2000-01-01T00:00:00.001295", Norad("00001.00000001")},
    // Carries into the next day and year.
    {"2000-01-01T23:59:59.99957", Norad("00002.00000000")},
    {"2000-01-01T23:59:59.999567", Norad("00001.99999999")},
    {"2000-12-31T23:59:59.9996", Norad("01001.00000000")},
    {"2000-366T23:59:59.9996Z", Norad("01001.00000000")},
    {"1999-12-31T23:59:59.9999", Norad("00001.00000000")},
    // A leap second is the end of its day, whatever its decimals.
    {"2016-12-31T23:59:60Z", Norad("17001.00000000")},
    {"2016-12-31T23:59:60.999999", Norad("17001.00000000")},
    {"2015-06-30T23:59:60.5", Norad("15182.00000000")},
    // The edges of the NORAD years: Julian texts outside 1957-2056.
    {"1956-12-31T23:59:59.999136", Julian("2435839.49999999")},
    {"1956-12-31T23:59:59.9996", Norad("57001.00000000")},
    {"1957-01-01T00:00:00", Norad("57001.00000000")},
    {"2056-12-31T23:59:59.999136", Norad("56366.99999999")},
    {"2056-12-31T23:59:59.9999", Julian("2472364.50000000")},
    {"2056-12-31T23:59:59.9999Z", Julian("2472364.50000000")},
    {"2057-01-01T00:00:00", Julian("2472364.50000000")},
    // The edges of the calendar.
    {"0001-01-01T00:00:00", Julian("1721425.50000000")},
    {"0001-001T12:00:00Z", Julian("1721426.00000000")},
    {"0001-01-01T00:00:00.000431", Julian("1721425.50000000")},
    {"9999-12-31T23:59:59.999136", Julian("5373484.49999999")},
    {"9999-365T23:59:59.999567", Julian("5373484.49999999")},
    {"1858-11-17T00:00:00", Julian("2400000.50000000")},
  };
  // clang-format on
  for (const GoodEpoch& c : kCases) {
    EXPECT_EQ(ReadOmmEpoch(c.text), c.entry) << "text: " << c.text;
    EXPECT_EQ(OmmEpochProblem(c.text), "") << "text: " << c.text;
  }
}

struct BadEpoch {
  std::string_view text;
  std::string_view problem;
};

TEST(ReadOmmEpochTest, RefusesOtherSpellingsWithTheReason) {
  constexpr std::string_view kShape =
      " is not yyyy-mm-ddThh:mm:ss[.f][Z] or yyyy-dddThh:mm:ss[.f][Z]";
  // clang-format off
  const BadEpoch kCases[] = {
    // Not one of the two forms.
    {"", "EPOCH ''"},
    {"2008-09-20 12:25:40", "EPOCH '2008-09-20 12:25:40'"},
    {"2008-09-20T12:25", "EPOCH '2008-09-20T12:25'"},
    {"2008-09-20", "EPOCH '2008-09-20'"},
    {"2008-09-20t12:25:40", "EPOCH '2008-09-20t12:25:40'"},
    {"2008-09-20T12:25:40z", "EPOCH '2008-09-20T12:25:40z'"},
    {"2008-09-20T12:25:40.", "EPOCH '2008-09-20T12:25:40.'"},
    {"2008-09-20T12:25:40.Z", "EPOCH '2008-09-20T12:25:40.Z'"},
    {"2008-09-20T12:25:40ZZ", "EPOCH '2008-09-20T12:25:40ZZ'"},
    {"2008-09-20T12:25:40.1 ", "EPOCH '2008-09-20T12:25:40.1 '"},
    {" 2008-09-20T12:25:40", "EPOCH ' 2008-09-20T12:25:40'"},
    {"2008-09-20T12:25:40+00:00", "EPOCH '2008-09-20T12:25:40+00:00'"},
    {"2008-09-20T12:25:40,5", "EPOCH '2008-09-20T12:25:40,5'"},
    {"08-09-20T12:25:40", "EPOCH '08-09-20T12:25:40'"},
    {"12008-09-20T12:25:40", "EPOCH '12008-09-20T12:25:40'"},
    {"2008-9-20T12:25:40", "EPOCH '2008-9-20T12:25:40'"},
    {"2008-09-2T12:25:40", "EPOCH '2008-09-2T12:25:40'"},
    {"2008-64T12:25:40", "EPOCH '2008-64T12:25:40'"},
    {"2008-0264T12:25:40", "EPOCH '2008-0264T12:25:40'"},
    {"2008-09-20T2:25:40", "EPOCH '2008-09-20T2:25:40'"},
    {"2008-09-20T12:25:4", "EPOCH '2008-09-20T12:25:4'"},
    {"2008-09-20T12-25-40", "EPOCH '2008-09-20T12-25-40'"},
    {"+008-09-20T12:25:40", "EPOCH '+008-09-20T12:25:40'"},
    {"2008-09-20T12:25:40.1\n", "EPOCH '2008-09-20T12:25:40.1?'"},
    {"20080920T122540", "EPOCH '20080920T122540'"},
    {"08264.51782528", "EPOCH '08264.51782528'"},
    {"2008-09-20T12:25:40.100000000000000000000000000000000000000000x",
     "EPOCH '2008-09-20T12:25:40.10000000000000000000...'"},
    // The right shape, outside the calendar or the clock.
    {"0000-01-01T00:00:00", "no year 0000: years run from 0001 to 9999"},
    {"2008-02-30T00:00:00", "no such day: 2008-02-30"},
    {"2007-02-29T00:00:00", "no such day: 2007-02-29"},
    {"1900-02-29T00:00:00", "no such day: 1900-02-29"},
    {"2008-13-01T00:00:00", "no such day: 2008-13-01"},
    {"2008-00-01T00:00:00", "no such day: 2008-00-01"},
    {"2008-01-00T00:00:00", "no such day: 2008-01-00"},
    {"2008-000T00:00:00", "no such day: 2008-000"},
    {"2007-366T00:00:00", "no such day: 2007-366"},
    {"2008-367T00:00:00", "no such day: 2008-367"},
    {"2008-09-20T24:00:00", "hour 24: hours run from 00 to 23"},
    {"2008-09-20T12:60:00", "minute 60: minutes run from 00 to 59"},
    {"2008-09-20T12:25:61", "second 61: seconds run from 00 to 59 (60 for a leap second)"},
    {"2008-09-20T12:59:60", "second 60 (a leap second) only at 23:59"},
    {"2008-09-20T22:59:60", "second 60 (a leap second) only at 23:59"},
    {"9999-12-31T23:59:59.9996", "EPOCH '9999-12-31T23:59:59.9996' rounds past 9999-12-31"},
    {"9999-12-31T23:59:60", "EPOCH '9999-12-31T23:59:60' rounds past 9999-12-31"},
  };
  // clang-format on
  for (const BadEpoch& c : kCases) {
    EXPECT_EQ(ReadOmmEpoch(c.text), std::nullopt) << "text: " << c.text;
    const std::string problem = OmmEpochProblem(c.text);
    if (c.problem.starts_with("EPOCH '") &&
        !c.problem.ends_with("9999-12-31")) {
      EXPECT_EQ(problem, std::string(c.problem) + std::string(kShape))
          << "text: " << c.text;
    } else {
      EXPECT_EQ(problem, c.problem) << "text: " << c.text;
    }
  }
}

// A NUL inside the text is a character like any other: refused.
TEST(ReadOmmEpochTest, RefusesANulInside) {
  using std::string_view_literals::operator""sv;
  EXPECT_EQ(ReadOmmEpoch("2008-09-20T12:25:40\0"sv), std::nullopt);
  EXPECT_EQ(ReadOmmEpoch("2008-09-20T12:25:40.1\0002"sv), std::nullopt);
}

// Every day of the calendar at one time of day, in both forms, against
// ERFA's day numbers: the NORAD text within 1957-2056, the Julian text
// outside.
TEST(ReadOmmEpochTest, EveryDayOfTheCalendarAgreesWithErfa) {
  constexpr std::int64_t kSteps = 51'782'528;  // 12:25:40.104192
  for (int year = 1; year <= 9999; ++year) {
    const std::int64_t first = DayNumber(year, 1, 1);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        double djm0 = 0, djm = 0;
        const int status = eraCal2jd(year, month, day, &djm0, &djm);
        const std::string date = DateText(year, month, day);
        const std::string text = date + "T12:25:40.104192";
        if (status != 0) {
          ASSERT_EQ(ReadOmmEpoch(text), std::nullopt) << text;
          ASSERT_EQ(OmmEpochProblem(text), "no such day: " + date);
          continue;
        }
        const std::int64_t number = static_cast<std::int64_t>(djm0 + djm + 0.5);
        const int day_of_year = static_cast<int>(number - first + 1);
        const EpochEntry expected =
            year >= 1957 && year <= 2056
                ? Norad(NoradText(year, day_of_year, kSteps))
                : Julian(JulianText(number, kSteps));
        ASSERT_EQ(ReadOmmEpoch(text), expected) << text;
        char ordinal[32];
        std::snprintf(ordinal, sizeof ordinal, "%04d-%03dT12:25:40.104192Z",
                      year, day_of_year);
        ASSERT_EQ(ReadOmmEpoch(ordinal), expected) << ordinal;
      }
    }
    // The day of year past the end, against ERFA's leap years.
    double djm0 = 0, djm = 0;
    const bool leap = eraCal2jd(year, 2, 29, &djm0, &djm) == 0;
    char ordinal[32];
    std::snprintf(ordinal, sizeof ordinal, "%04d-366T00:00:00", year);
    ASSERT_EQ(ReadOmmEpoch(ordinal).has_value(), leap) << ordinal;
  }
}

// Every grid point of five minutes at the edges of the NORAD years and of the
// calendar: the Julian text ERFA's day number gives, written as OMM text,
// reads back as the same grid point.
TEST(ReadOmmEpochTest, EveryGridPointOfSomeMinutesGoesRoundTheOmmText) {
  struct Span {
    int year, month, day;
    std::int64_t first_step;
  };
  constexpr std::int64_t kSpan = kStepsPerDay / 288 + 1;  // 5 minutes
  // clang-format off
  const Span kSpans[] = {
    {1, 1, 1, 0},
    {1956, 12, 31, kStepsPerDay - kSpan},
    {1957, 1, 1, 0},
    {2008, 9, 20, 51'782'528 - kSpan / 2},
    {2056, 12, 31, kStepsPerDay - kSpan},
    {9999, 12, 31, kStepsPerDay - kSpan},
  };
  // clang-format on
  for (const Span& h : kSpans) {
    const std::int64_t number = DayNumber(h.year, h.month, h.day);
    const int day_of_year =
        static_cast<int>(number - DayNumber(h.year, 1, 1) + 1);
    const bool norad = h.year >= 1957 && h.year <= 2056;
    const std::string date = DateText(h.year, h.month, h.day) + "T";
    std::string omm;
    for (std::int64_t step = h.first_step;
         step < h.first_step + kSpan && step < kStepsPerDay; ++step) {
      const std::string julian = JulianText(number, step);
      const std::u16string julian16(julian.begin(), julian.end());
      omm.clear();
      ASSERT_TRUE(AppendOmmEpochFromJulianText(omm, julian16)) << julian;
      ASSERT_EQ(omm, date + ClockText(step * 864)) << julian;
      const EpochEntry expected =
          norad ? Norad(NoradText(h.year, day_of_year, step)) : Julian(julian);
      ASSERT_EQ(ReadOmmEpoch(omm), expected) << omm;
    }
  }
}

// Every microsecond of some seconds, with a seventh decimal of 0 and of 5,
// rounded as the nearest grid point by another formula: (2n + 864) / 1728,
// less one on an exact tie that lands odd.
TEST(ReadOmmEpochTest, EveryMicrosecondRoundsToTheNearestGridPoint) {
  constexpr std::int64_t kSeconds[] = {40, 86'399};
  for (const std::int64_t second : kSeconds) {
    for (std::int64_t micro = second * 1'000'000;
         micro < (second + 1) * 1'000'000; ++micro) {
      std::int64_t nearest = (2 * micro + 864) / 1728;
      if (micro % 864 == 432 && nearest % 2 != 0) --nearest;
      const std::int64_t above = (2 * micro + 865) / 1728;  // x.5 breaks up
      const std::string text = "2000-06-15T" + ClockText(micro);
      const auto entry = [](std::int64_t steps) {
        return steps == kStepsPerDay ? Norad("00168.00000000")
                                     : Norad(NoradText(2000, 167, steps));
      };
      ASSERT_EQ(ReadOmmEpoch(text), entry(nearest)) << text;
      ASSERT_EQ(ReadOmmEpoch(text + "0"), entry(nearest)) << text << "0";
      ASSERT_EQ(ReadOmmEpoch(text + "00001"), entry(above)) << text << "00001";
    }
  }
}

struct JulianCase {
  std::u16string_view julian;
  std::string_view omm;
};

TEST(AppendOmmEpochFromJulianTextTest, WritesTheInstantExactly) {
  // clang-format off
  const JulianCase kCases[] = {
    {u"2454730.01782528", "2008-09-20T12:25:40.104192"},
    {u"2454730.0178253", "2008-09-20T12:25:40.105920"},
    {u"2454730.5", "2008-09-21T00:00:00.000000"},
    {u"2454730", "2008-09-20T12:00:00.000000"},
    {u"2454730,01782528", "2008-09-20T12:25:40.104192"},
    {u"2472364.49999999", "2056-12-31T23:59:59.999136"},
    {u"2472364.50000000", "2057-01-01T00:00:00.000000"},
    {u"1721425.50000000", "0001-01-01T00:00:00.000000"},
    {u"5373484.49999999", "9999-12-31T23:59:59.999136"},
    {u"2400000.50000000", "1858-11-17T00:00:00.000000"},
  };
  // clang-format on
  for (const JulianCase& c : kCases) {
    std::string out = "before ";
    EXPECT_TRUE(AppendOmmEpochFromJulianText(out, c.julian));
    EXPECT_EQ(out, "before " + std::string(c.omm));
  }
}

TEST(AppendOmmEpochFromJulianTextTest, RefusesOtherTexts) {
  // clang-format off
  const std::u16string_view kTexts[] = {
    u"",
    u"2454730.",
    u"245473.01782528",
    u"02454730.0178252",
    u"2454730.017825280",
    u"2454730.0178252 ",
    u" 2454730.01782528",
    u"-2454730.0178252",
    u"2454730.5e0",
    u"2454730:01782528",
    u"2454730.0178252x",
    u"1721425.49999999",  // 0000-12-31
    u"5373484.50000000",  // 10000-01-01
    u"0000000.00000000",
    u"9999999.99999999",
    u"\xFF10\xFF10\xFF10\xFF10\xFF10\xFF10\xFF10.5",  // fullwidth digits
  };
  // clang-format on
  for (const std::u16string_view text : kTexts) {
    std::string out = "kept";
    EXPECT_FALSE(AppendOmmEpochFromJulianText(out, text))
        << std::string(text.begin(), text.end());
    EXPECT_EQ(out, "kept");
  }
}

}  // namespace
}  // namespace orbenta
