// UTF-8 encoding of single code points, for the texts that leave the program
// (failure messages, output, the clipboard).
//
//   std::string out;
//   AppendUtf8CodePoint(out, U'\u00E9');  // out == "\xC3\xA9"
#ifndef ORBENTA_CALENDAR_UTF8_H_
#define ORBENTA_CALENDAR_UTF8_H_

#include <string>

namespace orbenta {

// Appends the one to four bytes of `cp` to `out`. `cp` is a Unicode scalar
// value: at most U+10FFFF and no surrogate (callers map those to U+FFFD).
//   AppendUtf8CodePoint(out, U'\U0001F600');  // appends "\xF0\x9F\x98\x80"
void AppendUtf8CodePoint(std::string& out, char32_t cp);

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_UTF8_H_
