#include "conversions/epoch_years.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "conversions/conversions_test_support.h"
#include "conversions/time_scale.h"
#include "textforms/format_settings.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

const auto* const kProgramFormat =
    ::testing::AddGlobalTestEnvironment(new test::ProgramFormatEnvironment);

// One row of the fixture astropy wrote; "-" where it has no value.
struct FixtureRow {
  std::string utc, julian, jyear, byear, decimalyear, gpsweek;
};

std::vector<FixtureRow> ReadFixture() {
  std::vector<FixtureRow> rows;
  for (std::vector<std::string>& cells :
       test::ReadFixtureRows("epoch_years_fixture.tsv")) {
    cells.resize(6);
    rows.push_back(
        {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
  }
  return rows;
}

// The UTC Julian date on the grid that the conversion chain gives an ISO
// text.
JulianUnits ChainUnits(const std::string& iso) {
  const std::optional<JulianUnits> units =
      JulianUnitsFromText(Utf16FromUtf8(test::ChainJulian(iso)));
  EXPECT_TRUE(units.has_value()) << "iso: " << iso;
  return units.value_or(0);
}

template <typename Append>
std::string Written(Append append, JulianUnits utc_jd) {
  std::string out;
  if (!append(out, utc_jd)) return "-";
  return out;
}

// Every instant of the fixture, from its grid point to each notation,
// against astropy to the last digit; and each notation read back.
TEST(EpochYearsTest, AgreeWithAstropy) {
  const std::vector<FixtureRow> rows = ReadFixture();
  ASSERT_GT(rows.size(), 2500u);
  for (const FixtureRow& row : rows) {
    SCOPED_TRACE("utc: " + row.utc);
    const std::optional<JulianUnits> grid =
        JulianUnitsFromText(Utf16FromUtf8(row.julian));
    ASSERT_TRUE(grid.has_value()) << row.julian;
    const JulianUnits jd = *grid;
    // The chain forms its Julian date in binary floating point and may
    // round a near tie the other way than the exact grid point of the
    // fixture: one unit of the eighth decimal at most.
    EXPECT_LE(std::llabs(ChainUnits(row.utc) - jd), 1);
    EXPECT_EQ(Written(AppendJulianYear, jd), row.jyear);
    EXPECT_EQ(Written(AppendBesselianYear, jd), row.byear);
    EXPECT_EQ(Written(AppendDecimalYear, jd), row.decimalyear);
    EXPECT_EQ(Written(AppendGpsWeek, jd), row.gpsweek);
    // Eleven decimals of a year are finer than the grid: each year reads
    // back to the grid point it was written from.
    const NotationReading exact{jd, NotationReadProblem::kNone};
    EXPECT_EQ(ReadJulianYear(row.jyear), exact);
    EXPECT_EQ(ReadBesselianYear(row.byear), exact);
    EXPECT_EQ(ReadDecimalYear(row.decimalyear), exact);
    // The millisecond of the week reads back within a grid step, and that
    // point writes the same text.
    if (row.gpsweek != "-") {
      const NotationReading back = ReadGpsWeek(row.gpsweek);
      ASSERT_EQ(back.problem, NotationReadProblem::kNone);
      EXPECT_LE(std::llabs(back.utc_jd - jd), 1);
      EXPECT_EQ(Written(AppendGpsWeek, back.utc_jd), row.gpsweek);
    }
  }
}

// The spellings each reader takes for one instant, and what it refuses.
TEST(EpochYearsTest, Spellings) {
  using Reader = NotationReading (*)(std::string_view);
  struct Case {
    Reader read;
    std::vector<std::string> same;  // each names the first one's instant
  };
  const Case cases[] = {
      {ReadJulianYear,
       {"J2000.0", "J2000", "j2000.0", "2000.0", "2000", " J2000.0 ",
        "\tJ2000.000\r\n", "J2000.", "J02000.0"}},
      {ReadBesselianYear, {"B1990.5", "b1990.5", "1990.5", " B1990.50000 "}},
      {ReadDecimalYear, {"2024.5", " 2024.50 ", "02024.5"}},
      {ReadGpsWeek,
       {"2345:302418.000", "2345:302418", "2345 302418", "2345 : 302418.0",
        " 2345:  302418 ", "2345: 302418."}},
  };
  for (const Case& c : cases) {
    const NotationReading first = c.read(c.same.front());
    ASSERT_EQ(first.problem, NotationReadProblem::kNone) << c.same.front();
    for (const std::string& text : c.same) {
      EXPECT_EQ(c.read(text), first) << "text: " << text;
    }
  }
  struct Refused {
    Reader read;
    std::string text;
    NotationReadProblem problem;
  };
  const Refused refused[] = {
      {ReadJulianYear, "B2000.0", NotationReadProblem::kShape},
      {ReadJulianYear, "J 2000.0", NotationReadProblem::kShape},
      {ReadJulianYear, "JJ2000", NotationReadProblem::kShape},
      {ReadJulianYear, "J-2000", NotationReadProblem::kShape},
      {ReadJulianYear, "+2000", NotationReadProblem::kShape},
      {ReadJulianYear, "J2000,5", NotationReadProblem::kShape},
      {ReadJulianYear, "2e3", NotationReadProblem::kShape},
      {ReadJulianYear, "J2000.0.0", NotationReadProblem::kShape},
      {ReadJulianYear, "J", NotationReadProblem::kShape},
      {ReadJulianYear, ".", NotationReadProblem::kShape},
      {ReadJulianYear, "", NotationReadProblem::kShape},
      {ReadJulianYear, "J1959.99", NotationReadProblem::kOutsideUtc},
      {ReadJulianYear, "J10000.5", NotationReadProblem::kOutsideCalendar},
      {ReadJulianYear, "J123456", NotationReadProblem::kOutsideCalendar},
      {ReadBesselianYear, "J1990.5", NotationReadProblem::kShape},
      // The Besselian epoch most often written lies before ERFA's UTC.
      {ReadBesselianYear, "B1950.0", NotationReadProblem::kOutsideUtc},
      {ReadDecimalYear, "Y2024.5", NotationReadProblem::kShape},
      {ReadDecimalYear, "-2024.5", NotationReadProblem::kShape},
      {ReadDecimalYear, "0.5", NotationReadProblem::kOutsideCalendar},
      {ReadDecimalYear, "10000", NotationReadProblem::kOutsideCalendar},
      {ReadDecimalYear, "9999.999999999999",
       NotationReadProblem::kOutsideCalendar},
      {ReadGpsWeek, "2345", NotationReadProblem::kShape},
      {ReadGpsWeek, ":302418", NotationReadProblem::kShape},
      {ReadGpsWeek, "2345::302418", NotationReadProblem::kShape},
      {ReadGpsWeek, "2345;302418", NotationReadProblem::kShape},
      {ReadGpsWeek, "2345:-1", NotationReadProblem::kShape},
      {ReadGpsWeek, "2345:1e3", NotationReadProblem::kShape},
      {ReadGpsWeek, "-1:0", NotationReadProblem::kShape},
      {ReadGpsWeek, "2345.5:0", NotationReadProblem::kShape},
      {ReadGpsWeek, "2345:604800", NotationReadProblem::kShape},
      {ReadGpsWeek, "2345:1000000", NotationReadProblem::kShape},
      {ReadGpsWeek, "99999999:0", NotationReadProblem::kOutsideCalendar},
      {ReadGpsWeek, "500000:0", NotationReadProblem::kOutsideCalendar},
  };
  for (const Refused& r : refused) {
    EXPECT_EQ(r.read(r.text), (NotationReading{0, r.problem}))
        << "text: " << r.text;
  }
}

// Instants named exactly, each checked on the grid.
TEST(EpochYearsTest, ExactInstants) {
  struct Case {
    NotationReading reading;
    std::string utc;
  };
  const Case cases[] = {
      // J2000.0 is 2000-01-01 12:00 TT, 64.184 s after UTC.
      {ReadJulianYear("J2000"), "2000-01-01 11:58:55.816"},
      // A decimal year counts days: half of 2024 (366 days) is 2 July 00:00,
      // half of 2023 (365 days) 2 July 12:00; before 1960 alike.
      {ReadDecimalYear("2024.5"), "2024-07-02 00:00:00"},
      {ReadDecimalYear("2023.5"), "2023-07-02 12:00:00"},
      {ReadDecimalYear("1900.5"), "1900-07-02 12:00:00"},
      {ReadDecimalYear("1.0"), "0001-01-01 00:00:00"},
      // GPS week 1024 began at 1999-08-22 00:00 GPS, 13 s before in UTC: no
      // rollover to week 0.
      {ReadGpsWeek("1024:0"), "1999-08-21 23:59:47"},
      {ReadGpsWeek("0:0"), "1980-01-06 00:00:00"},
      // Inside the leap second at the end of 2016, and in the millisecond
      // before it: 23:59:59.999, as the time scales write it.
      {ReadGpsWeek("1930:17.5"), "2016-12-31 23:59:59.999"},
      {ReadGpsWeek("1930:16.9996"), "2016-12-31 23:59:59.999"},
      {ReadGpsWeek("1930:18"), "2017-01-01 00:00:00"},
      {ReadDecimalYear("2016.9999999999"), "2016-12-31 23:59:59.999"},
      {ReadGpsWeek("1930:17.9995"), "2016-12-31 23:59:59.999"},
      // In the leap second's last half step (0.432 ms), the midnight after
      // it is the nearer grid point, and the one the text was formed from.
      {ReadDecimalYear("2016.99999999999"), "2017-01-01 00:00:00"},
      {ReadGpsWeek("1930:17.9997"), "2017-01-01 00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.reading,
              (NotationReading{ChainUnits(c.utc), NotationReadProblem::kNone}))
        << "utc: " << c.utc;
  }
  // The rounding onto the grid: 0.432 ms is half a step, 1.296 ms one and a
  // half; a tie goes to the even step, unless digits after the fifteenth
  // decimal make it more than half.
  const JulianUnits week_zero = ChainUnits("1980-01-06 00:00:00");
  EXPECT_EQ(ReadGpsWeek("0:0.000432").utc_jd, week_zero);
  EXPECT_EQ(ReadGpsWeek("0:0.001296").utc_jd, week_zero + 2);
  EXPECT_EQ(ReadGpsWeek("0:0.0004320000000000001").utc_jd, week_zero + 1);
  EXPECT_EQ(ReadGpsWeek("0:0.0004319999999999999").utc_jd, week_zero);
}

TEST(EpochYearsTest, WritesOnlyWhereTheNotationReaches) {
  struct Case {
    std::string utc;
    JulianUnits jd;
    std::string jyear, byear, decimalyear, gpsweek;
  };
  const Case cases[] = {
      // TT needs UTC, from 1960; a decimal year does not, and counts a day
      // before 1960 as 86,400 s (astropy takes ERFA's first offset, 1.4 s,
      // for a jump at the end of 1959-12-31: 1959.99863012203).
      {"1959-12-31 12:00:00", 243693400000000, "-", "-", "1959.99863013699",
       "-"},
      {"1960-01-01 00:00:00", 243693450000000, "J1959.99863212435",
       "B1959.99905524761", "1960.00000000000", "-"},
      {"1980-01-05 23:59:59.999", 244424449999999, "J1980.01232195044",
       "B1980.01317254669", "1980.01366120216", "-"},
      {"0001-01-01 00:00:00", 172142550000000, "-", "-", "1.00000000000", "-"},
      {"9999-12-31 23:59:59.999", 537348449999999, "J9999.83436221966",
       "B10000.00650843369", "9999.99999999997", "418462:518417.999"},
  };
  for (const Case& c : cases) {
    const JulianUnits jd = c.jd;
    EXPECT_EQ(Written(AppendJulianYear, jd), c.jyear) << "utc: " << c.utc;
    EXPECT_EQ(Written(AppendBesselianYear, jd), c.byear) << "utc: " << c.utc;
    EXPECT_EQ(Written(AppendDecimalYear, jd), c.decimalyear)
        << "utc: " << c.utc;
    EXPECT_EQ(Written(AppendGpsWeek, jd), c.gpsweek) << "utc: " << c.utc;
  }
  // Nothing is appended where there is no text, and a text is appended
  // after what the buffer holds.
  std::string out = "x";
  EXPECT_FALSE(AppendJulianYear(out, ChainUnits("1959-12-31 12:00:00")));
  EXPECT_FALSE(AppendDecimalYear(out, 100));
  EXPECT_EQ(out, "x");
  EXPECT_TRUE(AppendGpsWeek(out, ChainUnits("1980-01-06 00:00:00")));
  EXPECT_EQ(out, "x0:0.000");
}

TEST(EpochYearsTest, ProblemTexts) {
  EXPECT_EQ(NotationReadProblemText(NotationReadProblem::kOutsideUtc),
            EOutsideUtc().what());
  EXPECT_EQ(NotationReadProblemText(NotationReadProblem::kOutsideCalendar),
            "outside the years 1 to 9999");
  EXPECT_EQ(NotationReadProblemText(NotationReadProblem::kShape), "");
}

}  // namespace
}  // namespace orbenta
