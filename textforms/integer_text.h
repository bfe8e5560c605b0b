// Integer text: signed 32-bit whole numbers read from text, and whole
// numbers of up to 64 bits written in decimal, plain or zero-padded.
//
// The reader takes blanks and one sign before decimal or hexadecimal digits
// and nothing after them; it fails with EConvertError. The writers append
// to a caller's buffer, so that the hot path allocates nothing once warm;
// IntText and PaddedIntText return a new text.
//
//   ParseIntText(u" -12");       // -12
//   ParseIntText(u"$1F");        // 31
//   IntText(-5);                 // u"-5"
//   PaddedIntText(7, 3);         // u"007"
#ifndef ORBENTA_TEXTFORMS_INTEGER_TEXT_H_
#define ORBENTA_TEXTFORMS_INTEGER_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace orbenta {

// Reads a signed 32-bit whole number: blanks, one sign, then decimal digits
// or a hexadecimal prefix ("$", "x", "X", "0x", "0X") and at most eight
// significant hexadecimal digits, taken as 32 signed bits. Nothing may
// follow. Fails with EConvertError "''%s'' is not a valid integer value",
// %s being the text as TextForMessage quotes it.
//   ParseIntText(u" -12");        // -12
//   ParseIntText(u"$FFFFFFFF");   // -1
//   ParseIntText(u"-$10");        // -16
//   ParseIntText(u"2147483648");  // EConvertError
//   ParseIntText(u"12 ");         // EConvertError
std::int32_t ParseIntText(std::u16string_view text);

// Decimal digits of n, "-" before a negative one.
//   IntText(-5);         // u"-5"
//   IntText(INT64_MIN);  // u"-9223372036854775808"
std::u16string IntText(std::int64_t n);
// IntText appended to `out`.
//   std::u16string out = u"E";
//   AppendIntText(out, 17);  // out == u"E17"
void AppendIntText(std::u16string& out, std::int64_t n);

// Decimal digits of |n| zero-padded to at least `width` (and at least one
// digit), "-" before.
//   PaddedIntText(7, 3);     // u"007"
//   PaddedIntText(-5, 3);    // u"-005"
//   PaddedIntText(1234, 3);  // u"1234"
//   PaddedIntText(0, 0);     // u"0"
std::u16string PaddedIntText(std::int64_t n, int width);
// PaddedIntText appended to `out`.
//   std::u16string out = u"12";
//   AppendPaddedIntText(out, 7, 3);  // out == u"12007"
void AppendPaddedIntText(std::u16string& out, std::int64_t n, int width);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_INTEGER_TEXT_H_
