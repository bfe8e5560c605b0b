/*
 * Table-driven tests of the strftime derivations: each row feeds a format to one or two functions
 * and compares the result, printing the format as UTF-8 on failure. Beyond the tables, they check
 * nested expansion through a locale's own formats and the depth limit. They also check that quoted
 * pattern literals come back unchanged through DateTimeText, and that a multi-character time
 * separator ends as the default ':' after ApplyLocaleItems.
 */
#include "textforms/strftime_patterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "textforms/date_time_text.h"
#include "textforms/format_settings.h"
#include "textforms/locale_items.h"
#include "textforms/textforms_test_support.h"

namespace orbenta {
namespace {

using test::U8;

// --- derivations from strftime formats --------------------------------------

TEST(DerivationTest, ExpandStrftime) {
  // The formats refer to each other so that %X and %c expand in several steps: T_FMT is "%r",
  // which leads to T_FMT_AMPM, and D_T_FMT is "%x %X".
  const StrftimeFormats formats{.date = u"%d.%m.%Y",
                                .time = u"%r",
                                .time_am_pm = u"%p %I:%M",
                                .date_time = u"%x %X"};
  struct Row {
    std::u16string format, expected;
  } rows[] = {
      {u"%D", u"%m/%d/%y"},
      {u"%F", u"%Y-%m-%d"},
      {u"%T", u"%H:%M:%S"},
      {u"%R", u"%H:%M"},
      {u"%r", u"%p %I:%M"},
      {u"%x", u"%d.%m.%Y"},
      {u"%X", u"%p %I:%M"},           // T_FMT "%r" in turn
      {u"%c", u"%d.%m.%Y %p %I:%M"},  // D_T_FMT "%x %X" in turn
      {u"kl. %T %Z", u"kl. %H:%M:%S %Z"},
      {u"%%T %-d %Ey %", u"%%T %-d %Ey %"},  // left as written
      {u"", u""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ExpandStrftime(row.format, formats), row.expected)
        << "format: " << U8(row.format);
  }
  // %r of a locale without T_FMT_AMPM is strftime's own "%I:%M:%S %p".
  EXPECT_EQ(ExpandStrftime(u"%r", StrftimeFormats{}), u"%I:%M:%S %p");
  // A format that names itself ends.
  const StrftimeFormats loop{u"<%x>", u"", u"", u""};
  // Each nested level writes '<' and '>' around the next, and the fifth %x is dropped, which
  // leaves four of each.
  EXPECT_EQ(ExpandStrftime(u"%x", loop), u"<<<<>>>>");
}

TEST(DerivationTest, DateSeparatorAndShortDatePattern) {
  struct Row {
    std::u16string format;
    LocaleItem separator;
    std::u16string pattern;
  };
  // clang-format off
  const Row rows[] = {
      {u"%d.%m.%Y", u".", u"dd/mm/yyyy"},  // de_DE, fi_FI
      {u"%m/%d/%Y", u"/", u"mm/dd/yyyy"},  // en_US
      {u"%m/%d/%y", u"/", u"mm/dd/yy"},    // C
      {u"%Y-%m-%d", u"-", u"yyyy/mm/dd"},  // sv_SE
      {u"%d-%m-%y", u"-", u"dd/mm/yy"},
      {u"%e.%m.%Y", u".", u"d/mm/yyyy"},
      {u"%-d/%-m/%y", u"/", u"d/m/yy"},
      {u"%0e.%_m.%y", u".", u"dd/m/yy"},
      {u"%Oy/%Om/%Od", u"/", u"yy/mm/dd"},
      {u"%d.%m.%Y.", u".", u"dd/mm/yyyy."},   // hr_HR: the last dot stays
      {u"%d. %m. %y", u". ", u"dd. mm. yy"},  // two characters: not mapped
      {u"%Y.%m.%d", u".", u"yyyy/mm/dd"},
      {u"%d %b, %Y", u" ", u"dd/mmm, yyyy"},
      {u"%A %d %b %Y", u" ", u"dddd dd/mmm/yyyy"},
      {u"%Y年%m月%d日", std::nullopt, u"yyyy年mm月dd日"},  // units, no separator
      {u"%Y%m%d", std::nullopt, u"yyyymmdd"},
      {u"%d%n%m", u"\n", u"dd/mm"},
      {u"%Y", std::nullopt, u"yyyy"},
      {u"", std::nullopt, u""},
      {u"%d 'de' %B \"x\" %Y", std::nullopt, u"dd\" 'de' \"mmmm\" \"'\"'\"x\"'\"'\" \"yyyy"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Each row checks the separator and then the pattern built from it on the same format.
    const LocaleItem separator = DateSeparatorOf(row.format);
    EXPECT_EQ(separator, row.separator) << "format: " << U8(row.format);
    // Only a one-character separator is passed on; ". " gives 0, so "%d. %m. %y" keeps its
    // literals and "%d%n%m" maps its newline.
    const char16_t single =
        separator && separator->size() == 1 ? (*separator)[0] : char16_t{0};
    EXPECT_EQ(DatePatternFromStrftime(row.format, single), row.pattern)
        << "format: " << U8(row.format);
  }
}

TEST(DerivationTest, PatternLiteralsAreQuotedAndWriteAsGiven) {
  // The pattern of a format with letters, quote marks and separators writes
  // those characters back unchanged.
  TFormatSettings s;
  // Settings start from empty locale items. The separators are then set to '-' and '.', so an
  // expected '/' or ':' can only be the format's own character written back.
  ApplyLocaleItems(LocaleItems{}, s);
  s.DateSeparator = u'-';
  s.TimeSeparator = u'.';
  struct Row {
    std::u16string format, written;
  } rows[] = {
      {u"%d 'de' %B \"x\" %Y", u"07 'de' January \"x\" 2012"},
      {u"kl. %H:%M", u"kl. 13:27"},
      {u"%Bta / %y", u"Januaryta / 12"},
      {u"%e%%", u"7%"},
  };
  for (const Row& row : rows) {
    // With 0 no literal becomes '/', so every literal reaches the pattern through quoting or as
    // plain text.
    const std::u16string pattern = DatePatternFromStrftime(row.format, 0);
    EXPECT_EQ(DateTimeText(40915.560520833336, pattern, s), row.written)
        << "format: " << U8(row.format) << " pattern: " << U8(pattern);
  }
}

TEST(DerivationTest, LongDateFromTheDateHalfOfTheDateTimeFormat) {
  struct Row {
    std::u16string date_time, date, expected;
  } rows[] = {
      {u"%a %d %b %Y %H:%M:%S %Z", u"%d.%m.%Y", u"%a %d %b %Y"},     // de_DE
      {u"%a %e. %Bta %Y %H.%M.%S", u"%d.%m.%Y", u"%a %e. %Bta %Y"},  // fi_FI
      {u"%a %b %e %H:%M:%S %Y", u"%m/%d/%y", u"%a %b %e %Y"},        // C
      {u"%Y年%m月%d日 %H時%M分%S秒", u"%Y/%m/%d", u"%Y年%m月%d日"},
      {u"%H:%M:%S", u"%d.%m.%Y", u"%d.%m.%Y"},  // no date: D_FMT
      {u"", u"%m/%d/%y", u"%m/%d/%y"},
      {u"", u"", u""},
  };
  // Words holding a time or zone conversion are removed. When no date word remains, as with
  // "%H:%M:%S" or an empty D_T_FMT, D_FMT is returned as it stands.
  for (const Row& row : rows) {
    EXPECT_EQ(LongDateStrftime(row.date_time, row.date), row.expected)
        << "format: " << U8(row.date_time);
  }
}

TEST(DerivationTest, TimeSeparatorAndClockItems) {
  struct Row {
    std::u16string format;
    // A std::nullopt column expects the item to be absent.
    LocaleItem separator, twelve_hour_clock, leading_zero, marker_position;
  } rows[] = {
      {u"%H:%M:%S", u":", u"1", u"1", u"0"},     // C, de_DE (%T)
      {u"%H.%M.%S", u".", u"1", u"1", u"0"},     // fi_FI
      {u"%I:%M:%S %p", u":", u"0", u"1", u"0"},  // en_US (%r)
      {u"%l:%M:%S %p", u":", u"0", u"0", u"0"},
      {u"%k:%M", u":", u"1", u"0", u"0"},
      {u"%p %I:%M:%S", u":", u"0", u"1", u"1"},  // marker first
      {u"%Z %I:%M:%S %p", u":", u"0", u"1", u"0"},
      {u"%-H:%M", u":", u"1", u"0", u"0"},
      {u"%_I:%M %P", u":", u"0", u"0", u"0"},
      {u"%0l:%M %p", u":", u"0", u"1", u"0"},
      {u"%OI:%OM:%OS %p", u":", u"0", u"1", u"0"},
      {u"kl. %H.%M %z", u".", u"1", u"1", u"0"},     // nb_NO
      {u"%H h %M", std::nullopt, u"1", u"1", u"0"},  // a letter: no separator
      {u"%H时%M分%S秒", std::nullopt, u"1", u"1", u"0"},
      {u"%H :: %M", u" :: ", u"1", u"1", u"0"},  // long: the default
      {u"%H%M", std::nullopt, u"1", u"1", u"0"},
      {u"%H:%S", std::nullopt, u"1", u"1", u"0"},  // no minute after
      {u"%M:%S", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {u"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TimeSeparatorOf(row.format), row.separator)
        << "format: " << U8(row.format);
    // ClockItemsOf stops at the first hour, so the %p after it in "%Z %I:%M:%S %p" leaves the
    // marker "0". "%0l" gains a leading zero, and "%M:%S", with no hour, yields three nullopts.
    const ClockItems clock = ClockItemsOf(row.format);
    EXPECT_EQ(clock.twelve_hour_clock, row.twelve_hour_clock)
        << "format: " << U8(row.format);
    EXPECT_EQ(clock.hour_leading_zero, row.leading_zero)
        << "format: " << U8(row.format);
    EXPECT_EQ(clock.time_marker_position, row.marker_position)
        << "format: " << U8(row.format);
  }
  // "%H :: %M" read as a character item: the default ":".
  LocaleItems items;
  // TimeSeparatorOf returns " :: " unchanged; the default ':' appears only once ApplyLocaleItems
  // reads the item.
  items.time_separator = TimeSeparatorOf(u"%H :: %M");
  TFormatSettings s;
  ApplyLocaleItems(items, s);
  EXPECT_EQ(s.TimeSeparator, u':');
}

}  // namespace
}  // namespace orbenta
