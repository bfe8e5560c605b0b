/*
 * Tests the exact decimal values. Most tests run number texts through ParseDecimal (via Value) and
 * check either the parsed digits, exponent and sign themselves, or what a rounding, magnitude or
 * writing function makes of them. Rounded results are compared as plain text through Plain, so
 * each expected value reads as the number it is. Tables of cases drive most tests, and every
 * failure message carries the input text. The last test reads back canonical mantissa-exponent
 * fields and writes them again, so the reader and the writer are checked as inverses on those
 * fields.
 */
#include "omm/decimal_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace orbenta {

// Found by argument-dependent lookup when GoogleTest prints a value.
inline void PrintTo(const DecimalValue& v, std::ostream* os) {
  *os << (v.negative ? "-" : "") << v.digits << "e" << v.exponent;
}

namespace {

// Parses a text the test takes to be valid. A text that fails to parse is reported as a failure at
// this point, and zero is returned so the test runs on and shows its other failures too.
DecimalValue Value(std::string_view text) {
  const std::optional<DecimalValue> value = ParseDecimal(text);
  EXPECT_TRUE(value.has_value()) << "text: " << text;
  return value.value_or(DecimalValue{});
}

// Writes a value in plain form with a zero before the point, so expected results read as
// "0.0000002" or "-2". A value rounded to zero writes as "0", since its sign is dropped in the
// normal form.
std::string Plain(DecimalValue value) {
  std::string out;
  AppendPlainDecimal(out, value, ZeroBeforePoint::kYes);
  return out;
}

// A text and the exact digits, exponent and sign it parses to, compared field by field by
// DecimalValue's defaulted equality.
struct ParseCase {
  std::string_view text;
  DecimalValue value;
};

TEST(ParseDecimalTest, ReadsEveryEncodingsNumberTexts) {
  // clang-format off
  const ParseCase kCases[] = {
    // The forms of the brief and of the publishers.
    {"-0.000123", {123, -6, true}},
    {"1.2e-05", {12, -6, false}},
    {".5", {5, -1, false}},
    {"2.1e3", {21, 2, false}},
    {"-.22483E-4", {22483, -9, true}},        // CelesTrak's CSV, 2020
    {".15698E-3", {15698, -8, false}},        // CelesTrak's CSV, 2024
    {"0.00002412400000", {24124, -9, false}},  // Space-Track's BSTAR
    {"0.0000000000000", {0, 0, false}},       // Space-Track's MEAN_MOTION_DDOT
    {"6.903e-5", {6903, -8, false}},          // CelesTrak's JSON
    {"15.4975272", {154975272, -7, false}},
    // Signs, points and exponents at the edges of the grammar.
    {"+1", {1, 0, false}},
    {"1.", {1, 0, false}},
    {"000123.4500", {12345, -2, false}},
    {"1E+2", {1, 2, false}},
    {"1500", {15, 2, false}},
    {"-0", {0, 0, false}},
    {"-0.0e-7", {0, 0, false}},
    {"0e999999", {0, 0, false}},              // zero at any power
    {"1e1000", {1, 1000, false}},
    {"1e-1000", {1, -1000, false}},
    {"1e-0000000000000000000000005", {1, -5, false}},
    // 19 significant digits, and zeros beyond them that are not significant.
    {"9999999999999999999", {9999999999999999999u, 0, false}},
    {"1234567890123456789000000", {1234567890123456789u, 6, false}},
    {"0.10000000000000000000000000", {1, -1, false}},
    {"0.00000000000000000000000001234567890123456789",
     {1234567890123456789u, -44, false}},
  };
  // clang-format on
  for (const ParseCase& c : kCases) {
    // An empty optional never equals a value, so a refused text fails here as well as a wrongly
    // parsed one.
    EXPECT_EQ(ParseDecimal(c.text), c.value) << "text: " << c.text;
  }
}

// Each text breaks the grammar or a limit: an empty mantissa or exponent, a blank, another
// notation, or a second sign or point. Others hold 20 significant digits, or a power of ten past
// kMaxDecimalExponent once normalized; 1.5e-1000 is 15e-1001, one beyond the limit.
TEST(ParseDecimalTest, RefusesOtherTexts) {
  const std::string_view kTexts[] = {
      "",
      "+",
      "-",
      ".",
      "e5",
      "1e",
      "1e+",
      "1.2.3",
      " 1",
      "1 ",
      "0x10",
      "NaN",
      "inf",
      "1,5",
      "--1",
      "1e1001",
      "1e-1001",
      "1.5e-1000",
      "\xEF\xBC\x91",          // a fullwidth 1
      "12345678901234567891",  // 20 significant digits
      "1.0000000000000000001",
  };
  for (std::string_view text : kTexts) {
    EXPECT_EQ(ParseDecimal(text), std::nullopt) << "text: " << text;
  }
}

// The magnitude of INT64_MIN, 2^63 = 9223372036854775808, has no positive int64 counterpart, but
// it fits the uint64 digits and must come through whole.
TEST(DecimalFromWholeTest, KeepsTheNormalForm) {
  EXPECT_EQ(DecimalFromWhole(0), DecimalValue{});
  EXPECT_EQ(DecimalFromWhole(-250), (DecimalValue{25, 1, true}));
  EXPECT_EQ(DecimalFromWhole(INT64_MIN),
            (DecimalValue{9223372036854775808u, 0, true}));
}

// The expected text is the rounded value written by Plain; `digits` is a count of decimals or of
// significant digits, depending on the test that uses the case.
struct RoundCase {
  std::string_view text;
  int digits;
  std::string_view expected;
  bool changed;
};

// A trace of a tie: 51.64165 to 4 decimals drops exactly a 5, and the kept digit 6 is even, so it
// stays 51.6416. For 51.64175 the kept 7 is odd, so it goes up to 51.6418. Any digit past the 5,
// as in 51.641650001, makes it more than half, so it rounds up.
TEST(RoundToDecimalsTest, RoundsHalfToEven) {
  // clang-format off
  const RoundCase kCases[] = {
    // Ties go to the even digit; anything beyond a tie goes up.
    {"0.00000005", 7, "0", true},
    {"0.00000015", 7, "0.0000002", true},
    {"0.00000025", 7, "0.0000002", true},
    {"51.64165", 4, "51.6416", true},
    {"51.64175", 4, "51.6418", true},
    {"51.641650001", 4, "51.6417", true},
    {"-2.5", 0, "-2", true},
    {"-3.5", 0, "-4", true},
    // A carry through every digit.
    {"99.999999995", 8, "100", true},
    // Nothing to round.
    {"15.5", 8, "15.5", false},
    {"0", 3, "0", false},
    // Rounding to tens.
    {"125", -1, "120", true},
    // Far below the kept position: under half, so zero; a sign goes with it.
    {"1e-22", 2, "0", true},
    {"-4e-5", 4, "0", true},
    // Exactly 19 digits dropped, on both sides of half.
    {"0.9999999999999999999", 0, "1", true},
    {"0.5000000000000000001", 0, "1", true},
    {"0.4999999999999999999", 0, "0", true},
  };
  // clang-format on
  for (const RoundCase& c : kCases) {
    // The value and the changed flag are checked separately, so a right value with a wrong flag is
    // still caught.
    const RoundedDecimal r = RoundToDecimals(Value(c.text), c.digits);
    EXPECT_EQ(Plain(r.value), c.expected) << "text: " << c.text;
    EXPECT_EQ(r.changed, c.changed) << "text: " << c.text;
  }
}

// For 0.000999995 to 5 significant digits, the digits 99999 are followed by exactly a 5 and the
// last kept 9 is odd, so they round up. The carry makes 100000, which normalizes to 1e-3 and
// writes as "0.001".
TEST(RoundToSignificantTest, RoundsHalfToEven) {
  // clang-format off
  const RoundCase kCases[] = {
    {"0.000999995", 5, "0.001", true},   // the carry adds a digit
    {"-1.23456", 5, "-1.2346", true},
    {"1.23455", 5, "1.2346", true},      // a tie, 5 odd
    {"1.23445", 5, "1.2344", true},      // a tie, 4 even
    {"12345", 5, "12345", false},
    {"123456", 5, "123460", true},
    {"0", 5, "0", false},
  };
  // clang-format on
  for (const RoundCase& c : kCases) {
    const RoundedDecimal r = RoundToSignificant(Value(c.text), c.digits);
    EXPECT_EQ(Plain(r.value), c.expected) << "text: " << c.text;
    EXPECT_EQ(r.changed, c.changed) << "text: " << c.text;
  }
}

// NormalExponent places the point before the first digit: 15.7 is 0.157e2 and 0.1 is 0.1e0.
// IsBelowPowerOfTen compares magnitudes, so -100 is not below 10^2, and zero is below every power,
// even 10^-5.
TEST(DecimalMagnitudeTest, PlacesThePoint) {
  EXPECT_EQ(NormalExponent(Value("0.000011606")), -4);
  EXPECT_EQ(NormalExponent(Value("15.7")), 2);
  EXPECT_EQ(NormalExponent(Value("0.1")), 0);
  EXPECT_EQ(NormalExponent(DecimalValue{}), 0);
  EXPECT_TRUE(IsBelowPowerOfTen(Value("99.99999999"), 2));
  EXPECT_FALSE(IsBelowPowerOfTen(Value("-100"), 2));
  EXPECT_TRUE(IsBelowPowerOfTen(Value("0.9999999"), 0));
  EXPECT_FALSE(IsBelowPowerOfTen(Value("1"), 0));
  EXPECT_TRUE(IsBelowPowerOfTen(DecimalValue{}, -5));
}

// 51.64165 × 10^4 leaves a fraction of .5, so there is nothing to return. 1e18 × 10 is 10^19,
// which is whole but one past the largest 19-digit number. A negative value gives its magnitude.
TEST(ScaledWholeTest, ScalesOnlyWhatIsWhole) {
  EXPECT_EQ(ScaledWhole(Value("51.6416"), 4), 516416u);
  EXPECT_EQ(ScaledWhole(Value("0.0006703"), 7), 6703u);
  EXPECT_EQ(ScaledWhole(Value("-0.5"), 1), 5u);  // the magnitude
  EXPECT_EQ(ScaledWhole(DecimalValue{}, 3), 0u);
  EXPECT_EQ(ScaledWhole(Value("9999999999999999999"), 0), 9999999999999999999u);
  EXPECT_EQ(ScaledWhole(Value("51.64165"), 4), std::nullopt);
  EXPECT_EQ(ScaledWhole(Value("1e18"), 1), std::nullopt);  // 10^19
}

struct FixedCase {
  std::string_view text;
  int decimals;
  ZeroBeforePoint zero;
  std::string_view expected;
  bool rounded;
};

// 12.5 to 0 decimals is a tie and 2 is even, so the result is "12"; 0.5 likewise ties down to "0".
// -0.0001 to 3 decimals rounds to zero and loses its sign, and the flag reports the change.
TEST(AppendFixedDecimalTest, WritesTheGivenDecimals) {
  constexpr ZeroBeforePoint kYes = ZeroBeforePoint::kYes;
  constexpr ZeroBeforePoint kNo = ZeroBeforePoint::kNo;
  // clang-format off
  const FixedCase kCases[] = {
    {"205.725", 4, kYes, "205.7250", false},     // CelesTrak's CSV angles
    {"-0.000358", 8, kNo, "-.00035800", false},
    {"0.0000241", 14, kYes, "0.00002410000000", false},  // Space-Track
    {"0.00017790", 8, kYes, "0.00017790", false},
    {"-0.0001", 3, kYes, "0.000", true},         // no sign on a zero
    {"0", 0, kNo, "0", false},
    {"0.5", 0, kNo, "0", true},
    {"1.5e3", 2, kYes, "1500.00", false},
    {"12.5", 0, kYes, "12", true},
    {"1e-9", 13, kYes, "0.0000000010000", false},
  };
  // clang-format on
  for (const FixedCase& c : kCases) {
    // The output starts with "=" so the test shows that the function appends to the string and
    // does not replace it.
    std::string out = "=";
    EXPECT_EQ(AppendFixedDecimal(out, Value(c.text), c.decimals, c.zero),
              c.rounded)
        << "text: " << c.text;
    EXPECT_EQ(out, "=" + std::string(c.expected)) << "text: " << c.text;
  }
}

struct TextCase {
  std::string_view text;
  std::string_view expected;
};

// ZeroBeforePoint matters only below 1 in magnitude. ".0003580" with kNo writes ".000358", because
// the normal form has already dropped the trailing zero. 7e-5 with kYes writes "0.00007".
TEST(AppendPlainDecimalTest, WritesTheShortestPlainText) {
  std::string out;
  AppendPlainDecimal(out, Value(".0003580"), ZeroBeforePoint::kNo);
  EXPECT_EQ(out, ".000358");
  out.clear();
  AppendPlainDecimal(out, Value("-0.25"), ZeroBeforePoint::kNo);
  EXPECT_EQ(out, "-.25");
  out.clear();
  AppendPlainDecimal(out, Value("7e-5"), ZeroBeforePoint::kYes);
  EXPECT_EQ(out, "0.00007");
  out.clear();
  AppendPlainDecimal(out, DecimalValue{}, ZeroBeforePoint::kNo);
  EXPECT_EQ(out, "0");
  EXPECT_EQ(Plain(Value("1.5e3")), "1500");
  EXPECT_EQ(Plain(Value("15.72125391")), "15.72125391");
}

// Below 0.0001 the exponent form keeps at least one digit after the point: 9e-5 has a single
// significant digit, so "0" is added to give "9.0e-5". 99999999999999999, just below 10^17, stays
// plain; 1e17 takes "e+".
TEST(AppendShortestDecimalTest, WritesAsCelesTraksJson) {
  // clang-format off
  const TextCase kCases[] = {
    // From CelesTrak's JSON for the ISS (2024-05-06, 2026-11-01).
    {"0.00015698", "0.00015698"},
    {"0.000358", "0.000358"},
    {"205.7250", "205.725"},
    {"0.00006903", "6.903e-5"},
    {"6.928243e-5", "6.928243e-5"},
    {"-8.3e-7", "-8.3e-7"},
    {"0", "0"},
    // PHP's edges: 0.0001 is plain, below it one digit gets ".0".
    {"0.0001", "0.0001"},
    {"0.00009", "9.0e-5"},
    {"1e-5", "1.0e-5"},
    {"1.2e-10", "1.2e-10"},
    {"98.0000", "98"},
    {"99999999999999999", "99999999999999999"},
    {"1e17", "1.0e+17"},
    {"-1.25e20", "-1.25e+20"},
  };
  // clang-format on
  for (const TextCase& c : kCases) {
    std::string out;
    AppendShortestDecimal(out, Value(c.text));
    EXPECT_EQ(out, c.expected) << "text: " << c.text;
  }
}

// The digits follow the point and the exponent e makes the value 0.digits × 10^e. For example,
// 0.0002731 is 0.2731e-3, 15 is 0.15e2 and 0.47 is 0.47e0.
TEST(AppendPointExponentDecimalTest, WritesAsCelesTraksCsv) {
  // clang-format off
  const TextCase kCases[] = {
    // From CelesTrak's CSV (2024-05-06 and 2026-07-26).
    {"0.0002731", ".2731E-3"},
    {"0.00015698", ".15698E-3"},
    {"-2.5e-7", "-.25E-6"},
    {"8.1e-7", ".81E-6"},
    {"0.00020165918", ".20165918E-3"},
    {"0", "0"},
    // Exponents from zero on.
    {"0.47", ".47E0"},
    {"15", ".15E2"},
  };
  // clang-format on
  for (const TextCase& c : kCases) {
    std::string out;
    AppendPointExponentDecimal(out, Value(c.text));
    EXPECT_EQ(out, c.expected) << "text: " << c.text;
  }
}

// An empty field goes with kOutside: nothing is appended when the field cannot hold the value.
struct FieldCase {
  std::string_view text;
  std::string_view field;
  DecimalFit fit;
};

// 9.99995e-11 is 0.999995e-10. Its five digits 99999 are followed by a tie and the last 9 is odd,
// so the carry gives 0.1e-9, which fits as " 10000-9". 9.99994e-11 rounds down and stays at
// exponent -10, so it is outside. At the top, 999995000 is 0.999995e9, and the carry lifts it to
// 0.1e10, which needs two exponent digits.
TEST(TleExponentFieldTest, WritesFiveDigitsAndOneExponentDigit) {
  // clang-format off
  const FieldCase kCases[] = {
    {"0.0002731", " 27310-3", DecimalFit::kExact},
    {"0", " 00000+0", DecimalFit::kExact},
    {"0.5", " 50000+0", DecimalFit::kExact},
    {"-0.000011606", "-11606-4", DecimalFit::kExact},
    {"0.000012426", " 12426-4", DecimalFit::kExact},
    {"1.000004e-5", " 10000-4", DecimalFit::kRounded},
    {"0.000999995", " 10000-2", DecimalFit::kRounded},  // the carry
    {"1.23455e-5", " 12346-4", DecimalFit::kRounded},   // a tie, to even
    {"123456", " 12346+6", DecimalFit::kRounded},
    // The ends of one exponent digit.
    {"1e-10", " 10000-9", DecimalFit::kExact},
    {"9.99995e-11", " 10000-9", DecimalFit::kRounded},
    {"999990000", " 99999+9", DecimalFit::kExact},
    {"9.99994e-11", "", DecimalFit::kOutside},
    {"1e-11", "", DecimalFit::kOutside},
    {"999995000", "", DecimalFit::kOutside},
    {"-1e12", "", DecimalFit::kOutside},
  };
  // clang-format on
  for (const FieldCase& c : kCases) {
    std::string out = "=";
    EXPECT_EQ(AppendTleExponentField(out, Value(c.text)), c.fit)
        << "text: " << c.text;
    EXPECT_EQ(out, "=" + std::string(c.field)) << "text: " << c.text;
  }
}

// A '+' before the mantissa reads like a blank, and "-00000" is zero, without a sign. " 12426-4"
// is 0.12426e-4, the digits 12426 at exponent -9, equal to the parsed 0.000012426.
TEST(TleExponentFieldTest, ReadsTheFieldAsTheColumnsHoldIt) {
  EXPECT_EQ(ReadTleExponentField("-11606-4"), (DecimalValue{11606, -9, true}));
  EXPECT_EQ(ReadTleExponentField(" 00000-0"), DecimalValue{});
  EXPECT_EQ(ReadTleExponentField("-00000+0"), DecimalValue{});
  EXPECT_EQ(ReadTleExponentField("+12345+1"), (DecimalValue{12345, -4, false}));
  EXPECT_EQ(ReadTleExponentField(" 12426-4"), Value("0.000012426"));
  const std::string_view kBroken[] = {" 1160-4",   " 1160a-4", " 11606 4",
                                      "x11606-4",  " 11606-x", " 11606-44",
                                      " 11606e-4", ""};
  for (std::string_view field : kBroken) {
    EXPECT_EQ(ReadTleExponentField(field), std::nullopt) << "field: " << field;
  }
}

// Canonical fields give back their own characters: every mantissa under
// two exponents, and every sign and exponent under a spread of mantissas.
TEST(TleExponentFieldTest, EveryCanonicalFieldReadsBackToItself) {
  std::string field;
  std::string out;
  // Builds a field from a sign, a five-digit mantissa whose first digit is not zero (so the field
  // is canonical), and a one-digit exponent. An exponent 0 gets '+', the writer's default sign for
  // it.
  const auto check = [&](char sign, int mantissa, int exponent) {
    field.assign(1, sign);
    field += std::to_string(mantissa);
    field += exponent < 0 ? '-' : '+';
    field += static_cast<char>('0' + (exponent < 0 ? -exponent : exponent));
    out.clear();
    const std::optional<DecimalValue> value = ReadTleExponentField(field);
    ASSERT_TRUE(value.has_value()) << field;
    ASSERT_EQ(AppendTleExponentField(out, *value), DecimalFit::kExact) << field;
    ASSERT_EQ(out, field);
  };
  // Every mantissa from 10000 to 99999 is checked under two exponents, -4 with a blank sign and 3
  // with '-'.
  for (int mantissa = 10000; mantissa <= 99999; ++mantissa) {
    check(' ', mantissa, -4);
    check('-', mantissa, 3);
  }
  for (const char sign : {' ', '-'}) {
    for (int exponent = -9; exponent <= 9; ++exponent) {
      // A step of 89 spreads about a thousand mantissas over the range, but its last one is 99979.
      // 99999, the largest mantissa, is therefore checked separately.
      for (int mantissa = 10000; mantissa <= 99999; mantissa += 89) {
        check(sign, mantissa, exponent);
      }
      check(sign, 99999, exponent);
    }
  }
}

}  // namespace
}  // namespace orbenta
