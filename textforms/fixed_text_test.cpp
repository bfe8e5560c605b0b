#include "textforms/fixed_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "textforms/textforms_test_support.h"

namespace orbenta {
namespace {

using test::Bits;
using test::U8;
using test::WithSeparator;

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
// SignificantDigitsOf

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

}  // namespace
}  // namespace orbenta
