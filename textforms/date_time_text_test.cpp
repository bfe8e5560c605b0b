#include "textforms/date_time_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "textforms/date_pattern.h"
#include "textforms/date_time_test_support.h"

namespace orbenta {
namespace {

using test::FinnishIsoSettings;
using test::IsoSettings;
using test::U8;

TEST(DateTimeTextTest, DefaultForm) {
  const TFormatSettings iso = IsoSettings();
  const TFormatSettings fi = FinnishIsoSettings();
  struct Row {
    TDateTime value;
    const TFormatSettings& settings;
    std::u16string expected;
  } rows[] = {
      {40915.560520833336, iso, u"2012-01-07 13:27:09"},
      {40915.0, iso, u"2012-01-07"},
      {MakeDateTime(2012, 1, 7, 0, 0, 0, 400), iso, u"2012-01-07"},
      {MakeDateTime(2012, 1, 7, 0, 0, 0, 999), iso, u"2012-01-07"},
      {MakeDateTime(2012, 1, 7, 0, 0, 1, 0), iso, u"2012-01-07 00:00:01"},
      {MakeDateTime(2012, 1, 7, 0, 1, 0, 0), iso, u"2012-01-07 00:01:00"},
      {MakeDateTime(2012, 1, 7, 1, 0, 0, 0), iso, u"2012-01-07 01:00:00"},
      {MakeDateTime(12, 3, 4, 5, 6, 7, 0), iso, u"0012-03-04 05:06:07"},
      {MakeDateTime(1, 1, 1, 0, 0, 0, 0), iso, u"0001-01-01"},
      {MakeDateTime(9999, 12, 31, 23, 59, 59, 999), iso,
       u"9999-12-31 23:59:59"},
      {-1.25, iso, u"1899-12-29 06:00:00"},
      {-0.25, iso, u"1899-12-30 06:00:00"},
      // Within half a millisecond before midnight: the next day, no time.
      {40915.999999999, iso, u"2012-01-08"},
      {40915.560520833336, fi, u"2012-01-07 13.27.09"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DateTimeText(row.value, u"", row.settings), row.expected)
        << "value: " << row.value;
  }
  TFormatSettings locale_spec;
  ApplyLocaleItems(LocaleItems{}, locale_spec);
  EXPECT_EQ(DateTimeText(40915.560520833336, u"yyyymmdd", locale_spec),
            u"20120107");
}

TEST(DateTimeTextTest, PatternElements) {
  const TFormatSettings s = IsoSettings();
  const TDateTime v = MakeDateTime(2012, 1, 7, 13, 4, 9, 45);  // a Saturday
  const TDateTime w = MakeDateTime(5, 11, 23, 0, 40, 0, 0);    // a Wednesday
  struct Row {
    TDateTime value;
    std::u16string pattern, expected;
  } rows[] = {
      // Years.
      {v, u"y", u"12"},
      {v, u"yy", u"12"},
      {v, u"yyy", u"2012"},
      {v, u"yyyy", u"2012"},
      {v, u"yyyyyy", u"2012"},
      {w, u"yy", u"05"},
      {w, u"yyyy", u"0005"},
      // Months and days.
      {v, u"m", u"1"},
      {v, u"mm", u"01"},
      {w, u"m/d", u"11-23"},
      {v, u"d", u"7"},
      {v, u"dd", u"07"},
      // Hours, minutes, seconds.
      {v, u"h", u"13"},
      {w, u"h", u"0"},
      {w, u"hh", u"00"},
      {w, u"hhhh", u"00"},
      {v, u"n", u"4"},
      {v, u"nn", u"04"},
      {v, u"nnn", u"04"},
      {v, u"s", u"9"},
      {v, u"ss", u"09"},
      {v, u"sss", u"09"},
      // Letters in either case; a run is one and the same character.
      {v, u"YYYY/MM/DD HH:NN:SS", u"2012-01-07 13:04:09"},
      {v, u"Hh", u"1313"},
      {v, u"yY", u"1212"},
      {v, u"Mm", u"11"},
      // A minute after an hour element, counting letters only.
      {v, u"hh:mm", u"13:04"},
      {v, u"h mm", u"13 04"},
      {v, u"hh'x'mm", u"13x04"},
      {v, u"h\"mm\"m", u"13mm4"},
      {v, u"hhxmm", u"13x01"},
      {v, u"hh:nn:mm", u"13:04:01"},
      {v, u"hh:mm:mm", u"13:04:01"},
      {v, u"mm/dd hh", u"01-07 13"},
      {v, u"yyyy/mm/dd", u"2012-01-07"},
      {v, u"hh mmm", u"13 Jan"},
      // Separators and other characters.
      {v, u"yyyy.mm.dd", u"2012.01.07"},
      {v, u"//", u"--"},
      {v, u"::", u"::"},
      {v, u"x Q 9 % é", u"x Q 9 % é"},
      {v, u"yyyymmdd", u"20120107"},
      // Quoted text, either quote mark; an unclosed quote takes the rest.
      {v, u"'yyyy' \"hh\"", u"yyyy hh"},
      {v, u"\"it's\"", u"it's"},
      {v, u"'it''s'", u"its"},
      {v, u"'say \"hi\"'", u"say \"hi\""},
      {v, u"yyyy 'rest mm", u"2012 rest mm"},
      {v, u"yy\"", u"12"},
      {v, u"''", u""},
      // Further elements of the pattern language.
      {v, u"mmm mmmm", u"Jan January"},
      {v, u"ddd dddd", u"Sat Saturday"},
      {w, u"ddd, d mmm yyyy", u"Wed, 23 Nov 0005"},
      {v, u"z zzz zzzz", u"45 045 045"},
      {v, u"h:nn AMPM", u"1:04 PM"},
      {w, u"h:nn AMPM", u"12:40 AM"},
      {v, u"hh:nn am/pm", u"01:04 pm"},
      {v, u"h A/P", u"1 P"},
      {w, u"h:nn a/p", u"12:40 a"},
      {v, u"h 'am/pm'", u"13 am/pm"},
      {v, u"h hh AMPM", u"13 01 PM"},  // only the hour before the marker
      {v, u"ampm", u"PM"},
      {v, u"an", u"a4"},
      {v, u"ddddd", u"2012-01-07"},
      {v, u"dddddd", u"January 7, 2012"},
      {v, u"t", u"1:04 PM"},
      {v, u"tt", u"13:04:09"},
      {v, u"c", u"2012-01-07 13:04:09"},
      {40915.0, u"c", u"2012-01-07"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DateTimeText(row.value, row.pattern, s), row.expected)
        << "pattern: " << U8(row.pattern) << " value: " << row.value;
  }
}

TEST(DateTimeTextTest, NullSeparatorsWriteNothing) {
  TFormatSettings s = IsoSettings();
  s.DateSeparator = 0;
  s.TimeSeparator = 0;
  EXPECT_EQ(DateTimeText(40915.560520833336, u"", s), u"20120107 132709");
}

TEST(DateTimeTextTest, AtMost256Characters) {
  const TFormatSettings s = IsoSettings();
  EXPECT_EQ(DateTimeText(40915.0, std::u16string(300, u'x'), s),
            std::u16string(256, u'x'));
  std::u16string years;
  for (int i = 0; i < 100; ++i) years += u"yyyy ";
  const std::u16string written = DateTimeText(40915.0, years, s);
  ASSERT_EQ(written.size(), 256u);
  EXPECT_EQ(written.substr(250), u"2012 2");
  // A long pattern stops being read once the text is full.
  EXPECT_EQ(DateTimeText(40915.0, std::u16string(100'000, u'/'), s),
            std::u16string(256, u'-'));
  // Settings patterns that name themselves end.
  TFormatSettings loop = s;
  loop.ShortDateFormat = u"ddddd c";
  loop.LongTimeFormat = u"tt c";
  EXPECT_LE(DateTimeText(40915.5, u"c ddddd tt", loop).size(), 256u);
}

// A pattern of usual length that names no pattern of the settings is taken
// apart once and written from the elements kept; another is written element
// by element as it is read.
// Empty quoted texts ('') write nothing and leave the elements after them as
// they are: behind kMaxTakenApartPattern characters of them the same pattern
// shows what it gives read as it goes.
TEST(DateTimeTextTest, TakenApartPatternsWriteAsPatternsReadAsTheyGo) {
  TFormatSettings s = IsoSettings();
  s.LongDateFormat = u"dddd, mmmm d, yyyy";
  s.ShortTimeFormat = u"h:nn AMPM";
  const std::u16string_view tokens[] = {
      u"y",   u"Y",      u"m",      u"M",      u"d",    u"D",     u"h",
      u"H",   u"n",      u"N",      u"s",      u"S",    u"z",     u"Z",
      u"/",   u":",      u"-",      u".",      u" ",    u"x",     u"X",
      u",",   u"\u00E9", u"\u066B", u"0",      u"a",    u"A",     u"p",
      u"t",   u"T",      u"c",      u"'",      u"\"",   u"mmm",   u"mmmm",
      u"ddd", u"dddd",   u"ddddd",  u"dddddd", u"AMPM", u"am/pm", u"A/P",
      u"'q'", u"hh:mm",  u"hh'x'mm"};
  std::mt19937_64 random(19571004);
  std::uniform_real_distribution<double> day(-693593.0, 2958466.0);
  const char16_t separators[] = {u'-', u'.', u'/', 0, u'\u066B'};
  // Many more patterns than the thread keeps taken apart, each met again.
  std::vector<std::u16string> patterns = {
      u"yyyy-mm-dd", u"hh:nn:ss",
      u"yyyymmdd",   u"d/m/yy h:m:s.z",
      u"hh:mm",      u"mm hh mm yy",
      u"hh a mm",    u"aAa h:m",
      u"c",          u"ddd, d mmm yyyy h:nn am/pm"};
  for (int i = 0; i < 300; ++i) {
    std::u16string pattern;
    const std::size_t length = 1 + random() % 16;
    for (std::size_t k = 0; k < length; ++k) {
      pattern += tokens[random() % std::size(tokens)];
    }
    patterns.push_back(pattern);
  }
  // The longest pattern taken apart, one of each length around it.
  for (std::size_t length = 46; length <= 50; ++length) {
    patterns.push_back(std::u16string(length, u'y'));
    patterns.push_back(std::u16string(length, u'/'));
  }
  std::u16string read_as_it_goes;
  for (std::size_t k = 0; k <= kMaxTakenApartPattern / 2; ++k) {
    read_as_it_goes += u"''";
  }
  for (int round = 0; round < 3; ++round) {
    for (const std::u16string& pattern : patterns) {
      s.DateSeparator = separators[random() % 5];
      s.TimeSeparator = separators[random() % 5];
      for (int k = 0; k < 20; ++k) {
        const TDateTime value =
            k == 0 ? 2958465.99999999 : day(random) + (k % 2 ? 0.5 : 0.0);
        ASSERT_EQ(U8(DateTimeText(value, pattern, s)),
                  U8(DateTimeText(value, read_as_it_goes + pattern, s)))
            << "pattern " << U8(pattern) << " value " << value;
      }
    }
  }
}

// An element that stands for a pattern of the settings writes that pattern
// in the middle of writing its own, whatever patterns the thread has taken
// apart and kept before: here the outer pattern is the oldest kept when the
// settings pattern it names is met for the first time.
TEST(DateTimeTextTest, PatternsWithinPatternsWriteWhateverWasKeptBefore) {
  TFormatSettings s = IsoSettings();
  const TDateTime value = MakeDateTime(2012, 1, 7, 13, 4, 9, 0);
  const std::u16string pattern = u"c 'then' yyyy h:nn AMPM";
  const auto write_others = [value, &s](char16_t first, int count) {
    for (int k = 0; k < count; ++k) {
      const std::u16string other = {u'\'', static_cast<char16_t>(first + k),
                                    u'\''};
      ASSERT_EQ(DateTimeText(value, other, s), other.substr(1, 1));
    }
  };
  write_others(u'a', 16);  // whatever was kept, gone
  ASSERT_EQ(DateTimeText(value, pattern, s),
            u"2012-01-07 13:04:09 then 2012 1:04 PM");
  write_others(u'A',
               5);  // the outer pattern, then the two it names, are the oldest
  s.ShortDateFormat = u"d/m/yyyy";  // never met before
  EXPECT_EQ(DateTimeText(value, pattern, s),
            u"7-1-2012 13:04:09 then 2012 1:04 PM");
}

// The text of "yyyy-mm-dd hh:nn:ss.zzz mmm mmmm ddd dddd AMPM c" under
// IsoSettings, written from the fields SplitDateTime gives: each field in
// decimal as printf writes it, the hour before AMPM on the 12-hour clock, a
// name only for a month or day within its range.
std::u16string ExpectedFromFields(TDateTime value, const TFormatSettings& s) {
  const CivilDateTime split = SplitDateTime(value);
  const CivilDate& d = split.date;
  const CivilTime& t = split.time;
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u", unsigned{d.year},
                unsigned{d.month}, unsigned{d.day});
  const std::string date = buffer;
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", unsigned{t.hour},
                unsigned{t.minute}, unsigned{t.second});
  const std::string time = buffer;
  const unsigned hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u.%03u", hour12,
                unsigned{t.minute}, unsigned{t.second},
                unsigned{t.millisecond});
  std::u16string expected = Utf16FromUtf8(date + " " + buffer + " ");
  const bool month = d.month >= 1 && d.month <= 12;
  const bool day = d.day_of_week >= 1 && d.day_of_week <= 7;
  if (month) expected += s.ShortMonthNames[d.month - 1];
  expected += u' ';
  if (month) expected += s.LongMonthNames[d.month - 1];
  expected += u' ';
  if (day) expected += s.ShortDayNames[d.day_of_week - 1];
  expected += u' ';
  if (day) expected += s.LongDayNames[d.day_of_week - 1];
  expected += t.hour >= 12 ? u" PM " : u" AM ";
  const bool midnight = t.hour == 0 && t.minute == 0 && t.second == 0;
  expected += Utf16FromUtf8(midnight ? date : date + " " + time);
  return expected;
}

TEST(DateTimeTextTest, ValuesOutsideTheCalendarWriteWithoutFailing) {
  const TFormatSettings s = IsoSettings();
  const TDateTime values[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              -1e300,
                              1e300,
                              -693594.0,
                              -693593.75,
                              2958466.0,
                              2958466.75,
                              1e7,
                              1e7 + 0.5};
  for (TDateTime v : values) {
    EXPECT_EQ(U8(DateTimeText(
                  v, u"yyyy-mm-dd hh:nn:ss.zzz mmm mmmm ddd dddd AMPM c", s)),
              U8(ExpectedFromFields(v, s)))
        << "value: " << v;
  }
  // Outside the calendar every field is zero; the calendar goes on after
  // 9999-12-31.
  // clang-format off
  struct Row {
    TDateTime value;
    std::u16string_view pattern, expected;
  } rows[] = {
      {std::nan(""), u"", u"0000-00-00"},
      {std::nan(""), u"mmmm|dddd", u"|"},
      {std::nan(""), u"d/m/yy h:n:s.z AMPM", u"0-0-00 12:0:0.0 AM"},
      {-1e300, u"c", u"0000-00-00"},
      {-693594.0, u"yyyy-mm-dd hh:nn ddd", u"0000-00-00 00:00 "},
      {2958466.0, u"", u"10000-01-01"},
      {2958466.75, u"c ddd mmm", u"10000-01-01 18:00:00 Sat Jan"},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(U8(DateTimeText(row.value, row.pattern, s)), U8(row.expected))
        << "value: " << row.value << " pattern: " << U8(row.pattern);
  }
}

}  // namespace
}  // namespace orbenta
