/*
 * Checks the filling of TFormatSettings against glibc itself and against fixed expectations.
 * RealLocaleTest opens each installed locale with newlocale and compares the filled patterns,
 * names, separators and currency layout with what strftime_l, snprintf and strfmon_l write under
 * that same locale_t. Later suites fix the values for German, Finnish, American and C.UTF-8, and
 * check how the environment chooses the user's locale. They also check how temporary LANG files
 * choose the system default locale, and how ProgramFormat keeps its four fixed fields. Tests that
 * change the environment go through EnvironmentGuard, and the ProgramFormat fixture saves and
 * restores the global record and the message separators around each test.
 */
#include "textforms/format_settings.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>
#include <monetary.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "calendar/date_time.h"
#include "calendar/failure_messages.h"
#include "textforms/date_time_reader.h"
#include "textforms/date_time_text.h"
#include "textforms/locale_items.h"
#include "textforms/text_pieces.h"
#include "textforms/textforms_test_support.h"

namespace orbenta {
namespace {

using test::EnvironmentGuard;
using test::U8;

// The generated glibc locales the tests read (the README's test command
// makes them with localedef).
constexpr const char* kRealLocales[] = {"de_DE.UTF-8", "fi_FI.UTF-8",
                                        "en_US.UTF-8", "C.UTF-8"};

// Deleter for LocaleHandle, so a locale from newlocale is released with freelocale when the handle
// is reset or destroyed; unique_ptr never calls it for a null handle.
struct LocaleFreer {
  void operator()(locale_t l) const { freelocale(l); }
};
using LocaleHandle =
    std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFreer>;

// --- real glibc locales ------------------------------------------------------

// The text strftime_l writes for one instant, as UTF-16.
std::u16string Strftime(locale_t locale, const char* format, TDateTime value) {
  // Splits the TDateTime into civil fields and fills std::tm the way strftime expects: years since
  // 1900 and months from 0, so 2012-01-07 becomes tm_year 112, tm_mon 0, tm_mday 7. The weekday is
  // day_of_week shifted down by one onto tm_wday's 0..6.
  const CivilDate d = SplitDate(value);
  const CivilTime t = SplitTime(value);
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_wday = d.day_of_week - 1;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // When the text would not fit in 512 bytes, strftime_l returns 0 and the result is the empty
  // string.
  char buffer[512];
  const std::size_t length =
      strftime_l(buffer, sizeof buffer, format, &tm, locale);
  return Utf16FromUtf8(std::string_view(buffer, length));
}

// Switches this thread's locale with uselocale so that the decimal point and the grouping of %f
// and %' follow `locale`. The previous locale is restored before returning, or later calls in the
// thread would keep this one.
std::u16string Printf(locale_t locale, const char* format, double value) {
  const locale_t old = uselocale(locale);
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  uselocale(old);
  return Utf16FromUtf8(buffer);
}

// %n is the locale's national currency format; strfmon_l returns -1 on failure, which yields the
// empty string here.
std::u16string Money(locale_t locale, double value) {
  char buffer[128];
  const ssize_t length = strfmon_l(buffer, sizeof buffer, locale, "%n", value);
  if (length < 0) return u"";
  return Utf16FromUtf8(
      std::string_view(buffer, static_cast<std::size_t>(length)));
}

// Parameterised by locale name. The oracle is the locale opened directly with newlocale, while
// settings_ is filled by name through the code under test. The assertion in SetUp ends the test
// early when the locale is not installed.
class RealLocaleTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    locale_.reset(newlocale(LC_ALL_MASK, GetParam(), nullptr));
    ASSERT_NE(locale_, nullptr)
        << GetParam() << " is not installed: run localedef as the README says";
    LoadLocaleSettingsByName(GetParam(), settings_);
  }
  LocaleHandle locale_;
  TFormatSettings settings_;
};

// glibc's own strftime is the oracle: the derived patterns, written by
// DateTimeText, give the text that the locale's D_FMT and T_FMT give.
TEST_P(RealLocaleTest, PatternsWriteWhatStrftimeWrites) {
  // The instants cover a leap day, a year before 1900 (a negative tm_year), a second after
  // midnight, and hours on both sides of noon, so 12-hour patterns show their markers.
  const TDateTime values[] = {
      MakeDateTime(2012, 1, 7, 13, 27, 9, 0),
      MakeDateTime(1999, 12, 31, 0, 0, 1, 0),
      MakeDateTime(2000, 2, 29, 12, 5, 0, 0),
      MakeDateTime(1066, 10, 14, 9, 59, 59, 0),
      MakeDateTime(2024, 10, 23, 23, 0, 30, 0),
      MakeDateTime(1900, 3, 1, 11, 59, 59, 0),
  };
  // Each instant is written twice, once with the short date pattern against %x and once with the
  // long time pattern against %X.
  for (TDateTime v : values) {
    EXPECT_EQ(DateTimeText(v, settings_.ShortDateFormat, settings_),
              Strftime(locale_.get(), "%x", v))
        << "pattern: " << U8(settings_.ShortDateFormat);
    EXPECT_EQ(DateTimeText(v, settings_.LongTimeFormat, settings_),
              Strftime(locale_.get(), "%X", v))
        << "pattern: " << U8(settings_.LongTimeFormat);
  }
}

// Month names come from %OB and %Ob, the stand-alone forms glibc writes when a month is named
// without a day.
TEST_P(RealLocaleTest, NamesAreTheLocalesNames) {
  for (std::size_t i = 0; i < 12; ++i) {
    const TDateTime v = MakeDate(2012, static_cast<Word>(i + 1), 10);
    EXPECT_EQ(settings_.LongMonthNames[i], Strftime(locale_.get(), "%OB", v))
        << "month " << i + 1;
    EXPECT_EQ(settings_.ShortMonthNames[i], Strftime(locale_.get(), "%Ob", v))
        << "month " << i + 1;
  }
  // Because 2012-01-01 was a Sunday, i counts from Sunday, matching the Sunday-first order of the
  // day name arrays.
  for (std::size_t i = 0; i < 7; ++i) {  // 2012-01-01 is a Sunday
    const TDateTime v = MakeDate(2012, 1, static_cast<Word>(i + 1));
    EXPECT_EQ(settings_.LongDayNames[i], Strftime(locale_.get(), "%A", v))
        << "day " << i + 1;
    EXPECT_EQ(settings_.ShortDayNames[i], Strftime(locale_.get(), "%a", v))
        << "day " << i + 1;
  }
}

// "%.1f" of 1.5 writes three characters, and the middle one is the decimal separator.
TEST_P(RealLocaleTest, SeparatorsAreThoseThatPrintfWrites) {
  // printf under the locale: "1,5" or "1.5"; "1.234.567" with the grouping.
  const std::u16string decimal = Printf(locale_.get(), "%.1f", 1.5);
  ASSERT_EQ(decimal.size(), 3u);
  EXPECT_EQ(settings_.DecimalSeparator, decimal[1]);
  // 1234567 with the ' flag writes seven characters when the locale has no grouping. With grouping
  // it writes nine, such as "1.234.567", and grouped[1] is the separator.
  const std::u16string grouped = Printf(locale_.get(), "%'.0f", 1234567);
  if (grouped.size() == 7) {
    EXPECT_EQ(settings_.ThousandSeparator, 0) << "no grouping separator";
  } else {
    ASSERT_EQ(grouped.size(), 9u) << U8(grouped);
    EXPECT_EQ(settings_.ThousandSeparator, grouped[1]);
  }
  // The list separator is derived, not read: ';' when the decimal separator is ',', otherwise ','.
  EXPECT_EQ(settings_.ListSeparator,
            settings_.DecimalSeparator == u',' ? u';' : u',');
}

TEST_P(RealLocaleTest, CurrencyLayoutIsThatOfStrfmon) {
  // A locale without currency makes strfmon write the bare number "1.50"; that output is what
  // selects this branch.
  if (Money(locale_.get(), 1.5) == u"1.50") {
    // The C locale has no currency: every currency item is unset.
    EXPECT_EQ(settings_.CurrencyString, u"");
    EXPECT_EQ(settings_.CurrencyFormat, 0);
    EXPECT_EQ(settings_.NegCurrFormat, 0);
    EXPECT_EQ(settings_.CurrencyDecimals, 0);
    return;
  }
  // The amount is "1", the decimal separator, then CurrencyDecimals fives. With two decimals and
  // ',' this gives "1,55", the digits strfmon_l writes for 1.55.
  const std::u16string amount =
      std::u16string(u"1") + settings_.DecimalSeparator +
      std::u16string(settings_.CurrencyDecimals, u'5');
  ASSERT_EQ(settings_.CurrencyDecimals, 2);
  const std::u16string& symbol = settings_.CurrencyString;
  // CurrencyFormat 0..3 indexes the symbol's side and spacing: before, after, before with a space,
  // after with a space.
  const std::u16string positive[] = {symbol + amount, amount + symbol,
                                     symbol + u" " + amount,
                                     amount + u" " + symbol};
  ASSERT_LT(settings_.CurrencyFormat, 4);
  EXPECT_EQ(positive[settings_.CurrencyFormat], Money(locale_.get(), 1.55));
  const std::u16string& a = amount;
  const std::u16string& s = symbol;
  // NegCurrFormat 0..15 indexes these layouts of sign, brackets and spacing. With symbol "€" and
  // amount "1,55", index 8 reads "-1,55 €".
  const std::u16string negative[] = {u"(" + s + a + u")",
                                     u"-" + s + a,
                                     s + u"-" + a,
                                     s + a + u"-",
                                     u"(" + a + s + u")",
                                     u"-" + a + s,
                                     a + u"-" + s,
                                     a + s + u"-",
                                     u"-" + a + u" " + s,
                                     u"-" + s + u" " + a,
                                     a + u" " + s + u"-",
                                     s + u" " + a + u"-",
                                     s + u" -" + a,
                                     a + u"- " + s,
                                     u"(" + s + u" " + a + u")",
                                     u"(" + a + u" " + s + u")"};
  ASSERT_LT(settings_.NegCurrFormat, 16);
  EXPECT_EQ(negative[settings_.NegCurrFormat], Money(locale_.get(), -1.55));
}

// gtest parameter names may hold only letters, digits and underscores, so every other character
// becomes '_': "de_DE.UTF-8" is named "de_DE_UTF_8".
INSTANTIATE_TEST_SUITE_P(Locales, RealLocaleTest,
                         ::testing::ValuesIn(kRealLocales),
                         [](const auto& param_info) {
                           std::string name = param_info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           }
                           return name;
                         });

// Fixed values for four locales, loaded by name so the environment plays no part.
TEST(RealLocaleValuesTest, GermanFinnishAmericanAndC) {
  TFormatSettings de, fi, us, c;
  LoadLocaleSettingsByName("de_DE.UTF-8", de);
  LoadLocaleSettingsByName("fi_FI.UTF-8", fi);
  LoadLocaleSettingsByName("en_US.UTF-8", us);
  LoadLocaleSettingsByName("C.UTF-8", c);

  EXPECT_EQ(de.DecimalSeparator, u',');
  EXPECT_EQ(de.ThousandSeparator, u'.');
  EXPECT_EQ(de.DateSeparator, u'.');
  EXPECT_EQ(de.ShortDateFormat, u"dd/mm/yyyy");
  EXPECT_EQ(de.TimeSeparator, u':');
  EXPECT_EQ(de.LongTimeFormat, u"hh:mm:ss");
  EXPECT_EQ(de.TimeAMString, u"") << "de_DE has no 12-hour markers";
  EXPECT_EQ(de.CurrencyString, u"€");
  EXPECT_EQ(de.LongMonthNames[2], u"März");
  EXPECT_EQ(de.ListSeparator, u';');

  EXPECT_EQ(fi.TimeSeparator, u'.') << "fi_FI's T_FMT is %H.%M.%S";
  EXPECT_EQ(fi.DecimalSeparator, u',');
  EXPECT_EQ(fi.LongTimeFormat, u"hh:mm:ss");
  // 40915.560520833336 is 2012-01-07 13:27:09. The ':' of the pattern is written as the time
  // separator, and mm after hh means minutes, giving "13.27.09".
  EXPECT_EQ(DateTimeText(40915.560520833336, fi.LongTimeFormat, fi),
            u"13.27.09");

  EXPECT_EQ(us.TimeAMString, u"AM");
  EXPECT_EQ(us.TimePMString, u"PM");
  EXPECT_EQ(us.ShortTimeFormat, u"hh:mm AMPM") << "a 12-hour clock";
  EXPECT_EQ(us.LongTimeFormat, u"hh:mm:ss AMPM");
  EXPECT_EQ(us.ShortDateFormat, u"mm/dd/yyyy");
  EXPECT_EQ(us.CurrencyString, u"$");
  // The AMPM marker turns hour 13 into 01 followed by the PM string.
  EXPECT_EQ(DateTimeText(40915.560520833336, us.LongTimeFormat, us),
            u"01:27:09 PM");

  // C.UTF-8: the default separators and English names; its patterns are
  // those of its own formats, and it has no grouping separator.
  TFormatSettings defaults;
  // Defaults come from applying an empty LocaleItems, so C.UTF-8 is compared with whatever the
  // application of locale items falls back to, not with copied constants.
  ApplyLocaleItems(LocaleItems{}, defaults);
  EXPECT_EQ(c.DecimalSeparator, defaults.DecimalSeparator);
  EXPECT_EQ(c.DateSeparator, defaults.DateSeparator);
  EXPECT_EQ(c.TimeSeparator, defaults.TimeSeparator);
  EXPECT_EQ(c.ListSeparator, defaults.ListSeparator);
  EXPECT_EQ(c.CurrencyString, defaults.CurrencyString);
  EXPECT_EQ(c.CurrencyFormat, defaults.CurrencyFormat);
  EXPECT_EQ(c.NegCurrFormat, defaults.NegCurrFormat);
  EXPECT_EQ(c.CurrencyDecimals, defaults.CurrencyDecimals);
  EXPECT_EQ(c.ShortMonthNames, defaults.ShortMonthNames);
  EXPECT_EQ(c.LongMonthNames, defaults.LongMonthNames);
  EXPECT_EQ(c.ShortDayNames, defaults.ShortDayNames);
  EXPECT_EQ(c.LongDayNames, defaults.LongDayNames);
  EXPECT_EQ(c.ThousandSeparator, 0);
  EXPECT_EQ(c.ShortDateFormat, u"mm/dd/yy");
  EXPECT_EQ(c.LongTimeFormat, u"hh:mm:ss");
  EXPECT_EQ(c.TimeAMString, u"AM");
}

// LC_ALL names de_DE, so ',' as the decimal separator shows that each odd name (uninstalled,
// empty, a relative path, a directory) gave the user's locale.
TEST(RealLocaleValuesTest, AnUninstalledOrStrangeNameGivesTheUsersLocale) {
  EnvironmentGuard environment;
  environment.Set({{"LC_ALL", "de_DE.UTF-8"}});
  for (const char* name :
       {"xx_YY.UTF-8", "", "../de_DE.UTF-8", "/usr/lib/locale"}) {
    TFormatSettings s;
    LoadLocaleSettingsByName(name, s);
    EXPECT_EQ(s.DecimalSeparator, u',') << "name: " << name;
  }
}

// --- the user's and the system default locale --------------------------------

TEST(UserLocaleTest, TheEnvironmentNamesIt) {
  // Each row holds an environment and the decimal separator, time separator, long time pattern and
  // AM string it should yield.
  struct Row {
    std::map<std::string, std::string> environment;
    char16_t decimal, time_separator;
    std::u16string long_time, am;
  };
  // clang-format off
  const Row rows[] = {
      {{{"LANG", "de_DE.UTF-8"}}, u',', u':', u"hh:mm:ss", u""},
      {{{"LC_ALL", "fi_FI.UTF-8"}, {"LANG", "en_US.UTF-8"}}, u',', u'.', u"hh:mm:ss", u""},
      {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, u',', u':', u"hh:mm:ss AMPM", u"AM"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_TIME", "fi_FI.UTF-8"}}, u'.', u'.', u"hh:mm:ss", u""},
      // One category names an uninstalled locale: the others still count.
      {{{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "xx_YY.UTF-8"}}, u',', u':', u"hh:mm:ss", u"AM"},
      {{{"LANG", "xx_YY.UTF-8"}}, u'.', u':', u"hh:mm:ss", u"AM"},
      {{}, u'.', u':', u"hh:mm:ss", u"AM"},  // nothing set: the C locale
  };
  // clang-format on
  EnvironmentGuard guard;
  // The rows mix categories. LC_NUMERIC alone changes the decimal separator under an en_US LANG.
  // An uninstalled LC_TIME reads as C, whose AM string is set even though de_DE's is empty.
  for (const Row& row : rows) {
    guard.Set(row.environment);
    std::string text;
    for (const auto& [name, value] : row.environment)
      text += name + "=" + value + " ";
    TFormatSettings s;
    LoadLocaleSettings(LOCALE_USER_DEFAULT, s);
    EXPECT_EQ(s.DecimalSeparator, row.decimal) << "environment: " << text;
    EXPECT_EQ(s.TimeSeparator, row.time_separator) << "environment: " << text;
    EXPECT_EQ(s.LongTimeFormat, row.long_time) << "environment: " << text;
    EXPECT_EQ(s.TimeAMString, row.am) << "environment: " << text;
  }
}

// Each test gets its own directory, named by process id and test name, so concurrent runs do not
// share files. LC_ALL=en_US makes a fallback to the user's locale visible as '.' and "hh:mm:ss
// AMPM".
class SystemLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orbenta_locale_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // The user's locale: en_US, so that a fallback shows.
    environment_.Set({{"LC_ALL", "en_US.UTF-8"}});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The ofstream is a temporary, closed at the end of its statement, so the file is complete
  // before the path is used. Calling it again with the same name overwrites the file.
  std::string File(const std::string& name, const std::string& contents) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << contents;
    return path;
  }
  // A path in the test directory that is never created.
  std::string Missing() const { return (dir_ / "missing").string(); }

  static TFormatSettings Load(const std::vector<std::string>& files) {
    TFormatSettings s;
    LoadLocaleSettings(LOCALE_SYSTEM_DEFAULT, s, files);
    return s;
  }

  std::filesystem::path dir_;
  EnvironmentGuard environment_;
};

// The first file that sets LANG decides, so swapping de and fi swaps the result.
TEST_F(SystemLocaleTest, TheLangOfTheFirstFileThatSetsOne) {
  const std::string de =
      File("de", "#  File generated by update-locale\nLANG=de_DE.UTF-8\n");
  const std::string fi = File("fi", "LANG=\"fi_FI.UTF-8\"\n");
  const std::string none =
      File("none", "# no LANG here\nLC_TIME=fi_FI.UTF-8\n");
  TFormatSettings s = Load({de, fi});
  EXPECT_EQ(s.DecimalSeparator, u',');
  EXPECT_EQ(s.TimeSeparator, u':');
  s = Load({fi, de});
  EXPECT_EQ(s.TimeSeparator, u'.') << "a quoted LANG";
  // A missing file and a file that sets only LC_TIME are both passed over before fi's LANG is
  // found.
  s = Load({Missing(), none, fi});
  EXPECT_EQ(s.TimeSeparator, u'.') << "files without LANG are passed over";
}

TEST_F(SystemLocaleTest, OtherwiseTheUsersLocale) {
  const std::string missing_locale = File("xx", "LANG=xx_YY.UTF-8\n");
  const std::string path_name = File("path", "LANG=/etc/passwd\n");
  const std::string de = File("de", "LANG=de_DE.UTF-8\n");
  const std::string empty = File("empty", "");
  // Every case should give the en_US fallback: an uninstalled first LANG (de after it does not
  // count), a path as LANG, an empty file, a missing file, no files at all, and a directory.
  const std::vector<std::vector<std::string>> cases = {
      {missing_locale, de},  // the first LANG decides, and it is not installed
      {path_name},          {empty}, {Missing()}, {},
      {dir_.string()},  // a folder
  };
  for (const auto& files : cases) {
    const TFormatSettings s = Load(files);
    EXPECT_EQ(s.DecimalSeparator, u'.')
        << "first file: " << (files.empty() ? "" : files[0]);
    EXPECT_EQ(s.LongTimeFormat, u"hh:mm:ss AMPM")
        << "first file: " << (files.empty() ? "" : files[0]);
  }
}

// The running program follows a change of the system default locale, and of
// the user's environment, at the next refill (loaded locales are kept, but
// by the name that chose them).
TEST_F(SystemLocaleTest, AChangeShowsAtTheNextRefill) {
  // The same path is rewritten and loaded again each time; each LoadLocaleSettings call reads the
  // file anew.
  const std::string path = File("locale", "LANG=de_DE.UTF-8\n");
  EXPECT_EQ(Load({path}).DecimalSeparator, u',');
  File("locale", "LANG=C.UTF-8\n");
  EXPECT_EQ(Load({path}).DecimalSeparator, u'.');
  File("locale", "LANG=fi_FI.UTF-8\n");
  EXPECT_EQ(Load({path}).TimeSeparator, u'.');
  File("locale", "# LANG removed\n");
  EXPECT_EQ(Load({path}).LongTimeFormat, u"hh:mm:ss AMPM") << "en_US";
  environment_.Set({{"LC_ALL", "de_DE.UTF-8"}});
  EXPECT_EQ(Load({path}).DecimalSeparator, u',') << "the user's, now de_DE";
}

// A FIFO with no writer comes first in the list; the load is expected to return, pass over it and
// take de's LANG.
TEST_F(SystemLocaleTest, AFifoDoesNotBlock) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string de = File("de", "LANG=de_DE.UTF-8\n");
  EXPECT_EQ(Load({fifo, de}).DecimalSeparator, u',');
}

// The settings start with a century window of 0, and three refills must leave it at 0.
TEST_F(SystemLocaleTest, RefillsLeaveTheCenturyWindowAlone) {
  const std::string de = File("de", "LANG=de_DE.UTF-8\n");
  TFormatSettings locale_spec;
  for (int i = 0; i < 3; ++i) {
    LoadLocaleSettings(LOCALE_SYSTEM_DEFAULT, locale_spec, {de});
    EXPECT_EQ(locale_spec.TwoDigitYearCenturyWindow, 0);
  }
  EXPECT_EQ(locale_spec.DecimalSeparator, u',');
}

TEST(DefaultSystemLocaleFilesTest, DebianThenSystemd) {
  EXPECT_EQ(
      DefaultSystemLocaleFiles(),
      (std::vector<std::string>{"/etc/default/locale", "/etc/locale.conf"}));
}

// --- ProgramFormat -----------------------------------------------------------

class ProgramFormatTest : public ::testing::Test {
 protected:
  // ProgramFormat and the message separators are process-wide, so each test restores them to keep
  // its changes from reaching the next.
  void SetUp() override {
    saved_ = ProgramFormat;
    saved_separators_ = GetMessageSeparators();
  }
  void TearDown() override {
    ProgramFormat = saved_;
    SetMessageSeparators(saved_separators_);
  }
  EnvironmentGuard environment_;
  TFormatSettings saved_;
  MessageSeparators saved_separators_;
};

// The expectation is the user's own settings with the four fixed fields and window 50, compared as
// a whole record through the defaulted operator==.
TEST_F(ProgramFormatTest, FourFieldsFixedOverTheUsersLocale) {
  for (const char* name : kRealLocales) {
    environment_.Set({{"LC_ALL", name}});
    InitProgramFormat();
    TFormatSettings user;
    LoadLocaleSettings(LOCALE_USER_DEFAULT, user);
    TFormatSettings expected = user;
    expected.DecimalSeparator = u'.';
    expected.DateSeparator = u'-';
    expected.ShortDateFormat = u"yyyy/mm/dd";
    expected.LongTimeFormat = u"hh:nn:ss";
    expected.TwoDigitYearCenturyWindow = 50;
    EXPECT_EQ(ProgramFormat, expected) << "locale: " << name;
    EXPECT_EQ(GetMessageSeparators().date, u'-');
    EXPECT_EQ(GetMessageSeparators().time, user.TimeSeparator);
    EXPECT_EQ(GetMessageSeparators().decimal, u'.');
  }
}

// Under fi_FI the time separator is '.', so writing and reading the ISO notation both use '.'
// between hours, minutes and seconds.
TEST_F(ProgramFormatTest, FinnishTimeSeparatorRoundTrip) {
  environment_.Set({{"LC_ALL", "fi_FI.UTF-8"}});
  InitProgramFormat();
  EXPECT_EQ(ProgramFormat.TimeSeparator, u'.');
  const TDateTime value = 40915.560520833336;
  EXPECT_EQ(DateTimeText(value, u""), u"2012-01-07 13.27.09");
  EXPECT_EQ(ParseDateTimeText(u"2012-01-07 13.27.09"), value);
  EXPECT_EQ(ParseDateTimeText(u"2012-01-07 13.27.09.5"),
            MakeDateTime(2012, 1, 7, 13, 27, 9, 500));
  // The time ends where the time separator is missing.
  EXPECT_EQ(ParseDateTimeText(u"2012-01-07 13:27:09"),
            MakeDateTime(2012, 1, 7, 13, 0, 0, 0));
  // Calendar failure messages write the same separators.
  try {
    MakeDateTime(2012, 1, 7, 25, 0, 0, 0);
    ADD_FAILURE() << "hour 25 accepted";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(),
                 "''2012-1-7 25.0.0.0'' is not a valid date and time");
  }
}

// en_US markers stay readable even though the fixed long time pattern writes a 24-hour clock.
TEST_F(ProgramFormatTest, AmericanMarkersAreRead) {
  environment_.Set({{"LANG", "en_US.UTF-8"}});
  InitProgramFormat();
  EXPECT_EQ(ProgramFormat.TimeAMString, u"AM");
  EXPECT_EQ(ProgramFormat.ShortTimeFormat, u"hh:mm AMPM");
  EXPECT_EQ(DateTimeText(40915.560520833336, u""), u"2012-01-07 13:27:09")
      << "the fixed long time keeps the 24-hour clock";
  // The reader accepts a lowercase "pm", turning 1:27:09 into 13:27:09.
  EXPECT_EQ(ParseDateTimeText(u"2012-01-07 1:27:09 pm"), 40915.560520833336);
}

// ProgramFormat from a named locale: the settings of that locale with the
// four fields fixed, the environment neither consulted nor changed.
TEST_F(ProgramFormatTest, NamedLocaleLeavesTheEnvironmentAlone) {
  // Each row sets LC_ALL or leaves it unset, passes a name, and names the locale whose settings
  // are expected.
  struct Row {
    const char* lc_all;  // nullptr: unset
    const char* name;
    const char* loaded;  // the locale whose settings are expected
  };
  const Row rows[] = {
      {.lc_all = "de_DE.UTF-8", .name = "C", .loaded = "C"},
      {.lc_all = nullptr, .name = "C", .loaded = "C"},
      {.lc_all = "de_DE.UTF-8", .name = "fi_FI.UTF-8", .loaded = "fi_FI.UTF-8"},
      {.lc_all = "en_US.UTF-8", .name = "de_DE.UTF-8", .loaded = "de_DE.UTF-8"},
      // A name that is not installed gives the user's locale.
      {.lc_all = "fi_FI.UTF-8", .name = "xx_XX.UTF-8", .loaded = "fi_FI.UTF-8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("LC_ALL=") +
                 (row.lc_all ? row.lc_all : "(unset)") + " name=" + row.name);
    environment_.Set(
        row.lc_all ? std::map<std::string, std::string>{{"LC_ALL", row.lc_all}}
                   : std::map<std::string, std::string>{});
    InitProgramFormat(row.name);
    // LC_ALL must be exactly as the row set it, or still unset, after InitProgramFormat with a
    // name.
    const char* after = std::getenv("LC_ALL");
    if (row.lc_all == nullptr) {
      EXPECT_EQ(after, nullptr) << "LC_ALL set to " << after;
    } else {
      ASSERT_NE(after, nullptr);
      EXPECT_STREQ(after, row.lc_all);
    }
    TFormatSettings expected;
    LoadLocaleSettingsByName(row.loaded, expected);
    expected.DecimalSeparator = u'.';
    expected.DateSeparator = u'-';
    expected.ShortDateFormat = u"yyyy/mm/dd";
    expected.LongTimeFormat = u"hh:nn:ss";
    expected.TwoDigitYearCenturyWindow = 50;
    EXPECT_EQ(ProgramFormat, expected);
    EXPECT_EQ(GetMessageSeparators().time, expected.TimeSeparator);
  }
  // The C locale's own values, as glibc's C locale defines them.
  environment_.Set({{"LC_ALL", "fi_FI.UTF-8"}});
  // With fi_FI in the environment, the name "C" still gives ':' and the English names, so an
  // installed name overrides the environment.
  InitProgramFormat("C");
  EXPECT_EQ(ProgramFormat.TimeSeparator, u':');
  EXPECT_EQ(ProgramFormat.TimeAMString, u"AM");
  EXPECT_EQ(ProgramFormat.LongMonthNames[0], u"January");
  EXPECT_EQ(DateTimeText(40915.560520833336, u""), u"2012-01-07 13:27:09");
}

}  // namespace
}  // namespace orbenta
