// What the tests of textforms share: texts in UTF-8 for failure output,
// settings with a given decimal separator, the exact bits of an extended
// value, texts no number reader takes, and locale variables set for one test.
//   U8(u"2455934.5");       // "2455934.5"
//   Bits(0.5L);             // "0x8p-4"
//   SameBits(0.0L, -0.0L);  // false
//   Item(std::nullopt);     // "none"
#ifndef ORBENTA_TEXTFORMS_TEXTFORMS_TEST_SUPPORT_H_
#define ORBENTA_TEXTFORMS_TEXTFORMS_TEST_SUPPORT_H_

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"
#include "textforms/locale_items.h"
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

// A locale item as a test's failure output shows it: quoted, or "none".
inline std::string Item(const LocaleItem& item) {
  return item ? "\"" + Utf8FromUtf16(*item) + "\"" : std::string("none");
}

// Sets locale variables of the environment for one test and puts them back
// afterwards.
class EnvironmentGuard {
 public:
  EnvironmentGuard() {
    for (const char* name : kNames) {
      if (const char* value = std::getenv(name)) saved_[name] = value;
    }
  }
  ~EnvironmentGuard() {
    for (const char* name : kNames) {
      const auto it = saved_.find(name);
      if (it == saved_.end()) {
        unsetenv(name);
      } else {
        setenv(name, it->second.c_str(), 1);
      }
    }
  }
  // Clears every locale variable, then sets the given ones.
  void Set(const std::map<std::string, std::string>& values) {
    for (const char* name : kNames) unsetenv(name);
    for (const auto& [name, value] : values) {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }

 private:
  static constexpr const char* kNames[] = {
      "LC_ALL",  "LANG",        "LC_CTYPE",   "LC_NUMERIC",
      "LC_TIME", "LC_MONETARY", "LC_COLLATE", "LC_MESSAGES"};
  std::map<std::string, std::string> saved_;
};

}  // namespace orbenta::test

#endif  // ORBENTA_TEXTFORMS_TEXTFORMS_TEST_SUPPORT_H_
