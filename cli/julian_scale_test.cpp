// orbenta-convert --julian-scale, run as a user would, against astropy's
// Julian dates (tests/data/time_scale_fixture.tsv).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cli/convert_test_support.h"
#include "conversions/element_set_line.h"

namespace orbenta {
namespace {

// clang-format off
const std::vector<ProgramExample> kExamples = {
    // A Horizons date in TDB, and an ISO text into TT.
    {{"--julian-scale", "tdb", "--to", "iso", "2460000.5"}, "2460000.5\t2023-02-24 23:58:50\n"},
    {{"--julian-scale", "tt", "--to", "julian", "2017-01-01 00:00:00"}, "2017-01-01 00:00:00\t2457754.50080074\n"},
    {{"--julian-scale=gps", "--to", "julian,mjd", "2017-01-01 00:00:00"}, "2017-01-01 00:00:00\t2457754.50020833\t57754.00020833\n"},
    {{"--julian-scale", "tai", "--to", "julian,mjd", "2017-01-01 00:00:00"}, "2017-01-01 00:00:00\t2457754.50042824\t57754.00042824\n"},
    // mjd is read in the scale; unix and yday stay UTC.
    {{"--julian-scale", "tt", "--from", "mjd", "--to", "iso,julian,mjd,unix,yday", "57754.50080074"}, "57754.50080074\t2017-01-01 12:00:00\t2457755.00080074\t57754.50080074\t1483272000\t2017-001 12:00:00\n"},
    {{"--julian-scale", "tt", "--from", "unix", "--to", "iso,julian,unix", "1483228800"}, "1483228800\t2017-01-01\t2457754.50080074\t1483228800\n"},
    {{"--julian-scale", "tt", "--to", "iso,fractional,julian,norad", "17001.00000000"}, "17001.00000000\t2017-01-01\t20170101.000\t2457754.50080074\t17001.00000000\n"},
    // TT 00:01:08.684 on 2017-01-01 is 23:59:60.5 UTC, inside the leap
    // second: written as its last millisecond before, 23:59:59.999.
    {{"--julian-scale", "tt", "--to", "iso,yday,unix,norad", "2457754.50079495"}, "2457754.50079495\t2016-12-31 23:59:59\t2016-366 23:59:59.999\t1483228799.999\t16366.99999999\n"},
    // No UTC before 1960: the usual failure, and why.
    {{"--julian-scale", "tt", "1959-12-31 23:59:59", "2436934.5"}, "1959-12-31 23:59:59\t\t\t\t\n2436934.5\t\t\t\t\n",
     "orbenta-convert: argument 1: '1959-12-31 23:59:59': Invalid date format! (no UTC before 1960-01-01 in ERFA's leap-second table)\n"
     "orbenta-convert: argument 2: '2436934.5': Invalid date format! (no UTC before 1960-01-01 in ERFA's leap-second table)\n", 1},
    {{"--julian-scale", "tt", "--json", "--to", "julian", "1959-12-31"}, "{\"input\": \"1959-12-31\", \"julian\": \"\", \"error\": \"Invalid date format!\"}\n",
     "orbenta-convert: argument 1: '1959-12-31': Invalid date format! (no UTC before 1960-01-01 in ERFA's leap-second table)\n", 1},
    // Other failures give no reason.
    {{"--julian-scale", "tt", "--from", "julian", "x"}, "x\t\t\t\t\n", "orbenta-convert: argument 1: 'x': Invalid date format!\n", 1},
    // A usage error names the scales.
    {{"--julian-scale", "TT", "1"}, "", "orbenta-convert: invalid time scale 'TT' for '--julian-scale' (valid: utc, tai, tt, tdb, gps)\nTry 'orbenta-convert --help' for more information.\n", 2},
    {{"--julian-scale"}, "", "orbenta-convert: option '--julian-scale' requires an argument\nTry 'orbenta-convert --help' for more information.\n", 2},
};
// clang-format on

TEST(JulianScaleTest, Examples) { ExpectExamples(kExamples); }

// --julian-scale utc changes not a byte.
TEST(JulianScaleTest, UtcIsTheDefault) {
  const std::string inputs =
      "2455934.5\n12007.50000000\n2012-01-07 13:27:09\n20120107.560\n"
      "1959-12-31 23:59:59\n2.4559345e6\nabc\n";
  for (const std::vector<std::string>& to :
       {std::vector<std::string>{}, {"--to", "iso,julian,mjd,unix,yday"}}) {
    std::vector<std::string> scaled = to;
    scaled.insert(scaled.end(), {"--julian-scale", "utc"});
    const Result plain = RunProgram(to, inputs);
    const Result utc = RunProgram(scaled, inputs);
    EXPECT_EQ(utc.out, plain.out);
    EXPECT_EQ(utc.err, plain.err);
    EXPECT_EQ(utc.status, plain.status);
  }
}

// --now in a scale: the Julian date is the scale's of the ISO text, and
// unix stays the UTC instant.
TEST(JulianScaleTest, NowHonoursTheScale) {
  const Result r = RunProgram(
      {"--now", "--utc", "--julian-scale", "gps", "--to", "iso,julian,unix"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> fields = SplitTabs(SplitLines(r.out).at(0));
  ASSERT_EQ(fields.size(), 4u) << r.out;
  const double julian = std::stod(fields[2]);
  const double unix_days = std::stod(fields[3]) / 86'400.0 + 2'440'587.5;
  EXPECT_NEAR((julian - unix_days) * 86'400.0, 18.0, 0.002);
}

// One row of the astropy fixture: our UTC text, and the Julian dates.
struct FixtureRow {
  std::string utc_text;
  bool leap_day;
  std::string jd[5];  // utc, tai, tt, tdb, gps
};
constexpr const char* kScales[] = {"utc", "tai", "tt", "tdb", "gps"};

std::vector<FixtureRow> ReadFixture() {
  std::ifstream file(ORBENTA_TEST_DATA_DIR "/time_scale_fixture.tsv");
  std::vector<FixtureRow> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> cells = SplitTabs(line);
    FixtureRow row{cells.at(0), cells.at(1) == "leap", {}};
    for (std::size_t i = 0; i < 5; ++i) row.jd[i] = cells.at(2 + i);
    rows.push_back(row);
  }
  return rows;
}

// A Julian text in hundred-millionths of a day, rounded half up (the text
// has twelve decimals or eight).
std::int64_t Units(const std::string& text) {
  const std::size_t point = text.find('.');
  std::string decimals = text.substr(point + 1) + "0000";
  std::int64_t units = std::stoll(text.substr(0, point)) * 100'000'000 +
                       std::stoll(decimals.substr(0, 8));
  if (decimals[8] >= '5') ++units;
  return units;
}

// Milliseconds of the day of a 'yyyy-ddd hh:nn:ss.zzz' or of our
// 'yyyy-mm-dd hh:nn:ss.zzz' text, from its time alone, with the day
// number: comparable to the millisecond across both.
std::int64_t Milliseconds(int day_of_year, const std::string& time) {
  const int h = std::stoi(time.substr(0, 2));
  const int n = std::stoi(time.substr(3, 2));
  int s = std::stoi(time.substr(6, 2));
  int ms = time.size() > 8 ? std::stoi(time.substr(9)) : 0;
  if (s == 60) {  // inside the leap second: its last millisecond before
    s = 59;
    ms = 999;
  }
  return ((static_cast<std::int64_t>(day_of_year) * 24 + h) * 60 + n) * 60'000 +
         s * 1000 + ms;
}

int DayOfYear(const std::string& iso_date) {
  static const int kBefore[] = {0,   31,  59,  90,  120, 151,
                                181, 212, 243, 273, 304, 334};
  const int y = std::stoi(iso_date.substr(0, 4));
  const int m = std::stoi(iso_date.substr(5, 2));
  const int d = std::stoi(iso_date.substr(8, 2));
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return kBefore[m - 1] + d + (leap && m > 2 ? 1 : 0);
}

// Our UTC text into each scale: astropy's Julian date of the same text, to
// the last of eight decimals (like with like: not for astropy's stretched
// UTC Julian date of a leap-second day, nor inside a leap second).
TEST(JulianScaleTest, IsoTextsIntoEachScaleAsAstropy) {
  const std::vector<FixtureRow> rows = ReadFixture();
  ASSERT_GT(rows.size(), 2000u);
  std::string input;
  std::vector<const FixtureRow*> used;
  for (const FixtureRow& row : rows) {
    if (row.utc_text.find(":60.") != std::string::npos) continue;
    input += row.utc_text + "\n";
    used.push_back(&row);
  }
  for (int scale = 0; scale < 5; ++scale) {
    const Result r = RunProgram(
        {"--julian-scale", kScales[scale], "--from", "iso", "--to", "julian"},
        input);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), used.size());
    for (std::size_t i = 0; i < used.size(); ++i) {
      if (scale == 0 && used[i]->leap_day) continue;
      const std::string ours = SplitTabs(lines[i]).at(1);
      EXPECT_LE(std::llabs(Units(ours) - Units(used[i]->jd[scale])), 1)
          << kScales[scale] << ": " << used[i]->utc_text << " -> " << ours
          << ", astropy " << used[i]->jd[scale];
    }
  }
}

// Each scale's eight-decimal Julian text back to UTC: astropy's instant to
// the millisecond (the Julian text and the UTC Julian date that yday is
// formed from are each on a grid of 0.864 ms). An instant inside a leap
// second is 23:59:59.999. Instants within 2 ms of midnight are left out:
// the grid may carry them across it.
TEST(JulianScaleTest, JulianTextsOfEachScaleBackToUtcAsAstropy) {
  const std::vector<FixtureRow> rows = ReadFixture();
  std::vector<const FixtureRow*> used;
  for (const FixtureRow& row : rows) {
    const std::string time = row.utc_text.substr(11);
    if (time >= "23:59:59.998" && time < "23:59:60") continue;
    if (time >= "23:59:60.998" || time <= "00:00:00.001") continue;
    used.push_back(&row);
  }
  for (int scale = 1; scale < 5; ++scale) {
    std::string input;
    for (const FixtureRow* row : used) {
      const std::int64_t units = Units(row->jd[scale]);
      char text[32];
      std::snprintf(text, sizeof text, "%lld.%08lld",
                    static_cast<long long>(units / 100'000'000),
                    static_cast<long long>(units % 100'000'000));
      input += std::string(text) + "\n";
    }
    const Result r = RunProgram(
        {"--julian-scale", kScales[scale], "--from", "julian", "--to", "yday"},
        input);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), used.size());
    for (std::size_t i = 0; i < used.size(); ++i) {
      const std::string yday = SplitTabs(lines[i]).at(1);  // yyyy-ddd hh:...
      const std::string& utc = used[i]->utc_text;
      ASSERT_EQ(yday.substr(0, 4), utc.substr(0, 4)) << lines[i];
      const std::int64_t ours =
          Milliseconds(std::stoi(yday.substr(5, 3)), yday.substr(9));
      const std::int64_t theirs =
          Milliseconds(DayOfYear(utc.substr(0, 10)), utc.substr(11));
      EXPECT_LE(std::llabs(ours - theirs), 1)
          << kScales[scale] << ": " << lines[i] << ", astropy " << utc;
    }
  }
}

// A catalogue in TT: the epochs stay UTC, the Julian dates are TT; a set
// whose epoch lies before 1960 is reported with its reason and skipped, as
// every set that does not convert is.
TEST(JulianScaleTest, CatalogueInAScale) {
  const auto set = [](const char* number, const char* epoch) {
    std::string line1 = std::string("1 ") + number + "U 58002B   " + epoch +
                        "  .00000023  00000-0  28098-4 0  475";
    line1 += static_cast<char>('0' + ElementLineChecksum(line1));
    std::string line2 = std::string("2 ") + number +
                        "  34.2682 348.7242 1859667 331.7664  19.3264 "
                        "10.8241915741366";
    line2 += static_cast<char>('0' + ElementLineChecksum(line2));
    return line1 + "\n" + line2 + "\n";
  };
  const std::string catalogue = set("00005", "17001.00000000") +
                                set("00006", "58001.50000000") +
                                set("00007", "16366.99999999");
  const Result r = RunProgram(
      {"--tle", "-", "--julian-scale", "tt", "--to", "iso,julian,norad"},
      catalogue);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "00005\t\t2017-01-01\t2457754.50080074\t17001.00000000\n"
            "00007\t\t2016-12-31 23:59:59\t2457754.50078916\t16366.99999999\n");
  EXPECT_EQ(r.err,
            "orbenta-convert: line 3: '58001.50000000': Invalid date format! "
            "(no UTC before 1960-01-01 in ERFA's leap-second table)\n");
}

}  // namespace
}  // namespace orbenta

namespace orbenta {
namespace {

// --help tells which notations the scale touches, the scales, and how a
// leap second is written.
TEST(JulianScaleTest, HelpTellsOfTheScales) {
  const Result r = RunProgram({"--help"});
  ASSERT_EQ(r.status, 0);
  for (const char* text :
       {"--julian-scale=SCALE", "utc (default), tai, tt, tdb or gps",
        "applies to julian and mjd only", "23:59:59.999", "1960-01-01"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
  for (const std::string& line : SplitLines(r.out)) {
    EXPECT_LE(line.size(), 79u) << line;
  }
}

}  // namespace
}  // namespace orbenta

namespace orbenta {
namespace {

// A Julian date outside the calendar: in every scale the failure tells the
// range, as in UTC; a number with no 64-bit whole part tells none in any.
TEST(JulianScaleTest, OutsideTheCalendarEveryScaleTellsTheRange) {
  const std::string range =
      " (the instant lies outside the supported range, 0001-01-01 00:00:00 "
      "up to 9999-12-31 12:00:00, Julian dates 1721425.5 up to 5373484)\n";
  for (const char* scale : kScales) {
    const Result r =
        RunProgram({"--julian-scale", scale, "--from", "julian", "--",
                    "5373485.5", "-5", "5373484.501", "1e19"});
    EXPECT_EQ(r.out,
              "5373485.5\t\t\t\t\n-5\t\t\t\t\n5373484.501\t\t\t\t\n"
              "1e19\t\t\t\t\n")
        << scale;
    EXPECT_EQ(r.err,
              "orbenta-convert: argument 1: '5373485.5': Invalid date format!" +
                  range +
                  "orbenta-convert: argument 2: '-5': Invalid date format!" +
                  range +
                  "orbenta-convert: argument 3: '5373484.501': Invalid date "
                  "format!" +
                  range +
                  "orbenta-convert: argument 4: '1e19': Invalid date "
                  "format!\n")
        << scale;
    EXPECT_EQ(r.status, 1) << scale;
  }
}

}  // namespace
}  // namespace orbenta
