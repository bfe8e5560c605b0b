#include "conversions/element_set_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

namespace orbenta {
namespace {

// What each ASCII character adds to the checksum.
constexpr std::array<std::uint8_t, 128> kChecksumWeights = [] {
  std::array<std::uint8_t, 128> weights{};
  for (std::uint8_t digit = 0; digit <= 9; ++digit) {
    weights[static_cast<std::size_t>('0' + digit)] = digit;
  }
  weights['-'] = 1;
  return weights;
}();

template <typename Char>
ElementLineScan Scan(std::basic_string_view<Char> line) {
  const std::size_t summed = std::min(line.size(), kElementLineLength - 1);
  int sum = 0;
  bool outside_ascii = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(
        static_cast<std::make_unsigned_t<Char>>(line[i]));
    if (c >= 0x80) {
      outside_ascii = true;
    } else if (i < summed) {
      sum += kChecksumWeights[c];
    }
  }
  return {sum % 10, outside_ascii};
}

template <typename Char>
std::basic_string_view<Char> WithoutTrailingBlanks(
    std::basic_string_view<Char> line) {
  while (!line.empty() &&
         static_cast<std::make_unsigned_t<Char>>(line.back()) <= u' ') {
    line.remove_suffix(1);
  }
  return line;
}

template <typename Char>
bool IsLine1(std::basic_string_view<Char> line) {
  line = WithoutTrailingBlanks(line);
  // The cheap tests first: most lines of a copied text fail them.
  if (line.size() != kElementLineLength || line[0] != Char('1') ||
      line[1] != Char(' ')) {
    return false;
  }
  const ElementLineScan scan = Scan(line);
  return !scan.outside_ascii &&
         line[kElementLineLength - 1] == Char('0' + scan.checksum);
}

template <typename Char>
std::optional<std::basic_string_view<Char>> FirstEpoch(
    std::basic_string_view<Char> text) {
  while (!text.empty()) {
    const std::size_t end = text.find(Char('\n'));
    const std::basic_string_view<Char> line = text.substr(0, end);
    if (IsLine1(line)) {
      return line.substr(kElementEpochColumn - 1, kElementEpochLength);
    }
    if (end == std::basic_string_view<Char>::npos) break;
    text.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace

ElementLineScan ScanElementLine(std::string_view line) { return Scan(line); }
ElementLineScan ScanElementLine(std::u16string_view line) { return Scan(line); }

int ElementLineChecksum(std::string_view line) { return Scan(line).checksum; }

bool IsElementLine1(std::string_view line) { return IsLine1(line); }
bool IsElementLine1(std::u16string_view line) { return IsLine1(line); }

std::optional<std::string_view> FirstElementSetEpoch(std::string_view text) {
  return FirstEpoch(text);
}
std::optional<std::u16string_view> FirstElementSetEpoch(
    std::u16string_view text) {
  return FirstEpoch(text);
}

}  // namespace orbenta
