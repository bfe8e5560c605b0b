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

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

// Fixed-point text of `value`: 18 significant digits formed in extended
// precision, then half-up rounding at the last kept digit; exponent form from
// 10^precision on. precision is clamped to 2..18, digits to at most 18.
//   FixedText(0.9999999999, 15, 8, s);  // u"1.00000000"
//   FixedText(1e15, 15, 8, s);          // u"1E15"
std::u16string FixedText(Extended value, int precision, int digits,
                         const TFormatSettings& settings);

// Reads a number: blanks, a sign, digits with at most one decimal separator,
// an optional exponent, blanks. The decimal separator is any one character of
// `decimal_separators` (ProgramFormat's "." by default), at most once.
// Fails with EConvertError "'%s' is not a valid floating point value".
//   ParseFloatText(u" 12.5 ");          // 12.5L
//   ParseFloatText(u"12,5", u".,");     // 12.5L
Extended ParseFloatText(std::u16string_view text,
                        std::u16string_view decimal_separators = u".");

// The extended value stored as a double: EOverflow beyond the double range,
// 0 or a subnormal below it.
//   StoreAsDouble(ParseFloatText(u"1e400"));  // EOverflow
double StoreAsDouble(Extended value);

// Reads a signed 32-bit whole number, decimal or hexadecimal ("$", "x", "X",
// "0x", "0X"). Fails with EConvertError "''%s'' is not a valid integer value".
//   ParseIntText(u"$FFFFFFFF");  // -1
std::int32_t ParseIntText(std::u16string_view text);

// Decimal digits of n, "-" before a negative one.
//   IntText(-5);  // u"-5"
std::u16string IntText(std::int64_t n);

// Decimal digits of |n| zero-padded to at least `width`, "-" before.
//   PaddedIntText(-5, 3);  // u"-005"
std::u16string PaddedIntText(std::int64_t n, int width);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_NUMBER_TEXT_H_
