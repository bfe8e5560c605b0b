// Fuzzes ParseIntText with the input read as UTF-16 code units and as UTF-8.
// Each reading is compared with a reference that takes the text apart in
// another way (prefix, leading zeros dropped, a length limit, strtoull), and
// every number read, written by IntText, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/errors.h"
#include "fuzz/fuzz_text.h"
#include "textforms/integer_text.h"
#include "textforms/text_pieces.h"

namespace {

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The expected reading: leading blanks, one sign, a hex prefix (0x, 0X, $, x or X), then digits
// only; nothing may trail, and a prefix with no digits after it reads nothing.
std::optional<std::int32_t> Reference(std::u16string_view text) {
  while (!text.empty() && text[0] == u' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) {
    negative = text[0] == u'-';
    text.remove_prefix(1);
  }
  bool hex = true;
  if (StartsWith(text, u"0x") || StartsWith(text, u"0X")) {
    text.remove_prefix(2);
  } else if (StartsWith(text, u"$") || StartsWith(text, u"x") ||
             StartsWith(text, u"X")) {
    text.remove_prefix(1);
  } else {
    hex = false;
  }
  if (text.empty()) return std::nullopt;
  std::string ascii;
  for (const char16_t c : text) {
    const bool digit = c >= u'0' && c <= u'9';
    const bool letter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!digit && !(hex && letter)) return std::nullopt;
    // Leading zeros are dropped so they do not count against the length limit; "000" leaves no
    // digits and reads as 0.
    if (ascii.empty() && c == u'0') continue;  // leading zeros
    ascii += static_cast<char>(c);
  }
  // At most 8 hex or 10 decimal significant digits, so strtoull below cannot overflow.
  if (ascii.size() > (hex ? 8u : 10u)) return std::nullopt;
  const unsigned long long magnitude =
      ascii.empty() ? 0 : std::strtoull(ascii.c_str(), nullptr, hex ? 16 : 10);
  // Hex keeps 32 bits and wraps: "$FFFFFFFF" gives -1, and a sign negates the bits, so "-$1" gives
  // -1 as well.
  if (hex) {
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  // Decimal must fit int32: "-2147483648" reads, "2147483648" does not.
  if (magnitude > 2147483647ull + (negative ? 1 : 0)) return std::nullopt;
  return static_cast<std::int32_t>(negative
                                       ? -static_cast<long long>(magnitude)
                                       : static_cast<long long>(magnitude));
}

void Check(std::u16string_view text) {
  std::optional<std::int32_t> read;
  try {
    read = orbenta::ParseIntText(text);
  } catch (const orbenta::EConvertError& e) {
    const std::string message = e.what();
    // A failed reading leaves read empty, so the reference must fail too; the message must begin
    // with two quote characters.
    FUZZ_CHECK(message.size() >= 2 && message.compare(0, 2, "''") == 0);
  }
  FUZZ_CHECK(read == Reference(text));
  // Every number read, written back by IntText, must read as the same number.
  if (read) FUZZ_CHECK(orbenta::ParseIntText(orbenta::IntText(*read)) == *read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  CheckBothReadings(data, size, Check);
  return 0;
}
