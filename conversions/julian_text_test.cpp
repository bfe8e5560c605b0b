/*
 * Checks the Julian text against written rows under several separators, checks that PointSettings
 * is one shared record with a point, and compares AppendJulianText with FixedText over a random
 * sweep of doubles of either sign and a wide range of magnitudes.
 */
#include "conversions/julian_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <string>

#include "textforms/fixed_text.h"

namespace orbenta {
namespace {

// Changes only the separator from a default record, so each row shows that the separator is the
// setting that reaches the text.
TFormatSettings WithSeparator(char16_t separator) {
  TFormatSettings settings;
  settings.DecimalSeparator = separator;
  return settings;
}

TEST(JulianTextTest, WritesEightDecimalsWithTheSettingsSeparator) {
  struct Row {
    double jd;
    char16_t separator;
    std::u16string_view text;
  };
  // clang-format off
  const Row rows[] = {
      {2455934.060520833, u'.', u"2455934.06052083"},
      {2455934.0,         u',', u"2455934,00000000"},
      {2456293.25,        u'.', u"2456293.25000000"},
      {1721425.5,         u'.', u"1721425.50000000"},  // 0001-01-01 00:00
      {5373484.499999989, u'.', u"5373484.49999999"},  // 9999-12-31 23:59:59.999
      {2455934.499999996, u'.', u"2455934.50000000"},  // rounds up
      {2455934.3,    u'\u066B', u"2455934\u066B30000000"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // The text starts non-empty, so the check shows the Julian text is appended after "JD " and
    // does not replace it.
    std::u16string out = u"JD ";
    AppendJulianText(out, JulianDate(row.jd), WithSeparator(row.separator));
    EXPECT_EQ(out, u"JD " + std::u16string(row.text))
        << "jd: " << std::setprecision(17) << row.jd;
  }
}

TEST(JulianTextTest, PointSettingsAreOneRecordWithAPoint) {
  // The same address on two calls shows one static record, built on the first call.
  EXPECT_EQ(&PointSettings(), &PointSettings());
  EXPECT_EQ(PointSettings(), WithSeparator(u'.'));
}

// The Julian text of any double is FixedText's with 15 digits and eight
// decimals, the form orbenta-convert wrote a typed Julian date in before:
// the exponent form beyond 15 digits included.
TEST(JulianTextTest, IsFixedTextOfFifteenDigitsAndEightDecimals) {
  // A fixed seed makes the 20000 draws the same on every run, so a failing double can be
  // reproduced from the message.
  std::mt19937_64 random(2455934);
  std::uniform_int_distribution<int> exponents(-30, 60);
  for (int i = 0; i < 20000; ++i) {
    // random() >> 12 keeps 52 random bits, and scaling by 2^-52 gives [0, 1), so the significand
    // lies in [1, 2) with every mantissa bit drawn.
    const double significand =
        1.0 + static_cast<double>(random() >> 12) * 0x1p-52;
    // Exponents -30 to 60 give magnitudes from about 9.3e-10 to under 2^61 (about 2.3e18), so both
    // values that round to zero decimals and values past 15 digits are met.
    const double magnitude = std::ldexp(significand, exponents(random));
    const double jd = random() % 2 ? -magnitude : magnitude;
    std::u16string out;
    AppendJulianText(out, JulianDate(jd), PointSettings());
    // ASSERT stops at the first mismatch, so one bad double does not repeat through the remaining
    // draws.
    ASSERT_EQ(out,
              FixedText(jd, kJulianPrecision, kJulianDecimals, PointSettings()))
        << "jd: " << std::setprecision(17) << jd;
  }
}

}  // namespace
}  // namespace orbenta
