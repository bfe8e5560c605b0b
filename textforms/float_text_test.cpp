#include "textforms/float_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calendar/errors.h"
#include "textforms/fixed_text.h"
#include "textforms/text_pieces.h"
#include "textforms/textforms_test_support.h"

namespace orbenta {
namespace {

using test::Bits;
using test::SameBits;
using test::Strtold;
using test::U8;
using test::WithSeparator;

TEST(ParseFloatTextTest, Accepts) {
  const struct {
    std::u16string text;
    Extended value;
  } rows[] = {
      {u"2455934.04166667", 2455934.04166667L},
      {u" 12.5 ", 12.5L},
      {u"   12.5", 12.5L},
      {u"+1", 1.0L},
      {u"1.", 1.0L},
      {u"1e", 1.0L},
      {u"1e+", 1.0L},
      {u"1e-", 1.0L},
      {u".", 0.0L},
      {u".5", 0.5L},
      {u"-.5", -0.5L},
      {u"007.50000000", 7.5L},
      {u"1E+3", 1000.0L},
      {u"1e3", 1000.0L},
      {u"12e-1", 1.2L},
      {u"-12.5E-1", -1.25L},
      {u"0.1", 0.1L},
      {u"12345678901234567890", 12345678901234567890.0L},
      {u"0.000000000000000000000000001", 1e-27L},
      {u"18446744073709551615", 18446744073709551615.0L},
  };
  for (const auto& row : rows) {
    Extended value = 0;
    EXPECT_NO_THROW(value = ParseFloatText(row.text))
        << "text: " << U8(row.text);
    EXPECT_TRUE(SameBits(value, row.value))
        << "text: " << U8(row.text) << " got " << Bits(value) << " want "
        << Bits(row.value);
  }
}

TEST(ParseFloatTextTest, SignOfZero) {
  EXPECT_TRUE(SameBits(ParseFloatText(u"-0"), -0.0L));
  EXPECT_TRUE(SameBits(ParseFloatText(u"-."), -0.0L));
  EXPECT_TRUE(SameBits(ParseFloatText(u"0"), 0.0L));
  EXPECT_TRUE(SameBits(ParseFloatText(u"-1e-4999"), -0.0L));
}

TEST(ParseFloatTextTest, StoredAsDouble) {
  EXPECT_EQ(StoreAsDouble(ParseFloatText(u"2455934.04166667")),
            2455934.04166667);
  EXPECT_EQ(StoreAsDouble(ParseFloatText(u"0.1")), 0.1);
  EXPECT_EQ(StoreAsDouble(ParseFloatText(u"1e-400")), 0.0);
  EXPECT_EQ(StoreAsDouble(ParseFloatText(u"-1e-400")), 0.0);
  EXPECT_EQ(StoreAsDouble(ParseFloatText(u"4.9406564584124654e-324")),
            std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(StoreAsDouble(ParseFloatText(u"1.7976931348623157e308")), DBL_MAX);

  const Extended beyond = ParseFloatText(u"1e400");
  EXPECT_TRUE(std::isfinite(beyond));
  EXPECT_GT(beyond, static_cast<Extended>(DBL_MAX));
  EXPECT_THROW(StoreAsDouble(beyond), EOverflow);
  EXPECT_THROW(StoreAsDouble(ParseFloatText(u"-1e400")), EOverflow);
  // Just above the largest double, but rounding down to it.
  EXPECT_EQ(StoreAsDouble(ParseFloatText(u"1.7976931348623158e308")), DBL_MAX);
  EXPECT_THROW(StoreAsDouble(ParseFloatText(u"1.7976931348623159e308")),
               EOverflow);
}

TEST(ParseFloatTextTest, DecimalSeparatorsOfTheCaller) {
  EXPECT_EQ(ParseFloatText(u"12,5", u".,"), 12.5L);
  EXPECT_EQ(ParseFloatText(u"12.5", u".,"), 12.5L);
  EXPECT_EQ(ParseFloatText(u",5", u".,"), 0.5L);
  EXPECT_EQ(ParseFloatText(u"12,5", u","), 12.5L);
  EXPECT_THROW(ParseFloatText(u"12.5", u","), EConvertError);
  EXPECT_THROW(ParseFloatText(u"12,5"), EConvertError);
  EXPECT_THROW(ParseFloatText(u"1,2.3", u".,"), EConvertError);
  EXPECT_THROW(ParseFloatText(u"1.2,3", u".,"), EConvertError);
  EXPECT_THROW(ParseFloatText(u"1,2,3", u".,"), EConvertError);
  EXPECT_THROW(ParseFloatText(u"12.5", u""), EConvertError);
  // A separator outside ASCII reads back what FixedText writes with it, and
  // is no separator unless the caller names it.
  EXPECT_EQ(ParseFloatText(u"12\u066B5", u".\u066B"), 12.5L);
  EXPECT_THROW(ParseFloatText(u"12\u066B5"), EConvertError);
  EXPECT_THROW(ParseFloatText(u"1\u066B2\u066B5", u".\u066B"), EConvertError);
}

TEST(ParseFloatTextTest, Rejects) {
  // clang-format off
  const std::u16string rows[] = {
      u"",
      u" ",
      u"   ",
      u"-",
      u"+",
      u"e5",
      u"E5",
      u"-e5",
      // Beyond the extended range.
      u"1e4999",
      u"1e5000",
      u"1e+5000",
      u"1.2e4932",
      u"-1.2e4932",
      // Characters outside the grammar.
      u"1,5",
      u"1 000",
      u"1.2.3",
      u"+-1",
      u"-+1",
      u"--1",
      u"- 1",
      u"0x10",
      u"$10",
      u"INF",
      u"-INF",
      u"NAN",
      u"Infinity",
      u"\t1",
      u"1\t",
      u"1\n",
      u"1e5.5",
      u"1e 5",
      u"1 e5",
      u"1e++5",
      u"1ee5",
      u"1d5",
      u"1f",
      u"12a",
      u"1_000",
      u"1'000",
      // Non-ASCII characters, including those whose low byte is ASCII.
      u"\uFF11\uFF12",  // full-width digits
      u"\u0661",        // Arabic-Indic one
      u"1\u0131",       // U+0131, low byte "1"
      u"1\u012E5",      // U+012E, low byte "."
      u"1\u01655",      // U+0165, low byte "e"
      u"\u01202",       // U+0120, low byte " "
      u"1\u00A0",       // no-break space
      u"1\u2009000",    // thin space
      u"\u22121",       // minus sign
      u"1\uFF0E5",      // full-width full stop
  };
  // clang-format on
  for (const auto& text : rows) {
    EXPECT_THROW(ParseFloatText(text), EConvertError) << "text: " << U8(text);
    if (text.find(u',') == std::u16string::npos) {
      EXPECT_THROW(ParseFloatText(text, u".,"), EConvertError)
          << "text: " << U8(text);
    }
  }
}

TEST(ParseFloatTextTest, FailureMessage) {
  const struct {
    std::u16string text;
    std::string message;
  } rows[] = {
      {u"1,5", "'1,5' is not a valid floating point value"},
      {u"", "'' is not a valid floating point value"},
      {u"1e5000", "'1e5000' is not a valid floating point value"},
      {u"\uFF11", "'\xEF\xBC\x91' is not a valid floating point value"},
  };
  for (const auto& row : rows) {
    try {
      ParseFloatText(row.text);
      ADD_FAILURE() << "no failure for " << U8(row.text);
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), row.message);
    }
  }
}

// A text of a megabyte is quoted only up to the message limit.
TEST(ParseFloatTextTest, QuotesAHugeTextCut) {
  const std::u16string text = u"2455934." + std::u16string(1 << 20, u'0');
  const std::string expected = "'2455934." +
                               std::string(kMessageTextLimit - 8, '0') +
                               "...' is not a valid floating point value";
  try {
    ParseFloatText(text);
    ADD_FAILURE() << "ParseFloatText accepted the text";
  } catch (const EConvertError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.size(), expected.size());
    EXPECT_TRUE(message == expected);
  }
}

// Up to 19 digits and |k| <= 27 the arithmetic is exact but for one
// rounding, so every reading is the correctly rounded extended value.
TEST(ParseFloatTextTest, AgreesWithStrtoldForShortNumbers) {
  std::mt19937_64 random(20120107);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int trial = 0; trial < 200000; ++trial) {
    const int digit_count = pick(1, 19);
    std::string digits;
    for (int i = 0; i < digit_count; ++i) digits += char('0' + pick(0, 9));
    std::string text = pick(0, 3) == 0 ? "-" : pick(0, 3) == 0 ? "+" : "";
    int fraction_digits = 0;
    if (pick(0, 3) == 0) {
      text += digits;
    } else {
      const int point = pick(0, digit_count);
      const auto at = static_cast<std::size_t>(point);
      text += digits.substr(0, at) + "." + digits.substr(at);
      fraction_digits = digit_count - point;
    }
    const int k = pick(-27, 27);
    const int exponent = k + fraction_digits;
    if (exponent != 0 || pick(0, 1) == 0) {
      text += pick(0, 1) ? "e" : "E";
      if (exponent >= 0 && pick(0, 1)) text += "+";
      text += std::to_string(exponent);
    }
    const Extended got = ParseFloatText(Utf16FromUtf8(text));
    const Extended want = Strtold(text);
    ASSERT_TRUE(SameBits(got, want))
        << "text: " << text << " got " << Bits(got) << " want " << Bits(want);
  }
}

// Every power of ten the scaling uses, read alone, is the correctly rounded
// constant; its reciprocal is one correctly rounded division.
// Digits are accumulated as value * 10 + digit, each step rounded to the
// extended format, also past 2^64 where the steps start to round: whole
// numbers of 1 to 40 digits, many of them around 2^64, agree with that
// arithmetic done step by step here.
TEST(ParseFloatTextTest, AccumulatesDigitByDigitBeyond64Bits) {
  std::mt19937_64 random(1957);
  const std::string near_limit[] = {
      "1844674407370955160", "1844674407370955161", "1844674407370955162",
      "9999999999999999999", "18446744073709551615"};
  for (int i = 0; i < 200'000; ++i) {
    std::string digits = i % 2 ? near_limit[random() % 5] : "";
    const auto more = static_cast<int>(random() % (i % 2 ? 21 : 41));
    for (int k = 0; k < more; ++k) {
      digits += static_cast<char>('0' + random() % 10);
    }
    if (digits.empty()) digits = "0";
    Extended expected = 0.0L;
    for (char c : digits) {
      expected = expected * 10.0L;
      expected = expected + static_cast<Extended>(c - '0');
    }
    const std::u16string text(digits.begin(), digits.end());
    ASSERT_EQ(ParseFloatText(text), expected) << "text: " << digits;
  }
}

TEST(ParseFloatTextTest, PowersOfTenAreCorrectlyRounded) {
  std::vector<int> powers;
  for (int n = 0; n < 32; ++n) powers.push_back(n);
  for (int n = 32; n < 512; n += 32) powers.push_back(n);
  for (int n = 512; n < 5120; n += 512) powers.push_back(n);
  for (const int n : powers) {
    const std::string text = "1e" + std::to_string(n);
    const Extended want = Strtold(text);
    EXPECT_TRUE(SameBits(ParseFloatText(Utf16FromUtf8(text)), want))
        << "text: " << text;
    const std::string reciprocal = "1e-" + std::to_string(n);
    EXPECT_TRUE(
        SameBits(ParseFloatText(Utf16FromUtf8(reciprocal)), 1.0L / want))
        << "text: " << reciprocal;
  }
}

// Beyond 10^31 the scaling takes up to three steps, each rounded.
TEST(ParseFloatTextTest, ScalesInThreeRoundedSteps) {
  const struct {
    std::string text;
    int small, medium, large;  // 10^small, 10^medium, 10^large
    bool divide;
    Extended mantissa;
  } rows[] = {
      {"3e4931", 3, 320, 4608, false, 3},
      {"3e-4931", 3, 320, 4608, true, 3},
      {"7e300", 12, 288, 0, false, 7},
      {"7e-300", 12, 288, 0, true, 7},
      {"1e0500", 20, 480, 0, false, 1},  // "0500" reaches 500 at its end
      {"123.456e1000", 5, 480, 512, false, 123456},  // k = 997
      {"9e-4950", 22, 320, 4608, true, 9},           // subnormal result
      // k = -5118, the last scale that is not zero outright.
      {"0." + std::string(117, '0') + "15e-4999", 30, 480, 4608, true, 15},
  };
  for (const auto& row : rows) {
    Extended want = row.mantissa;
    for (const int n : {row.small, row.medium, row.large}) {
      const Extended power = Strtold("1e" + std::to_string(n));
      if (row.divide) {
        want /= power;
      } else {
        want *= power;
      }
    }
    const Extended got = ParseFloatText(Utf16FromUtf8(row.text));
    EXPECT_TRUE(SameBits(got, want))
        << "text: " << row.text.substr(0, 20) << " got " << Bits(got)
        << " want " << Bits(want);
  }
}

// A scale of 10^-5120 or below gives zero outright, even where the mantissa
// is long enough for the quotient to be a normal number.
TEST(ParseFloatTextTest, ScaleOfTenToTheMinus5120GivesZero) {
  const std::u16string mantissa = u"1" + std::u16string(3999, u'0');
  const auto text = [&](std::size_t leading_zeros) {
    return u"0." + std::u16string(leading_zeros, u'0') + mantissa;
  };
  EXPECT_TRUE(SameBits(ParseFloatText(text(1121)), 0.0L));  // k = -5121
  EXPECT_TRUE(SameBits(ParseFloatText(text(1120)), 0.0L));  // k = -5120
  const Extended above = ParseFloatText(text(1119));        // k = -5119
  EXPECT_GT(above, 0.9e-1120L);
  EXPECT_LT(above, 1.1e-1120L);
}

// Every double written with precision 15 and 8 digits reads back within half
// a unit of the last significant digit written (plus the half unit of the
// 18th digit that the writing rounds to first).
TEST(ParseFloatTextTest, ReadsBackFixedText) {
  const TFormatSettings point = WithSeparator(u'.');
  std::mt19937_64 random(2455934);
  const auto check = [&](double value) {
    const std::u16string text = FixedText(value, 15, 8, point);
    const std::string narrow = U8(text);
    // The place of the last rounded digit, read off the text.
    const std::size_t e_at = narrow.find('E');
    int last_place;  // the unit is 10^last_place
    if (e_at != std::string::npos) {
      last_place = std::atoi(narrow.c_str() + e_at + 1) - 14;
    } else {
      const std::size_t point_at = narrow.find('.');
      const std::size_t start = narrow[0] == '-' ? 1 : 0;
      const int whole = static_cast<int>(point_at - start);
      const bool below_one = narrow.compare(start, 2, "0.") == 0;
      last_place = below_one ? -8 : std::max(-8, whole - 15);
    }
    const Extended unit = Strtold("1e" + std::to_string(last_place));
    const Extended tolerance = unit * 0.5L * (1.0L + 1e-3L);
    Extended back = 0;
    ASSERT_NO_THROW(back = ParseFloatText(text)) << "text: " << narrow;
    ASSERT_LE(std::fabs(back - static_cast<Extended>(value)), tolerance)
        << "value: " << Bits(value) << " text: " << narrow;
  };
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int i = 0; i < 100000; ++i) {
    check(uniform(1.7e6, 5.4e6));  // Julian dates
    check(uniform(0.0, 1.0));      // fractions of a day
    check(-uniform(0.0, 1.0));
    // Small and large magnitudes, and any finite double.
    check(std::ldexp(uniform(0.5, 1.0), static_cast<int>(random() % 60) - 40));
    check(std::ldexp(uniform(-1.0, 1.0), static_cast<int>(random() % 50) + 20));
    double any;
    do {
      const std::uint64_t bits = random();
      std::memcpy(&any, &bits, sizeof any);
    } while (!std::isfinite(any));
    check(any);
  }
}

// ---------------------------------------------------------------------------
// Bad input: the reader takes any text and gives a number or fails.

TEST(ParseFloatTextBadInputTest, LongTexts) {
  constexpr std::size_t kLength = 100000;
  const std::u16string zeros(kLength, u'0');
  const std::u16string ones(kLength, u'1');
  const std::u16string blanks(kLength, u' ');

  // Readable: zeros, a long fraction, a long exponent of zeros.
  EXPECT_EQ(ParseFloatText(zeros), 0.0L);
  EXPECT_EQ(ParseFloatText(u"0." + zeros + u"1"), 0.0L);
  EXPECT_EQ(ParseFloatText(u"1e" + zeros + u"5"), 1e5L);
  EXPECT_EQ(ParseFloatText(blanks + u"2.5" + blanks), 2.5L);
  EXPECT_EQ(ParseFloatText(u"0." + std::u16string(4000, u'0') + u"1e4000"),
            1e-1L);

  // Not readable: an overflow while accumulating, a long exponent, text
  // after the number.
  const std::u16string rejected[] = {
      ones,
      u"0." + ones,  // overflows while accumulating, whatever the scale
      u"1e" + ones,
      u"1" + blanks + u"1",
      blanks,
      zeros + u"x",
      std::u16string(kLength, u'.'),
      std::u16string(kLength, u'-'),
      std::u16string(kLength, u'\uFF11'),
      std::u16string(kLength, u'\0'),
      std::u16string(kLength, u'\xD800'),
  };
  for (const auto& text : rejected) {
    EXPECT_THROW(ParseFloatText(text), EConvertError)
        << "text starting: " << U8(text.substr(0, 10));
  }
}

TEST(ParseFloatTextBadInputTest, EmbeddedNulAndLoneSurrogates) {
  for (const auto& text : test::NulAndSurrogateTexts()) {
    EXPECT_THROW(ParseFloatText(text), EConvertError) << "text: " << U8(text);
  }
}

}  // namespace
}  // namespace orbenta
