#include "conversions/norad_epoch_text.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "calendar/errors.h"
#include "calendar/julian.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// The epoch is written from a Julian date and read into one: a TDateTime is
// taken for neither.
static_assert(std::is_invocable_v<decltype(&NoradEpochFromJulian), JulianDate>);
static_assert(!std::is_invocable_v<decltype(&NoradEpochFromJulian), TDateTime>);
static_assert(std::is_invocable_v<decltype(&AppendNoradEpochFromJulian),
                                  std::u16string&, JulianDate>);
static_assert(!std::is_invocable_v<decltype(&AppendNoradEpochFromJulian),
                                   std::u16string&, TDateTime>);
static_assert(std::is_same_v<
              std::invoke_result_t<decltype(&JulianFromNoradEpoch),
                                   std::u16string_view, std::u16string_view>,
              JulianDate>);

TEST(NoradEpochTextTest, WritesTheEpochOfAJulianDate) {
  struct Row {
    double jd;
    std::u16string_view epoch;
  };
  const Row rows[] = {
      {2455934.0, u"12007.50000000"},         // 2012-01-07 12:00
      {2455934.06052083, u"12007.56052083"},  // 2012-01-07 13:27:09
      {2435839.5, u"57001.00000000"},         // 1957-01-01
      {2451543.5, u"99365.00000000"},         // 1999-12-31
      {2451544.5, u"00001.00000000"},         // 2000-01-01
      {2455927.25, u"11365.75000000"},        // 2011-12-31 18:00
      {2456293.25, u"12366.75000000"},        // day 366 of a leap year
      {2472364.0, u"56366.50000000"},         // 2056-12-31 12:00
      // No epoch outside 1957-2056: its two digits would name another year.
      {2435625.5, u""},   // 1956-06-01
      {2472515.5, u""},   // 2057-06-01
      {2415017.75, u""},  // 1899-12-29 06:00, before day zero
      {2400000.5, u""},   // 1858-11-17
      {1721790.5, u""},   // 0002-01-01
      {1721425.5, u""},   // 0001-01-01 00:00, no 31 December of the year 0
      {1721790.49, u""},  // 0001-12-31 23:45:36
      {5373483.5, u""},   // 9999-12-31
      // The edges, to the millisecond and within the eighth decimal.
      {2435839.5 - 0.001 / 86400, u""},  // 1956-12-31 23:59:59.999
      {2435839.5 - 0.0001 / 86400, u"57001.00000000"},  // rounds into 1957
      {2435839.5, u"57001.00000000"},                   // 1957-01-01 00:00
      {2472364.5 - 0.001 / 86400,
       u"56366.99999999"},                // 2056-12-31 23:59:59.999
      {2472364.5 - 0.0004 / 86400, u""},  // would round to '57001.00000000'
      {2472364.5, u""},                   // 2057-01-01 00:00
      // The last decimal before a whole day.
      {2455934.49999999, u"12007.99999999"},
      {2455934.4999999945, u"12007.99999999"},
      // A fraction that rounds to a whole day carries into the day number,
      // and from the last day of a year into day 001 of the next.
      {2455934.499999996, u"12008.00000000"},
      {2455934.49999999953, u"12008.00000000"},
      {2451544.5 - 0.0001 / 86400, u"00001.00000000"},  // 1999-12-31
                                                        // 23:59:59.9999
      {2455927.4999999990, u"12001.00000000"},          // 2011-12-31 (365 days)
      {2456293.4999999990, u"13001.00000000"},          // 2012-12-31 (366 days)
      {2456292.4999999990, u"12366.00000000"},          // 2012-12-30
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NoradEpochFromJulian(JulianDate(row.jd)), row.epoch)
        << "jd: " << std::setprecision(17) << row.jd;
  }
}

TEST(NoradEpochTextTest, WritingFails) {
  // No instant.
  const double converting[] = {1721425.4, 5373484.0, 1e15, -2455934.0};
  for (double jd : converting) {
    EXPECT_THROW(NoradEpochFromJulian(JulianDate(jd)), EConvertError)
        << "jd: " << std::setprecision(17) << jd;
  }
  EXPECT_THROW(NoradEpochFromJulian(
                   JulianDate(std::numeric_limits<double>::quiet_NaN())),
               Exception);
  EXPECT_THROW(
      NoradEpochFromJulian(JulianDate(std::numeric_limits<double>::infinity())),
      Exception);
}

// The epoch written for any Julian date of 1957 to 2056 against ERFA (and
// none for 2057 on): the
// year of the instant and the Julian date of 31 December of the year before
// from eraJd2cal and eraCal2jd, the day rounded to eight decimals by printf.
TEST(NoradEpochTextTest, AgreesWithErfa) {
  const auto expected_epoch = [](double jd) {
    int iy, im, id;
    double fd;
    EXPECT_EQ(eraJd2cal(jd, 0.0, &iy, &im, &id, &fd), 0);
    double djm0, djm;
    EXPECT_EQ(eraCal2jd(iy - 1, 12, 31, &djm0, &djm), 0);
    const double days = jd - (djm0 + djm);
    char text[32];
    std::snprintf(text, sizeof text, "%.8f", days);  // 'ddd.dddddddd'
    int day = std::atoi(text);
    const int days_in_year =
        (iy % 4 == 0 && (iy % 100 != 0 || iy % 400 == 0)) ? 366 : 365;
    if (day > days_in_year) {  // '366.00000000' of a common year
      ++iy;
      day = 1;
    }
    if (iy < 1957 || iy > 2056) return std::u16string();
    char epoch[32];
    std::snprintf(epoch, sizeof epoch, "%02d%03d%s", iy % 100, day,
                  std::strchr(text, '.'));
    return Utf16FromUtf8(epoch);
  };
  std::vector<double> jds;
  // Both ends of every day around each new year, within the rounding of the
  // eighth decimal.
  for (int year = 1957; year <= 2057; ++year) {
    double djm0, djm;
    eraCal2jd(year, 1, 1, &djm0, &djm);
    const double midnight = djm0 + djm;
    for (double offset : {-1.0, -0.5, -1e-8, -6e-9, -5.1e-9, -4.9e-9, -1e-9,
                          0.0, 1e-9, 4.9e-9, 5.1e-9, 1e-8, 0.5}) {
      jds.push_back(midnight + offset);
    }
  }
  std::mt19937_64 random(1957);
  std::uniform_real_distribution<double> anywhen(2435839.5, 2472364.5);
  for (int i = 0; i < 20000; ++i) jds.push_back(anywhen(random));
  for (double jd : jds) {
    EXPECT_EQ(NoradEpochFromJulian(JulianDate(jd)), expected_epoch(jd))
        << "jd: " << std::setprecision(17) << jd;
  }
}

TEST(NoradEpochTextTest, ReadsAnEpoch) {
  struct Row {
    std::u16string_view text;
    std::u16string_view separators;
    double jd;
  };
  const Row rows[] = {
      {u"12007.5", u".", 2455934.0},
      {u"12007.50000000", u".", 2455934.0},
      {u"57001.0", u".", 2435839.5},
      {u"56366.5", u".", 2472364.0},
      {u"00001.00000000", u".", 2451544.5},
      {u"99365.00000000", u".", 2451543.5},
      {u"-1365.5", u".", 2415020.0},  // 1899-12-31 12:00
      {u"12-5.0", u".", 2455921.5},   // 2011-12-26
      {u"12007.999999999", u".", 2455934.499999999},
      // The day is not checked: it counts from 31 December of the year
      // before.
      {u"12400.0", u".", 2456326.5},  // 2013-02-03
      {u"12000.5", u".", 2455927.0},  // 2011-12-31 12:00
      {u"11366.0", u".", 2455927.5},  // 2012-01-01
      {u"127.5", u".", 2455934.0},
      {u"12 7.5 ", u".", 2455934.0},
      {u"1275e-1", u".", 2455934.0},
      {u"12007.", u".", 2455933.5},
      // Blanks and line ends around a pasted or padded text do not shift the
      // two-digit year.
      {u" 12007.50000000", u".", 2455934.0},
      {u"\t12007.5\r\n", u".", 2455934.0},
      // The locale's separator, where the caller names it.
      {u"12007,5", u".,", 2455934.0},
      {u"12007.5", u".,", 2455934.0},
      {u"12007,56052083", u".,", 2455934.06052083},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(JulianFromNoradEpoch(row.text, row.separators).days, row.jd)
        << "text: " << Utf8FromUtf16(row.text)
        << " separators: " << Utf8FromUtf16(row.separators);
  }
}

TEST(NoradEpochTextTest, RejectsWhatIsNoEpoch) {
  struct Row {
    std::u16string_view text;
    std::u16string_view separators;
  };
  const Row rows[] = {
      {u"", u"."},
      {u"1", u"."},
      {u"12", u"."},  // nothing after the year
      {u"ab007.5", u"."},
      {u"1.007.5", u"."},
      {u"12007,5", u"."},  // a comma where only "." is named
      {u"12007.5.0", u"."},
      {u"12007,5,0", u".,"},  // at most one separator
      {u"12007.5,0", u".,"},
      {u"12007.5x", u"."},
      {u"12\t007.5", u"."},
      {std::u16string_view(u"12007.5\0"
                           u"5",
                           9),
       u"."},
      {u"12007.\xD800", u"."},
      {u"12\xDC00", u"."},
  };
  for (const Row& row : rows) {
    EXPECT_THROW(JulianFromNoradEpoch(row.text, row.separators), EConvertError)
        << "text: " << Utf8FromUtf16(row.text);
  }
  // A day beyond the double range.
  EXPECT_THROW(JulianFromNoradEpoch(u"121e400"), EOverflow);
  // Beyond even the extended range while reading.
  EXPECT_THROW(JulianFromNoradEpoch(u"12" + std::u16string(100000, u'9')),
               EConvertError);
  EXPECT_THROW(JulianFromNoradEpoch(u"12" + std::u16string(100000, u'.')),
               EConvertError);
}

// Every epoch of the test data (real element sets and epochs across
// 1957-2056), read against python-sgp4's Julian date and written back
// unchanged.
TEST(NoradEpochTextTest, ReadsAndWritesTheTestEpochs) {
  std::ifstream file(ORBENTA_TEST_DATA_DIR "/tle_epochs.tsv");
  ASSERT_TRUE(file) << ORBENTA_TEST_DATA_DIR "/tle_epochs.tsv";
  std::string line;
  int rows = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string epoch, exact, whole, fraction;
    fields >> epoch >> exact >> whole >> fraction;
    const JulianDate jd = JulianFromNoradEpoch(Utf16FromUtf8(epoch));
    const double sgp4 = std::stod(whole) + std::stod(fraction);
    EXPECT_NEAR(jd.days, sgp4, 1e-9) << "epoch: " << epoch;
    EXPECT_EQ(NoradEpochFromJulian(jd), Utf16FromUtf8(epoch))
        << "epoch: " << epoch;
    ++rows;
  }
  EXPECT_EQ(rows, 2000);
}

}  // namespace
}  // namespace orbenta
