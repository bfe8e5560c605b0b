#include "conversions/fractional_day_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "calendar/civil_split.h"
#include "calendar/errors.h"
#include "conversions/conversions_test_support.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

using test::Show;

TFormatSettings FractionalSettings() {
  TFormatSettings settings;
  settings.DecimalSeparator = u'.';
  settings.DateSeparator = u'-';
  settings.ShortDateFormat = u"yyyymmdd";
  return settings;
}

// A point in the calendar, compared by its fields rather than its bits.
struct Instant {
  int year, month, day, hour, minute;
};

void ExpectInstant(TDateTime value, const Instant& expected,
                   std::u16string_view text) {
  const CivilDate date = SplitDate(value);
  const CivilTime time = SplitTime(value);
  EXPECT_EQ(date.year, expected.year) << "text: " << Show(text);
  EXPECT_EQ(date.month, expected.month) << "text: " << Show(text);
  EXPECT_EQ(date.day, expected.day) << "text: " << Show(text);
  EXPECT_EQ(time.hour, expected.hour) << "text: " << Show(text);
  EXPECT_EQ(time.minute, expected.minute) << "text: " << Show(text);
  EXPECT_EQ(time.second, 0) << "text: " << Show(text);
  EXPECT_EQ(time.millisecond, 0) << "text: " << Show(text);
}

TEST(FractionalDayTextTest, WritesThreeDigitThousandths) {
  struct Row {
    Word hour, minute, second;
    std::u16string_view text;
  };
  const Row rows[] = {
      {0, 0, 0, u"20120107.000"},
      {0, 0, 59, u"20120107.000"},  // seconds do not count
      // Halfway quotients go to the even thousandth.
      {0, 18, 0, u"20120107.012"},   // 12.5
      {0, 54, 0, u"20120107.038"},   // 37.5
      {1, 30, 0, u"20120107.062"},   // 62.5
      {2, 6, 0, u"20120107.088"},    // 87.5
      {23, 42, 0, u"20120107.988"},  // 1422: 987.5
      {0, 36, 0, u"20120107.025"},
      {0, 1, 0, u"20120107.001"},  // 0.69
      {2, 24, 0, u"20120107.100"},
      {6, 0, 0, u"20120107.250"},
      {12, 0, 0, u"20120107.500"},
      {13, 27, 9, u"20120107.560"},
      {23, 59, 59, u"20120107.999"},  // 999.31
  };
  const TFormatSettings settings = FractionalSettings();
  for (const Row& row : rows) {
    const TDateTime value =
        MakeDateTime(2012, 1, 7, row.hour, row.minute, row.second, 0);
    EXPECT_EQ(FractionalDayText(value, settings), row.text)
        << "time: " << row.hour << ":" << row.minute << ":" << row.second;
  }
}

TEST(FractionalDayTextTest, WritesTheDateBySettings) {
  struct Row {
    TDateTime value;
    std::u16string_view format;
    std::u16string_view text;
  };
  const Row rows[] = {
      {MakeDateTime(999, 3, 4, 6, 0, 0, 0), u"yyyymmdd", u"09990304.250"},
      {MakeDateTime(1, 1, 1, 0, 0, 0, 0), u"yyyymmdd", u"00010101.000"},
      {MakeDateTime(9999, 12, 31, 23, 59, 0, 0), u"yyyymmdd", u"99991231.999"},
      // Before 1899-12-30 the time of day is the magnitude of the fraction.
      {-1.25, u"yyyymmdd", u"18991229.250"},
      {MakeDateTime(1800, 1, 1, 18, 0, 0, 0), u"yyyymmdd", u"18000101.750"},
      {MakeDateTime(2012, 1, 7, 12, 0, 0, 0), u"dd/mm/yyyy", u"07-01-2012.500"},
  };
  for (const Row& row : rows) {
    TFormatSettings settings = FractionalSettings();
    settings.ShortDateFormat = row.format;
    EXPECT_EQ(FractionalDayText(row.value, settings), row.text)
        << "value: " << row.value;
  }
}

// A value a fraction of a millisecond before midnight is the next day at
// minute 0, as the ISO text writes it; never its own day at minute 0.
TEST(FractionalDayTextTest, DateAndMinuteAgreeNearMidnight) {
  const TFormatSettings settings = FractionalSettings();
  const TDateTime just_before = 40915.0 - 1e-9;  // 0.09 ms before 2012-01-07
  EXPECT_EQ(FractionalDayText(just_before, settings), u"20120107.000");
  const TDateTime next_to_midnight = 40915.99999999999;
  EXPECT_EQ(FractionalDayText(next_to_midnight, settings), u"20120108.000");
  const TDateTime millisecond_before =
      MakeDateTime(2012, 1, 7, 23, 59, 59, 999);
  EXPECT_EQ(FractionalDayText(millisecond_before, settings), u"20120107.999");
}

TEST(FractionalDayTextTest, NotANumberFails) {
  const TFormatSettings settings = FractionalSettings();
  EXPECT_THROW(
      FractionalDayText(std::numeric_limits<double>::quiet_NaN(), settings),
      EInvalidOp);
  EXPECT_THROW(
      FractionalDayText(std::numeric_limits<double>::infinity(), settings),
      EInvalidOp);
}

// Every minute of the day: the thousandths are the quotient m x 1000 / 1440
// rounded to nearest, halfway to even (computed here with integers).
TEST(FractionalDayTextTest, EveryMinuteRoundsToTheNearestThousandth) {
  const TFormatSettings settings = FractionalSettings();
  int halfway = 0;
  for (int m = 0; m < 1440; ++m) {
    const int q = m * 1000 / 1440;
    const int twice_rest = 2 * (m * 1000 % 1440);
    int k = q;
    if (twice_rest > 1440 || (twice_rest == 1440 && q % 2 == 1)) ++k;
    if (twice_rest == 1440) ++halfway;
    std::u16string expected = u"20120107.";
    expected += static_cast<char16_t>(u'0' + k / 100);
    expected += static_cast<char16_t>(u'0' + k / 10 % 10);
    expected += static_cast<char16_t>(u'0' + k % 10);
    const TDateTime value = MakeDateTime(2012, 1, 7, static_cast<Word>(m / 60),
                                         static_cast<Word>(m % 60), 30, 0);
    EXPECT_EQ(FractionalDayText(value, settings), expected) << "minute: " << m;
  }
  EXPECT_EQ(halfway, 40);
}

TEST(FractionalDayTextTest, ReadsTheDigitsAsAFractionOfTheDay) {
  struct Row {
    std::u16string_view text;
    Instant instant;
  };
  const Row rows[] = {
      // The same fraction with any number of digits.
      {u"20120107.5", {2012, 1, 7, 12, 0}},
      {u"20120107.50", {2012, 1, 7, 12, 0}},
      {u"20120107.500", {2012, 1, 7, 12, 0}},
      {u"20120107.05", {2012, 1, 7, 1, 12}},
      {u"20120107.050", {2012, 1, 7, 1, 12}},
      {u"20120107.0", {2012, 1, 7, 0, 0}},
      {u"20120107.000", {2012, 1, 7, 0, 0}},
      {u"20120107.012", {2012, 1, 7, 0, 17}},  // 17.28
      {u"20120107.25", {2012, 1, 7, 6, 0}},
      {u"20120107.100", {2012, 1, 7, 2, 24}},
      {u"20120107.560", {2012, 1, 7, 13, 26}},  // 806.4
      {u"20120107.99", {2012, 1, 7, 23, 46}},   // 1425.6
      {u"20120107.999", {2012, 1, 7, 23, 59}},  // 1438.56
      // Rounding up to midnight gives the next day.
      {u"20120107.9997", {2012, 1, 8, 0, 0}},  // 1439.568
      {u"20121231.9999", {2013, 1, 1, 0, 0}},
      // Halfway minutes go to the even one: 0.003125 is 4.5 minutes.
      {u"20120107.003125", {2012, 1, 7, 0, 4}},
      {u"20120107.009375", {2012, 1, 7, 0, 14}},  // 13.5
      {u"20120107.0031250000000000000000000001", {2012, 1, 7, 0, 5}},
      {u"20120107.00937499999999999999999999999", {2012, 1, 7, 0, 13}},
      // No "." at all: the date at 00:00.
      {u"20120107", {2012, 1, 7, 0, 0}},
      // Blanks and line ends around a pasted or padded text do not shift the
      // date pieces.
      {u"  20120107.5", {2012, 1, 7, 12, 0}},
      {u"20120107.5 ", {2012, 1, 7, 12, 0}},
      {u"\t20120107.560\r\n", {2012, 1, 7, 13, 26}},
      {u"20120107 ", {2012, 1, 7, 0, 0}},
      // Position 9 is not looked at.
      {u"201201079.5", {2012, 1, 7, 12, 0}},
      {u"20120107x.25", {2012, 1, 7, 6, 0}},
      // Each date piece is whatever a whole number reads.
      {u"09991231.5", {999, 12, 31, 12, 0}},
      {u"18000101.25", {1800, 1, 1, 6, 0}},
      {u"18991229.75", {1899, 12, 29, 18, 0}},
      {u"00010101.0", {1, 1, 1, 0, 0}},
      {u"99991231.999", {9999, 12, 31, 23, 59}},
      {u"20000229.5", {2000, 2, 29, 12, 0}},
      {u"$7DC0107.5", {2012, 1, 7, 12, 0}},
  };
  for (const Row& row : rows) {
    ExpectInstant(DateTimeFromFractionalDayText(row.text), row.instant,
                  row.text);
  }
}

TEST(FractionalDayTextTest, ReadsLongDigitStringsExactly) {
  struct Row {
    std::u16string text;
    Instant instant;
  };
  const Row rows[] = {
      // Zeros after a halfway fraction do not tip it.
      {u"20120107.003125" + std::u16string(100000, u'0'), {2012, 1, 7, 0, 4}},
      {u"20120107.003125" + std::u16string(100000, u'0') + u"1",
       {2012, 1, 7, 0, 5}},
      {u"20120107." + std::u16string(100000, u'9'), {2012, 1, 8, 0, 0}},
      {u"20120107." + std::u16string(100000, u'0'), {2012, 1, 7, 0, 0}},
  };
  for (const Row& row : rows) {
    ExpectInstant(DateTimeFromFractionalDayText(row.text), row.instant,
                  row.text);
  }
}

// The fraction 0.d1...dL read against an independent computation in 128-bit
// integers: every digit string of one to four digits, and random ones of up
// to 30 digits.
TEST(FractionalDayTextTest, RoundsEveryFractionToTheNearestMinute) {
  const auto expected_minutes = [](const std::string& digits) {
    unsigned __int128 d = 0;
    unsigned __int128 scale = 1;
    for (char c : digits) {
      d = d * 10 + static_cast<unsigned>(c - '0');
      scale *= 10;
    }
    const unsigned __int128 product = d * 1440;
    int minutes = static_cast<int>(product / scale);
    const unsigned __int128 twice_rest = 2 * (product % scale);
    if (twice_rest > scale || (twice_rest == scale && minutes % 2 == 1)) {
      ++minutes;
    }
    return minutes;
  };
  const auto check = [&](const std::string& digits) {
    const int minutes = expected_minutes(digits);
    const std::u16string text = u"20120107." + Utf16FromUtf8(digits);
    const Instant instant =
        minutes == 1440 ? Instant{2012, 1, 8, 0, 0}
                        : Instant{2012, 1, 7, minutes / 60, minutes % 60};
    ExpectInstant(DateTimeFromFractionalDayText(text), instant, text);
  };
  for (std::size_t length = 1; length <= 4; ++length) {
    int count = 1;
    for (std::size_t i = 0; i < length; ++i) count *= 10;
    for (int n = 0; n < count; ++n) {
      std::string digits = std::to_string(n);
      digits.insert(0, length - digits.size(), '0');
      check(digits);
    }
  }
  std::mt19937 random(20120107);
  std::uniform_int_distribution<std::size_t> length_of(5, 30);
  std::uniform_int_distribution<int> digit_of(0, 9);
  for (int i = 0; i < 5000; ++i) {
    std::string digits(length_of(random), '0');
    for (char& c : digits) c = static_cast<char>('0' + digit_of(random));
    check(digits);
  }
  // Halfway fractions with trailing zeros: k / 320 of a day is k x 4.5
  // minutes.
  for (int k = 1; k < 320; k += 2) {
    std::string digits = std::to_string(k * 3125);
    digits.insert(0, 6 - digits.size(), '0');
    check(digits);
    check(digits + "000000");
  }
}

// Every minute of the day comes back within one minute; on several dates,
// including both ends of the calendar and days before 1899-12-30.
TEST(FractionalDayTextTest, EveryMinuteComesBackWithinOneMinute) {
  struct Date {
    Word year, month, day;
  };
  const Date dates[] = {{2012, 1, 7},   {2000, 2, 29},  {1957, 10, 4},
                        {1, 1, 1},      {9999, 12, 31}, {1899, 12, 30},
                        {1899, 12, 29}, {1600, 3, 1}};
  const TFormatSettings settings = FractionalSettings();
  for (const Date& date : dates) {
    int unchanged = 0;
    for (int m = 0; m < 1440; ++m) {
      const TDateTime value = MakeDateTime(date.year, date.month, date.day,
                                           static_cast<Word>(m / 60),
                                           static_cast<Word>(m % 60), 0, 0);
      const std::u16string text = FractionalDayText(value, settings);
      ASSERT_EQ(text.size(), 12u) << "text: " << Show(text);
      const TDateTime back = DateTimeFromFractionalDayText(text);
      const CivilDate back_date = SplitDate(back);
      ASSERT_EQ(back_date.year, date.year) << "text: " << Show(text);
      ASSERT_EQ(back_date.month, date.month) << "text: " << Show(text);
      ASSERT_EQ(back_date.day, date.day) << "text: " << Show(text);
      const CivilTime back_time = SplitTime(back);
      ASSERT_EQ(back_time.second, 0) << "text: " << Show(text);
      const int back_minute = back_time.hour * 60 + back_time.minute;
      ASSERT_LE(std::abs(back_minute - m), 1) << "text: " << Show(text);
      if (back_minute == m) ++unchanged;
    }
    // A thousandth of a day is 1.44 minutes: 1000 of the 1440 counts are
    // written, and each of them reads back as one of the minutes it came
    // from.
    EXPECT_EQ(unchanged, 1000)
        << "date: " << date.year << "-" << date.month << "-" << date.day;
  }
}

TEST(FractionalDayTextTest, RejectsWhatIsNoFractionalDay) {
  const std::u16string_view rejected[] = {
      // The fraction: one or more digits 0-9 and nothing else.
      u"20120107.",
      u"20120107.-5",
      u"20120107.+5",
      u"20120107.$1F",
      u"20120107.x1F",
      u"20120107.1.5",
      u"20120107. 5",
      u"20120107.5e1",
      u"20120107.\uFF15",  // a full-width digit
      std::u16string_view(u"20120107.5\0"
                          u"5",
                          12),
      u"20120107.\xD800",
      // Without ".", nothing after the date.
      u"201201075",
      u"201201071200",
      // The date.
      u"",
      u".",
      u".5",
      u"2012.5",
      u"2012010.5",
      u"2012a107.500",
      u"20121301.500",
      u"20120230.500",
      u"19000229.500",
      u"00000101.500",
      u"2012-1-7.5",
      u"\xDC00\xD800"
      u"20120107.5",
  };
  for (std::u16string_view text : rejected) {
    EXPECT_THROW(DateTimeFromFractionalDayText(text), EConvertError)
        << "text: " << Show(text);
  }
}

TEST(FractionalDayTextTest, MessageQuotesAHugeTextCut) {
  // A million digits and one letter: the fraction is no run of digits.
  const std::u16string text =
      u"20120107." + std::u16string(1 << 20, u'5') + u"x";
  try {
    DateTimeFromFractionalDayText(text);
    ADD_FAILURE() << "accepted";
  } catch (const EConvertError& e) {
    const std::string message = e.what();
    const std::string expected = "'20120107." +
                                 std::string(kMessageTextLimit - 9, '5') +
                                 "...' is not a valid fractional-day text";
    EXPECT_EQ(message.size(), expected.size());
    EXPECT_TRUE(message == expected);
  }
}

// Any text either reads or fails with EConvertError: random texts over the
// characters that matter, and very long ones.
TEST(FractionalDayTextTest, AnyTextReadsOrFailsCleanly) {
  const char16_t alphabet[] = {u'0',   u'1',   u'2', u'5',  u'9', u'.',
                               u'-',   u'+',   u'$', u'x',  u' ', u'\0',
                               0xD800, 0xDFFF, u'e', 0xFFFF};
  std::mt19937 random(4);
  std::uniform_int_distribution<std::size_t> length_of(0, 16);
  std::uniform_int_distribution<std::size_t> char_of(0,
                                                     std::size(alphabet) - 1);
  std::vector<std::u16string> texts = {
      std::u16string(100000, u'.'),
      std::u16string(100000, u'9'),
      std::u16string(100000, u'\0'),
      std::u16string(100000, char16_t{0xD800}),
      u"20120107" + std::u16string(100000, u'.'),
      u"20120107" + std::u16string(100000, u'5')};
  for (int i = 0; i < 20000; ++i) {
    std::u16string text(length_of(random), u'0');
    for (char16_t& c : text) c = alphabet[char_of(random)];
    // Often a plausible date in front.
    if (i % 2 == 0) text.insert(0, u"20120107");
    texts.push_back(text);
  }
  for (const std::u16string& text : texts) {
    try {
      const TDateTime value = DateTimeFromFractionalDayText(text);
      EXPECT_GE(SplitDate(value).year, 1) << "text: " << Show(text);
    } catch (const EConvertError&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "text: " << Show(text) << " threw " << e.what();
    }
  }
}

}  // namespace
}  // namespace orbenta
