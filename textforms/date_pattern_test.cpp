#include "textforms/date_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "textforms/date_time_test_support.h"

namespace orbenta {
namespace {

using test::U8;

std::string FieldName(DateField field) {
  switch (field) {
    case DateField::kShortYear:
      return "short_year";
    case DateField::kYear:
      return "year";
    case DateField::kMonth:
      return "month";
    case DateField::kDay:
      return "day";
    case DateField::kHour:
      return "hour";
    case DateField::kHour12:
      return "hour12";
    case DateField::kMinute:
      return "minute";
    case DateField::kSecond:
      return "second";
    case DateField::kMillisecond:
      return "millisecond";
  }
  return "?";
}

// One element as a word: "hour/2" for a number of at least two digits,
// "date_sep*3" for a separator written three times, "text'x'" and
// "quoted'x'" with the pattern's characters, else the kind's name.
std::string Describe(const DatePatternElement& e, std::u16string_view pattern) {
  using E = DatePatternElement;
  const std::string chars = "'" + U8(pattern.substr(e.at, e.length)) + "'";
  switch (e.kind) {
    case E::kNumber:
      return FieldName(e.field) + "/" + std::to_string(e.digits);
    case E::kDateSeparator:
      return "date_sep*" + std::to_string(e.length);
    case E::kTimeSeparator:
      return "time_sep*" + std::to_string(e.length);
    case E::kText:
      return "text" + chars;
    case E::kQuotedText:
      return "quoted" + chars;
    case E::kShortMonthName:
      return "short_month";
    case E::kLongMonthName:
      return "long_month";
    case E::kShortDayName:
      return "short_day";
    case E::kLongDayName:
      return "long_day";
    case E::kAmPmString:
      return "ampm_string";
    case E::kAmPmHalf:
      return "ampm_half" + chars;
    case E::kShortDateFormat:
      return "short_date_format";
    case E::kLongDateFormat:
      return "long_date_format";
    case E::kShortTimeFormat:
      return "short_time_format";
    case E::kLongTimeFormat:
      return "long_time_format";
    case E::kDateAndTime:
      return "date_and_time";
  }
  return "?";
}

// The elements of a pattern, one word each, separated by blanks.
std::string Elements(std::u16string_view pattern) {
  std::string words;
  DatePatternElements elements(pattern);
  while (!elements.Done()) {
    if (!words.empty()) words += ' ';
    words += Describe(elements.Next(), pattern);
  }
  return words;
}

TEST(DatePatternElementsTest, Elements) {
  // clang-format off
  struct Row {
    std::u16string_view pattern;
    std::string elements;
  } rows[] = {
      {u"", ""},
      // Numbers: the digits follow the length of the run.
      {u"y yy yyy yyyyyy", "short_year/2 text' ' short_year/2 text' ' year/4 text' ' year/4"},
      {u"m mm d dd", "month/1 text' ' month/2 text' ' day/1 text' ' day/2"},
      {u"h hh hhhh", "hour/1 text' ' hour/2 text' ' hour/2"},
      {u"n nn nnn s ss sss", "minute/1 text' ' minute/2 text' ' minute/2 text' ' second/1 text' ' second/2 text' ' second/2"},
      {u"z zz zzz zzzz", "millisecond/1 text' ' millisecond/1 text' ' millisecond/3 text' ' millisecond/3"},
      // Letters in either case; a run is one and the same character.
      {u"YYYY/MM/DD", "year/4 date_sep*1 month/2 date_sep*1 day/2"},
      {u"Hh", "hour/1 hour/1"},
      {u"yY", "short_year/2 short_year/2"},
      // Names, patterns of the settings.
      {u"mmm mmmm mmmmmm", "short_month text' ' long_month text' ' long_month"},
      {u"ddd dddd", "short_day text' ' long_day"},
      {u"ddddd dddddd ddddddddd", "short_date_format text' ' long_date_format text' ' long_date_format"},
      {u"t tt ttt", "short_time_format text' ' long_time_format text' ' long_time_format"},
      {u"c cc", "date_and_time text' ' date_and_time"},
      // Separators and other characters, runs kept together.
      {u"//::", "date_sep*2 time_sep*2"},
      {u"x Q 9 % \u00E9\u00E9", "text'x' text' ' text'Q' text' ' text'9' text' ' text'%' text' ' text'\xC3\xA9\xC3\xA9'"},
      {u"--..", "text'--' text'..'"},
      // Quoted text, either quote mark; an unclosed quote takes the rest.
      {u"'yyyy' \"hh\"", "quoted'yyyy' text' ' quoted'hh'"},
      {u"\"it's\"", "quoted'it's'"},
      {u"'it''s'", "quoted'it' quoted's'"},
      {u"''", "quoted''"},
      {u"yy 'rest mm", "short_year/2 text' ' quoted'rest mm'"},
      {u"yy\"", "short_year/2 quoted''"},
      // Am/pm elements in any case; an 'a' that begins none is text.
      {u"AMPM ampm", "ampm_string text' ' ampm_string"},
      {u"AM/PM am/pm A/P a/p aM/pM", "ampm_half'AM/PM' text' ' ampm_half'am/pm' text' ' ampm_half'A/P' text' ' ampm_half'a/p' text' ' ampm_half'aM/pM'"},
      {u"an aa", "text'a' minute/1 text' ' text'a' text'a'"},
      {u"AM/P", "text'A' month/1 date_sep*1 text'P'"},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(Elements(row.pattern), row.elements)
        << "pattern: " << U8(row.pattern);
  }
}

// m is the minute when the last letter element before it was an hour;
// quoted text and characters other than letters do not count.
TEST(DatePatternElementsTest, MinuteAfterAnHour) {
  // clang-format off
  struct Row {
    std::u16string_view pattern;
    std::string elements;
  } rows[] = {
      {u"hh:mm", "hour/2 time_sep*1 minute/2"},
      {u"h mm", "hour/1 text' ' minute/2"},
      {u"hh'x'mm", "hour/2 quoted'x' minute/2"},
      {u"h\u00E9m", "hour/1 text'\xC3\xA9' minute/1"},
      {u"h\"mm\"m", "hour/1 quoted'mm' minute/1"},
      {u"hhxmm", "hour/2 text'x' month/2"},
      {u"hh:nn:mm", "hour/2 time_sep*1 minute/2 time_sep*1 month/2"},
      {u"hh:mm:mm", "hour/2 time_sep*1 minute/2 time_sep*1 month/2"},
      {u"mm/dd hh", "month/2 date_sep*1 day/2 text' ' hour/2"},
      {u"hh mmm mm", "hour/2 text' ' short_month text' ' month/2"},
      {u"h a m", "hour/1 text' ' text'a' text' ' month/1"},
      {u"h AMPM m", "hour12/1 text' ' ampm_string text' ' month/1"},
      {u"Mm", "month/1 month/1"},
      {u"hM", "hour/1 minute/1"},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(Elements(row.pattern), row.elements)
        << "pattern: " << U8(row.pattern);
  }
}

// An hour is on the 12-hour clock when an am/pm element follows before the
// next hour element, outside quoted text.
TEST(DatePatternElementsTest, TwelveHourClock) {
  // clang-format off
  struct Row {
    std::u16string_view pattern;
    std::string elements;
  } rows[] = {
      {u"h:nn AMPM", "hour12/1 time_sep*1 minute/2 text' ' ampm_string"},
      {u"hh am/pm", "hour12/2 text' ' ampm_half'am/pm'"},
      {u"A/P h", "ampm_half'A/P' text' ' hour/1"},
      {u"h hh AMPM", "hour/1 text' ' hour12/2 text' ' ampm_string"},
      {u"h 'am/pm'", "hour/1 text' ' quoted'am/pm'"},
      {u"h \"x\" a/p", "hour12/1 text' ' quoted'x' text' ' ampm_half'a/p'"},
      {u"h an", "hour/1 text' ' text'a' minute/1"},
      {u"h AM/P", "hour/1 text' ' text'A' month/1 date_sep*1 text'P'"},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(Elements(row.pattern), row.elements)
        << "pattern: " << U8(row.pattern);
  }
  EXPECT_EQ(AmPmElementAt(u"h:nn am/pm", 5), 5u);
  EXPECT_EQ(AmPmElementAt(u"h:nn A/P", 5), 3u);
  EXPECT_EQ(AmPmElementAt(u"h:nn AmPm", 5), 4u);
  EXPECT_EQ(AmPmElementAt(u"h:nn an", 5), 0u);
  EXPECT_EQ(AmPmElementAt(u"h:nn AM", 5), 0u);  // cut off by the end
  EXPECT_TRUE(AmPmFollows(u"h:nn AMPM", 1));
  EXPECT_FALSE(AmPmFollows(u"h hh AMPM", 1));
  EXPECT_FALSE(AmPmFollows(u"h 'am/pm'", 1));
  EXPECT_FALSE(AmPmFollows(u"h 'AMPM", 1));  // an unclosed quote
}

// A pattern of at most kMaxTakenApartPattern characters is taken apart into
// the elements DatePatternElements hands out; a longer one is not.
TEST(TakeApartPatternTest, TheElementsOfAWholePattern) {
  const std::u16string_view patterns[] = {u"",
                                          u"yyyy/mm/dd",
                                          u"hh:nn:ss",
                                          u"yyyymmdd",
                                          u"d.m.yy h:m:s,z",
                                          u" ",
                                          u"x \u00E9 9",
                                          u"an",
                                          u"d mmm yyyy",
                                          u"h:nn AMPM",
                                          u"c t tt",
                                          u"'it''s' \"x",
                                          u"ddddd dddddd"};
  for (std::u16string_view pattern : patterns) {
    const std::optional<TakenApartPattern> parts = TakeApartPattern(pattern);
    ASSERT_TRUE(parts.has_value()) << "pattern: " << U8(pattern);
    std::string words;
    for (std::size_t k = 0; k < parts->size; ++k) {
      if (!words.empty()) words += ' ';
      words += Describe(parts->elements[k], pattern);
    }
    EXPECT_EQ(words, Elements(pattern)) << "pattern: " << U8(pattern);
  }
  // The longest, of one element and of one element a character.
  const std::u16string run(kMaxTakenApartPattern, u'/');
  ASSERT_TRUE(TakeApartPattern(run).has_value());
  EXPECT_EQ(TakeApartPattern(run)->size, 1u);
  EXPECT_FALSE(TakeApartPattern(run + u"/").has_value());
  std::u16string alternating;
  for (std::size_t k = 0; k < kMaxTakenApartPattern; ++k) {
    alternating += k % 2 ? u'y' : u'-';
  }
  ASSERT_TRUE(TakeApartPattern(alternating).has_value());
  EXPECT_EQ(TakeApartPattern(alternating)->size, kMaxTakenApartPattern);
  EXPECT_EQ(
      Describe(TakeApartPattern(alternating)->elements.back(), alternating),
      "short_year/2");
  EXPECT_FALSE(TakeApartPattern(alternating + u"-").has_value());
}

TEST(TakeApartPatternTest, ElementsThatStandForPatternsOfTheSettings) {
  const std::u16string_view pattern = u"ddddd dddddd t tt c dddd mmmm AMPM";
  const std::optional<TakenApartPattern> parts = TakeApartPattern(pattern);
  ASSERT_TRUE(parts.has_value());
  std::string words;
  for (std::size_t k = 0; k < parts->size; ++k) {
    if (StandsForSettingsPattern(parts->elements[k])) {
      words += Describe(parts->elements[k], pattern) + " ";
    }
  }
  EXPECT_EQ(words,
            "short_date_format long_date_format short_time_format "
            "long_time_format date_and_time ");
}

}  // namespace
}  // namespace orbenta
