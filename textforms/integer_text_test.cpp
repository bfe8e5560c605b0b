/*
 * Tests ParseIntText against tables of accepted and rejected texts, its failure message, round
 * trips through printf over a sample of the 32-bit range, and very long or malformed input. It
 * also tests IntText and PaddedIntText against tables and against printf on random values.
 */
#include "textforms/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "calendar/errors.h"
#include "textforms/text_pieces.h"
#include "textforms/textforms_test_support.h"

namespace orbenta {
namespace {

using test::U8;

// ---------------------------------------------------------------------------
// ParseIntText

TEST(ParseIntTextTest, Accepts) {
  // The hexadecimal rows take the 32 bits as signed: $FFFFFFFF is -1, and -$FFFFFFFF negates
  // modulo 2^32 to 1. -$80000000 stays INT32_MIN because 0 - 0x80000000 is 0x80000000 again.
  // Leading zeros never count toward the digit limit, since the value stays 0 while they are read.
  const struct {
    std::u16string text;
    std::int32_t value;
  } rows[] = {
      {u"12", 12},
      {u" 12", 12},
      {u"   +12", 12},
      {u"+12", 12},
      {u"012", 12},
      {u"-12", -12},
      {u"0", 0},
      {u"-0", 0},
      {u"+0", 0},
      {u"00000000000000000000000012", 12},
      // Hexadecimal.
      {u"$1F", 31},
      {u"$1f", 31},
      {u"x1F", 31},
      {u"X1f", 31},
      {u"0x1F", 31},
      {u"0X1f", 31},
      {u"-$10", -16},
      {u"-0x10", -16},
      {u"+$10", 16},
      {u"$FFFFFFFF", -1},
      {u"-$FFFFFFFF", 1},
      {u"$80000000", -2147483647 - 1},
      {u"-$80000000", -2147483647 - 1},
      {u"$7FFFFFFF", 2147483647},
      {u"$0000000001", 1},
      {u"$00000000000000000000FFFFFFFF", -1},
      {u"0x0", 0},
      // The limits.
      {u"2147483647", 2147483647},
      {u"-2147483648", -2147483647 - 1},
      {u"-0002147483648", -2147483647 - 1},
  };
  // The assignment sits inside EXPECT_NO_THROW, so a throw is reported with its text and leaves
  // value at 0.
  for (const auto& row : rows) {
    std::int32_t value = 0;
    EXPECT_NO_THROW(value = ParseIntText(row.text)) << "text: " << U8(row.text);
    EXPECT_EQ(value, row.value) << "text: " << U8(row.text);
  }
}

TEST(ParseIntTextTest, Rejects) {
  // Traced through the limits: for 2147483648 the first nine digits give 214748364, which is not
  // above kDecimalLimit, so the tenth is taken and the result is above kMaxMagnitude for a
  // positive sign. For 2147483650 nine digits give 214748365, already above the limit. For
  // $100000000 eight digits give 0x10000000, above kHexLimit, so the ninth fails.
  const std::u16string rows[] = {
      // Out of range.
      u"2147483648",
      u"-2147483649",
      u"2147483650",
      u"9999999999",
      u"21474836470",
      u"$100000000",
      u"$1FFFFFFFF",
      u"-$100000000",
      // Outside the grammar.
      u"12 ",
      u"",
      u" ",
      u"+",
      u"-",
      u"$",
      u"0x",
      u"x",
      u"-$",
      u"1.5",
      u"1e3",
      u"--1",
      u"+-1",
      u"-+1",
      u"- 1",
      u"12a",
      u"$G",
      u"$1G",
      u"0x-1",
      u"$-1",
      u"$ 1",
      u"00x1",
      u"0$1",
      u"\t1",
      u"1\t",
      u"1,000",
      u"1 000",
      u"0b1",
      u"$$1",
      u"0xx1",
      u"h1",
      // Non-ASCII characters.
      u"\uFF11\uFF12",
      u"1\u0131",
      u"\u0661",
      u"\u22121",
      u"$\uFF21",
      u"1\u00A0",
  };
  for (const auto& text : rows) {
    EXPECT_THROW(ParseIntText(text), EConvertError) << "text: " << U8(text);
  }
}

// The message quotes the whole text between doubled apostrophes, even when it is empty.
TEST(ParseIntTextTest, FailureMessage) {
  const struct {
    std::u16string text;
    std::string message;
  } rows[] = {
      {u"12a", "''12a'' is not a valid integer value"},
      {u"", "'''' is not a valid integer value"},
      {u"2147483648", "''2147483648'' is not a valid integer value"},
      {u"\xD800", "''\xEF\xBF\xBD'' is not a valid integer value"},
  };
  for (const auto& row : rows) {
    try {
      ParseIntText(row.text);
      ADD_FAILURE() << "no failure for " << U8(row.text);
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), row.message);
    }
  }
}

// printf writes every sampled value in decimal and hexadecimal; each reads
// back. The sample takes every 65521st value and the neighbourhood of the
// limits and of zero.
TEST(ParseIntTextTest, ReadsWhatPrintfWrites) {
  // n is 64 bits, so stepping past INT32_MAX ends the loop without overflow.
  std::vector<std::int64_t> values;
  for (std::int64_t n = INT32_MIN; n <= INT32_MAX; n += 65521) {
    values.push_back(n);
  }
  // The three pushes cover 2001 values each around zero, just above INT32_MIN and just below
  // INT32_MAX.
  for (std::int64_t n = -1000; n <= 1000; ++n) {
    values.push_back(n);
    values.push_back(INT32_MIN + 1000 + n);
    values.push_back(INT32_MAX - 1000 + n);
  }
  char text[64];
  for (const std::int64_t n : values) {
    const auto value = static_cast<std::int32_t>(n);
    // The hexadecimal forms print n & 0xFFFFFFFF, its 32-bit pattern, which reads back as n
    // through the signed interpretation. The last form prints the pattern of -n after a minus, and
    // negation modulo 2^32 turns it back into n. %011lld zero-pads after the sign, as in
    // -0000000012.
    const struct {
      const char* format;
      long long argument;
    } forms[] = {
        {"%lld", n},
        {"  %+lld", n},
        {"%011lld", n},
        {"$%llX", n & 0xFFFFFFFF},
        {"0x%llx", n & 0xFFFFFFFF},
        {"x%010llx", n & 0xFFFFFFFF},
        {"-$%llX", -n & 0xFFFFFFFF},
    };
    for (const auto& form : forms) {
      std::snprintf(text, sizeof text, form.format, form.argument);
      ASSERT_EQ(ParseIntText(Utf16FromUtf8(text)), value) << "text: " << text;
    }
    // One beyond the limits fails in decimal.
    if (n == INT32_MIN || n == INT32_MAX) {
      std::snprintf(text, sizeof text, "%lld",
                    static_cast<long long>(n < 0 ? n - 1 : n + 1));
      EXPECT_THROW(ParseIntText(Utf16FromUtf8(text)), EConvertError)
          << "text: " << text;
    }
  }
}

// ---------------------------------------------------------------------------
// IntText and PaddedIntText

TEST(IntTextTest, Table) {
  // INT64_MIN has no positive int64 counterpart; its magnitude is taken as unsigned.
  const struct {
    std::int64_t n;
    std::u16string text;
  } rows[] = {
      {0, u"0"},
      {-5, u"-5"},
      {999, u"999"},
      {INT64_MAX, u"9223372036854775807"},
      {INT64_MIN, u"-9223372036854775808"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(U8(IntText(row.n)), U8(row.text)) << "n: " << row.n;
  }
}

// The sign does not count toward the width: -5 at width 3 gives three digits after the minus. A
// width of zero or below pads nothing.
TEST(PaddedIntTextTest, Table) {
  const struct {
    std::int64_t n;
    int width;
    std::u16string text;
  } rows[] = {
      {7, 3, u"007"},
      {0, 3, u"000"},
      {365, 3, u"365"},
      {1234, 3, u"1234"},
      {-5, 3, u"-005"},
      {-1234, 3, u"-1234"},
      {INT64_MIN, 3, u"-9223372036854775808"},
      {INT64_MIN, 21, u"-009223372036854775808"},
      // At least one digit, whatever the width.
      {0, 0, u"0"},
      {0, -4, u"0"},
      {42, 0, u"42"},
      {-42, -1, u"-42"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(U8(PaddedIntText(row.n, row.width)), U8(row.text))
        << "n: " << row.n << " width: " << row.width;
  }
}

// printf's precision in %.*lld pads the digits with zeros to at least that many and keeps the sign
// outside, as PaddedIntText does. The fixed seed makes every run draw the same values.
TEST(PaddedIntTextTest, AgreesWithPrintf) {
  std::mt19937_64 random(365);
  char text[64];
  for (int i = 0; i < 20000; ++i) {
    // Magnitudes of every length.
    const auto n = static_cast<std::int64_t>(random()) >> (random() % 64);
    const int width = static_cast<int>(random() % 25) + 1;
    std::snprintf(text, sizeof text, "%.*lld", width,
                  static_cast<long long>(n));
    ASSERT_EQ(U8(PaddedIntText(n, width)), text)
        << "n: " << n << " width: " << width;
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(n));
    ASSERT_EQ(U8(IntText(n)), text) << "n: " << n;
  }
}

// ---------------------------------------------------------------------------
// Bad input: the reader takes any text and gives a number or fails.

// A text of a megabyte is quoted only up to the message limit.
TEST(ParseIntTextTest, QuotesAHugeTextCut) {
  // The text is eight characters before a million zeros; the expected message keeps
  // kMessageTextLimit - 8 zeros, so kMessageTextLimit characters are quoted before the "...".
  const std::u16string text = u"2455934." + std::u16string(1 << 20, u'0');
  const std::string expected = "''2455934." +
                               std::string(kMessageTextLimit - 8, '0') +
                               "...'' is not a valid integer value";
  try {
    ParseIntText(text);
    ADD_FAILURE() << "ParseIntText accepted the text";
  } catch (const EConvertError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.size(), expected.size());
    EXPECT_TRUE(message == expected);
  }
}

// A hundred thousand zeros read as 0, because leading zeros never lift the value above a limit.
TEST(ParseIntTextBadInputTest, LongTexts) {
  constexpr std::size_t kLength = 100000;
  const std::u16string zeros(kLength, u'0');
  const std::u16string ones(kLength, u'1');
  const std::u16string blanks(kLength, u' ');

  // Readable: zeros, with blanks and a sign before them, in hexadecimal.
  EXPECT_EQ(ParseIntText(zeros), 0);
  EXPECT_EQ(ParseIntText(blanks + u"-" + zeros + u"12"), -12);
  EXPECT_EQ(ParseIntText(u"$" + zeros + u"1F"), 31);

  // Not readable: out of range, an exponent, text after the number.
  for (const auto& text : {ones, u"1e" + ones, u"$" + ones, u"1" + blanks,
                           blanks, std::u16string(kLength, u'\uFF11')}) {
    EXPECT_THROW(ParseIntText(text), EConvertError)
        << "text starting: " << U8(text.substr(0, 10));
  }
  // The expected size is the text plus the fixed words, so a text of this length is quoted uncut,
  // unlike the megabyte text above.
  const std::u16string long_message = u"x" + ones;
  try {
    ParseIntText(long_message);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(
        std::string(e.what()).size(),
        long_message.size() + std::strlen("'''' is not a valid integer value"));
  }
}

// Every text from NulAndSurrogateTexts must fail rather than read as a number.
TEST(ParseIntTextBadInputTest, EmbeddedNulAndLoneSurrogates) {
  for (const auto& text : test::NulAndSurrogateTexts()) {
    EXPECT_THROW(ParseIntText(text), EConvertError) << "text: " << U8(text);
  }
}

}  // namespace
}  // namespace orbenta
