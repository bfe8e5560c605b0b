#include "textforms/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calendar/errors.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }

TFormatSettings WithSeparator(char16_t separator) {
  TFormatSettings settings;
  settings.DecimalSeparator = separator;
  return settings;
}

// The 80 bits of an extended value, so that -0 and 0 differ.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Bits(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

// glibc's strtold rounds correctly: the reference reading.
Extended Strtold(const std::string& text) {
  return std::strtold(text.c_str(), nullptr);
}

// ---------------------------------------------------------------------------
// FixedText

TEST(FixedTextTest, JulianDateForm) {
  const struct {
    double value;
    std::u16string text;
  } rows[] = {
      {2455934.0, u"2455934.00000000"},
      {2455934.041666667, u"2455934.04166667"},
      {2455934.0605208334, u"2455934.06052083"},
      {5373484.499999989, u"5373484.49999999"},
      {0.5, u"0.50000000"},
      {-0.5, u"-0.50000000"},
      // Rounded up into the units.
      {0.9999999999, u"1.00000000"},
      {0.999999995, u"1.00000000"},
      {0.9999999949, u"0.99999999"},
      {0.0, u"0.00000000"},
      {-0.0, u"0.00000000"},
      // A value that rounds to zero has no minus sign.
      {-0.000000001, u"0.00000000"},
      {0.000000004, u"0.00000000"},
      {-0.000000006, u"-0.00000001"},
      {0.000000005, u"0.00000001"},
      // From 10^7 on only 15 significant digits, zeros after them.
      {12345678.123456789, u"12345678.12345680"},
      {999999999999999.4, u"999999999999999.00000000"},
      // Exponent form from 10^15 on.
      {999999999999999.5, u"1E15"},
      {1e15, u"1E15"},
      {123456789012345678.0, u"1.23456789012346E17"},
      {-1e16, u"-1E16"},
      {1.5e300, u"1.5E300"},
      {DBL_MAX, u"1.79769313486232E308"},
      {0.05, u"0.05000000"},
      {123.456, u"123.45600000"},
  };
  const TFormatSettings point = WithSeparator(u'.');
  for (const auto& row : rows) {
    EXPECT_EQ(U8(FixedText(row.value, 15, 8, point)), U8(row.text))
        << "value: " << Bits(row.value);
  }
}

TEST(FixedTextTest, SeparatorOfTheSettings) {
  const struct {
    char16_t separator;
    double value;
    std::u16string text;
  } rows[] = {
      {u',', 2455934.041666667, u"2455934,04166667"},
      {u',', 123456789012345678.0, u"1,23456789012346E17"},
      {u',', 0.0, u"0,00000000"},
      {u'\u066B', 1.5, u"1\u066B50000000"},  // Arabic decimal separator
      // The null character: no separator at all.
      {0, 2455934.041666667, u"245593404166667"},
      {0, 0.0, u"000000000"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(U8(FixedText(row.value, 15, 8, WithSeparator(row.separator))),
              U8(row.text))
        << "value: " << row.value << " separator: " << int(row.separator);
  }
}

TEST(FixedTextTest, OtherPrecisionsAndDigits) {
  const struct {
    Extended value;
    int precision;
    int digits;
    std::u16string text;
  } rows[] = {
      {1234.5678, 15, 2, u"1234.57"},
      {1234.5, 15, 0, u"1235"},  // half up, no separator without decimals
      {1234.4, 15, 0, u"1234"},
      {1234.0, 15, -2, u"1200"},
      {0.04, 15, 0, u"0"},
      {0.05, 15, 1, u"0.1"},
      {0.04, 15, 1, u"0.0"},
      {-0.04, 15, 1, u"0.0"},
      // precision is clamped to 2..18 and digits to at most 18.
      {123.456, 1, 8, u"1.2E2"},
      {99.4, 2, 8, u"99.00000000"},
      {99.6, 2, 8, u"1E2"},
      {0.1, 30, 30, u"0.100000000000000006"},   // the double 0.1, 18 digits
      {0.1L, 18, 18, u"0.100000000000000000"},  // the extended 0.1
      {123456789.123456789L, 18, 9, u"123456789.123456789"},
      {1e17L, 18, 1, u"100000000000000000.0"},
      {1e18L, 18, 1, u"1E18"},
      // Exponent form writes no trailing zeros.
      {1.99999999999999999e20L, 15, 8, u"2E20"},
      {1.25e20L, 15, 8, u"1.25E20"},
  };
  const TFormatSettings point = WithSeparator(u'.');
  for (const auto& row : rows) {
    EXPECT_EQ(U8(FixedText(row.value, row.precision, row.digits, point)),
              U8(row.text))
        << "value: " << Bits(row.value) << " precision: " << row.precision
        << " digits: " << row.digits;
  }
}

TEST(FixedTextTest, SpecialValues) {
  using Limits = std::numeric_limits<Extended>;
  const struct {
    Extended value;
    std::u16string text;
  } rows[] = {
      {Limits::infinity(), u"INF"},
      {-Limits::infinity(), u"-INF"},
      {Limits::quiet_NaN(), u"NAN"},
      {-Limits::quiet_NaN(), u"NAN"},
      {Limits::signaling_NaN(), u"NAN"},
      // Subnormal extended values count as zero.
      {Limits::denorm_min(), u"0.00000000"},
      {-Limits::denorm_min(), u"0.00000000"},
      {Limits::min(), u"0.00000000"},
      {-Limits::min(), u"0.00000000"},
      {Limits::max(), u"1.18973149535723E4932"},
      {-Limits::max(), u"-1.18973149535723E4932"},
  };
  const TFormatSettings point = WithSeparator(u'.');
  for (const auto& row : rows) {
    EXPECT_EQ(U8(FixedText(row.value, 15, 8, point)), U8(row.text))
        << "value: " << Bits(row.value);
  }
}

// ---------------------------------------------------------------------------
// ParseFloatText

// glibc's printf writes the exact value correctly rounded (ties to even in
// the default rounding mode): the reference for the 18 digits.
std::string PrintfDigits(double magnitude, int& exponent) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17e", magnitude);
  std::string digits = text[0] + std::string(text + 2, 17);
  exponent = std::atoi(std::strchr(text, 'e') + 1) + 1;
  return digits;
}

void ExpectDigitsAsPrintf(double magnitude) {
  int exponent;
  const std::string expected = PrintfDigits(magnitude, exponent);
  const SignificantDigits got = SignificantDigitsOf(magnitude);
  EXPECT_EQ(std::string(got.digits.begin(), got.digits.end()), expected)
      << Bits(magnitude);
  EXPECT_EQ(got.exponent, exponent) << Bits(magnitude);
}

// The digits FixedText rounds from, formed in integer arithmetic for the
// usual magnitudes and by the library's formatter beyond them.
TEST(SignificantDigitsTest, AgreeWithPrintf) {
  std::mt19937_64 random(20120107);
  // Every binary exponent from far below 1e-5 to far beyond 1e18, with
  // random significands.
  for (int e = -40; e <= 80; ++e) {
    for (int i = 0; i < 2000; ++i) {
      const double significand =
          1.0 + static_cast<double>(random() >> 12) * 0x1p-52;
      ExpectDigitsAsPrintf(std::ldexp(significand, e));
    }
  }
  // Julian dates and fractions of a day as the chain writes them.
  std::uniform_real_distribution<double> julian(0.0, 5373484.5);
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    ExpectDigitsAsPrintf(julian(random));
    ExpectDigitsAsPrintf(fraction(random));
  }
  // Around the powers of ten, where the number of digits changes, and the
  // smallest and largest significands.
  for (int p = -6; p <= 19; ++p) {
    const double power = std::pow(10.0, p);
    double below = power, above = power;
    for (int step = 0; step < 50; ++step) {
      ExpectDigitsAsPrintf(below);
      ExpectDigitsAsPrintf(above);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, INFINITY);
    }
  }
}

// Values whose exact expansion has 19 significant digits, the last a 5:
// exact ties at the 18th digit, up and down, and the carry through nines.
TEST(SignificantDigitsTest, TiesGoToEven) {
  const double ties[] = {
      123456789012345.6875,  // ...688 (even)
      123456789012345.8125,  // ...812 (even)
      999999999999999.9375,  // ...999.938
      562949953421311.5625,  // 2^49 - 0.4375
      0.5,
      0.25,
      0.125,
      0x1p-17,
  };
  for (double tie : ties) ExpectDigitsAsPrintf(tie);
  // Every double k / 2^s with 19 significant digits ending in 5.
  std::mt19937_64 random(7);
  int found = 0;
  for (int i = 0; i < 400000 && found < 2000; ++i) {
    const double value = std::ldexp(static_cast<double>(random() >> 11),
                                    -static_cast<int>(random() % 60));
    char text[64];
    std::snprintf(text, sizeof text, "%.18e", value);
    if (value < 1e-5 || value >= 1e18 || text[19] != '5') continue;
    std::snprintf(text, sizeof text, "%.40e", value);
    if (std::strspn(text + 20, "0") != 40 - 18) continue;
    ++found;
    ExpectDigitsAsPrintf(value);
  }
  EXPECT_GT(found, 100);
}

// FixedText as its definition says, from glibc's 18 significant digits
// ("%.17e", correctly rounded): cut half-up after the last place kept, at
// most `precision` significant digits, the other decimals zeros. Only for
// texts in the fixed form (fewer than `precision` digits before the point).
std::string FixedTextFromPrintf(double value, int precision, int digits) {
  char formed[64];
  std::snprintf(formed, sizeof formed, "%.17e", std::fabs(value));
  std::string significant = std::string(1, formed[0]) + (formed + 2);
  significant.resize(18);
  int exponent = std::atoi(std::strchr(formed, 'e') + 1) + 1;
  const std::string zero =
      digits > 0 ? "0." + std::string(static_cast<std::size_t>(digits), '0')
                 : "0";
  const int n = exponent + digits;
  if (n < 0) return zero;
  const auto kept_count = static_cast<std::size_t>(std::min(n, precision));
  std::string kept = significant.substr(0, kept_count);
  if (kept_count < 18 && significant[kept_count] >= '5') {
    // Add one at the last place kept.
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept = "1" + kept;
      ++exponent;
    } else {
      ++kept[i - 1];
    }
  }
  if (kept.find_first_not_of('0') == std::string::npos) return zero;
  // 0.kept * 10^exponent with `digits` decimals.
  std::string whole, decimals;
  if (exponent <= 0) {
    whole = "0";
    decimals = std::string(static_cast<std::size_t>(-exponent), '0') + kept;
  } else {
    kept.resize(std::max(kept.size(), static_cast<std::size_t>(exponent)), '0');
    whole = kept.substr(0, static_cast<std::size_t>(exponent));
    decimals = kept.substr(static_cast<std::size_t>(exponent));
  }
  std::string text = (value < 0 ? "-" : "") + whole;
  if (digits > 0) {
    decimals.resize(static_cast<std::size_t>(digits), '0');
    text += "." + decimals;
  }
  return text;
}

TEST(FixedTextTest, AgreesWithRoundingPrintfDigits) {
  const TFormatSettings point = WithSeparator(u'.');
  std::mt19937_64 random(20260107);
  int compared = 0;
  const auto expect = [&](double value, int precision, int digits) {
    const std::string expected = FixedTextFromPrintf(value, precision, digits);
    const std::string text = U8(FixedText(value, precision, digits, point));
    // The double form writes what the extended one writes.
    std::u16string from_double;
    AppendFixedText(from_double, value, precision, digits, point);
    ASSERT_EQ(U8(from_double), text) << Bits(value);
    if (text.find('E') != std::string::npos) return;  // the exponent form
    ++compared;
    ASSERT_EQ(text, expected)
        << Bits(value) << " precision " << precision << " digits " << digits;
  };
  // Random doubles from 1e-7 to 1e19, either sign, with every precision
  // and a range of decimals.
  for (int i = 0; i < 300000; ++i) {
    const double significand =
        1.0 + static_cast<double>(random() >> 12) * 0x1p-52;
    const int binary_exponent = static_cast<int>(random() % 88) - 24;
    const double magnitude = std::ldexp(significand, binary_exponent);
    const double value = random() % 2 ? -magnitude : magnitude;
    expect(value, 2 + static_cast<int>(random() % 17),
           static_cast<int>(random() % 22) - 3);
  }
  // The chain's Julian dates and day fractions, near the halfway points of
  // the eighth decimal, where the cut rounds up or not.
  std::uniform_real_distribution<double> julian(0.0, 5373484.5);
  for (int i = 0; i < 100000; ++i) {
    const double half = (std::floor(julian(random) * 1e8) + 0.5) / 1e8;
    expect(half, 15, 8);
    expect(std::nextafter(half, 0.0), 15, 8);
    expect(std::nextafter(half, INFINITY), 15, 8);
    expect(half - std::floor(half), 15, 8);
  }
  // Carries through nines into a new first digit.
  for (const double nines : {0.999999999, 9.9999999996, 99999.999999996,
                             0.0000000049, 0.000000005, 999999999999999.9}) {
    for (int digits = 0; digits <= 10; ++digits) expect(nines, 15, digits);
  }
  EXPECT_GT(compared, 300000);
}

// The double form at the ends of its own range and beyond, where the
// extended form takes over.
TEST(FixedTextTest, DoubleFormAgreesOutsideItsRange) {
  const TFormatSettings comma = WithSeparator(u',');
  const double values[] = {0.0,
                           -0.0,
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           1e-300,
                           std::nextafter(1e-5, 0.0),
                           1e-5,
                           -1e-5,
                           std::nextafter(1e18, 0.0),
                           1e18,
                           -1e18,
                           1e300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (const double value : values) {
    for (const int precision : {1, 2, 15, 18, 40}) {
      for (const int digits : {-7000, -3, 0, 8, 18, 40}) {
        std::u16string from_double = u"x";
        AppendFixedText(from_double, value, precision, digits, comma);
        EXPECT_EQ(U8(from_double),
                  "x" + U8(FixedText(value, precision, digits, comma)))
            << Bits(value) << " precision " << precision << " digits "
            << digits;
      }
    }
  }
}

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
  const std::u16string rows[] = {
      u"", u" ", u"   ", u"-", u"+", u"e5", u"E5", u"-e5",
      // Beyond the extended range.
      u"1e4999", u"1e5000", u"1e+5000", u"1.2e4932", u"-1.2e4932",
      // Characters outside the grammar.
      u"1,5", u"1 000", u"1.2.3", u"+-1", u"-+1", u"--1", u"- 1", u"0x10",
      u"$10", u"INF", u"-INF", u"NAN", u"Infinity", u"\t1", u"1\t", u"1\n",
      u"1e5.5", u"1e 5", u"1 e5", u"1e++5", u"1ee5", u"1d5", u"1f", u"12a",
      u"1_000", u"1'000",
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
TEST(NumberTextFailureMessageTest, QuotesAHugeTextCut) {
  const std::u16string text = u"2455934." + std::u16string(1 << 20, u'0');
  const std::string head =
      "2455934." + std::string(kMessageTextLimit - 8, '0') + "...";
  const struct {
    const char* reader;
    void (*read)(std::u16string_view);
    std::string message;
  } rows[] = {
      {"ParseFloatText", [](std::u16string_view t) { ParseFloatText(t); },
       "'" + head + "' is not a valid floating point value"},
      {"ParseIntText", [](std::u16string_view t) { ParseIntText(t); },
       "''" + head + "'' is not a valid integer value"},
  };
  for (const auto& row : rows) {
    try {
      row.read(text);
      ADD_FAILURE() << row.reader << " accepted the text";
    } catch (const EConvertError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.size(), row.message.size()) << row.reader;
      EXPECT_TRUE(message == row.message) << row.reader;
    }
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
// ParseIntText

TEST(ParseIntTextTest, Accepts) {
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
  for (const auto& row : rows) {
    std::int32_t value = 0;
    EXPECT_NO_THROW(value = ParseIntText(row.text)) << "text: " << U8(row.text);
    EXPECT_EQ(value, row.value) << "text: " << U8(row.text);
  }
}

TEST(ParseIntTextTest, Rejects) {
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
  std::vector<std::int64_t> values;
  for (std::int64_t n = INT32_MIN; n <= INT32_MAX; n += 65521) {
    values.push_back(n);
  }
  for (std::int64_t n = -1000; n <= 1000; ++n) {
    values.push_back(n);
    values.push_back(INT32_MIN + 1000 + n);
    values.push_back(INT32_MAX - 1000 + n);
  }
  char text[64];
  for (const std::int64_t n : values) {
    const auto value = static_cast<std::int32_t>(n);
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
// Bad input: every reader takes any text and gives a number or fails.

TEST(NumberTextBadInputTest, LongTexts) {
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
  EXPECT_EQ(ParseIntText(zeros), 0);
  EXPECT_EQ(ParseIntText(blanks + u"-" + zeros + u"12"), -12);
  EXPECT_EQ(ParseIntText(u"$" + zeros + u"1F"), 31);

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
  for (const auto& text : {ones, u"1e" + ones, u"$" + ones, u"1" + blanks,
                           blanks, std::u16string(kLength, u'\uFF11')}) {
    EXPECT_THROW(ParseIntText(text), EConvertError)
        << "text starting: " << U8(text.substr(0, 10));
  }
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

TEST(NumberTextBadInputTest, EmbeddedNulAndLoneSurrogates) {
  using namespace std::string_literals;
  const std::u16string rows[] = {
      u"1\0"s,         u"\0001"s,     u"1\0002"s,       u"\0"s,      u"\xD800",
      u"1\xD800",      u"\xDC00\x31", u"1\xDBFF\xDFFF", u"12\xDFFF",
      u"\xD83D\xDE00",  // a pair: one character, not a digit
  };
  for (const auto& text : rows) {
    EXPECT_THROW(ParseFloatText(text), EConvertError) << "text: " << U8(text);
    EXPECT_THROW(ParseIntText(text), EConvertError) << "text: " << U8(text);
  }
}

}  // namespace
}  // namespace orbenta
