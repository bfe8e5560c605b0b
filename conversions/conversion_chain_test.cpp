#include "conversions/conversion_chain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "conversions/conversions_test_support.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

using test::Name;
using test::Show;

const auto* const kProgramFormat =
    ::testing::AddGlobalTestEnvironment(new test::ProgramFormatEnvironment);

// The system default locale, loaded from real glibc data on every refill.
ConversionChain::LocaleSource LocaleNamed(std::string name) {
  return [name](TFormatSettings& settings) {
    LoadLocaleSettingsByName(name, settings);
  };
}
const char kPointLocale[] = "C.UTF-8";
const char kCommaLocale[] = "de_DE.UTF-8";

TDateTime FixedClock() { return MakeDateTime(2012, 1, 7, 13, 27, 9, 350); }

// What the fields held before the chain ran: a text the chain leaves alone
// is still there afterwards.
constexpr std::u16string_view kEarlierIso = u"earlier ISO";
constexpr std::u16string_view kEarlierFract = u"earlier fr";
constexpr std::u16string_view kEarlierJulian = u"earlier Julian";
constexpr std::u16string_view kEarlierNorad = u"earlier NORAD";
constexpr std::u16string_view kEarlierMessage = u"earlier message";

// One chain run: the fields hold earlier texts, the start field gets `text`,
// and its ">" runs.
struct ChainRun {
  const char* locale;
  Field start;
  std::u16string_view text;
  std::u16string_view iso, fract, julian, norad;
  std::u16string_view message = u"";
  std::optional<Field> focused = std::nullopt;
};

void ExpectRun(const ChainRun& run,
               const ConversionChain::LocaleSource& locale_source) {
  TextFields fields;
  fields.SetFieldText(Field::DateTime, kEarlierIso);
  fields.SetFieldText(Field::DateTimeFract, kEarlierFract);
  fields.SetFieldText(Field::JulianDate, kEarlierJulian);
  fields.SetFieldText(Field::NoradDate, kEarlierNorad);
  fields.SetMessage(kEarlierMessage);
  ConversionChain chain(fields, locale_source, FixedClock);
  fields.SetFieldText(run.start, run.text);
  chain.ConvertFrom(run.start);
  const std::string where = "locale: " + std::string(run.locale) +
                            ", from the " + Name(run.start) + ": " +
                            Show(run.text);
  EXPECT_EQ(fields.FieldText(Field::DateTime), run.iso) << where;
  EXPECT_EQ(fields.FieldText(Field::DateTimeFract), run.fract) << where;
  EXPECT_EQ(fields.FieldText(Field::JulianDate), run.julian) << where;
  EXPECT_EQ(fields.FieldText(Field::NoradDate), run.norad) << where;
  EXPECT_EQ(fields.Message(), run.message) << where;
  EXPECT_EQ(Name(fields.Focused()), Name(run.focused)) << where;
  EXPECT_EQ(chain.actJulian2DateTag(), 0) << where;
}

// The run under the installed glibc locale `run.locale`.
void ExpectRun(const ChainRun& run) { ExpectRun(run, LocaleNamed(run.locale)); }

TEST(ConversionChainTest, PreconditionTheLocalesDiffer) {
  TFormatSettings point, comma;
  LoadLocaleSettingsByName(kPointLocale, point);
  LoadLocaleSettingsByName(kCommaLocale, comma);
  ASSERT_EQ(point.DecimalSeparator, u'.');
  ASSERT_EQ(comma.DecimalSeparator, u',');
  ASSERT_EQ(ProgramFormat.TimeSeparator, u':');
  ASSERT_EQ(ProgramFormat.DecimalSeparator, u'.');
}

// A locale whose decimal separator lies outside ASCII (ps_AF writes the
// Arabic decimal separator U+066B): the chain reads back what it writes.
TEST(ConversionChainTest, ReadsBackASeparatorOutsideAscii) {
  const auto arabic_separator = [](TFormatSettings& settings) {
    LoadLocaleSettingsByName(kPointLocale, settings);
    settings.DecimalSeparator = u'\u066B';
  };
  constexpr auto kArabic = "C.UTF-8 with U+066B";
  const ChainRun runs[] = {
      {.locale = kArabic,
       .start = Field::DateTime,
       .text = u"2012-01-07 13:27:09",
       .iso = u"2012-01-07 13:27:09",
       .fract = u"20120107.560",
       .julian = u"2455934\u066B06052083",
       .norad = u"12007.56052083"},
      {.locale = kArabic,
       .start = Field::JulianDate,
       .text = u"2455934\u066B3",
       .iso = u"2012-01-07 19:12:00",
       .fract = u"20120107.800",
       .julian = u"2455934\u066B3",
       .norad = u"12007.80000000"},
      {.locale = kArabic,
       .start = Field::NoradDate,
       .text = u"12007.5",
       .iso = u"2012-01-07 12:00:00",
       .fract = u"20120107.500",
       .julian = u"2455934\u066B00000000",
       .norad = u"12007.50000000"},
  };
  for (const ChainRun& run : runs) ExpectRun(run, arabic_separator);
}

TEST(ConversionChainTest, ConvertsFromEachField) {
  constexpr auto P = kPointLocale;
  constexpr auto C = kCommaLocale;
  constexpr auto kIso = Field::DateTime;
  constexpr auto kFract = Field::DateTimeFract;
  constexpr auto kJulian = Field::JulianDate;
  constexpr auto kNorad = Field::NoradDate;
  const ChainRun runs[] = {
      // Under a locale whose decimal separator is ".".
      {.locale = P,
       .start = kIso,
       .text = u"2012-01-07 13:27:09",
       .iso = u"2012-01-07 13:27:09",
       .fract = u"20120107.560",
       .julian = u"2455934.06052083",
       .norad = u"12007.56052083"},
      {.locale = P,
       .start = kIso,
       .text = u"2012-01-07 12:00:00",
       .iso = u"2012-01-07 12:00:00",
       .fract = u"20120107.500",
       .julian = u"2455934.00000000",
       .norad = u"12007.50000000"},
      {.locale = P,
       .start = kIso,
       .text = u"2012-01-07",
       .iso = u"2012-01-07",
       .fract = u"20120107.000",
       .julian = u"2455933.50000000",
       .norad = u"12007.00000000"},
      {.locale = P,
       .start = kIso,
       .text = u"2012-01-07 00:18",
       .iso = u"2012-01-07 00:18",
       .fract = u"20120107.012",
       .julian = u"2455933.51250000",
       .norad = u"12007.01250000"},
      {.locale = P,
       .start = kIso,
       .text = u"1957-10-04 19:28:34",
       .iso = u"1957-10-04 19:28:34",
       .fract = u"19571004.811",
       .julian = u"2436116.31150463",
       .norad = u"57277.81150463"},
      // Two-digit years against the clock's year 2012.
      {.locale = P,
       .start = kIso,
       .text = u"99-12-31",
       .iso = u"99-12-31",
       .fract = u"19991231.000",
       .julian = u"2451543.50000000",
       .norad = u"99365.00000000"},
      // The fractional field keeps its text; the message is emptied.
      {.locale = P,
       .start = kFract,
       .text = u"20120107.560",
       .iso = u"2012-01-07 13:26:00",
       .fract = u"20120107.560",
       .julian = u"2455934.05972222",
       .norad = u"12007.55972222"},
      {.locale = P,
       .start = kFract,
       .text = u"20120107.012",
       .iso = u"2012-01-07 00:17:00",
       .fract = u"20120107.012",
       .julian = u"2455933.51180556",
       .norad = u"12007.01180556"},
      {.locale = P,
       .start = kFract,
       .text = u"20120107.5",
       .iso = u"2012-01-07 12:00:00",
       .fract = u"20120107.5",
       .julian = u"2455934.00000000",
       .norad = u"12007.50000000"},
      {.locale = P,
       .start = kFract,
       .text = u"20120107",
       .iso = u"2012-01-07",
       .fract = u"20120107",
       .julian = u"2455933.50000000",
       .norad = u"12007.00000000"},
      // The Julian field keeps its text as typed.
      {.locale = P,
       .start = kJulian,
       .text = u"2455934.3",
       .iso = u"2012-01-07 19:12:00",
       .fract = u"20120107.800",
       .julian = u"2455934.3",
       .norad = u"12007.80000000"},
      {.locale = P,
       .start = kJulian,
       .text = u"2455934.300001",
       .iso = u"2012-01-07 19:12:00",
       .fract = u"20120107.800",
       .julian = u"2455934.300001",
       .norad = u"12007.80000100"},
      {.locale = P,
       .start = kJulian,
       .text = u"2451544.5",
       .iso = u"2000-01-01",
       .fract = u"20000101.000",
       .julian = u"2451544.5",
       .norad = u"00001.00000000"},
      {.locale = P,
       .start = kJulian,
       .text = u" 2455934 ",
       .iso = u"2012-01-07 12:00:00",
       .fract = u"20120107.500",
       .julian = u" 2455934 ",
       .norad = u"12007.50000000"},
      // The NORAD field ends in the written form of its epoch.
      {.locale = P,
       .start = kNorad,
       .text = u"12007.5",
       .iso = u"2012-01-07 12:00:00",
       .fract = u"20120107.500",
       .julian = u"2455934.00000000",
       .norad = u"12007.50000000"},
      {.locale = P,
       .start = kNorad,
       .text = u"12007.999999999",
       .iso = u"2012-01-08",
       .fract = u"20120108.000",
       .julian = u"2455934.50000000",
       .norad = u"12008.00000000"},
      {.locale = P,
       .start = kNorad,
       .text = u"12400.0",
       .iso = u"2013-02-03",
       .fract = u"20130203.000",
       .julian = u"2456326.50000000",
       .norad = u"13034.00000000"},
      {.locale = P,
       .start = kNorad,
       .text = u"99365.99999999",
       .iso = u"1999-12-31 23:59:59",
       .fract = u"19991231.999",
       .julian = u"2451544.49999999",
       .norad = u"99365.99999999"},

      // Under a locale whose decimal separator is ",": the Julian date is
      // written with it, the epoch always with ".", and both are read with
      // either.
      {.locale = C,
       .start = kIso,
       .text = u"2012-01-07 13:27:09",
       .iso = u"2012-01-07 13:27:09",
       .fract = u"20120107.560",
       .julian = u"2455934,06052083",
       .norad = u"12007.56052083"},
      {.locale = C,
       .start = kIso,
       .text = u"2012-01-07 12:00:00",
       .iso = u"2012-01-07 12:00:00",
       .fract = u"20120107.500",
       .julian = u"2455934,00000000",
       .norad = u"12007.50000000"},
      {.locale = C,
       .start = kFract,
       .text = u"20120107.560",
       .iso = u"2012-01-07 13:26:00",
       .fract = u"20120107.560",
       .julian = u"2455934,05972222",
       .norad = u"12007.55972222"},
      {.locale = C,
       .start = kJulian,
       .text = u"2455934.3",
       .iso = u"2012-01-07 19:12:00",
       .fract = u"20120107.800",
       .julian = u"2455934.3",
       .norad = u"12007.80000000"},
      {.locale = C,
       .start = kJulian,
       .text = u"2455934,3",
       .iso = u"2012-01-07 19:12:00",
       .fract = u"20120107.800",
       .julian = u"2455934,3",
       .norad = u"12007.80000000"},
      {.locale = C,
       .start = kNorad,
       .text = u"12007.5",
       .iso = u"2012-01-07 12:00:00",
       .fract = u"20120107.500",
       .julian = u"2455934,00000000",
       .norad = u"12007.50000000"},
      {.locale = C,
       .start = kNorad,
       .text = u"12007,5",
       .iso = u"2012-01-07 12:00:00",
       .fract = u"20120107.500",
       .julian = u"2455934,00000000",
       .norad = u"12007.50000000"},
      {.locale = "fi_FI.UTF-8",
       .start = kIso,
       .text = u"2012-01-07 13:27:09",
       .iso = u"2012-01-07 13:27:09",
       .fract = u"20120107.560",
       .julian = u"2455934,06052083",
       .norad = u"12007.56052083"},
  };
  for (const ChainRun& run : runs) ExpectRun(run);
}

// Every failure ends in the one message, with the focus in the field of the
// action that caught it; nothing is undone, fields not reached keep their
// earlier texts.
TEST(ConversionChainTest, FailuresLeaveTheFieldsAsFarAsTheChainCame) {
  constexpr auto P = kPointLocale;
  constexpr auto C = kCommaLocale;
  constexpr auto kIso = Field::DateTime;
  constexpr auto kFract = Field::DateTimeFract;
  constexpr auto kJulian = Field::JulianDate;
  constexpr auto kNorad = Field::NoradDate;
  const std::u16string_view kFailed = kInvalidDateFormat;
  const ChainRun runs[] = {
      // From the ISO field: the text is not readable.
      {.locale = P,
       .start = kIso,
       .text = u"abc",
       .iso = u"abc",
       .fract = u"",
       .julian = kEarlierJulian,
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kIso},
      {.locale = P,
       .start = kIso,
       .text = u"2012-02-30",
       .iso = u"2012-02-30",
       .fract = u"",
       .julian = kEarlierJulian,
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kIso},
      {.locale = P,
       .start = kIso,
       .text = u"",
       .iso = u"",
       .fract = u"",
       .julian = kEarlierJulian,
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kIso},
      // An instant in the year 1 has no NORAD epoch: the field is emptied,
      // and that is no failure.
      {.locale = P,
       .start = kIso,
       .text = u"0001-01-01 12:00:00",
       .iso = u"0001-01-01 12:00:00",
       .fract = u"00010101.500",
       .julian = u"1721426.00000000",
       .norad = u""},
      {.locale = C,
       .start = kIso,
       .text = u"0001-12-31",
       .iso = u"0001-12-31",
       .fract = u"00011231.000",
       .julian = u"1721789,50000000",
       .norad = u""},
      // From the fractional field: not readable, or no valid date.
      {.locale = P,
       .start = kFract,
       .text = u"20120230.500",
       .iso = kEarlierIso,
       .fract = u"20120230.500",
       .julian = kEarlierJulian,
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kFract},
      {.locale = P,
       .start = kFract,
       .text = u"20120107.-5",
       .iso = kEarlierIso,
       .fract = u"20120107.-5",
       .julian = kEarlierJulian,
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kFract},
      {.locale = P,
       .start = kFract,
       .text = u"20120107.",
       .iso = kEarlierIso,
       .fract = u"20120107.",
       .julian = kEarlierJulian,
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kFract},
      {.locale = P,
       .start = kFract,
       .text = u"20120107,5",
       .iso = kEarlierIso,
       .fract = u"20120107,5",
       .julian = kEarlierJulian,
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kFract},
      {.locale = P,
       .start = kFract,
       .text = u"00010101.500",
       .iso = u"0001-01-01 12:00:00",
       .fract = u"00010101.500",
       .julian = u"1721426.00000000",
       .norad = u""},
      // From the Julian field: not a number, or no representable instant.
      {.locale = P,
       .start = kJulian,
       .text = u"abc",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"abc",
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kJulian},
      {.locale = P,
       .start = kJulian,
       .text = u"2455934,3",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"2455934,3",
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kJulian},
      {.locale = C,
       .start = kJulian,
       .text = u"2455934;3",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"2455934;3",
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kJulian},
      {.locale = C,
       .start = kJulian,
       .text = u"2.455.934,3",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"2.455.934,3",
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kJulian},
      {.locale = P,
       .start = kJulian,
       .text = u"5373484.0",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"5373484.0",
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kJulian},
      {.locale = P,
       .start = kJulian,
       .text = u"1721425.4",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"1721425.4",
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kJulian},
      {.locale = P,
       .start = kJulian,
       .text = u"1e400",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"1e400",
       .norad = kEarlierNorad,
       .message = kFailed,
       .focused = kJulian},
      // An instant in the year 1: no NORAD epoch, and no failure.
      {.locale = P,
       .start = kJulian,
       .text = u"1721426.0",
       .iso = u"0001-01-01 12:00:00",
       .fract = u"00010101.500",
       .julian = u"1721426.0",
       .norad = u""},
      // From the NORAD field: the epoch is not readable.
      {.locale = P,
       .start = kNorad,
       .text = u"abc",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = kEarlierJulian,
       .norad = u"abc",
       .message = kFailed,
       .focused = kNorad},
      {.locale = P,
       .start = kNorad,
       .text = u"12007,5",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = kEarlierJulian,
       .norad = u"12007,5",
       .message = kFailed,
       .focused = kNorad},
      {.locale = P,
       .start = kNorad,
       .text = u"12",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = kEarlierJulian,
       .norad = u"12",
       .message = kFailed,
       .focused = kNorad},
      {.locale = P,
       .start = kNorad,
       .text = u"121e400",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = kEarlierJulian,
       .norad = u"121e400",
       .message = kFailed,
       .focused = kNorad},
      // The Julian date written is no instant of the years 1 to 9999: the
      // Julian field is new and actJulian2Date catches the failure there.
      {.locale = P,
       .start = kNorad,
       .text = u"129999999.0",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"12455925.50000000",
       .norad = u"129999999.0",
       .message = kFailed,
       .focused = kJulian},
      {.locale = C,
       .start = kNorad,
       .text = u"57-800000,0",
       .iso = kEarlierIso,
       .fract = kEarlierFract,
       .julian = u"1635838,50000000",
       .norad = u"57-800000,0",
       .message = kFailed,
       .focused = kJulian},
  };
  for (const ChainRun& run : runs) ExpectRun(run);
}

TEST(ConversionChainTest, CurrentTime) {
  struct Row {
    const char* locale;
    std::u16string_view julian;
  };
  const Row rows[] = {{kPointLocale, u"2455934.06052083"},
                      {kCommaLocale, u"2455934,06052083"}};
  for (const Row& row : rows) {
    TextFields fields;
    fields.SetMessage(kInvalidDateFormat);
    ConversionChain chain(fields, LocaleNamed(row.locale), FixedClock);
    chain.ConvertCurrentTime();
    EXPECT_EQ(fields.FieldText(Field::DateTime), u"2012-01-07 13:27:09")
        << row.locale;
    EXPECT_EQ(fields.FieldText(Field::DateTimeFract), u"20120107.560")
        << row.locale;
    EXPECT_EQ(fields.FieldText(Field::JulianDate), row.julian) << row.locale;
    EXPECT_EQ(fields.FieldText(Field::NoradDate), u"12007.56052083")
        << row.locale;
    EXPECT_EQ(fields.Message(), u"") << row.locale;
    EXPECT_EQ(fields.Focused(), std::nullopt) << row.locale;
  }
}

// Seconds with a decimal fraction, through the whole chain, and the NORAD
// field at the edges of the hundred years its two-digit year covers: left
// empty outside them, and no failure.
TEST(ConversionChainTest, FractionsOfASecondAndTheEpochYears) {
  constexpr auto P = kPointLocale;
  constexpr auto C = kCommaLocale;
  constexpr auto kIso = Field::DateTime;
  const ChainRun runs[] = {
      {.locale = P,
       .start = kIso,
       .text = u"2012-01-07 13:27:09.5",
       .iso = u"2012-01-07 13:27:09.5",
       .fract = u"20120107.560",
       .julian = u"2455934.06052662",
       .norad = u"12007.56052662"},
      {.locale = C,
       .start = kIso,
       .text = u"2012-01-07 13:27:09.5",
       .iso = u"2012-01-07 13:27:09.5",
       .fract = u"20120107.560",
       .julian = u"2455934,06052662",
       .norad = u"12007.56052662"},
      {.locale = P,
       .start = kIso,
       .text = u"2012-01-07 13:27:09.000000000001",
       .iso = u"2012-01-07 13:27:09.000000000001",
       .fract = u"20120107.560",
       .julian = u"2455934.06052083",
       .norad = u"12007.56052083"},
      {.locale = C,
       .start = kIso,
       .text = u"2012-12-31 23:59:59.9996",
       .iso = u"2012-12-31 23:59:59.9996",
       .fract = u"20130101.000",
       .julian = u"2456293,50000000",
       .norad = u"13001.00000000"},
      {.locale = P,
       .start = kIso,
       .text = u"1956-12-31 23:59:59.999",
       .iso = u"1956-12-31 23:59:59.999",
       .fract = u"19561231.999",
       .julian = u"2435839.49999999",
       .norad = u""},
      {.locale = P,
       .start = kIso,
       .text = u"1957-01-01 00:00",
       .iso = u"1957-01-01 00:00",
       .fract = u"19570101.000",
       .julian = u"2435839.50000000",
       .norad = u"57001.00000000"},
      {.locale = C,
       .start = kIso,
       .text = u"2056-12-31 23:59:59.999",
       .iso = u"2056-12-31 23:59:59.999",
       .fract = u"20561231.999",
       .julian = u"2472364,49999999",
       .norad = u"56366.99999999"},
      {.locale = P,
       .start = kIso,
       .text = u"2057-01-01",
       .iso = u"2057-01-01",
       .fract = u"20570101.000",
       .julian = u"2472364.50000000",
       .norad = u""},
      {.locale = P,
       .start = Field::JulianDate,
       .text = u"2400000.5",
       .iso = u"1858-11-17",
       .fract = u"18581117.000",
       .julian = u"2400000.5",
       .norad = u""},
      {.locale = C,
       .start = Field::DateTimeFract,
       .text = u"18581117.000",
       .iso = u"1858-11-17",
       .fract = u"18581117.000",
       .julian = u"2400000,50000000",
       .norad = u""},
  };
  for (const ChainRun& run : runs) ExpectRun(run);
}

// A failed conversion from the Julian field does not leave the guard set: the
// next conversion from the ISO field rewrites all three other fields.
TEST(ConversionChainTest, GuardIsClearAfterAFailedJulianConversion) {
  TextFields fields;
  ConversionChain chain(fields, LocaleNamed(kPointLocale), FixedClock);
  fields.SetFieldText(Field::JulianDate, u"abc");
  chain.actJulian2DateExecute();
  EXPECT_EQ(fields.Message(), kInvalidDateFormat);
  EXPECT_EQ(chain.actJulian2DateTag(), 0);

  fields.SetFieldText(Field::DateTime, u"2012-01-07 12:00:00");
  chain.actDate2FractionalExecute();
  EXPECT_EQ(fields.FieldText(Field::DateTimeFract), u"20120107.500");
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934.00000000");
  EXPECT_EQ(fields.FieldText(Field::NoradDate), u"12007.50000000");
  EXPECT_EQ(fields.Message(), u"");
}

// From the Julian field the NORAD epoch comes from the Julian text as typed;
// from the ISO field, from the whole-second ISO text.
TEST(ConversionChainTest, JulianFieldKeepsItsDigits) {
  TextFields fields;
  ConversionChain chain(fields, LocaleNamed(kPointLocale), FixedClock);
  fields.SetFieldText(Field::JulianDate, u"2455934.300001");
  chain.actJulian2DateExecute();
  EXPECT_EQ(fields.FieldText(Field::DateTime), u"2012-01-07 19:12:00");
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934.300001");
  EXPECT_EQ(fields.FieldText(Field::NoradDate), u"12007.80000100");

  chain.actDate2FractionalExecute();
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934.30000000");
  EXPECT_EQ(fields.FieldText(Field::NoradDate), u"12007.80000000");
}

// A window that logs each text written to it, with the chain guard as it
// stood at that moment.
class GuardLoggingWindow : public TextFields {
 public:
  void Watch(const ConversionChain& chain) { chain_ = &chain; }
  void SetFieldText(Field field, std::u16string_view text) override {
    Log(Name(field), text);
    TextFields::SetFieldText(field, text);
  }
  void SetMessage(std::u16string_view text) override {
    Log("message", text);
    TextFields::SetMessage(text);
  }
  const std::vector<std::string>& Writes() const { return writes_; }

 private:
  void Log(const std::string& where, std::u16string_view text) {
    writes_.push_back(where + " '" + Utf8FromUtf16(text) + "', guard " +
                      std::to_string(chain_->actJulian2DateTag()));
  }
  const ConversionChain* chain_ = nullptr;
  std::vector<std::string> writes_;
};

// actJulian2Date sets the guard, so the actDate2Fractional it runs writes
// the fractional field only (no Julian text, no epoch) and clears the guard;
// the epoch is written after, from the Julian text as typed.
TEST(ConversionChainTest, GuardKeepsTheJulianFieldAndIsCleared) {
  GuardLoggingWindow fields;
  ConversionChain chain(fields, LocaleNamed(kPointLocale), FixedClock);
  fields.Watch(chain);
  fields.SetFieldText(Field::NoradDate, kEarlierNorad);
  fields.SetFieldText(Field::JulianDate, u"2455934.300001");
  chain.actJulian2DateExecute();
  const std::vector<std::string> expected = {
      "NORAD field 'earlier NORAD', guard 0",
      "Julian field '2455934.300001', guard 0",
      "ISO field '2012-01-07 19:12:00', guard 1",
      // actDate2Fractional
      "fractional field '', guard 1",
      "message '', guard 1",
      "fractional field '20120107.800', guard 1",
      // actDate2Norad, after actDate2Fractional cleared the guard
      "NORAD field '12007.80000100', guard 0",
  };
  EXPECT_EQ(fields.Writes(), expected);
  EXPECT_EQ(chain.actJulian2DateTag(), 0);
}

// A failure in an action without a handler of its own is caught by the
// action that ran it, which then goes on: from the Julian field, a failed
// actDate2Fractional still lets actDate2Norad write the epoch.
TEST(ConversionChainTest, TheCatchingActionGoesOn) {
  TextFields fields;
  // The locale source fails on its second use: in actDate2Fractional.
  int loads = 0;
  ConversionChain chain(
      fields,
      [&loads](TFormatSettings& settings) {
        if (++loads == 2) throw std::runtime_error("no locale");
        LoadLocaleSettingsByName(kPointLocale, settings);
      },
      FixedClock);
  fields.SetFieldText(Field::DateTimeFract, kEarlierFract);
  fields.SetFieldText(Field::JulianDate, u"2455934.3");
  chain.actJulian2DateExecute();
  EXPECT_EQ(fields.FieldText(Field::DateTime), u"2012-01-07 19:12:00");
  EXPECT_EQ(fields.FieldText(Field::DateTimeFract), u"");
  EXPECT_EQ(fields.FieldText(Field::NoradDate), u"12007.80000000");
  EXPECT_EQ(fields.Message(), kInvalidDateFormat);
  EXPECT_EQ(fields.Focused(), Field::DateTime);
  EXPECT_EQ(chain.actJulian2DateTag(), 0);
}

// Locale_Spec is refilled from the system default locale before the chain
// writes, on every run: a change of the locale shows in the next run.
TEST(ConversionChainTest, RefillsTheLocaleOnEveryRun) {
  const char* locale = kPointLocale;
  int loads = 0;
  TextFields fields;
  ConversionChain chain(
      fields,
      [&](TFormatSettings& settings) {
        ++loads;
        LoadLocaleSettingsByName(locale, settings);
      },
      FixedClock);
  fields.SetFieldText(Field::DateTime, u"2012-01-07 12:00:00");
  chain.actDate2FractionalExecute();
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934.00000000");
  EXPECT_EQ(loads, 2);  // actDate2Fractional and actDate2Julian

  locale = kCommaLocale;
  chain.actDate2FractionalExecute();
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934,00000000");
  EXPECT_EQ(chain.Locale_Spec().DecimalSeparator, u',');
  EXPECT_EQ(fields.Message(), u"");

  struct Row {
    Field start;
    std::u16string_view text;
    int loads;
  };
  const Row rows[] = {
      {Field::DateTimeFract, u"20120107.500", 1},  // actDate2Julian
      {Field::JulianDate, u"2455934,0", 2},  // reading, actDate2Fractional
      {Field::NoradDate, u"12007,5", 2},     // reading, actDate2Fractional
  };
  for (const Row& row : rows) {
    loads = 0;
    fields.SetFieldText(row.start, row.text);
    chain.ConvertFrom(row.start);
    EXPECT_EQ(loads, row.loads) << "from the " << Name(row.start);
    EXPECT_EQ(fields.Message(), u"") << "from the " << Name(row.start);
  }
}

// The clock is asked for the current year only by a text with a short or
// missing year, and once per run however often the chain reads the ISO
// field; every run asks again.
TEST(ConversionChainTest, ReadsTheClockOncePerRunAndOnlyForAShortYear) {
  struct Row {
    std::u16string_view iso;
    int reads_per_run;
    std::u16string_view julian;
  };
  const Row rows[] = {
      {u"2012-01-07 12:00:00", 0, u"2455934.00000000"},
      {u"12-01-07 12:00:00", 1, u"2455934.00000000"},
      {u"75-01-07 12:00:00", 1, u"2442420.00000000"},
      {u"01-07 12:00:00", 1, u"2455934.00000000"},
  };
  for (const Row& row : rows) {
    int reads = 0;
    TextFields fields;
    ConversionChain chain(fields, LocaleNamed(kPointLocale), [&reads] {
      ++reads;
      return FixedClock();
    });
    for (int run = 1; run <= 2; ++run) {
      fields.SetFieldText(Field::DateTime, row.iso);
      chain.actDate2FractionalExecute();
      EXPECT_EQ(reads, run * row.reads_per_run) << Utf8FromUtf16(row.iso);
      EXPECT_EQ(fields.FieldText(Field::JulianDate), row.julian)
          << Utf8FromUtf16(row.iso);
    }
  }
}

TEST(ConversionChainTest, FractionalFieldKeepsTwelveCharacters) {
  TextFields fields;
  fields.SetFieldText(Field::DateTimeFract, u"20120107.5004");
  EXPECT_EQ(fields.FieldText(Field::DateTimeFract), u"20120107.500");
  fields.SetFieldText(Field::JulianDate, u"2455934.500000000000");
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934.500000000000");
}

// A window that fails wherever it can, a locale source and a clock that
// fail: no exception leaves any of the seven operations.
class FailingWindow : public TextFields {
 public:
  // From now on, the window's `call`th call throws.
  void FailAtCall(int call) {
    fail_at_ = call;
    calls_ = 0;
  }
  std::u16string_view FieldText(Field field) const override {
    Call();
    return TextFields::FieldText(field);
  }
  void SetFieldText(Field field, std::u16string_view text) override {
    Call();
    TextFields::SetFieldText(field, text);
  }
  void SetMessage(std::u16string_view text) override {
    Call();
    TextFields::SetMessage(text);
  }
  void FocusAndSelectAll(Field field) override {
    Call();
    TextFields::FocusAndSelectAll(field);
  }

 private:
  void Call() const {
    if (++calls_ == fail_at_) throw std::bad_alloc();
  }
  int fail_at_ = 0;
  mutable int calls_ = 0;
};

TEST(ConversionChainTest, NoExceptionLeavesAnOperation) {
  struct Row {
    const char* name;
    void (ConversionChain::*operation)();
    bool needs_locale_or_clock;
  };
  const Row rows[] = {
      {"actDate2Fractional", &ConversionChain::actDate2FractionalExecute, true},
      {"actDate2Julian", &ConversionChain::actDate2JulianExecute, true},
      // Reads the Julian text with "." and writes the epoch: no locale.
      {"actDate2Norad", &ConversionChain::actDate2NoradExecute, false},
      {"actFractional2Date", &ConversionChain::actFractional2DateExecute, true},
      {"actJulian2Date", &ConversionChain::actJulian2DateExecute, true},
      {"actNorad2Date", &ConversionChain::actNorad2DateExecute, true},
      {"ConvertCurrentTime", &ConversionChain::ConvertCurrentTime, true},
  };
  const auto fill = [](TextFields& fields) {
    fields.SetFieldText(Field::DateTime, u"2012-01-07 12:00:00");
    fields.SetFieldText(Field::DateTimeFract, u"20120107.500");
    fields.SetFieldText(Field::JulianDate, u"2455934.0");
    fields.SetFieldText(Field::NoradDate, u"12007.5");
  };
  for (const Row& row : rows) {
    // The window fails at each of its first 40 calls in turn.
    for (int call = 1; call <= 40; ++call) {
      FailingWindow window;
      fill(window);
      window.FailAtCall(call);
      ConversionChain chain(window, LocaleNamed(kPointLocale), FixedClock);
      EXPECT_NO_THROW((chain.*row.operation)())
          << row.name << ", the window fails at call " << call;
      EXPECT_EQ(chain.actJulian2DateTag(), 0)
          << row.name << ", the window fails at call " << call;
    }
    // The locale source and the clock fail, or are missing.
    const auto expect_caught = [&](ConversionChain::LocaleSource locale_source,
                                   ConversionChain::Clock clock,
                                   const char* how) {
      TextFields fields;
      fill(fields);
      ConversionChain chain(fields, std::move(locale_source), std::move(clock));
      EXPECT_NO_THROW((chain.*row.operation)()) << row.name << how;
      EXPECT_EQ(fields.Message(),
                row.needs_locale_or_clock ? kInvalidDateFormat : u"")
          << row.name << how;
    };
    expect_caught([](TFormatSettings&) { throw std::runtime_error("locale"); },
                  []() -> TDateTime { throw std::runtime_error("clock"); },
                  ", locale source and clock fail");
    expect_caught(nullptr, nullptr, ", no locale source and no clock");
  }
}

// Outside text of any size and content in any field ends in a conversion or
// the message, never in an escaping exception.
TEST(ConversionChainTest, BadTextNeverEscapes) {
  const std::u16string texts[] = {
      u"",
      std::u16string(100000, u'9'),
      std::u16string(100000, u'.'),
      u"2012-01-07 " + std::u16string(100000, u'1'),
      u"24" + std::u16string(100000, u'5'),
      std::u16string(u"2012-01-07\0 12:00", 16),
      std::u16string(u"2455934.5\0", 10),
      u"2012-01-07 12:00:00\xD800",
      u"\xDC00",
      u"12007.5\xD83D\xDE00",
      u"1e4932",
      u"-1e4932",
      u"$7FFFFFFF",
      u"99991231.999",
      u"9999-12-31 23:59:59",
      u"99365.99999999",
  };
  const Field starts[] = {Field::DateTime, Field::DateTimeFract,
                          Field::JulianDate, Field::NoradDate};
  for (const std::u16string& text : texts) {
    for (Field start : starts) {
      TextFields fields;
      ConversionChain chain(fields, LocaleNamed(kPointLocale), FixedClock);
      fields.SetFieldText(start, text);
      EXPECT_NO_THROW(chain.ConvertFrom(start))
          << "text: " << Show(text) << " in the " << Name(start);
      EXPECT_TRUE(fields.Message().empty() ||
                  fields.Message() == kInvalidDateFormat)
          << "text: " << Show(text) << " in the " << Name(start);
    }
  }
}

// Every epoch of the test data: the NORAD conversion writes exactly its
// Julian date with eight decimals, and converting that Julian text writes the
// epoch back unchanged. Under a decimal comma the Julian text has a comma and
// the epoch still comes back.
TEST(ConversionChainTest, TestEpochsMakeTheRoundTrip) {
  std::ifstream file(ORBENTA_TEST_DATA_DIR "/tle_epochs.tsv");
  ASSERT_TRUE(file) << ORBENTA_TEST_DATA_DIR "/tle_epochs.tsv";
  struct Locale {
    const char* name;
    TFormatSettings settings;
  };
  Locale locales[] = {{kPointLocale, {}}, {kCommaLocale, {}}};
  for (Locale& locale : locales) {
    LoadLocaleSettingsByName(locale.name, locale.settings);
  }
  std::string line;
  int rows = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream columns(line);
    std::string epoch_utf8, julian_utf8;
    columns >> epoch_utf8 >> julian_utf8;
    const std::u16string epoch = Utf16FromUtf8(epoch_utf8);
    for (const Locale& locale : locales) {
      std::u16string julian = Utf16FromUtf8(julian_utf8);
      julian[julian.find(u'.')] = locale.settings.DecimalSeparator;
      const auto cached = [&locale](TFormatSettings& settings) {
        settings = locale.settings;
      };
      TextFields fields;
      ConversionChain chain(fields, cached, FixedClock);
      fields.SetFieldText(Field::NoradDate, epoch);
      chain.actNorad2DateExecute();
      EXPECT_EQ(fields.FieldText(Field::JulianDate), julian)
          << locale.name << ", epoch: " << epoch_utf8;
      EXPECT_EQ(fields.FieldText(Field::NoradDate), epoch)
          << locale.name << ", epoch: " << epoch_utf8;
      EXPECT_EQ(fields.Message(), u"")
          << locale.name << ", epoch: " << epoch_utf8;

      TextFields from_julian;
      ConversionChain julian_chain(from_julian, cached, FixedClock);
      from_julian.SetFieldText(Field::JulianDate, julian);
      julian_chain.actJulian2DateExecute();
      EXPECT_EQ(from_julian.FieldText(Field::NoradDate), epoch)
          << locale.name << ", Julian date: " << julian_utf8;
      EXPECT_EQ(from_julian.FieldText(Field::JulianDate), julian)
          << locale.name << ", Julian date: " << julian_utf8;
      EXPECT_EQ(from_julian.Message(), u"")
          << locale.name << ", Julian date: " << julian_utf8;
    }
    ++rows;
  }
  EXPECT_EQ(rows, 2000);
}

}  // namespace
}  // namespace orbenta
