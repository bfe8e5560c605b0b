// Exact decimal values: a number carried as its decimal digits and a power
// of ten, never through a binary double.
//
// The values of an element set are decimal texts: columns of a two-line set
// and numbers of an OMM record in JSON, CSV, XML or KVN. A DecimalValue holds
// one as ±digits × 10^exponent, with at most 19 significant digits (a 64-bit
// whole number), in its one normal form: no trailing zeros in `digits`, and
// zero as {0, 0, positive}. Two values are equal exactly when their numbers
// are.
//
// Values are rounded half to even to a number of decimals or of significant
// digits, and the caller learns whether the rounding changed them. They are
// written in the forms the publishers use:
//
//   ParseDecimal("-0.000123");  // {123, -6, negative}
//   ParseDecimal("1.2e-05");    // {12, -6}
//   ParseDecimal(".5");         // {5, -1}
//   ParseDecimal("2.1e3");      // {21, 2}
//   RoundToDecimals(*ParseDecimal("51.64165"), 4);  // 51.6416, changed
//   AppendFixedDecimal(out, *ParseDecimal("0.0000241"), 14,
//                      ZeroBeforePoint::kYes);  // "0.00002410000000"
//   AppendShortestDecimal(out, *ParseDecimal("0.00006903"));  // "6.903e-5"
//   AppendPointExponentDecimal(out, *ParseDecimal("0.0002731"));
//   // ".2731E-3"
//   AppendTleExponentField(out, *ParseDecimal("-0.000011606"));
//   // "-11606-4": 0.11606e-4 in a two-line set's mantissa-exponent form
#ifndef ORBENTA_OMM_DECIMAL_VALUE_H_
#define ORBENTA_OMM_DECIMAL_VALUE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbenta {

// Significant digits a DecimalValue holds: every number of an element set
// has fewer, and a double's shortest text at most 17.
inline constexpr int kMaxSignificantDigits = 19;
// The largest power of ten a value may carry, either way: far beyond any
// element, and small enough that a value's plain text stays short.
inline constexpr std::int32_t kMaxDecimalExponent = 1000;

struct DecimalValue {
  std::uint64_t digits = 0;   // below 10^19, no trailing zeros
  std::int32_t exponent = 0;  // the value is ±digits × 10^exponent
  bool negative = false;      // never for zero
  bool operator==(const DecimalValue&) const = default;
};

// The value of a number text: an optional sign ('+' or '-'), digits with an
// optional '.' (a digit before or after it), and an optional exponent ('e'
// or 'E', an optional sign, digits); nothing else, no blanks. Nothing for
// another text, for more than 19 significant digits (trailing zeros are not
// significant) and for a power of ten beyond kMaxDecimalExponent.
//   ParseDecimal("-.22483E-4");        // {22483, -9, negative}
//   ParseDecimal("0.00010270000");     // {1027, -7}
//   ParseDecimal("-0");                // {0, 0}: zero has no sign
//   ParseDecimal("1e");                // std::nullopt
//   ParseDecimal("0x1p3");             // std::nullopt
//   ParseDecimal("NaN");               // std::nullopt
std::optional<DecimalValue> ParseDecimal(std::string_view text);

// The value ±digits × 10^exponent in its normal form, for an exponent
// within kMaxDecimalExponent of zero once the trailing zeros are taken off.
//   MakeDecimal(3580, -7);       // {358, -6}: 0.000358
//   MakeDecimal(0, 5, true);     // {0, 0}: zero has no sign
DecimalValue MakeDecimal(std::uint64_t digits, std::int32_t exponent,
                         bool negative = false);

// The value of a whole number that fits an int64: 42 -> {42, 0}.
//   DecimalFromWhole(-250);  // {25, 1, negative}
DecimalValue DecimalFromWhole(std::int64_t whole);

// A value after rounding, and whether rounding changed it.
struct RoundedDecimal {
  DecimalValue value;
  bool changed = false;
  bool operator==(const RoundedDecimal&) const = default;
};

// `value` rounded half to even to `decimals` decimals (0 to
// kMaxDecimalExponent; a negative count rounds to tens, hundreds...).
//   RoundToDecimals(*ParseDecimal("0.00000005"), 7);   // {0, changed}
//   RoundToDecimals(*ParseDecimal("0.00000015"), 7);   // {2e-7, changed}
//   RoundToDecimals(*ParseDecimal("15.5"), 8);          // {15.5, unchanged}
RoundedDecimal RoundToDecimals(DecimalValue value, int decimals);

// `value` rounded half to even to `count` significant digits (at least 1).
//   RoundToSignificant(*ParseDecimal("0.000999995"), 5);  // {0.001, changed}
//   RoundToSignificant(*ParseDecimal("-1.23456"), 5);     // {-1.2346, changed}
RoundedDecimal RoundToSignificant(DecimalValue value, int count);

// The exponent e with which `value` is 0.d... × 10^e, its first digit not
// zero: where its decimal point stands before its digits. 0 for zero.
//   NormalExponent(*ParseDecimal("0.000011606"));  // -4: 0.11606e-4
//   NormalExponent(*ParseDecimal("15.7"));         // 2:  0.157e2
int NormalExponent(DecimalValue value);

// Whether |value| < 10^power.
//   IsBelowPowerOfTen(*ParseDecimal("99.99999999"), 2);  // true
//   IsBelowPowerOfTen(*ParseDecimal("-100"), 2);          // false
bool IsBelowPowerOfTen(DecimalValue value, int power);

// The whole number |value| × 10^decimals, when that is whole and below
// 10^19; nothing otherwise.
//   ScaledWhole(*ParseDecimal("51.6416"), 4);   // 516416
//   ScaledWhole(*ParseDecimal("0.0006703"), 7); // 6703
//   ScaledWhole(*ParseDecimal("51.64165"), 4);  // std::nullopt
std::optional<std::uint64_t> ScaledWhole(DecimalValue value, int decimals);

// Whether a fixed text has a "0" before its point when the value is below 1
// in magnitude: Space-Track writes "0.0006703", CelesTrak's CSV ".0006703".
enum class ZeroBeforePoint { kYes, kNo };

// Appends `value` with exactly `decimals` decimals (0 to
// kMaxDecimalExponent; no point for 0), rounded half to even; true when
// rounding changed it. A '-' before a negative value, and before nothing else
// ("-0.0001" to 3 decimals is "0.000").
//   AppendFixedDecimal(out, *ParseDecimal("205.725"), 4,
//                      ZeroBeforePoint::kYes);   // "205.7250", false
//   AppendFixedDecimal(out, *ParseDecimal("-0.000358"), 8,
//                      ZeroBeforePoint::kNo);    // "-.00035800", false
bool AppendFixedDecimal(std::string& out, DecimalValue value, int decimals,
                        ZeroBeforePoint zero);

// Appends the shortest plain text of `value`, never with an exponent.
//   AppendPlainDecimal(out, *ParseDecimal("0.0003580"), ZeroBeforePoint::kNo);
//   // ".000358"
//   AppendPlainDecimal(out, *ParseDecimal("1.5e3"), ZeroBeforePoint::kYes);
//   // "1500"
void AppendPlainDecimal(std::string& out, DecimalValue value,
                        ZeroBeforePoint zero);

// Appends `value` as CelesTrak's JSON writes numbers (PHP's json_encode, the
// shortest text of the double): plain from 0.0001 on, "0" for zero, and
// below 0.0001 a digit, '.', the further digits (or "0") and 'e' with the
// exponent; from 10^17 on likewise with "e+".
//   AppendShortestDecimal(out, *ParseDecimal("0.00015698"));  // "0.00015698"
//   AppendShortestDecimal(out, *ParseDecimal("0.00006903"));  // "6.903e-5"
//   AppendShortestDecimal(out, *ParseDecimal("-8.3e-7"));     // "-8.3e-7"
//   AppendShortestDecimal(out, *ParseDecimal("1e-5"));        // "1.0e-5"
//   AppendShortestDecimal(out, *ParseDecimal("205.7250"));    // "205.725"
void AppendShortestDecimal(std::string& out, DecimalValue value);

// Appends `value` as CelesTrak's CSV, XML and KVN write BSTAR and the
// mean-motion derivatives: a point, the significant digits, 'E' and the
// exponent of that form ('-' before a negative exponent, no sign before
// another: the publishers' values lie below 0.1, so "E0" is unconfirmed);
// "0" for zero.
//   AppendPointExponentDecimal(out, *ParseDecimal("0.0002731"));  // ".2731E-3"
//   AppendPointExponentDecimal(out, *ParseDecimal("-2.5e-7"));    // "-.25E-6"
//   AppendPointExponentDecimal(out, *ParseDecimal("0.47"));       // ".47E0"
void AppendPointExponentDecimal(std::string& out, DecimalValue value);

// Characters of a two-line set's mantissa-exponent field: a sign (' ' or
// '-'), five digits after an implied "0.", the exponent's sign and one
// digit.
inline constexpr std::size_t kTleExponentFieldLength = 8;
// The mantissa digits of that field.
inline constexpr int kTleMantissaDigits = 5;
// The sign of an exponent 0 ('+' or '-'), which the publishers write
// differently: CelesTrak " 00000+0", Space-Track " 00000-0" (and in a field
// of the same line now and then " 00000+0"). '+' unless told otherwise.
inline constexpr char kTleZeroExponentSign = '+';

// How a value fits a field of fixed width.
enum class DecimalFit {
  kExact,    // written as it is
  kRounded,  // written rounded half to even
  kOutside,  // not written: the field cannot hold it
};

// Appends the mantissa-exponent field of `value` (the second derivative of
// mean motion and BSTAR in line 1), its mantissa rounded half to even to
// five digits, an exponent 0 with `zero_sign`; nothing, and kOutside, when
// the exponent needs more than one digit (|value| below 0.1e-9 or from
// 0.99999995e9 on).
//   AppendTleExponentField(out, *ParseDecimal("0.0002731"));  // " 27310-3"
//   AppendTleExponentField(out, DecimalValue{});              // " 00000+0"
//   AppendTleExponentField(out, DecimalValue{}, '-');         // " 00000-0"
//   AppendTleExponentField(out, *ParseDecimal("0.5"));        // " 50000+0"
//   AppendTleExponentField(out, *ParseDecimal("1.000004e-5"));
//   // " 10000-4", kRounded
//   AppendTleExponentField(out, *ParseDecimal("1e-11"));      // kOutside
DecimalFit AppendTleExponentField(std::string& out, DecimalValue value,
                                  char zero_sign = kTleZeroExponentSign);

// The value of a mantissa-exponent field as a two-line set holds it: eight
// characters, a sign (' ', '+' or '-'), five digits, the exponent's sign
// ('+' or '-') and a digit. Nothing for another text.
//   ReadTleExponentField("-11606-4");  // -0.11606e-4 = {11606, -9, negative}
//   ReadTleExponentField(" 00000-0");  // {0, 0}
//   ReadTleExponentField(" 1160-4");   // std::nullopt: seven characters
std::optional<DecimalValue> ReadTleExponentField(std::string_view field);

}  // namespace orbenta

#endif  // ORBENTA_OMM_DECIMAL_VALUE_H_
