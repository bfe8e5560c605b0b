#include "conversions/extra_notations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/date_time.h"
#include "conversions/conversions_test_support.h"
#include "textforms/date_time_reader.h"
#include "textforms/format_settings.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

const auto* const kProgramFormat =
    ::testing::AddGlobalTestEnvironment(new test::ProgramFormatEnvironment);

// One row of the fixture astropy wrote; "-" where it has no value.
struct FixtureRow {
  std::string iso, julian, mjd, unix, yday;
};

std::vector<FixtureRow> ReadFixture() {
  std::vector<FixtureRow> rows;
  for (std::vector<std::string>& cells :
       test::ReadFixtureRows("notation_fixture.tsv")) {
    cells.resize(5);
    rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4]});
  }
  return rows;
}

// Every instant of the fixture, from its ISO text through the chain's Julian
// text to each notation, against astropy to the last digit; and each
// notation read back to the same Julian text or instant.
TEST(ExtraNotationsTest, AgreeWithAstropy) {
  const std::vector<FixtureRow> rows = ReadFixture();
  ASSERT_GT(rows.size(), 3000u);
  int with_unix = 0;
  int off_by_one = 0;
  for (const FixtureRow& row : rows) {
    SCOPED_TRACE("iso: " + row.iso);
    const std::string julian = test::ChainJulian(row.iso);
    const std::optional<JulianUnits> jd =
        JulianUnitsFromText(Utf16FromUtf8(julian));
    ASSERT_TRUE(jd.has_value()) << julian;
    EXPECT_EQ(YdayText(*jd), row.yday);
    // The ordinal date reads back as the same instant.
    const std::optional<std::string> iso = IsoTextFromYday(row.yday);
    ASSERT_TRUE(iso.has_value()) << row.yday;
    EXPECT_EQ(ParseDateTimeText(Utf16FromUtf8(*iso)),
              ParseDateTimeText(Utf16FromUtf8(row.iso)));
    if (row.julian == "-") continue;
    ++with_unix;
    // The chain's Julian date is formed in binary floating point, as
    // specified, and may round a near tie the other way than the exact
    // value: one unit of the eighth decimal at most.
    const std::optional<JulianUnits> astropy_jd =
        JulianUnitsFromText(Utf16FromUtf8(row.julian));
    ASSERT_TRUE(astropy_jd.has_value()) << row.julian;
    EXPECT_LE(std::abs(*jd - *astropy_jd), 1) << julian;
    if (*jd != *astropy_jd) ++off_by_one;
    // Like with like: the MJD of one Julian text.
    EXPECT_EQ(MjdText(*astropy_jd), row.mjd);
    EXPECT_EQ(UnixText(*jd), row.unix);
    EXPECT_EQ(JulianTextFromMjd(row.mjd), row.julian);
    EXPECT_EQ(JulianTextFromUnix(row.unix), row.julian);
  }
  EXPECT_GT(with_unix, 3000);
  EXPECT_LT(off_by_one, with_unix / 20);
}

TEST(ExtraNotationsTest, JulianTextsInDecimal) {
  struct Row {
    std::u16string_view text;
    std::optional<JulianUnits> units;
  };
  const Row rows[] = {
      {u"2455934.06052083", 245593406052083},
      {u"2455934.5", 245593450000000},
      {u"2455934", 245593400000000},
      {u"2455934.", 245593400000000},
      {u" 2455934,06052083\t", 245593406052083},  // a locale's comma
      // More decimals round to eight, ties to even.
      {u"2455934.000000005", 245593400000000},
      {u"2455934.000000015", 245593400000002},
      {u"2455934.0000000050000000000000000001", 245593400000001},
      {u"2455934.999999995", 245593500000000},
      // No plain decimal number.
      {u"2.455934e6", std::nullopt},
      {u"", std::nullopt},
      {u".", std::nullopt},
      {u"2455934.5.1", std::nullopt},
      {u"2455934\u066B5", std::nullopt},
      {u"99999999999999", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(JulianUnitsFromText(row.text), row.units)
        << "text: " << Utf8FromUtf16(row.text);
  }
  EXPECT_EQ(MjdText(245593406052083), "55933.56052083");
  EXPECT_EQ(MjdText(kMjdOrigin - 25'000'000), "-0.25000000");
  EXPECT_EQ(MjdText(172142550000000), "-678575.00000000");  // 0001-01-01
  EXPECT_EQ(JulianText(172142550000000), "1721425.50000000");
}

TEST(ExtraNotationsTest, UnixTime) {
  EXPECT_EQ(UnixText(kUnixOrigin), "0");
  EXPECT_EQ(UnixText(245593406052083), "1325942829");
  EXPECT_EQ(UnixText(245593406052662), "1325942829.500");
  EXPECT_EQ(UnixText(kUnixOrigin - 579), "-0.500");  // 23:59:59.500
  EXPECT_EQ(UnixText(kUnixOrigin - 1), "-0.001");
  // A unit is 0.864 ms: the nearest millisecond, ties to even.
  EXPECT_EQ(UnixMilliseconds(kUnixOrigin + 125), 108);  // 108.000
  EXPECT_EQ(UnixMilliseconds(kUnixOrigin + 1), 1);      // 0.864
  EXPECT_EQ(UnixMilliseconds(kUnixOrigin - 1), -1);
  EXPECT_EQ(UnixMillisecondsOf(25569.5), 43'200'000);
  EXPECT_EQ(UnixMillisecondsOf(MakeDateTime(1969, 12, 31, 23, 59, 59, 500)),
            -500);
  EXPECT_EQ(UnixMillisecondsOf(MakeDateTime(1, 1, 1, 0, 0, 0, 0)),
            -62'135'596'800'000);
}

TEST(ExtraNotationsTest, AgeInDays) {
  // 2012-01-07 12:00 against 2012-01-08 00:00.
  EXPECT_EQ(AgeText(245593400000000, 1'325'980'800'000), "0.500");
  EXPECT_EQ(AgeText(245593400000000, 1'325'937'600'000), "0.000");
  EXPECT_EQ(AgeText(245593500000000, 1'325'937'600'000), "-1.000");
  // 43.2 s is half a thousandth of a day: ties to even.
  EXPECT_EQ(AgeText(245593400000000, 1'325'937'643'200), "0.000");
  EXPECT_EQ(AgeText(245593400000000, 1'325'937'729'600), "0.002");
  EXPECT_EQ(AgeText(245593400000000, 1'325'937'643'201), "0.001");
  EXPECT_EQ(AgeText(245593400000000, 1'325'937'556'799), "-0.001");
}

TEST(ExtraNotationsTest, ReadsMjdAndUnixText) {
  struct Row {
    std::string_view text;
    std::optional<std::string> mjd_julian, unix_julian;
  };
  const Row rows[] = {
      {"0", "2400000.50000000", "2440587.50000000"},
      {"-0.5", "2400000.00000000", "2440587.49999421"},
      {" +55933.56052083 ", "2455934.06052083", "2440588.14737917"},
      {"1325942829", std::nullopt, "2455934.06052083"},
      {"1325942829.5", std::nullopt, "2455934.06052662"},
      // Exact decimals, rounded once with ties to even: 0.000432 s is half
      // a unit, and 0.0000000005 days too.
      {"0.000432", "2400000.50043200", "2440587.50000000"},
      {"0.001296", "2400000.50129600", "2440587.50000002"},
      {"0.000432000000000000000000001", "2400000.50043200", "2440587.50000001"},
      {"0.000000005", "2400000.50000000", "2440587.50000000"},
      {"0.000000015", "2400000.50000002", "2440587.50000000"},
      // Twelve integer digits and any number of decimals at most.
      {"-678360523600.000432000000000000000", std::nullopt, std::nullopt},
      {"999999999999.5", std::nullopt, "14014661.57406829"},
      {"9999999999999", std::nullopt, std::nullopt},
      {"-0.000000000000000000000000000000000432", "2400000.50000000",
       "2440587.50000000"},
      // No number.
      {"", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"1e5", std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"99999999999999", std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(JulianTextFromMjd(row.text), row.mjd_julian)
        << "text: " << row.text;
    EXPECT_EQ(JulianTextFromUnix(row.text), row.unix_julian)
        << "text: " << row.text;
  }
}

// A number the MJD and Unix readers refuse only for its size.
TEST(ExtraNotationsTest, DecimalNumbersOfAnySize) {
  for (const std::string_view text :
       {"1000000000000", "-99999999999999999999.5", " +12.", "0.5 ", "7"}) {
    EXPECT_TRUE(IsDecimalNumberText(text)) << text;
  }
  for (const std::string_view text :
       {"1e12", "", "-", ".", "1.2.3", "12,5", "0x10", "1 2"}) {
    EXPECT_FALSE(IsDecimalNumberText(text)) << text;
  }
  // What the readers refuse for its size is such a number.
  EXPECT_FALSE(JulianTextFromUnix("1000000000000").has_value());
  EXPECT_FALSE(JulianTextFromMjd("-9999999999999").has_value());
}

TEST(ExtraNotationsTest, ReadsOrdinalDates) {
  struct Row {
    std::string_view text;
    std::optional<std::string> iso;
  };
  const Row rows[] = {
      {"2012-007", "2012-01-07"},
      {"2012-007 13:27", "2012-01-07 13:27"},
      {"2012-007 13:27:09", "2012-01-07 13:27:09"},
      {"2012-007T13:27:09", "2012-01-07 13:27:09"},
      {"2012-007T13:27:09.5", "2012-01-07 13:27:09.5"},
      {" 2012-366\n", "2012-12-31"},
      {"2011-365", "2011-12-31"},
      {"2000-060", "2000-02-29"},
      {"1900-060", "1900-03-01"},
      {"0001-001", "0001-01-01"},
      {"9999-365", "9999-12-31"},
      // A UTC offset after the time goes with it into the ISO text.
      {"2012-007 13:27:09+05:00", "2012-01-07 13:27:09+05:00"},
      {"2012-007T13:27 -0330", "2012-01-07 13:27-0330"},
      {"2012-007 13:27:09.5+02 ", "2012-01-07 13:27:09.5+02"},
      {"2012-007 13:27:09+14:01", std::nullopt},
      {"2012-007 13:27:09+05:60", std::nullopt},
      {"2012-007+05", std::nullopt},
      {"2012-007 13:27:09Z", std::nullopt},
      // Day 000, past the year's end, or another shape.
      {"2012-000", std::nullopt},
      {"2011-366", std::nullopt},
      {"2012-367", std::nullopt},
      {"0000-001", std::nullopt},
      {"2012-7", std::nullopt},
      {"2012-0071", std::nullopt},
      {"2012:007", std::nullopt},
      {"2012-007 13", std::nullopt},
      {"2012-007 13:27:", std::nullopt},
      {"2012-007 13:27:09.", std::nullopt},
      {"2012-007 13:27:09.5x", std::nullopt},
      {"2012-007x13:27", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsoTextFromYday(row.text), row.iso) << "text: " << row.text;
  }
  EXPECT_EQ(YdayText(245593406052083), "2012-007 13:27:09");
  EXPECT_EQ(YdayText(kUnixOrigin - 579), "1969-365 23:59:59.500");
  EXPECT_EQ(YdayText(172142550000000), "0001-001 00:00:00");
}

}  // namespace
}  // namespace orbenta
