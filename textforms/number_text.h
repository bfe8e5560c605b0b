// Number text: numbers written in fixed-point form, numbers and whole numbers
// read back, whole numbers written.
//
// Writing takes the decimal separator of the settings given; reading uses the
// point of ProgramFormat (or the separators a caller names).
//
//   FixedText(2455934.041666667, 15, 8, settings);  // u"2455934.04166667"
//   ParseFloatText(u"2455934.04166667");            // 2455934.04166667L
//   ParseIntText(u"$1F");                           // 31
//   PaddedIntText(7, 3);                            // u"007"
#ifndef ORBENTA_TEXTFORMS_NUMBER_TEXT_H_
#define ORBENTA_TEXTFORMS_NUMBER_TEXT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

// Fixed-point text of `value` with `digits` decimals: |value| is rounded to
// 18 significant digits (to nearest), then cut after the last place kept with
// half-up rounding, keeping at most `precision` significant digits and
// filling the other decimals with zeros. From 10^precision on the text takes
// the exponent form. A value that rounds to zero has no minus sign; the
// separator is settings.DecimalSeparator (none when it is the null
// character). precision is clamped to 2..18, digits to at most 18.
//   FixedText(2455934.041666667, 15, 8, s);   // u"2455934.04166667"
//   FixedText(0.9999999999, 15, 8, s);        // u"1.00000000"
//   FixedText(-0.000000001, 15, 8, s);        // u"0.00000000"
//   FixedText(12345678.123456789, 15, 8, s);  // u"12345678.12345680"
//   FixedText(1e15, 15, 8, s);                // u"1E15"
//   FixedText(INFINITY, 15, 8, s);            // u"INF"
std::u16string FixedText(Extended value, int precision, int digits,
                         const TFormatSettings& settings);
// FixedText appended to `out`; nothing on the heap once `out` has room.
//   std::u16string out = u"JD ";
//   AppendFixedText(out, 2455934.5, 15, 8, s);  // out == u"JD
//   2455934.50000000"
void AppendFixedText(std::u16string& out, Extended value, int precision,
                     int digits, const TFormatSettings& settings);
// The same for a double: the same text, formed without extended arithmetic
// for every Julian date and fraction of a day.
void AppendFixedText(std::u16string& out, double value, int precision,
                     int digits, const TFormatSettings& settings);

// The 18 significant digits that FixedText rounds from, for a finite,
// positive, normal double: the value correctly rounded to nearest (ties to
// even) as 0.digits * 10^exponent.
//   SignificantDigitsOf(2455934.5);  // "245593450000000000", 7
struct SignificantDigits {
  std::array<char, 18> digits;
  int exponent;
};
SignificantDigits SignificantDigitsOf(double magnitude);

// Reads a number: blanks, a sign, digits with at most one decimal separator,
// an optional exponent ("e", a sign, digits; it stops being read at 500), then
// blanks. The decimal separator is any one character of `decimal_separators`
// (ProgramFormat's "." by default), at most once; it may be a character
// outside ASCII, as a locale's can be ('\u066B'). Apart from it, only ASCII
// characters take part in a number. All digits form one integer accumulated in
// extended precision, then scaled by the power of ten in up to three steps,
// each rounded; with up to 19 digits and a scale of at most 10^27 the result is
// the correctly rounded extended value. It may lie beyond the double range.
// Fails with EConvertError "'%s' is not a valid floating point value" for a
// text outside this form and for an overflow of the extended range, %s
// being the text as TextForMessage quotes it.
//   ParseFloatText(u" 12.5 ");          // 12.5L
//   ParseFloatText(u".");               // 0.0L
//   ParseFloatText(u"1e+");             // 1.0L
//   ParseFloatText(u"12,5", u".,");     // 12.5L
//   ParseFloatText(u"12,5");            // EConvertError
//   ParseFloatText(u"1e5000");          // EConvertError
Extended ParseFloatText(std::u16string_view text,
                        std::u16string_view decimal_separators = u".");

// The extended value stored as a double (rounded to nearest): EOverflow
// beyond the double range, 0 or a subnormal below it.
//   StoreAsDouble(ParseFloatText(u"1e400"));   // EOverflow
//   StoreAsDouble(ParseFloatText(u"1e-400"));  // 0.0
double StoreAsDouble(Extended value);

// Reads a signed 32-bit whole number: blanks, one sign, then decimal digits
// or a hexadecimal prefix ("$", "x", "X", "0x", "0X") and at most eight
// significant hexadecimal digits, taken as 32 signed bits. Nothing may
// follow. Fails with EConvertError "''%s'' is not a valid integer value",
// %s being the text as TextForMessage quotes it.
//   ParseIntText(u" -12");       // -12
//   ParseIntText(u"$FFFFFFFF");  // -1
//   ParseIntText(u"2147483648"); // EConvertError
//   ParseIntText(u"12 ");        // EConvertError
std::int32_t ParseIntText(std::u16string_view text);

// Decimal digits of n, "-" before a negative one.
//   IntText(-5);  // u"-5"
std::u16string IntText(std::int64_t n);
void AppendIntText(std::u16string& out, std::int64_t n);

// Decimal digits of |n| zero-padded to at least `width` (and at least one
// digit), "-" before.
//   PaddedIntText(7, 3);     // u"007"
//   PaddedIntText(-5, 3);    // u"-005"
//   PaddedIntText(1234, 3);  // u"1234"
std::u16string PaddedIntText(std::int64_t n, int width);
void AppendPaddedIntText(std::u16string& out, std::int64_t n, int width);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_NUMBER_TEXT_H_
