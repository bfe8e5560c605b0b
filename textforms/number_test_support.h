// What the tests of the number texts share: texts in UTF-8 for failure
// output, settings with a given decimal separator, and the exact bits of an
// extended value.
//   U8(u"2455934.5");     // "2455934.5"
//   Bits(0.5L);           // "0x8p-4"
//   SameBits(0.0L, -0.0L);  // false
#ifndef ORBENTA_TEXTFORMS_NUMBER_TEST_SUPPORT_H_
#define ORBENTA_TEXTFORMS_NUMBER_TEST_SUPPORT_H_

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"
#include "textforms/text_pieces.h"

namespace orbenta::test {

inline std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }

inline TFormatSettings WithSeparator(char16_t separator) {
  TFormatSettings settings;
  settings.DecimalSeparator = separator;
  return settings;
}

// The 80 bits of an extended value, so that -0 and 0 differ.
inline bool SameBits(Extended a, Extended b) {
  return std::memcmp(&a, &b, 10) == 0;
}

inline std::string Bits(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

// glibc's strtold rounds correctly: the reference reading.
inline Extended Strtold(const std::string& text) {
  return std::strtold(text.c_str(), nullptr);
}

// Texts with an embedded NUL or a lone surrogate, which no reader of
// numbers takes.
inline std::vector<std::u16string> NulAndSurrogateTexts() {
  using namespace std::string_literals;
  // clang-format off
  return {
      u"1\0"s,
      u"\0001"s,
      u"1\0002"s,
      u"\0"s,
      u"\xD800",
      u"1\xD800",
      u"\xDC00\x31",
      u"1\xDBFF\xDFFF",
      u"12\xDFFF",
      u"\xD83D\xDE00",  // a pair: one character, not a digit
  };
  // clang-format on
}

}  // namespace orbenta::test

#endif  // ORBENTA_TEXTFORMS_NUMBER_TEST_SUPPORT_H_
