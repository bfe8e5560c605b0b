// Float text: decimal numbers read from text into extended precision, and
// stored as doubles.
//
// A number is read the way the original platform reads one: all its digits
// form one whole number in extended precision, which is then scaled by the
// power of ten of the exponent and the decimals. The decimal separator is
// the point of ProgramFormat unless the caller names others. A text outside
// the form fails with EConvertError; so does a number beyond the extended
// range. StoreAsDouble then narrows the value to the double the conversions
// work in.
//
//   ParseFloatText(u"2455934.04166667");         // 2455934.04166667L
//   ParseFloatText(u"12,5", u".,");              // 12.5L
//   StoreAsDouble(ParseFloatText(u"0.1"));       // 0.1
//   StoreAsDouble(ParseFloatText(u"1e400"));     // EOverflow
#ifndef ORBENTA_TEXTFORMS_FLOAT_TEXT_H_
#define ORBENTA_TEXTFORMS_FLOAT_TEXT_H_

#include <string_view>

#include "calendar/date_time.h"  // Extended

namespace orbenta {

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
//   ParseFloatText(u"-1e-4999");        // -0.0L
//   ParseFloatText(u"12,5", u".,");     // 12.5L
//   ParseFloatText(u"12,5");            // EConvertError
//   ParseFloatText(u"1e5000");          // EConvertError
Extended ParseFloatText(std::u16string_view text,
                        std::u16string_view decimal_separators = u".");

// The extended value stored as a double (rounded to nearest): EOverflow
// beyond the double range, 0 or a subnormal below it.
//   StoreAsDouble(2455934.04166667L);          // 2455934.04166667
//   StoreAsDouble(ParseFloatText(u"1e400"));   // EOverflow
//   StoreAsDouble(ParseFloatText(u"1e-400"));  // 0.0
double StoreAsDouble(Extended value);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_FLOAT_TEXT_H_
