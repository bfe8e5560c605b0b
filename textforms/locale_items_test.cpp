/*
 * Checks the functions of locale_items.h with table-driven cases. ApplyLocaleItems is tested first
 * with nothing supplied, then with one item kind at a time, and LocaleNumber on signs, junk and
 * the 32-bit limits. Further tests cover the currency codes for every sign position, the list
 * separator, codeset conversion and LANG parsing. Each row sets only the item under test on a
 * fresh LocaleItems and TFormatSettings, so every other field keeps its default. Item and U8 turn
 * optional or UTF-16 texts into readable failure messages.
 */
#include "textforms/locale_items.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "textforms/format_settings.h"
#include "textforms/strftime_patterns.h"
#include "textforms/textforms_test_support.h"

namespace orbenta {
namespace {

using test::Item;
using test::U8;

// --- reading manners and defaults --------------------------------------------

TEST(ApplyLocaleItemsTest, NothingSuppliedGivesEveryDefault) {
  TFormatSettings s;
  // A marker value; the last check of this test shows that ApplyLocaleItems does not write this
  // field.
  s.TwoDigitYearCenturyWindow = 77;
  ApplyLocaleItems(LocaleItems{}, s);
  EXPECT_EQ(s.CurrencyString, u"");
  EXPECT_EQ(s.CurrencyFormat, 0);
  EXPECT_EQ(s.NegCurrFormat, 0);
  EXPECT_EQ(s.ThousandSeparator, u',');
  EXPECT_EQ(s.DecimalSeparator, u'.');
  EXPECT_EQ(s.CurrencyDecimals, 0);
  EXPECT_EQ(s.DateSeparator, u'/');
  EXPECT_EQ(s.ShortDateFormat, u"m/d/yy");
  EXPECT_EQ(s.LongDateFormat, u"mmmm d, yyyy");
  EXPECT_EQ(s.TimeSeparator, u':');
  EXPECT_EQ(s.TimeAMString, u"am");
  EXPECT_EQ(s.TimePMString, u"pm");
  EXPECT_EQ(s.ListSeparator, u',');
  // Number items default to "0": a 12-hour clock, no leading zero, suffix.
  EXPECT_EQ(s.ShortTimeFormat, u"h:mm AMPM");
  EXPECT_EQ(s.LongTimeFormat, u"h:mm:ss AMPM");
  EXPECT_EQ(s.ShortMonthNames[0], u"Jan");
  EXPECT_EQ(s.ShortMonthNames[11], u"Dec");
  EXPECT_EQ(s.LongMonthNames[0], u"January");
  EXPECT_EQ(s.LongMonthNames[8], u"September");
  EXPECT_EQ(s.ShortDayNames[0], u"Sun");
  EXPECT_EQ(s.ShortDayNames[6], u"Sat");
  EXPECT_EQ(s.LongDayNames[0], u"Sunday");
  EXPECT_EQ(s.LongDayNames[3], u"Wednesday");
  EXPECT_EQ(s.TwoDigitYearCenturyWindow, 77) << "never touched";
}

TEST(ApplyLocaleItemsTest, TextItemsUpTo255Characters) {
  struct Row {
    LocaleItem item;
    std::u16string expected;
  } rows[] = {
      {u"vorm.", u"vorm."},
      {u"", u""},  // supplied empty: taken
      {std::u16string(255, u'x'), std::u16string(255, u'x')},
      {std::u16string(256, u'x'), u"am"},  // too long: the default
      {std::nullopt, u"am"},
  };
  for (const Row& row : rows) {
    LocaleItems items;
    items.time_am_string = row.item;
    // The same item is also set as the May short name, whose default is "May" where the AM text
    // defaults to "am", so the expectation below swaps in "May".
    items.short_month_names[4] = row.item;
    TFormatSettings s;
    ApplyLocaleItems(items, s);
    EXPECT_EQ(s.TimeAMString, row.expected) << "item: " << Item(row.item);
    EXPECT_EQ(s.ShortMonthNames[4],
              row.expected == u"am" ? std::u16string(u"May") : row.expected)
        << "item: " << Item(row.item);
  }
}

// The rows show that size counts UTF-16 units: U+00A0, one unit, is taken, while a two-unit
// character falls back to '.'.
TEST(ApplyLocaleItemsTest, CharacterItemsOfAtMostOneUnit) {
  struct Row {
    LocaleItem item;
    char16_t expected;
  } rows[] = {
      {u",", u','},
      {u"\u00A0", u'\u00A0'},
      {u"", 0},               // empty: the null character
      {u"ab", u'.'},          // two characters: the default
      {u"\U0001D7CE", u'.'},  // one character, two UTF-16 units
      {std::nullopt, u'.'},
  };
  for (const Row& row : rows) {
    LocaleItems items;
    items.decimal_separator = row.item;
    TFormatSettings s;
    ApplyLocaleItems(items, s);
    EXPECT_EQ(s.DecimalSeparator, row.expected) << "item: " << Item(row.item);
  }
}

// The rows cover leading zeros, signs, blanks on either side, hex and both ends of the int32
// range, where one past each end gives 0.
TEST(ApplyLocaleItemsTest, NumberItemsAreDecimalIntegers) {
  struct Row {
    std::u16string text;
    int expected;
  } rows[] = {
      {u"0", 0},
      {u"3", 3},
      {u"15", 15},
      {u"+2", 2},
      {u"-1", -1},
      {u"007", 7},
      {u"1.5", 0},
      {u"x", 0},
      {u"", 0},
      {u" 3", 0},
      {u"3 ", 0},
      {u"+", 0},
      {u"-", 0},
      {u"+-1", 0},
      {u"0x1F", 0},
      {u"2147483647", 2147483647},
      {u"2147483648", 0},
      {u"-2147483648", -2147483647 - 1},
      {u"-2147483649", 0},
      {u"\uFF13", 0},  // a full-width digit is no digit
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocaleNumber(row.text), row.expected) << "text: " << U8(row.text);
  }
  LocaleItems items;
  items.currency_decimals = u"2";
  // "1.0" is not an integer, so it reads as 0.
  items.currency_format = u"1.0";
  // 300 units exceed kMaxLocaleText, so TextOf gives the default "0" before LocaleNumber ever sees
  // the digits.
  items.neg_curr_format = std::u16string(300, u'1');  // too long: "0"
  TFormatSettings s;
  ApplyLocaleItems(items, s);
  EXPECT_EQ(s.CurrencyDecimals, 2);
  EXPECT_EQ(s.CurrencyFormat, 0);
  EXPECT_EQ(s.NegCurrFormat, 0);
}

TEST(ApplyLocaleItemsTest, TimePatternsFromTheClockItems) {
  // The clock items: LOCALE_ITIME, LOCALE_ITLZERO, LOCALE_ITIMEMARKPOSN.
  struct Row {
    ClockItems clock;
    std::u16string short_time, long_time;
  };
  // clang-format off
  const Row rows[] = {
      {.clock = {u"1", u"1", u"0"}, .short_time = u"hh:mm", .long_time = u"hh:mm:ss"},
      // 24-hour: no marker.
      {.clock = {u"1", u"0", u"1"}, .short_time = u"h:mm", .long_time = u"h:mm:ss"},
      {.clock = {u"0", u"1", u"0"}, .short_time = u"hh:mm AMPM", .long_time = u"hh:mm:ss AMPM"},
      {.clock = {u"0", u"0", u"1"}, .short_time = u"AMPM h:mm", .long_time = u"AMPM h:mm:ss"},
      // Nonzero counts.
      {.clock = {u"0", u"2", u"7"}, .short_time = u"AMPM hh:mm", .long_time = u"AMPM hh:mm:ss"},
      {.clock = {std::nullopt, std::nullopt, std::nullopt}, .short_time = u"h:mm AMPM", .long_time = u"h:mm:ss AMPM"},
      // Not numbers: 0.
      {.clock = {u"x", u"x", u"x"}, .short_time = u"h:mm AMPM", .long_time = u"h:mm:ss AMPM"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // SCOPED_TRACE names the row, because each row has two EXPECT_EQs that would not say by
    // themselves which row failed.
    SCOPED_TRACE("items: " + Item(row.clock.twelve_hour_clock) +
                 Item(row.clock.hour_leading_zero) +
                 Item(row.clock.time_marker_position));
    LocaleItems items;
    items.twelve_hour_clock = row.clock.twelve_hour_clock;
    items.hour_leading_zero = row.clock.hour_leading_zero;
    items.time_marker_position = row.clock.time_marker_position;
    TFormatSettings s;
    ApplyLocaleItems(items, s);
    EXPECT_EQ(s.ShortTimeFormat, row.short_time);
    EXPECT_EQ(s.LongTimeFormat, row.long_time);
  }
}

// --- items glibc has no direct counterpart for -------------------------------

TEST(DerivationTest, CurrencyCodes) {
  // Codes 0 to 3 are 0 or 1 by the symbol's position, plus 2 for a space.
  EXPECT_EQ(CurrencyFormatCode(1, 0), 0);               // $1
  EXPECT_EQ(CurrencyFormatCode(0, 0), 1);               // 1$
  EXPECT_EQ(CurrencyFormatCode(1, 1), 2);               // $ 1
  EXPECT_EQ(CurrencyFormatCode(0, 1), 3);               // 1 $
  // Negative fields stand for an unset field and fail the range check.
  EXPECT_EQ(CurrencyFormatCode(-1, -1), std::nullopt);  // C: unset
  // Any value above 1 is rejected as well, as a field left at CHAR_MAX would be.
  EXPECT_EQ(CurrencyFormatCode(127, 0), std::nullopt);
  // The rows give each of the 16 codes once through kTight and kSpaced; for example, {1, 0, 4}
  // reads kTight[1][4] = 2, and sign position 5 is out of range.
  struct Row {
    int precedes, space, sign;
    std::optional<int> code;
  } rows[] = {
      {1, 0, 0, 0},
      {1, 0, 1, 1},
      {1, 0, 4, 2},
      {1, 0, 2, 3},
      {0, 0, 0, 4},
      {0, 0, 1, 5},
      {0, 0, 3, 6},
      {0, 0, 2, 7},
      {0, 1, 1, 8},
      {1, 1, 1, 9},
      {0, 1, 2, 10},
      {1, 1, 2, 11},
      {1, 1, 4, 12},
      {0, 1, 3, 13},
      {1, 1, 0, 14},
      {0, 1, 0, 15},
      {1, 0, 5, std::nullopt},
      {-1, -1, -1, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NegCurrFormatCode(row.precedes, row.space, row.sign), row.code)
        << "fields: " << row.precedes << row.space << row.sign;
  }
}

TEST(DerivationTest, ListSeparatorFollowsTheDecimalSeparator) {
  // Only a decimal comma switches the list separator to ';'.
  EXPECT_EQ(ListSeparatorFor(u","), u";");
  EXPECT_EQ(ListSeparatorFor(u"."), u",");
  // Any other character keeps ',', even one used as a decimal mark.
  EXPECT_EQ(ListSeparatorFor(u"\u066B"), u",");
  // A missing decimal item also keeps ','.
  EXPECT_EQ(ListSeparatorFor(std::nullopt), u",");
}

TEST(DerivationTest, TextFromLocaleBytes) {
  // Codeset names are compared without case on the direct UTF-8 path, so "utf8" works too.
  EXPECT_EQ(TextFromLocaleBytes("M\xC3\xA4r", "UTF-8"), u"Mär");
  EXPECT_EQ(TextFromLocaleBytes("M\xC3\xA4r", "utf8"), u"Mär");
  EXPECT_EQ(TextFromLocaleBytes("M\xE4r", "ISO-8859-1"), u"Mär");
  // Single-byte codesets go through iconv, so the codeset name decides which character a byte
  // becomes.
  EXPECT_EQ(TextFromLocaleBytes("\xA4", "ISO-8859-15"), u"€");
  EXPECT_EQ(TextFromLocaleBytes("AM", "ANSI_X3.4-1968"), u"AM");
  // Invalid UTF-8 on the direct path still yields the replacement character, through
  // Utf16FromUtf8.
  EXPECT_EQ(TextFromLocaleBytes("\xFF", "UTF-8"), u"\uFFFD");
  // "ASCII" is not among the direct names, so iconv runs and rejects the high byte; the loop
  // replaces it and goes on to 'z'.
  EXPECT_EQ(TextFromLocaleBytes("a\x80z", "ASCII"), u"a\uFFFDz");
  // iconv_open fails for an unknown name, and the bytes are read as UTF-8.
  EXPECT_EQ(TextFromLocaleBytes("abc", "NO-SUCH-CODESET"), u"abc");
  // 1000 output bytes fill the 256-byte buffer several times, which exercises the E2BIG resume
  // path.
  EXPECT_EQ(TextFromLocaleBytes(std::string(1000, 'x'), "ISO-8859-1"),
            std::u16string(1000, u'x'));
}

TEST(DerivationTest, LangFromLocaleFile) {
  // The rows cover quoting, "export", CRLF endings, trailing comments, other variable names,
  // repeated and empty assignments, and an embedded NUL, which the string_view parsing keeps.
  struct Row {
    std::string contents;
    std::optional<std::string> lang;
  } rows[] = {
      {"LANG=de_DE.UTF-8\n", "de_DE.UTF-8"},
      {"LANG=\"de_DE.UTF-8\"", "de_DE.UTF-8"},
      {"LANG='fi_FI.UTF-8'\n", "fi_FI.UTF-8"},
      {"#  File generated by update-locale\n", std::nullopt},
      {"# LANG=de_DE.UTF-8\n", std::nullopt},
      {"  export LANG=en_US.UTF-8  # comment\n", "en_US.UTF-8"},
      {"LANG=de_DE.UTF-8\r\n", "de_DE.UTF-8"},
      {"LC_ALL=C\nLANGUAGE=fi\nLC_TIME=de_DE.UTF-8\n", std::nullopt},
      {"LANG=C\nLANG=de_DE.UTF-8\n", "de_DE.UTF-8"},  // the last one wins
      {"LANG=de_DE.UTF-8\nLANG=\n", std::nullopt},
      {"LANG=\"de_DE.UTF-8\n", std::nullopt},  // unclosed quote
      {"LANG=\"\"\n", std::nullopt},
      {"LANG = de_DE.UTF-8\n", std::nullopt},  // no shell assignment
      {"LANG=$(reboot)\n", "$(reboot)"},       // data, never run
      {"", std::nullopt},
      {std::string("LANG=a\0b\n", 9), std::string("a\0b", 3)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LangFromLocaleFile(row.contents), row.lang)
        << "contents: " << row.contents;
  }
}

}  // namespace
}  // namespace orbenta
