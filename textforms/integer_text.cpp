#include "textforms/integer_text.h"

#include <charconv>
#include <cstddef>
#include <iterator>

#include "calendar/characters.h"
#include "calendar/errors.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// The most a value may be before one more digit is taken: beyond it the
// next digit leaves the 32 bits (hexadecimal) or the signed range (decimal).
constexpr std::uint32_t kHexLimit = 0x0FFFFFFF;
constexpr std::uint32_t kDecimalLimit = 214748364;
constexpr std::uint32_t kMaxMagnitude = 2147483647u;

[[noreturn]] void FailIntText(std::u16string_view text) {
  throw EConvertError("''" + TextForMessage(text) +
                      "'' is not a valid integer value");
}

int HexDigitValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The length of the hexadecimal prefix at `i`: 1 for "$", "x" or "X", 2 for
// "0x" or "0X", 0 for none.
std::size_t HexPrefixAt(std::u16string_view text, std::size_t i) {
  const std::size_t size = text.size();
  if (i < size && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    return 1;
  }
  if (i + 1 < size && text[i] == u'0' &&
      (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    return 2;
  }
  return 0;
}

// The hexadecimal digits from `i` to the end as 32 bits, negated modulo
// 2^32 when `negative`: the 32 bits are a signed number.
std::int32_t ReadHexDigits(std::u16string_view text, std::size_t i,
                           bool negative) {
  if (i == text.size()) FailIntText(text);
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0 || value > kHexLimit) FailIntText(text);
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

// The decimal digits from `i` to the end, within the signed 32-bit range.
std::int32_t ReadDecimalDigits(std::u16string_view text, std::size_t i,
                               bool negative) {
  if (i == text.size()) FailIntText(text);
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i]) || value > kDecimalLimit) FailIntText(text);
    value = value * 10 + static_cast<std::uint32_t>(text[i] - u'0');
  }
  if (value > kMaxMagnitude + (negative ? 1u : 0u)) FailIntText(text);
  return negative ? static_cast<std::int32_t>(0u - value)
                  : static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t ParseIntText(std::u16string_view text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < size && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (const std::size_t prefix = HexPrefixAt(text, i); prefix != 0) {
    return ReadHexDigits(text, i + prefix, negative);
  }
  return ReadDecimalDigits(text, i, negative);
}

std::u16string IntText(std::int64_t n) {
  std::u16string text;
  AppendIntText(text, n);
  return text;
}

void AppendIntText(std::u16string& out, std::int64_t n) {
  AppendPaddedIntText(out, n, 0);
}

std::u16string PaddedIntText(std::int64_t n, int width) {
  std::u16string text;
  AppendPaddedIntText(text, n, width);
  return text;
}

void AppendPaddedIntText(std::u16string& out, std::int64_t n, int width) {
  // |n| as unsigned, so that the most negative value is no overflow.
  const std::uint64_t magnitude = n < 0 ? 0u - static_cast<std::uint64_t>(n)
                                        : static_cast<std::uint64_t>(n);
  char digits[24];
  const char* const end =
      std::to_chars(std::begin(digits), std::end(digits), magnitude).ptr;
  const auto count = static_cast<std::size_t>(end - digits);
  if (n < 0) out += u'-';
  if (width > 0 && static_cast<std::size_t>(width) > count) {
    out.append(static_cast<std::size_t>(width) - count, u'0');
  }
  for (const char* digit = digits; digit != end; ++digit) {
    out += static_cast<char16_t>(*digit);
  }
}

}  // namespace orbenta
