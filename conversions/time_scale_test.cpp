#include "conversions/time_scale.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/date_time.h"
#include "conversions/julian_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

constexpr double kSecond = 1.0 / 86'400.0;

// One row of the astropy fixture (tests/data/make_time_scale_fixture.py).
struct FixtureRow {
  std::string utc_text;
  bool leap_day = false;        // astropy's UTC Julian date is stretched
  bool in_leap_second = false;  // 23:59:60.x
  TDateTime utc = 0;            // the text as a count of 86,400 s days
  TwoPartJulian jd[5];          // in the order of kTimeScales
};

// The UTC text 'yyyy-mm-dd hh:nn:ss.zzz'; inside a leap second the
// instant Orbenta writes for it, 23:59:59.999.
TDateTime UtcOfText(const std::string& text, bool& in_leap_second) {
  const auto field = [&](std::size_t at, std::size_t n) {
    return static_cast<Word>(std::stoi(text.substr(at, n)));
  };
  Word second = field(17, 2);
  Word ms = field(20, 3);
  in_leap_second = second == 60;
  if (in_leap_second) {
    second = 59;
    ms = 999;
  }
  return MakeDateTime(field(0, 4), field(5, 2), field(8, 2), field(11, 2),
                      field(14, 2), second, ms);
}

const std::vector<FixtureRow>& Fixture() {
  static const std::vector<FixtureRow> rows = [] {
    std::vector<FixtureRow> read;
    std::ifstream file(ORBENTA_TEST_DATA_DIR "/time_scale_fixture.tsv");
    std::string line;
    while (std::getline(file, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream cells(line);
      FixtureRow row;
      std::string flag;
      std::getline(cells, row.utc_text, '\t');
      std::getline(cells, flag, '\t');
      row.leap_day = flag == "leap";
      row.utc = UtcOfText(row.utc_text, row.in_leap_second);
      for (TwoPartJulian& jd : row.jd) {
        std::string cell;
        std::getline(cells, cell, '\t');
        jd = SplitJulian(std::strtold(cell.c_str(), nullptr));
      }
      read.push_back(row);
    }
    return read;
  }();
  return rows;
}

// a - b in days.
double Days(TwoPartJulian a, TwoPartJulian b) {
  return (a.day - b.day) + (a.fraction - b.fraction);
}

std::int64_t Milliseconds(TDateTime value) {
  return static_cast<std::int64_t>(std::llround(value * 86'400'000.0));
}

// ERFA, our way, agrees with astropy's: 1e-9 day (86 microseconds) is far
// inside the 1e-8 day the Julian text shows, and far outside the few
// microseconds the two-part arithmetic keeps.
constexpr double kJulianTolerance = 1e-9;

TEST(TimeScaleFixtureTest, HasTheRowsItShould) {
  const std::vector<FixtureRow>& rows = Fixture();
  ASSERT_GE(rows.size(), 2000u) << "tests/data/time_scale_fixture.tsv";
  int sixties = 0, in_leap = 0;
  for (const FixtureRow& row : rows) {
    sixties += row.utc_text < "1972";
    in_leap += row.in_leap_second;
  }
  EXPECT_GE(sixties, 300);
  EXPECT_GE(in_leap, 15);
}

// Every pair of scales, each way, through TAI. astropy's UTC Julian date on
// a day with a leap second counts 86,401 seconds, ours 86,400: like is
// compared with like only away from those days.
TEST(TimeScaleFixtureTest, EveryPairOfScalesAgreesWithAstropy) {
  for (const FixtureRow& row : Fixture()) {
    for (std::size_t from = 0; from < kTimeScales.size(); ++from) {
      for (std::size_t to = 0; to < kTimeScales.size(); ++to) {
        const bool utc = kTimeScales[from] == TimeScale::kUtc ||
                         kTimeScales[to] == TimeScale::kUtc;
        if (utc && row.leap_day) continue;
        const TwoPartJulian ours =
            ConvertJulian(row.jd[from], kTimeScales[from], kTimeScales[to]);
        EXPECT_NEAR(Days(ours, row.jd[to]), 0, kJulianTolerance)
            << row.utc_text << " " << TimeScaleName(kTimeScales[from]) << " -> "
            << TimeScaleName(kTimeScales[to]);
      }
    }
  }
}

// Our UTC text (86,400-second days, also on a leap-second day) into each
// scale, and each scale's Julian date back to the UTC millisecond; an
// instant inside a leap second comes back as 23:59:59.999.
TEST(TimeScaleFixtureTest, UtcTextsIntoEachScaleAndBack) {
  for (const FixtureRow& row : Fixture()) {
    for (std::size_t i = 0; i < kTimeScales.size(); ++i) {
      const TimeScale scale = kTimeScales[i];
      const bool stretched = scale == TimeScale::kUtc && row.leap_day;
      if (!row.in_leap_second && !stretched) {
        EXPECT_NEAR(Days(JulianInScale(row.utc, scale), row.jd[i]), 0,
                    kJulianTolerance)
            << row.utc_text << " into " << TimeScaleName(scale);
      }
      if (stretched) continue;
      EXPECT_EQ(Milliseconds(UtcFromJulian(row.jd[i], scale)),
                Milliseconds(row.utc))
          << row.utc_text << " from " << TimeScaleName(scale);
    }
  }
}

struct KnownOffset {
  Word year, month, day, hour;
  TimeScale scale;
  double seconds;  // the scale less UTC
};
// clang-format off
constexpr KnownOffset kKnownOffsets[] = {
    // The first leap second's table entry, and TT - UTC then.
    {1972, 1, 1, 0, TimeScale::kTai, 10.0},
    {1972, 1, 1, 0, TimeScale::kTt, 42.184},
    // Either side of the leap second at the end of 1998.
    {1998, 12, 31, 12, TimeScale::kTai, 31.0},
    {1999, 1, 1, 0, TimeScale::kTai, 32.0},
    {1999, 1, 1, 0, TimeScale::kGps, 13.0},
    // Since the last leap second (2016-12-31), and long after it: ERFA
    // keeps the last offset.
    {2016, 12, 31, 12, TimeScale::kTt, 68.184},
    {2017, 1, 1, 0, TimeScale::kTt, 69.184},
    {2017, 1, 1, 0, TimeScale::kGps, 18.0},
    {2017, 1, 1, 0, TimeScale::kTai, 37.0},
    {2026, 12, 17, 0, TimeScale::kTt, 69.184},
    {2099, 6, 1, 12, TimeScale::kGps, 18.0},
    {1980, 1, 6, 0, TimeScale::kGps, 0.0},  // the GPS epoch
};
// clang-format on

TEST(TimeScaleTest, KnownOffsets) {
  for (const KnownOffset& known : kKnownOffsets) {
    const TDateTime utc =
        MakeDateTime(known.year, known.month, known.day, known.hour, 0, 0, 0);
    const TwoPartJulian jd = JulianInScale(utc, known.scale);
    const TwoPartJulian plain = JulianInScale(utc, TimeScale::kUtc);
    EXPECT_NEAR(Days(jd, plain) / kSecond, known.seconds, 1e-6)
        << known.year << "-" << known.month << "-" << known.day << " "
        << TimeScaleName(known.scale);
  }
}

// TDB - TT stays within 1.7 ms; the interpolated series stays within a
// nanosecond of ERFA's own at every instant tried.
TEST(TimeScaleTest, TdbWithinMillisecondsOfTtAndOfEraDtdb) {
  double largest = 0;
  for (int i = 0; i < 20'000; ++i) {
    // Every 2.6 days and some hours, 1960 to 2100.
    const TwoPartJulian tt =
        SplitJulian(2'436'934.5L + i * 2.557L + (i % 7) * 0.137L);
    const TwoPartJulian tdb =
        ConvertJulian(tt, TimeScale::kTt, TimeScale::kTdb);
    const double ours = Days(tdb, tt) / kSecond;
    largest = std::max(largest, std::fabs(ours));
    ASSERT_LE(std::fabs(ours), 1.7e-3) << tt.day + tt.fraction;
    const double erfa = eraDtdb(tt.day, tt.fraction, 0, 0, 0, 0);
    ASSERT_NEAR(ours, erfa, 1e-9) << tt.day + tt.fraction;
    // And back to the same TT.
    EXPECT_NEAR(
        Days(ConvertJulian(tdb, TimeScale::kTdb, TimeScale::kTt), tt) / kSecond,
        0, 1e-9);
  }
  EXPECT_GT(largest, 1.6e-3);  // the annual term's full swing was seen
}

// The leap second at the end of 2016, reached from TAI a tenth of a second
// at a time: UTC never runs backwards, and the whole leap second is written
// as 23:59:59.999.
TEST(TimeScaleTest, InsideTheLeapSecondOf2016) {
  const TDateTime last_ms = MakeDateTime(2016, 12, 31, 23, 59, 59, 999);
  const TDateTime midnight = MakeDate(2017, 1, 1);
  // TAI 2017-01-01 00:00:34.0 is UTC 23:59:58.0.
  TDateTime before = 0;
  for (int tenth = 0; tenth <= 40; ++tenth) {
    const TwoPartJulian tai = {2'457'754.5, (34.0 + tenth * 0.1) * kSecond};
    const TDateTime utc = UtcFromJulian(tai, TimeScale::kTai);
    EXPECT_GE(utc, before) << tenth;
    before = utc;
    const double second = 58.0 + tenth * 0.1;  // of 23:59 UTC
    if (second < 59.999) {
      EXPECT_EQ(Milliseconds(utc), Milliseconds(MakeDate(2016, 12, 31)) +
                                       std::llround((86'340.0 + second) * 1000))
          << tenth;
    } else if (second < 61.0 - 1e-9) {
      EXPECT_EQ(Milliseconds(utc), Milliseconds(last_ms)) << tenth;
    } else {
      EXPECT_EQ(Milliseconds(utc),
                Milliseconds(midnight) + std::llround((second - 61) * 1000))
          << tenth;
    }
  }
  // From TT, as an ephemeris would give it: 23:59:60.5 UTC is 00:01:08.684
  // TT on 2017-01-01.
  const TwoPartJulian tt = {2'457'754.5, 68.684 * kSecond};
  EXPECT_EQ(Milliseconds(UtcFromJulian(tt, TimeScale::kTt)),
            Milliseconds(last_ms));
  // The day with the leap second counts 86,400 seconds in UTC: its noon is
  // TT noon plus 68.184 s, and its last millisecond 86,400 s after midnight.
  EXPECT_NEAR(Days(JulianInScale(MakeDateTime(2016, 12, 31, 12, 0, 0, 0),
                                 TimeScale::kTt),
                   {2'457'753.5, 0.5 + 68.184 * kSecond}),
              0, 1e-11);
}

// ERFA has no UTC before 1960; the scales among themselves need none.
TEST(TimeScaleTest, NoUtcBefore1960) {
  EXPECT_THROW(JulianInScale(MakeDateTime(1959, 12, 31, 23, 59, 59, 999),
                             TimeScale::kTt),
               EOutsideUtc);
  EXPECT_THROW(JulianInScale(-1.25, TimeScale::kTai), EOutsideUtc);
  // 1960-01-01 00:00:10 TT is 1959-12-31 23:59:59.4 UTC.
  EXPECT_THROW(UtcFromJulian({2'436'934.5, 10 * kSecond}, TimeScale::kTt),
               EOutsideUtc);
  EXPECT_NO_THROW(UtcFromJulian({2'436'934.5, 60 * kSecond}, TimeScale::kTt));
  const TwoPartJulian tdb =
      ConvertJulian({2'415'020.5, 0.25}, TimeScale::kTt, TimeScale::kTdb);
  EXPECT_NEAR(Days(tdb, {2'415'020.5, 0.25}) / kSecond, 0, 1.7e-3);
  try {
    JulianInScale(MakeDate(1900, 1, 1), TimeScale::kGps);
    ADD_FAILURE() << "no failure";
  } catch (const EOutsideUtc& e) {
    EXPECT_STREQ(e.what(),
                 "no UTC before 1960-01-01 in ERFA's leap-second table");
  }
  // Past the calendar's end.
  EXPECT_THROW(UtcFromJulian({5'373'484.5, 0.1}, TimeScale::kTt),
               EConvertError);
}

// Outside the calendar a conversion fails as DateTimeFromJulian does in
// UTC: a range failure for a number of days, in every scale and also past
// the calendar's end once in UTC; a plain conversion error for a number
// with no signed 64-bit whole part.
TEST(TimeScaleTest, OutsideTheCalendarIsARangeFailure) {
  enum class Failure { kNone, kRange, kOther };
  const auto failure_of = [](auto convert) {
    try {
      convert();
    } catch (const EOutOfRange&) {
      return Failure::kRange;
    } catch (const EConvertError&) {
      return Failure::kOther;
    }
    return Failure::kNone;
  };
  struct Row {
    TwoPartJulian jd;
    Failure failure;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const Row rows[] = {
      {{5'373'485.5, 0.0}, Failure::kRange},   // 10000-01-02
      {{1'721'424.5, 0.5}, Failure::kRange},   // the year 0
      {{-1e18, 0.25},      Failure::kRange},
      {{1e19, 0.0},        Failure::kOther},
      {{-inf, 0.0},        Failure::kOther},
      {{nan, 0.0},         Failure::kOther},
  };
  // clang-format on
  for (const TimeScale scale : kTimeScales) {
    for (const Row& row : rows) {
      EXPECT_EQ(failure_of([&] { UtcFromJulian(row.jd, scale); }), row.failure)
          << TimeScaleName(scale) << " " << row.jd.day;
      EXPECT_EQ(
          failure_of([&] { ConvertJulian(row.jd, scale, TimeScale::kTt); }),
          row.failure)
          << TimeScaleName(scale) << " " << row.jd.day;
    }
    // In the calendar's last day in the scale, in 10000-01-01 in UTC.
    EXPECT_EQ(failure_of([&] {
                UtcFromJulian({5'373'484.5, 0.001}, scale);
              }),
              Failure::kRange)
        << TimeScaleName(scale);
  }
}

TEST(TimeScaleTest, NamesAndLabels) {
  // clang-format off
  const struct { TimeScale scale; const char* name; const char* label; } rows[] = {
      {TimeScale::kUtc, "utc", "UTC"},
      {TimeScale::kTai, "tai", "TAI"},
      {TimeScale::kTt, "tt", "TT"},
      {TimeScale::kTdb, "tdb", "TDB"},
      {TimeScale::kGps, "gps", "GPS"},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(TimeScaleName(row.scale), row.name);
    EXPECT_EQ(TimeScaleLabel(row.scale), row.label);
    EXPECT_EQ(TimeScaleFromName(row.name), row.scale);
  }
  for (const char* bad : {"", "TT", "ut1", "tcg", "tt ", "utc,tt"}) {
    EXPECT_EQ(TimeScaleFromName(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(TimeScaleNames(), "utc, tai, tt, tdb, gps");
}

// The Julian text of a two-part date is the one AppendJulianText writes for
// the same instant, rounded once on the eight-decimal grid, ties to even.
TEST(TimeScaleTest, JulianTextOfTwoParts) {
  TFormatSettings comma;
  comma.DecimalSeparator = u',';
  for (std::int64_t units = 243'693'450'000'000; units < 248'806'950'000'000;
       units += 1'234'567'891) {
    const TwoPartJulian jd =
        SplitJulian(static_cast<long double>(units) / 1e8L);
    std::u16string ours, theirs;
    AppendJulianUnitsText(ours, jd, PointSettings());
    AppendJulianText(theirs, JulianDate(static_cast<double>(units) / 1e8),
                     PointSettings());
    ASSERT_EQ(Utf8FromUtf16(ours), Utf8FromUtf16(theirs)) << units;
    ASSERT_EQ(JulianUnitsOf(jd), units);
  }
  std::u16string text;
  AppendJulianUnitsText(text, {2'457'754.5, 0.000'000'006}, comma);
  EXPECT_EQ(Utf8FromUtf16(text), "2457754,50000001");
  text.clear();
  AppendJulianUnitsText(text, {2'457'754.5, 0.999'999'999}, PointSettings());
  EXPECT_EQ(Utf8FromUtf16(text), "2457755.50000000");
}

}  // namespace
}  // namespace orbenta

namespace orbenta {
namespace {

TEST(TimeScaleTest, FirstUtcIs1960) {
  EXPECT_EQ(kFirstUtc, MakeDate(1960, 1, 1));
  EXPECT_NO_THROW(JulianInScale(kFirstUtc, TimeScale::kTt));
}

// The leap-second table starts on 1 January 1972, ERFA's MJD 41317, where
// TAI - UTC stops drifting: 10 s through the whole day.
TEST(TimeScaleTest, LeapSecondTableStartsIn1972) {
  double origin, mjd;
  ASSERT_EQ(eraCal2jd(kFirstLeapSecondYear, 1, 1, &origin, &mjd), 0);
  const TDateTime first = MakeDate(kFirstLeapSecondYear, 1, 1);
  for (const double fraction : {0.0, 0.5, 0.999}) {
    const TwoPartJulian tai = JulianInScale(first + fraction, TimeScale::kTai);
    EXPECT_NEAR(Days(tai, {origin + mjd, fraction}) / kSecond, 10.0, 1e-6)
        << fraction;
  }
}

}  // namespace
}  // namespace orbenta
