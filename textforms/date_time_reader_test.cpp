#include "textforms/date_time_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "calendar/civil_split.h"
#include "calendar/clock.h"
#include "textforms/date_time_test_support.h"
#include "textforms/date_time_text.h"

namespace orbenta {
namespace {

using test::FinnishIsoSettings;
using test::IsoSettings;
using test::U8;

constexpr Word kYear = 2025;

struct Accepted {
  std::u16string text;
  TDateTime expected;
};

void ExpectAccepted(const Accepted* rows, std::size_t count,
                    const TFormatSettings& settings) {
  for (std::size_t i = 0; i < count; ++i) {
    const Accepted& row = rows[i];
    try {
      EXPECT_EQ(ParseDateTimeText(row.text, settings, kYear), row.expected)
          << "text: " << U8(row.text);
    } catch (const EConvertError& e) {
      ADD_FAILURE() << "text: " << U8(row.text) << " failed: " << e.what();
    }
  }
}

TEST(ParseDateTimeTextTest, Examples) {
  const Accepted rows[] = {
      {u"2012-01-07 13:27:09", 40915.560520833336},
      {u"2012-01-07", 40915.0},
      {u"2012-1-7 1:2:3", MakeDateTime(2012, 1, 7, 1, 2, 3, 0)},
      {u"12-01-07", 40915.0},
      {u"2012-01-07T13:27:09", 40915.560520833336},
      {u"2012-01-07 13:27", MakeDateTime(2012, 1, 7, 13, 27, 0, 0)},
      {u"13:27", 0.5604166666666667},
      {u" 2012-01-07 ", 40915.0},
      {u"2012-01-07 5", MakeDateTime(2012, 1, 7, 5, 0, 0, 0)},
      {u"2012-01-07 13:27:09.5", MakeDateTime(2012, 1, 7, 13, 27, 9, 500)},
      {u"2012-01-07 1:30 PM", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07 PM 1:30", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07 12:00 am", 40915.0},
      {u"01-07", MakeDate(kYear, 1, 7)},
      {u"Date: 2012-01-07 13:27:09 UTC", 40915.560520833336},
      {u"0012-01-07", MakeDate(12, 1, 7)},
      {u"1800-01-01 06:00", -36522.25},
  };
  ExpectAccepted(rows, std::size(rows), IsoSettings());
}

TEST(ParseDateTimeTextTest, TolerantVariants) {
  const Accepted rows[] = {
      // Blanks before every number and separator.
      {u"2012 - 01 - 07", 40915.0},
      {u"  2012 -01-  07   13 : 27 : 09 . 5 ",
       MakeDateTime(2012, 1, 7, 13, 27, 9, 500)},
      // A separator after the date; text without digits after it.
      {u"2012-01-07-13:27", MakeDateTime(2012, 1, 7, 13, 27, 0, 0)},
      {u"2012-01-07 noon", 40915.0},
      {u"2012-01-07 PM x", 40915.0},
      {u"2012-01-07 13:27x", MakeDateTime(2012, 1, 7, 13, 27, 0, 0)},
      {u"2012-01-07, 13:27:09 and more", 40915.560520833336},
      // Four significant digits at most; leading zeros only widen.
      {u"0002012-01-07", 40915.0},
      {u"2012-01-07 0000013:0027", MakeDateTime(2012, 1, 7, 13, 27, 0, 0)},
      {u"2012-01-07 13:27:09.500", MakeDateTime(2012, 1, 7, 13, 27, 9, 500)},
      {u"2012-01-07 13:27:09.050", MakeDateTime(2012, 1, 7, 13, 27, 9, 50)},
      {u"2012-01-07 13:27:09.0999", MakeDateTime(2012, 1, 7, 13, 27, 9, 100)},
      // Century window 50 against 2025: 00..74 in 2000..2074, 75..99 before.
      {u"74-12-31", MakeDate(2074, 12, 31)},
      {u"75-01-01", MakeDate(1975, 1, 1)},
      {u"99-01-01", MakeDate(1999, 1, 1)},
      {u"0-1-1", MakeDate(2000, 1, 1)},
      {u"00-01-01", MakeDate(2000, 1, 1)},
      {u"012-01-01", MakeDate(12, 1, 1)},  // three digits: as written
      // Markers, before or after, any case.
      {u"2012-01-07 12:00 pm", 40915.5},
      {u"2012-01-07 12 AM", 40915.0},
      {u"2012-01-07 am 12:30", MakeDateTime(2012, 1, 7, 0, 30, 0, 0)},
      {u"2012-01-07 Pm 11:59:59.999",
       MakeDateTime(2012, 1, 7, 23, 59, 59, 999)},
      {u"2012-01-07 T PM 1:30", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07, pm 1:30", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07 XPM 1:30", MakeDateTime(2012, 1, 7, 1, 30, 0, 0)},
      {u"2012-01-07 at PM 1:30", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07    PM    1:30", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07 1:30PM", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07 1:30 PMx", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      // A time alone, with blanks around it.
      {u"  13:27  ", 0.5604166666666667},
      {u"5 pm", MakeDateTime(1899, 12, 30, 17, 0, 0, 0)},
      {u"AM 5", MakeDateTime(1899, 12, 30, 5, 0, 0, 0)},
      {u"0", 0.0},
      {u"23:59:59.999", MakeDateTime(1899, 12, 30, 23, 59, 59, 999)},
      // Dates before 1899-12-30 count the time away from zero.
      {u"1899-12-29 06:00", -1.25},
      {u"0001-01-01 12:00", -693593.5},
      {u"9999-12-31 23:59:59.999", MakeDateTime(9999, 12, 31, 23, 59, 59, 999)},
      // Non-ASCII digits are no digits: skipped on the way to the first digit.
      {u"\uFF12\uFF10\uFF11\uFF12 01-07", MakeDate(kYear, 1, 7)},
      // A NUL is a character like another.
      {std::u16string(u"2012-01-07\0 13:27", 17),
       MakeDateTime(2012, 1, 7, 13, 27, 0, 0)},
      {std::u16string(u"\0 2012-01-07", 12), 40915.0},
  };
  ExpectAccepted(rows, std::size(rows), IsoSettings());
}

TEST(ParseDateTimeTextTest, Rejected) {
  const std::u16string rows[] = {
      u"2012/01/07",           // '/' is not the date separator
      u"2012-02-30",           // no such day
      u"2012-01-07 13:00 PM",  // hour above 12 with a marker
      u"2012-01-07 0 AM",      // hour 0 with a marker
      u"2012-01-07 25:00",
      u"2012-01-07 13:60",
      u"2012-01-07 13:27:60",
      u"2012-01-07 13:27:60.0",
      u"2012-01-07 13:27:60.9999",  // no carry mends a bad second
      u"9999-12-31 23:59:59.9995",  // carried out of the calendar
      u"20120-01-07",               // '0' where the date separator should be
      u"2012-01-07 13:",            // no minute after the separator
      u"2012-01-07 13:27:",
      u"2012-01-07 13:27:09.",
      u"2012-01-07 PM x 5",  // a marker, then no hour
      u"2012-01-07 am pm 1",
      u"13:27x",  // a time alone must fill the text
      u"x 13:27",
      u"13:27 14",
      u"2012-13-01",
      u"2012-00-01",
      u"0000-01-01",
      u"1900-02-29",
      u"12-",
      u"12-x",
      u"2012-01-",
      u"",
      u"   ",
      u"-",
      u"noon",
      u"24",
      u"\u0662\u0660\u0661\u0662-\u0660\u0661-\u0660\u0667",  // Arabic-Indic
      u"\uFF12\uFF10\uFF11\uFF12\uFF0D\uFF10\uFF11\uFF0D\uFF10\uFF17",
      u"\xD800 2012",  // a lone surrogate before a number that is no hour
      std::u16string(u"13:27\0", 6),
  };
  const TFormatSettings s = IsoSettings();
  for (const std::u16string& text : rows) {
    try {
      const TDateTime value = ParseDateTimeText(text, s, kYear);
      ADD_FAILURE() << "text: " << U8(text) << " gave " << value;
    } catch (const EConvertError& e) {
      // what() is a C string: a NUL in the text ends it there.
      EXPECT_STREQ(
          e.what(),
          ("''" + U8(text) + "'' is not a valid date and time").c_str())
          << "text: " << U8(text);
    }
  }
}

TEST(ParseDateTimeTextTest, MessageWritesTheTextAsUtf8) {
  try {
    ParseDateTimeText(u"Zeit: \u00E4 \xDC00", IsoSettings(), kYear);
    ADD_FAILURE() << "accepted";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(
        e.what(),
        "''Zeit: \xC3\xA4 \xEF\xBF\xBD'' is not a valid date and time");
  }
}

TEST(ParseDateTimeTextTest, MessageQuotesAHugeTextCut) {
  const std::u16string text = u"2012-01-08 " + std::u16string(1 << 20, u'1');
  try {
    ParseDateTimeText(text, IsoSettings(), kYear);
    ADD_FAILURE() << "accepted";
  } catch (const EConvertError& e) {
    const std::string message = e.what();
    const std::string expected = "''2012-01-08 " +
                                 std::string(kMessageTextLimit - 11, '1') +
                                 "...'' is not a valid date and time";
    EXPECT_EQ(message.size(), expected.size());
    EXPECT_TRUE(message == expected);
  }
}

TEST(ParseDateTimeTextTest, DateOrderFollowsTheShortDateFormat) {
  struct Row {
    std::u16string short_date, text;
    TDateTime expected;
  } rows[] = {
      {u"dd/mm/yyyy", u"07-01-2012", 40915.0},
      {u"d.m.y", u"7-1-12", 40915.0},
      {u"dd/mm/yyyy", u"07-01", MakeDate(kYear, 1, 7)},
      {u"m/d/yy", u"01-07-12", 40915.0},
      {u"mm/dd/yyyy", u"01-07", MakeDate(kYear, 1, 7)},
      {u"yyyy/mm/dd", u"2012-01-07", 40915.0},
      {u"YYYY/MM/DD", u"12-1-7", 40915.0},
      {u"", u"01-07-2012", 40915.0},           // no letter: month first
      {u"'Q' dd/mm", u"07-01-2012", 40915.0},  // the first d, m or y decides
      {u"MM/DD", u"13-01-2012", -1.0},         // month 13: rejected
  };
  for (const Row& row : rows) {
    TFormatSettings s = IsoSettings();
    s.ShortDateFormat = row.short_date;
    if (row.expected < 0) {
      EXPECT_THROW(ParseDateTimeText(row.text, s, kYear), EConvertError)
          << "order: " << U8(row.short_date) << " text: " << U8(row.text);
      continue;
    }
    EXPECT_EQ(ParseDateTimeText(row.text, s, kYear), row.expected)
        << "order: " << U8(row.short_date) << " text: " << U8(row.text);
  }
}

TEST(ParseDateTimeTextTest, CenturyWindowAgainstTheCurrentYear) {
  struct Row {
    Word window, current;
    std::u16string text;
    Word year;
  } rows[] = {
      {50, 2025, u"74-1-1", 2074}, {50, 2025, u"75-1-1", 1975},
      {50, 1963, u"12-1-1", 2012}, {50, 2062, u"12-1-1", 2012},
      {50, 2062, u"11-1-1", 2111}, {50, 1999, u"49-1-1", 1949},
      {50, 1999, u"48-1-1", 2048}, {0, 2025, u"99-1-1", 2099},
      {0, 2025, u"12-1-1", 2012},  {20, 2025, u"04-1-1", 2104},
      {20, 2025, u"05-1-1", 2005}, {50, 30, u"1-1-1", 1},
  };
  for (const Row& row : rows) {
    TFormatSettings s = IsoSettings();
    s.TwoDigitYearCenturyWindow = row.window;
    EXPECT_EQ(SplitDate(ParseDateTimeText(row.text, s, row.current)).year,
              row.year)
        << "text: " << U8(row.text) << " window " << row.window << " year "
        << row.current;
  }
  // A window that would leave the calendar rejects the date rather than
  // wrapping the year around.
  TFormatSettings s = IsoSettings();
  EXPECT_THROW(ParseDateTimeText(u"84-1-1", s, 65535), EConvertError);
  EXPECT_THROW(ParseDateTimeText(u"1-1", s, 10000), EConvertError);
}

TEST(ParseDateTimeTextTest, SettingsOfTheLocale) {
  TFormatSettings fi = FinnishIsoSettings();
  const Accepted finnish[] = {
      {u"2012-01-07 13.27.09", 40915.560520833336},
      {u"2012-01-07 13.27.09.5", MakeDateTime(2012, 1, 7, 13, 27, 9, 500)},
      {u"2012-01-07 13:27:09", MakeDateTime(2012, 1, 7, 13, 0, 0, 0)},
      {u"13.27", 0.5604166666666667},
      {u"2012-01-07 1.30 pm", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
  };
  ExpectAccepted(finnish, std::size(finnish), fi);

  TFormatSettings markers = IsoSettings();
  markers.TimeAMString = u"a.m.";
  markers.TimePMString = u"\u00C9P";  // a made-up marker beyond ASCII
  markers.DecimalSeparator = u',';
  const Accepted own[] = {
      {u"2012-01-07 1:30 p.m.",
       MakeDateTime(2012, 1, 7, 1, 30, 0, 0)},  // no marker
      {u"2012-01-07 1:30 A.M.", MakeDateTime(2012, 1, 7, 1, 30, 0, 0)},
      {u"2012-01-07 \u00E9p 1:30", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07 1:30 \u00C9p", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07 PM 1:30", MakeDateTime(2012, 1, 7, 13, 30, 0, 0)},
      {u"2012-01-07 13:27:09,5", MakeDateTime(2012, 1, 7, 13, 27, 9, 500)},
      {u"2012-01-07 13:27:09.5", MakeDateTime(2012, 1, 7, 13, 27, 9, 0)},
  };
  ExpectAccepted(own, std::size(own), markers);
  EXPECT_THROW(ParseDateTimeText(u"2012-01-07 a.m. 13:00", markers, kYear),
               EConvertError);
}

// The digits after the seconds' separator are a decimal fraction of the
// second, rounded to the millisecond with ties to even.
TEST(ParseDateTimeTextTest, FractionsOfASecond) {
  const Accepted rows[] = {
      // One to twelve digits.
      {u"2012-01-07 13:27:09.5", MakeDateTime(2012, 1, 7, 13, 27, 9, 500)},
      {u"2012-01-07 13:27:09.50", MakeDateTime(2012, 1, 7, 13, 27, 9, 500)},
      {u"2012-01-07 13:27:09.05", MakeDateTime(2012, 1, 7, 13, 27, 9, 50)},
      {u"2012-01-07 13:27:09.123", MakeDateTime(2012, 1, 7, 13, 27, 9, 123)},
      {u"2012-01-07 13:27:09.1234", MakeDateTime(2012, 1, 7, 13, 27, 9, 123)},
      {u"2012-01-07 13:27:09.12367", MakeDateTime(2012, 1, 7, 13, 27, 9, 124)},
      {u"2012-01-07 13:27:09.000001", MakeDateTime(2012, 1, 7, 13, 27, 9, 0)},
      {u"2012-01-07 13:27:09.1234999",
       MakeDateTime(2012, 1, 7, 13, 27, 9, 123)},
      {u"2012-01-07 13:27:09.98765432",
       MakeDateTime(2012, 1, 7, 13, 27, 9, 988)},
      {u"2012-01-07 13:27:09.000000000",
       MakeDateTime(2012, 1, 7, 13, 27, 9, 0)},
      {u"2012-01-07 13:27:09.4444444444",
       MakeDateTime(2012, 1, 7, 13, 27, 9, 444)},
      {u"2012-01-07 13:27:09.00049999999",
       MakeDateTime(2012, 1, 7, 13, 27, 9, 0)},
      {u"2012-01-07 13:27:09.000500000001",
       MakeDateTime(2012, 1, 7, 13, 27, 9, 1)},
      // Ties go to the even millisecond, however many zeros follow.
      {u"2012-01-07 13:27:09.0005", MakeDateTime(2012, 1, 7, 13, 27, 9, 0)},
      {u"2012-01-07 13:27:09.0015", MakeDateTime(2012, 1, 7, 13, 27, 9, 2)},
      {u"2012-01-07 13:27:09.0025000", MakeDateTime(2012, 1, 7, 13, 27, 9, 2)},
      {u"2012-01-07 13:27:09.0025001", MakeDateTime(2012, 1, 7, 13, 27, 9, 3)},
      {u"2012-01-07 13:27:09.9985", MakeDateTime(2012, 1, 7, 13, 27, 9, 998)},
      // A carry into the next second, minute, hour, day and year.
      {u"2012-01-07 13:27:09.9995", MakeDateTime(2012, 1, 7, 13, 27, 10, 0)},
      {u"2012-01-07 13:27:59.9996", MakeDateTime(2012, 1, 7, 13, 28, 0, 0)},
      {u"2012-01-07 13:59:59.99999", MakeDateTime(2012, 1, 7, 14, 0, 0, 0)},
      {u"2012-01-07 23:59:59.9996", MakeDate(2012, 1, 8)},
      {u"2012-02-28 23:59:59.9999", MakeDate(2012, 2, 29)},
      {u"2012-12-31 23:59:59.99951", MakeDate(2013, 1, 1)},
      {u"2012-01-07 11:59:59.9999 PM", MakeDate(2012, 1, 8)},
      {u"2012-01-07 11:59:59.9999 AM", 40915.5},
      // Before 1899-12-30 the day count runs the other way round midnight.
      {u"1899-12-29 23:59:59.9999", 0.0},
      {u"1899-12-28 23:59:59.9999", -1.0},
      {u"1899-12-29 12:00:00.0004", -1.5},
      {u"1800-01-01 05:59:59.9999", -36522.25},
      {u"0001-01-01 23:59:59.9996", MakeDate(1, 1, 2)},
      // A time alone carries into day 1.
      {u"23:59:59.9996", 1.0},
      {u"0:0:0.0006", MakeDateTime(1899, 12, 30, 0, 0, 0, 1)},
  };
  ExpectAccepted(rows, std::size(rows), IsoSettings());

  TFormatSettings comma = IsoSettings();
  comma.DecimalSeparator = u',';
  const Accepted with_comma[] = {
      {u"2012-01-07 13:27:09,5", MakeDateTime(2012, 1, 7, 13, 27, 9, 500)},
      {u"2012-01-07 23:59:59,9996", MakeDate(2012, 1, 8)},
      {u"2012-01-07 13:27:09.9996", MakeDateTime(2012, 1, 7, 13, 27, 9, 0)},
  };
  ExpectAccepted(with_comma, std::size(with_comma), comma);
}

// Every three-digit fraction is its millisecond count, as always: and adds
// nothing when a zero follows.
TEST(ParseDateTimeTextTest, ThreeDigitFractionsAreMilliseconds) {
  const TFormatSettings iso = IsoSettings();
  for (int ms = 0; ms < 1000; ++ms) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", ms);
    std::u16string text = u"1850-06-15 07:08:09.";
    text.append(digits, digits + 3);
    const TDateTime expected =
        MakeDateTime(1850, 6, 15, 7, 8, 9, static_cast<Word>(ms));
    EXPECT_EQ(ParseDateTimeText(text, iso, kYear), expected) << U8(text);
    EXPECT_EQ(ParseDateTimeText(text + u"0", iso, kYear), expected) << U8(text);
  }
}

// --- ParseDateTimeText under ProgramFormat, with the clock ------------------

class ProgramFormatParseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramFormat;
    ProgramFormat = IsoSettings();
  }
  void TearDown() override { ProgramFormat = saved_; }
  TFormatSettings saved_;
};

TEST_F(ProgramFormatParseTest, TheCurrentYearOfTheLocalClock) {
  const Word before = SplitDate(CurrentDateTime()).year;
  const TDateTime value = ParseDateTimeText(u"01-07");
  const Word after = SplitDate(CurrentDateTime()).year;
  const Word year = SplitDate(value).year;
  EXPECT_TRUE(year == before || year == after) << year;
  EXPECT_EQ(SplitDate(value).month, 1);
  EXPECT_EQ(SplitDate(value).day, 7);
  // Any current year from 1963 to 2062 puts '12' into 2012.
  EXPECT_EQ(ParseDateTimeText(u"12-01-07 13:27:09"), 40915.560520833336);
  EXPECT_EQ(DateTimeText(40915.560520833336, u""), u"2012-01-07 13:27:09");
  EXPECT_THROW(ParseDateTimeText(u"2012/01/07"), EConvertError);
}

// --- round trips
// --------------------------------------------------------------

// Every day of the calendar, each at another time of day, written in the
// default form and read back to the same bits. The text is checked against
// the fields of std::chrono's own calendar.
TEST(RoundTripTest, EveryDayOfTheCalendar) {
  namespace chr = std::chrono;
  const TFormatSettings s = IsoSettings();
  const chr::sys_days first = chr::year{1} / 1 / 1;
  const chr::sys_days last = chr::year{9999} / 12 / 31;
  int failures = 0;
  std::int64_t n = 0;
  for (chr::sys_days day = first; day <= last && failures < 10;
       day += chr::days{1}, ++n) {
    const chr::year_month_day ymd{day};
    const int seconds = static_cast<int>((n * 7919) % 86400);
    const Word y = static_cast<Word>(static_cast<int>(ymd.year()));
    const Word m = static_cast<Word>(static_cast<unsigned>(ymd.month()));
    const Word d = static_cast<Word>(static_cast<unsigned>(ymd.day()));
    const auto h = static_cast<Word>(seconds / 3600);
    const auto mi = static_cast<Word>(seconds / 60 % 60);
    const auto se = static_cast<Word>(seconds % 60);
    const TDateTime value = MakeDateTime(y, m, d, h, mi, se, 0);
    std::u16string expected;
    auto digits = [&expected](int number, std::size_t width) {
      std::u16string part(width, u'0');
      for (std::size_t p = width; p > 0; --p, number /= 10) {
        part[p - 1] = static_cast<char16_t>(u'0' + number % 10);
      }
      expected += part;
    };
    digits(y, 4), expected += u'-', digits(m, 2), expected += u'-',
        digits(d, 2);
    if (seconds != 0) {
      expected += u' ', digits(h, 2), expected += u':', digits(mi, 2);
      expected += u':', digits(se, 2);
    }
    const std::u16string text = DateTimeText(value, u"", s);
    if (text != expected) {
      ADD_FAILURE() << "written " << U8(text) << " expected " << U8(expected);
      ++failures;
      continue;
    }
    const TDateTime back = ParseDateTimeText(text, s, kYear);
    if (back != value) {
      ADD_FAILURE() << "text: " << U8(expected) << " read " << back
                    << " expected " << value;
      ++failures;
    }
  }
  EXPECT_EQ(n, 3'652'059);
}

// Every minute of a leap year under both time separators.
TEST(RoundTripTest, EveryMinuteOfALeapYear) {
  const TFormatSettings settings[] = {IsoSettings(), FinnishIsoSettings()};
  for (const TFormatSettings& s : settings) {
    int failures = 0;
    for (int day = 0; day < 366 && failures < 10; ++day) {
      const TDateTime date = MakeDate(2024, 1, 1) + day;
      for (int minute = 0; minute < 1440; ++minute) {
        const TDateTime value =
            MakeDateTime(SplitDate(date).year, SplitDate(date).month,
                         SplitDate(date).day, static_cast<Word>(minute / 60),
                         static_cast<Word>(minute % 60), 0, 0);
        const std::u16string text = DateTimeText(value, u"", s);
        const TDateTime back = ParseDateTimeText(text, s, kYear);
        if (back != value) {
          ADD_FAILURE() << "text: " << U8(text);
          ++failures;
        }
      }
    }
  }
}

// --- bad input
// ----------------------------------------------------------------

// The UTF-16 text of an ASCII text.
std::u16string FromAscii(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// The message of the failure to read a text whose UTF-8 form is `utf8`, one
// byte a character, or `bytes` a character: its first kMessageTextLimit
// characters, then "..." when it is longer.
std::string FailureFor(std::string_view utf8, std::size_t bytes = 1) {
  const bool cut = utf8.size() > kMessageTextLimit * bytes;
  return "''" + std::string(utf8.substr(0, kMessageTextLimit * bytes)) +
         (cut ? "..." : "") + "'' is not a valid date and time";
}

// Long texts of shapes that would take quadratic time in a careless reader
// (an am/pm search at every blank, a rescan at every digit) read at once.
// They are longer than a failure message quotes.
TEST(BadInputTest, LongTextsReadInOnePass) {
  TFormatSettings s = IsoSettings();
  s.TimeAMString = std::u16string(255, u'a');  // the longest marker taken
  const std::size_t n = 200'000;
  static_assert(n > kMessageTextLimit);
  std::string pairs;
  for (std::size_t i = 0; i < n / 2; ++i) pairs += "a ";
  std::string dashes;
  for (std::size_t i = 0; i < n / 2; ++i) dashes += "1-";
  const std::string blanks(n, ' ');
  std::string lone_surrogates;
  for (std::size_t i = 0; i < n; ++i) lone_surrogates += "\xEF\xBF\xBD";
  struct Row {
    const char* name;
    std::u16string text;
    std::optional<TDateTime> expected;  // nullopt: rejected
    std::string message;                // when rejected
  };
  const Row rows[] = {
      {"blanks", FromAscii(blanks), {}, FailureFor(blanks)},
      {"zeros: the hour 0", std::u16string(n, u'0'), 0.0, ""},
      {"ones: no hour",
       std::u16string(n, u'1'),
       {},
       FailureFor(std::string(n, '1'))},
      {"letters", std::u16string(n, u'x'), {}, FailureFor(std::string(n, 'x'))},
      // what() is a C string: the first NUL ends the message there.
      {"NULs", std::u16string(n, u'\0'), {}, "''"},
      {"lone surrogates",
       std::u16string(n, u'\xD800'),
       {},
       FailureFor(lone_surrogates, 3)},
      {"blanks between date and hour", FromAscii("2012-01-07" + blanks + "1"),
       MakeDateTime(2012, 1, 7, 1, 0, 0, 0), ""},
      {"blanks between date and marker",
       FromAscii("2012-01-07" + blanks + "PM 1"),
       MakeDateTime(2012, 1, 7, 13, 0, 0, 0), ""},
      {"letters that are no marker before the hour",
       FromAscii("2012-01-07 " + pairs + "1"),
       MakeDateTime(2012, 1, 7, 1, 0, 0, 0), ""},
      {"letters that are no marker, no hour", FromAscii("2012-01-07 " + pairs),
       40915.0, ""},
      {"letters before a time alone",
       FromAscii(pairs + "1:00"),
       {},
       FailureFor(pairs + "1:00")},
      {"numbers and date separators", FromAscii(dashes),
       MakeDateTime(2001, 1, 1, 1, 0, 0, 0), ""},
      {"zeros before the hour", u"2012-01-07 " + std::u16string(n, u'0') + u"1",
       MakeDateTime(2012, 1, 7, 1, 0, 0, 0), ""},
      {"blanks around a time alone", FromAscii(blanks + "13:27" + blanks),
       0.5604166666666667, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      const TDateTime value = ParseDateTimeText(row.text, s, kYear);
      if (row.expected) {
        EXPECT_EQ(value, *row.expected);
      } else {
        ADD_FAILURE() << "accepted as " << value;
      }
    } catch (const EConvertError& e) {
      if (row.expected) {
        ADD_FAILURE() << "rejected: " << std::string(e.what()).substr(0, 80);
      } else {
        // Compared as a whole, but only the start written on a mismatch.
        const std::string message = e.what();
        EXPECT_EQ(message.size(), row.message.size());
        EXPECT_TRUE(message == row.message) << message.substr(0, 80);
      }
    }
  }
}

}  // namespace
}  // namespace orbenta
