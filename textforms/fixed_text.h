// Fixed text: numbers written in fixed-point form with a given number of
// decimals, as the original platform's FloatToStrF writes them in its fixed
// format.
//
// A number is first rounded to 18 significant digits (to nearest, ties to
// even: the digits of its exact binary value), then cut after the last place
// kept with half-up rounding. At most `precision` significant digits are
// kept and the other decimals are zeros; a number with `precision` or more
// digits before the point takes the exponent form instead. The decimal
// separator is that of the settings given.
//
// The Julian date and the fraction of a day are written this way on every
// conversion, so the writer appends to a caller's buffer and allocates
// nothing once that has room; for a double it forms the digits in whole
// numbers, without extended arithmetic.
//
//   FixedText(2455934.041666667, 15, 8, s);  // u"2455934.04166667"
//   FixedText(0.9999999999, 15, 8, s);       // u"1.00000000"
//   FixedText(1e15, 15, 8, s);               // u"1E15"
#ifndef ORBENTA_TEXTFORMS_FIXED_TEXT_H_
#define ORBENTA_TEXTFORMS_FIXED_TEXT_H_

#include <array>
#include <string>

#include "calendar/date_time.h"  // Extended
#include "textforms/format_settings.h"

namespace orbenta {

// Fixed-point text of `value` with `digits` decimals: |value| is rounded to
// 18 significant digits (to nearest), then cut after the last place kept with
// half-up rounding, keeping at most `precision` significant digits and
// filling the other decimals with zeros. From 10^precision on the text takes
// the exponent form, without trailing zeros. A value that rounds to zero has
// no minus sign; so has a subnormal extended value. The separator is
// settings.DecimalSeparator (none when it is the null character). precision
// is clamped to 2..18, digits to at most 18.
//   FixedText(2455934.041666667, 15, 8, s);   // u"2455934.04166667"
//   FixedText(0.9999999999, 15, 8, s);        // u"1.00000000"
//   FixedText(-0.000000001, 15, 8, s);        // u"0.00000000"
//   FixedText(12345678.123456789, 15, 8, s);  // u"12345678.12345680"
//   FixedText(1234.0, 15, -2, s);             // u"1200"
//   FixedText(1e15, 15, 8, s);                // u"1E15"
//   FixedText(1.25e20L, 15, 8, s);            // u"1.25E20"
//   FixedText(INFINITY, 15, 8, s);            // u"INF"
//   FixedText(NAN, 15, 8, s);                 // u"NAN"
std::u16string FixedText(Extended value, int precision, int digits,
                         const TFormatSettings& settings);

// FixedText appended to `out`; nothing on the heap once `out` has room.
//   std::u16string out = u"JD ";
//   AppendFixedText(out, 2455934.5L, 15, 8, s);
//   // out == u"JD 2455934.50000000"
void AppendFixedText(std::u16string& out, Extended value, int precision,
                     int digits, const TFormatSettings& settings);

// The same for a double: the same text, formed without extended arithmetic
// for every magnitude from 1e-5 to below 1e18 (every Julian date and
// fraction of a day).
//   std::u16string out;
//   AppendFixedText(out, 0.25, 15, 8, s);  // out == u"0.25000000"
void AppendFixedText(std::u16string& out, double value, int precision,
                     int digits, const TFormatSettings& settings);

// The 18 significant digits that FixedText rounds from, for a finite,
// positive, normal double: the value correctly rounded to nearest (ties to
// even) as 0.digits * 10^exponent.
//   SignificantDigitsOf(2455934.5);  // {"245593450000000000", 7}
//   SignificantDigitsOf(0.1);        // {"100000000000000006", 0}
struct SignificantDigits {
  std::array<char, 18> digits;
  int exponent;
};
SignificantDigits SignificantDigitsOf(double magnitude);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_FIXED_TEXT_H_
