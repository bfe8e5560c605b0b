// The conversion chain with the Julian field in a time scale other than UTC.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "conversions/conversion_chain.h"
#include "conversions/conversions_test_support.h"
#include "conversions/julian_text.h"
#include "conversions/text_fields.h"
#include "conversions/time_scale.h"
#include "textforms/date_time_reader.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

using test::Show;

const auto* const kProgramFormat =
    ::testing::AddGlobalTestEnvironment(new test::ProgramFormatEnvironment);

TDateTime FixedClock() { return MakeDateTime(2017, 1, 1, 0, 0, 0, 0); }

ConversionChain::LocaleSource LocaleNamed(std::string name) {
  return [name](TFormatSettings& settings) {
    LoadLocaleSettingsByName(name, settings);
  };
}

// Four fields and a chain over them in `scale`.
struct ScaledChain {
  explicit ScaledChain(TimeScale scale, const char* locale = "C.UTF-8")
      : chain(fields, LocaleNamed(locale), FixedClock) {
    chain.SetJulianScale(scale);
  }
  // Puts `text` into `field`, converts from it; the four texts.
  std::array<std::string, 4> Convert(Field field, std::u16string_view text) {
    fields.SetFieldText(field, text);
    chain.ConvertFrom(field);
    return {Utf8FromUtf16(fields.FieldText(Field::DateTime)),
            Utf8FromUtf16(fields.FieldText(Field::DateTimeFract)),
            Utf8FromUtf16(fields.FieldText(Field::JulianDate)),
            Utf8FromUtf16(fields.FieldText(Field::NoradDate))};
  }
  TextFields fields;
  ConversionChain chain;
};

struct ScaledRun {
  TimeScale scale;
  Field start;
  std::u16string_view text;
  const char *iso, *fract, *julian, *norad;
};
// clang-format off
const ScaledRun kRuns[] = {
    // A Horizons date in TDB is 69.2 s before the UTC midnight.
    {TimeScale::kTdb, Field::JulianDate, u"2460000.5", "2023-02-24 23:58:50", "20230224.999", "2460000.5", "23055.99919924"},
    {TimeScale::kUtc, Field::JulianDate, u"2460000.5", "2023-02-25", "20230225.000", "2460000.5", "23056.00000000"},
    // Midnight UTC after the last leap second, in each scale.
    {TimeScale::kTt, Field::DateTime, u"2017-01-01 00:00:00", "2017-01-01 00:00:00", "20170101.000", "2457754.50080074", "17001.00000000"},
    {TimeScale::kTai, Field::DateTime, u"2017-01-01 00:00:00", "2017-01-01 00:00:00", "20170101.000", "2457754.50042824", "17001.00000000"},
    {TimeScale::kGps, Field::DateTime, u"2017-01-01 00:00:00", "2017-01-01 00:00:00", "20170101.000", "2457754.50020833", "17001.00000000"},
    {TimeScale::kTdb, Field::DateTime, u"2017-01-01 00:00:00", "2017-01-01 00:00:00", "20170101.000", "2457754.50080074", "17001.00000000"},
    // The same instant entered by its NORAD epoch and its fractional day.
    {TimeScale::kTt, Field::NoradDate, u"17001", "2017-01-01", "20170101.000", "2457754.50080074", "17001.00000000"},
    {TimeScale::kTt, Field::DateTimeFract, u"20170101", "2017-01-01", "20170101", "2457754.50080074", "17001.00000000"},
    // Inside the leap second at the end of 2016: TT 00:01:08.684 is
    // 23:59:60.5 UTC, written 23:59:59.999.
    {TimeScale::kTt, Field::JulianDate, u"2457754.50079495", "2016-12-31 23:59:59", "20161231.999", "2457754.50079495", "16366.99999999"},
    // The eight-decimal TT text of midnight is 64 us early: 23:59:59.99994,
    // before the leap second, not yet 2017.
    {TimeScale::kTt, Field::JulianDate, u"2457754.50080074", "2016-12-31 23:59:59", "20161231.999", "2457754.50080074", "16366.99999999"},
    // On a day without a leap second the same 64 us round to midnight.
    {TimeScale::kTt, Field::JulianDate, u"2457755.50080074", "2017-01-02", "20170102.000", "2457755.50080074", "17002.00000000"},
};
// clang-format on

TEST(ScaleChainTest, ConvertsFromEachField) {
  for (const ScaledRun& run : kRuns) {
    ScaledChain scaled(run.scale);
    const auto texts = scaled.Convert(run.start, run.text);
    const std::string where = std::string(TimeScaleName(run.scale)) + ": " +
                              test::Name(run.start) + " " + Show(run.text);
    EXPECT_EQ(texts[0], run.iso) << where;
    EXPECT_EQ(texts[1], run.fract) << where;
    EXPECT_EQ(texts[2], run.julian) << where;
    EXPECT_EQ(texts[3], run.norad) << where;
    EXPECT_EQ(scaled.fields.Message(), u"") << where;
  }
}

// From the ISO, fractional and NORAD fields the UTC notations are those of
// the UTC chain, byte for byte, and the Julian field is the scale's; the
// Julian text converts back to the same ISO text.
TEST(ScaleChainTest, UtcFieldsAsUnderUtcAndTheJulianTextRoundTrips) {
  std::mt19937_64 random(1960);
  // 1960-01-01 to 2099-12-31 in whole seconds.
  std::uniform_int_distribution<std::int64_t> second(
      0, std::int64_t{51'134} * 86'400 - 1);
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t s = second(random);
    const std::chrono::year_month_day date{
        std::chrono::sys_days(std::chrono::year(1960) / 1 / 1) +
        std::chrono::days(s / 86'400)};
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d",
        static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
        static_cast<unsigned>(date.day()), static_cast<int>(s % 86'400 / 3600),
        static_cast<int>(s % 3600 / 60), static_cast<int>(s % 60));
    const std::u16string iso = Utf16FromUtf8(text);
    ScaledChain utc(TimeScale::kUtc);
    const auto reference = utc.Convert(Field::DateTime, iso);
    ASSERT_EQ(reference[0], text);
    for (const TimeScale scale : kTimeScales) {
      ScaledChain scaled(scale);
      const auto texts = scaled.Convert(Field::DateTime, iso);
      const std::string where = std::string(TimeScaleName(scale)) + ": " + text;
      EXPECT_EQ(texts[1], reference[1]) << where;
      EXPECT_EQ(texts[3], reference[3]) << where;
      // The scale's Julian text is formed from the ISO instant itself, not
      // from the rounded UTC Julian text (UTC keeps the chain's own writer).
      std::u16string julian;
      AppendJulianUnitsText(julian,
                            JulianInScale(ParseDateTimeText(iso), scale),
                            PointSettings());
      if (scale != TimeScale::kUtc) {
        EXPECT_EQ(texts[2], Utf8FromUtf16(julian)) << where;
      }
      julian = Utf16FromUtf8(texts[2]);
      // The NORAD epoch converts back to the same UTC fields; its instant
      // is on the eight-decimal grid, so the Julian text may differ by one
      // in the last decimal.
      const auto from_norad =
          scaled.Convert(Field::NoradDate, Utf16FromUtf8(texts[3]));
      EXPECT_EQ(from_norad[0], texts[0]) << where;
      EXPECT_EQ(from_norad[1], texts[1]) << where;
      EXPECT_EQ(from_norad[3], texts[3]) << where;
      EXPECT_LE(std::llabs(std::stoll(from_norad[2].substr(8)) -
                           std::stoll(texts[2].substr(8))),
                1)
          << where << " " << from_norad[2];
      // And the Julian text to the same instant.
      const auto back = scaled.Convert(Field::JulianDate, julian);
      EXPECT_EQ(back[0], reference[0]) << where;
      EXPECT_EQ(back[1], reference[1]) << where;
    }
  }
}

// A comma locale writes and reads the scale's Julian text with its comma.
TEST(ScaleChainTest, JulianTextUnderACommaLocale) {
  ScaledChain scaled(TimeScale::kTt, "de_DE.UTF-8");
  auto texts = scaled.Convert(Field::DateTime, u"2017-01-02 12:00:00");
  EXPECT_EQ(texts[2], "2457756,00080074");
  texts = scaled.Convert(Field::JulianDate, u"2457756,00080074");
  EXPECT_EQ(texts[0], "2017-01-02 12:00:00");
  EXPECT_EQ(texts[3], "17002.50000000");
}

// Before 1960 there is no UTC: the chain's usual failure, and the reason
// for whoever can show it; the Julian field holds no stale date.
TEST(ScaleChainTest, NoUtcBefore1960) {
  ScaledChain scaled(TimeScale::kTt);
  scaled.Convert(Field::DateTime, u"2017-01-01 00:00:00");
  auto texts = scaled.Convert(Field::DateTime, u"1959-12-31 23:59:59");
  EXPECT_EQ(scaled.fields.Message(), kInvalidDateFormat);
  EXPECT_EQ(scaled.fields.Focused(), Field::DateTime);
  EXPECT_EQ(texts[2], "");
  EXPECT_EQ(scaled.chain.FailureReason(),
            "no UTC before 1960-01-01 in ERFA's leap-second table");
  // A success clears the reason; a failure of another kind gives none.
  scaled.Convert(Field::DateTime, u"1960-01-01 00:00:00");
  EXPECT_EQ(scaled.fields.Message(), u"");
  EXPECT_EQ(scaled.chain.FailureReason(), "");
  scaled.Convert(Field::JulianDate, u"2436934.50");  // 1959-12-31 23:59:59 UTC
  EXPECT_EQ(scaled.fields.Message(), kInvalidDateFormat);
  EXPECT_EQ(scaled.fields.Focused(), Field::JulianDate);
  EXPECT_NE(scaled.chain.FailureReason(), "");
  scaled.Convert(Field::JulianDate, u"24369x");
  EXPECT_EQ(scaled.fields.Message(), kInvalidDateFormat);
  EXPECT_EQ(scaled.chain.FailureReason(), "");
  // Under UTC the same ISO text converts, as it always has.
  ScaledChain utc(TimeScale::kUtc);
  texts = utc.Convert(Field::DateTime, u"1959-12-31 23:59:59");
  EXPECT_EQ(texts[2], "2436934.49998843");
  EXPECT_EQ(utc.chain.FailureReason(), "");
}

}  // namespace
}  // namespace orbenta

namespace orbenta {
namespace {

// A Julian date outside the calendar fails in every scale as in UTC, and the
// chain tells the range as its reason; a number with no 64-bit whole part is
// no range failure in any scale.
TEST(ScaleChainTest, OutsideTheCalendarTheReasonIsTheRangeInEveryScale) {
  struct Row {
    std::u16string_view text;
    bool out_of_range;
  };
  // clang-format off
  const Row rows[] = {
      {u"5373485.5",   true},   // 10000-01-02 in every scale
      {u"1721424.5",   true},   // the year 0
      {u"-5",          true},
      {u"5373484.501", true},   // 10000-01-01 in UTC, less a minute
      {u"1e19",        false},
      {u"1e300",       false},
  };
  // clang-format on
  for (const Row& row : rows) {
    for (const TimeScale scale : kTimeScales) {
      ScaledChain scaled(scale);
      const auto texts = scaled.Convert(Field::JulianDate, row.text);
      const std::string where =
          std::string(TimeScaleName(scale)) + ": " + Show(row.text);
      EXPECT_EQ(texts[0], "") << where;
      EXPECT_EQ(scaled.fields.Message(), kInvalidDateFormat) << where;
      EXPECT_EQ(scaled.fields.Focused(), Field::JulianDate) << where;
      EXPECT_EQ(scaled.chain.FailedOutOfRange(), row.out_of_range) << where;
      EXPECT_EQ(scaled.chain.FailureReason(),
                row.out_of_range ? kOutOfRangeReason : "")
          << where;
    }
  }
}

// A change of scale rewrites the Julian text as the same instant; a text
// that does not read, or has no UTC, stays.
TEST(ScaleChainTest, ChangingTheScaleKeepsTheInstant) {
  ScaledChain scaled(TimeScale::kUtc, "de_DE.UTF-8");
  auto texts = scaled.Convert(Field::DateTime, u"2017-01-02 12:00:00");
  EXPECT_EQ(texts[2], "2457756,00000000");
  scaled.chain.ChangeJulianScale(TimeScale::kTt);
  EXPECT_EQ(scaled.fields.FieldText(Field::JulianDate), u"2457756,00080074");
  scaled.chain.ChangeJulianScale(TimeScale::kGps);
  EXPECT_EQ(scaled.fields.FieldText(Field::JulianDate), u"2457756,00020833");
  EXPECT_EQ(scaled.chain.JulianScale(), TimeScale::kGps);
  // The rewritten text converts to the same fields.
  const auto again = scaled.Convert(Field::JulianDate, u"2457756,00020833");
  texts[2] = "2457756,00020833";
  EXPECT_EQ(again, texts);
  for (const std::u16string_view text : {u"", u"abc", u"2436934,4"}) {
    scaled.fields.SetFieldText(Field::JulianDate, text);
    scaled.chain.ChangeJulianScale(TimeScale::kUtc);
    EXPECT_EQ(scaled.fields.FieldText(Field::JulianDate), text) << Show(text);
    scaled.chain.ChangeJulianScale(TimeScale::kGps);
    EXPECT_EQ(scaled.fields.FieldText(Field::JulianDate), text) << Show(text);
  }
  EXPECT_EQ(scaled.fields.Message(), u"");
}

}  // namespace
}  // namespace orbenta
