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
#include "conversions/text_fields.h"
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
  // clang-format off
  const ChainRun runs[] = {
      // locale, start, text, iso, fract, julian, norad
      {kArabic, Field::DateTime,   u"2012-01-07 13:27:09", u"2012-01-07 13:27:09", u"20120107.560", u"2455934\u066B06052083", u"12007.56052083"},
      {kArabic, Field::JulianDate, u"2455934\u066B3",      u"2012-01-07 19:12:00", u"20120107.800", u"2455934\u066B3",        u"12007.80000000"},
      {kArabic, Field::NoradDate,  u"12007.5",             u"2012-01-07 12:00:00", u"20120107.500", u"2455934\u066B00000000", u"12007.50000000"},
  };
  // clang-format on
  for (const ChainRun& run : runs) ExpectRun(run, arabic_separator);
}

TEST(ConversionChainTest, ConvertsFromEachField) {
  constexpr auto P = kPointLocale;
  constexpr auto C = kCommaLocale;
  constexpr auto F = "fi_FI.UTF-8";
  constexpr auto kIso = Field::DateTime;
  constexpr auto kFract = Field::DateTimeFract;
  constexpr auto kJulian = Field::JulianDate;
  constexpr auto kNorad = Field::NoradDate;
  // clang-format off
  const ChainRun runs[] = {
      // locale, start, text, iso, fract, julian, norad
      // Under a locale whose decimal separator is ".".
      {P, kIso,    u"2012-01-07 13:27:09", u"2012-01-07 13:27:09", u"20120107.560", u"2455934.06052083", u"12007.56052083"},
      {P, kIso,    u"2012-01-07 12:00:00", u"2012-01-07 12:00:00", u"20120107.500", u"2455934.00000000", u"12007.50000000"},
      {P, kIso,    u"2012-01-07",          u"2012-01-07",          u"20120107.000", u"2455933.50000000", u"12007.00000000"},
      {P, kIso,    u"2012-01-07 00:18",    u"2012-01-07 00:18",    u"20120107.012", u"2455933.51250000", u"12007.01250000"},
      {P, kIso,    u"1957-10-04 19:28:34", u"1957-10-04 19:28:34", u"19571004.811", u"2436116.31150463", u"57277.81150463"},
      // Two-digit years against the clock's year 2012.
      {P, kIso,    u"99-12-31",            u"99-12-31",            u"19991231.000", u"2451543.50000000", u"99365.00000000"},
      // A UTC offset: the field keeps its text, the others get the UTC
      // instant (Julian dates of 08:27:09, 16:57:09 and 22:30 the day
      // before from astropy).
      {P, kIso,    u"2012-01-07 13:27:09+05:00", u"2012-01-07 13:27:09+05:00", u"20120107.352", u"2455933.85218750", u"12007.35218750"},
      {P, kIso,    u"2012-01-07 13:27:09 -0330", u"2012-01-07 13:27:09 -0330", u"20120107.706", u"2455934.20635417", u"12007.70635417"},
      {P, kIso,    u"2012-01-07 00:30+02",       u"2012-01-07 00:30+02",       u"20120106.938", u"2455933.43750000", u"12006.93750000"},
      {P, kIso,    u"2012-01-07 13:27:09Z",      u"2012-01-07 13:27:09Z",      u"20120107.560", u"2455934.06052083", u"12007.56052083"},
      // The fractional field keeps its text; the message is emptied.
      {P, kFract,  u"20120107.560",        u"2012-01-07 13:26:00", u"20120107.560", u"2455934.05972222", u"12007.55972222"},
      {P, kFract,  u"20120107.012",        u"2012-01-07 00:17:00", u"20120107.012", u"2455933.51180556", u"12007.01180556"},
      {P, kFract,  u"20120107.5",          u"2012-01-07 12:00:00", u"20120107.5",   u"2455934.00000000", u"12007.50000000"},
      {P, kFract,  u"20120107",            u"2012-01-07",          u"20120107",     u"2455933.50000000", u"12007.00000000"},
      // The Julian field keeps its text as typed.
      {P, kJulian, u"2455934.3",           u"2012-01-07 19:12:00", u"20120107.800", u"2455934.3",        u"12007.80000000"},
      {P, kJulian, u"2455934.300001",      u"2012-01-07 19:12:00", u"20120107.800", u"2455934.300001",   u"12007.80000100"},
      {P, kJulian, u"2451544.5",           u"2000-01-01",          u"20000101.000", u"2451544.5",        u"00001.00000000"},
      {P, kJulian, u" 2455934 ",           u"2012-01-07 12:00:00", u"20120107.500", u" 2455934 ",        u"12007.50000000"},
      // The NORAD field ends in the written form of its epoch.
      {P, kNorad,  u"12007.5",             u"2012-01-07 12:00:00", u"20120107.500", u"2455934.00000000", u"12007.50000000"},
      {P, kNorad,  u"12007.999999999",     u"2012-01-08",          u"20120108.000", u"2455934.50000000", u"12008.00000000"},
      {P, kNorad,  u"12400.0",             u"2013-02-03",          u"20130203.000", u"2456326.50000000", u"13034.00000000"},
      {P, kNorad,  u"99365.99999999",      u"1999-12-31 23:59:59", u"19991231.999", u"2451544.49999999", u"99365.99999999"},

      // Under a locale whose decimal separator is ",": the Julian date is
      // written with it, the epoch always with ".", and both are read with
      // either.
      {C, kIso,    u"2012-01-07 13:27:09", u"2012-01-07 13:27:09", u"20120107.560", u"2455934,06052083", u"12007.56052083"},
      {C, kIso,    u"2012-01-07 12:00:00", u"2012-01-07 12:00:00", u"20120107.500", u"2455934,00000000", u"12007.50000000"},
      {C, kFract,  u"20120107.560",        u"2012-01-07 13:26:00", u"20120107.560", u"2455934,05972222", u"12007.55972222"},
      {C, kJulian, u"2455934.3",           u"2012-01-07 19:12:00", u"20120107.800", u"2455934.3",        u"12007.80000000"},
      {C, kJulian, u"2455934,3",           u"2012-01-07 19:12:00", u"20120107.800", u"2455934,3",        u"12007.80000000"},
      {C, kNorad,  u"12007.5",             u"2012-01-07 12:00:00", u"20120107.500", u"2455934,00000000", u"12007.50000000"},
      {C, kNorad,  u"12007,5",             u"2012-01-07 12:00:00", u"20120107.500", u"2455934,00000000", u"12007.50000000"},
      {F, kIso,    u"2012-01-07 13:27:09", u"2012-01-07 13:27:09", u"20120107.560", u"2455934,06052083", u"12007.56052083"},
  };
  // clang-format on
  for (const ChainRun& run : runs) ExpectRun(run);
}

// An offset out of range fails as any bad text does; an instant outside the
// calendar fails the same way, and the chain tells which.
TEST(ConversionChainTest, KnowsAFailureForTheRange) {
  struct Row {
    Field start;
    std::u16string_view text;
    bool failed;
    bool out_of_range;
  };
  // clang-format off
  const Row rows[] = {
      {Field::DateTime,   u"2012-01-07 13:27:09+14:01", true,  false},
      {Field::DateTime,   u"2012-01-07 13:27:09+05:60", true,  false},
      {Field::DateTime,   u"2012-13-07",                true,  false},
      {Field::DateTime,   u"0001-01-01 00:30+01:00",    true,  true},
      {Field::DateTime,   u"9999-12-31 12:00",          true,  true},
      {Field::DateTime,   u"9999-12-31 11:59:59",       false, false},
      {Field::JulianDate, u"1721425.49999999",          true,  true},
      {Field::JulianDate, u"1721425.5",                 false, false},
      {Field::JulianDate, u"5373484",                   true,  true},
      {Field::JulianDate, u"2455934.5x",                true,  false},
      {Field::NoradDate,  u"12007.5",                   false, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    TextFields fields;
    ConversionChain chain(fields, LocaleNamed(kPointLocale), FixedClock);
    fields.SetFieldText(row.start, row.text);
    chain.ConvertFrom(row.start);
    EXPECT_EQ(fields.Message(), row.failed ? kInvalidDateFormat : u"")
        << Show(row.text);
    EXPECT_EQ(chain.FailedOutOfRange(), row.out_of_range) << Show(row.text);
  }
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
  // clang-format off
  const ChainRun runs[] = {
      // locale, start, text, iso, fract, julian, norad, message, focused
      // From the ISO field: the text is not readable.
      {P, kIso,    u"abc",                 u"abc",                 u"",             kEarlierJulian,       kEarlierNorad,  kFailed, kIso},
      {P, kIso,    u"2012-02-30",          u"2012-02-30",          u"",             kEarlierJulian,       kEarlierNorad,  kFailed, kIso},
      {P, kIso,    u"",                    u"",                    u"",             kEarlierJulian,       kEarlierNorad,  kFailed, kIso},
      // An instant in the year 1 has no NORAD epoch: the field is emptied,
      // and that is no failure.
      {P, kIso,    u"0001-01-01 12:00:00", u"0001-01-01 12:00:00", u"00010101.500", u"1721426.00000000",  u""},
      {C, kIso,    u"0001-12-31",          u"0001-12-31",          u"00011231.000", u"1721789,50000000",  u""},
      // From the fractional field: not readable, or no valid date.
      {P, kFract,  u"20120230.500",        kEarlierIso,            u"20120230.500", kEarlierJulian,       kEarlierNorad,  kFailed, kFract},
      {P, kFract,  u"20120107.-5",         kEarlierIso,            u"20120107.-5",  kEarlierJulian,       kEarlierNorad,  kFailed, kFract},
      {P, kFract,  u"20120107.",           kEarlierIso,            u"20120107.",    kEarlierJulian,       kEarlierNorad,  kFailed, kFract},
      {P, kFract,  u"20120107,5",          kEarlierIso,            u"20120107,5",   kEarlierJulian,       kEarlierNorad,  kFailed, kFract},
      {P, kFract,  u"00010101.500",        u"0001-01-01 12:00:00", u"00010101.500", u"1721426.00000000",  u""},
      // From the Julian field: not a number, or no representable instant.
      {P, kJulian, u"abc",                 kEarlierIso,            kEarlierFract,   u"abc",               kEarlierNorad,  kFailed, kJulian},
      {P, kJulian, u"2455934,3",           kEarlierIso,            kEarlierFract,   u"2455934,3",         kEarlierNorad,  kFailed, kJulian},
      {C, kJulian, u"2455934;3",           kEarlierIso,            kEarlierFract,   u"2455934;3",         kEarlierNorad,  kFailed, kJulian},
      {C, kJulian, u"2.455.934,3",         kEarlierIso,            kEarlierFract,   u"2.455.934,3",       kEarlierNorad,  kFailed, kJulian},
      {P, kJulian, u"5373484.0",           kEarlierIso,            kEarlierFract,   u"5373484.0",         kEarlierNorad,  kFailed, kJulian},
      {P, kJulian, u"1721425.4",           kEarlierIso,            kEarlierFract,   u"1721425.4",         kEarlierNorad,  kFailed, kJulian},
      {P, kJulian, u"1e400",               kEarlierIso,            kEarlierFract,   u"1e400",             kEarlierNorad,  kFailed, kJulian},
      // An instant in the year 1: no NORAD epoch, and no failure.
      {P, kJulian, u"1721426.0",           u"0001-01-01 12:00:00", u"00010101.500", u"1721426.0",         u""},
      // From the NORAD field: the epoch is not readable.
      {P, kNorad,  u"abc",                 kEarlierIso,            kEarlierFract,   kEarlierJulian,       u"abc",         kFailed, kNorad},
      {P, kNorad,  u"12007,5",             kEarlierIso,            kEarlierFract,   kEarlierJulian,       u"12007,5",     kFailed, kNorad},
      {P, kNorad,  u"12",                  kEarlierIso,            kEarlierFract,   kEarlierJulian,       u"12",          kFailed, kNorad},
      {P, kNorad,  u"121e400",             kEarlierIso,            kEarlierFract,   kEarlierJulian,       u"121e400",     kFailed, kNorad},
      // The Julian date written is no instant of the years 1 to 9999: the
      // Julian field is new and actJulian2Date catches the failure there.
      {P, kNorad,  u"129999999.0",         kEarlierIso,            kEarlierFract,   u"12455925.50000000", u"129999999.0", kFailed, kJulian},
      {C, kNorad,  u"57-800000,0",         kEarlierIso,            kEarlierFract,   u"1635838,50000000",  u"57-800000,0", kFailed, kJulian},
  };
  // clang-format on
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
  constexpr auto kFract = Field::DateTimeFract;
  constexpr auto kJulian = Field::JulianDate;
  // clang-format off
  const ChainRun runs[] = {
      // locale, start, text, iso, fract, julian, norad
      {P, kIso,    u"2012-01-07 13:27:09.5",            u"2012-01-07 13:27:09.5",            u"20120107.560", u"2455934.06052662", u"12007.56052662"},
      {C, kIso,    u"2012-01-07 13:27:09.5",            u"2012-01-07 13:27:09.5",            u"20120107.560", u"2455934,06052662", u"12007.56052662"},
      {P, kIso,    u"2012-01-07 13:27:09.000000000001", u"2012-01-07 13:27:09.000000000001", u"20120107.560", u"2455934.06052083", u"12007.56052083"},
      {C, kIso,    u"2012-12-31 23:59:59.9996",         u"2012-12-31 23:59:59.9996",         u"20130101.000", u"2456293,50000000", u"13001.00000000"},
      {P, kIso,    u"1956-12-31 23:59:59.999",          u"1956-12-31 23:59:59.999",          u"19561231.999", u"2435839.49999999", u""},
      {P, kIso,    u"1957-01-01 00:00",                 u"1957-01-01 00:00",                 u"19570101.000", u"2435839.50000000", u"57001.00000000"},
      {C, kIso,    u"2056-12-31 23:59:59.999",          u"2056-12-31 23:59:59.999",          u"20561231.999", u"2472364,49999999", u"56366.99999999"},
      {P, kIso,    u"2057-01-01",                       u"2057-01-01",                       u"20570101.000", u"2472364.50000000", u""},
      {P, kJulian, u"2400000.5",                        u"1858-11-17",                       u"18581117.000", u"2400000.5",        u""},
      {C, kFract,  u"18581117.000",                     u"1858-11-17",                       u"18581117.000", u"2400000,50000000", u""},
  };
  // clang-format on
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
