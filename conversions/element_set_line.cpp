#include "conversions/element_set_line.h"

#include <algorithm>
#include <type_traits>

#include "calendar/characters.h"

namespace orbenta {
namespace {

// The checksum's sum over columns and the bits of every character in them.
struct ColumnSum {
  unsigned sum;   // digits their value, each '-' one
  unsigned bits;  // at or above 0x80 when a character lies outside ASCII
};

// The sum over `count` characters: no table and no branch on the
// characters, so that the loop runs on whole vectors of them (16 bytes at a
// time), as a catalogue of a million sets needs. A character outside ASCII
// adds nothing to the sum.
template <typename Char>
ColumnSum SumOf(const Char* chars, std::size_t count) {
  using Unit = std::make_unsigned_t<Char>;
  unsigned sum = 0;
  unsigned bits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto c = static_cast<Unit>(chars[i]);
    const auto digit = static_cast<Unit>(c - Unit{'0'});
    bits |= c;
    sum += (digit < 10 ? digit : 0u) + (c == Unit{'-'} ? 1u : 0u);
  }
  return {sum, bits};
}

template <typename Char>
ElementLineScan Scan(std::basic_string_view<Char> line) {
  const std::size_t summed = std::min(line.size(), kElementLineLength - 1);
  const ColumnSum columns = SumOf(line.data(), summed);
  // Only the bits count beyond column 68.
  const ColumnSum rest = SumOf(line.data() + summed, line.size() - summed);
  return {static_cast<int>(columns.sum % 10),
          (columns.bits | rest.bits) >= 0x80};
}

template <typename Char>
bool IsSound(std::basic_string_view<Char> line) {
  if (line.size() != kElementLineLength) return false;
  // A constant count: the loop is unrolled into vector steps.
  const ColumnSum columns = SumOf(line.data(), kElementLineLength - 1);
  const auto stated =
      static_cast<std::make_unsigned_t<Char>>(line[kElementLineLength - 1]);
  return (columns.bits | stated) < 0x80 && stated == '0' + columns.sum % 10;
}

template <typename Char>
bool IsLine1(std::basic_string_view<Char> line) {
  line = TrimmedEnd(line);
  // The cheap tests first: most lines of a copied text fail them.
  if (line.size() != kElementLineLength || line[0] != Char('1') ||
      line[1] != Char(' ')) {
    return false;
  }
  return IsSound(line);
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

// Columns 19-20 hold the year, 21-23 the day before its point.
constexpr std::size_t kEpochYearLength = 2;
constexpr std::size_t kEpochDayLength = 3;

template <typename Char>
void ZeroLeadingBlanks(std::span<Char> number) {
  for (Char& c : number) {
    if (c != Char(' ')) return;
    c = Char('0');
  }
}

template <typename Char>
void NormaliseEpoch(std::span<Char> epoch) {
  if (epoch.size() != kElementEpochLength) return;
  ZeroLeadingBlanks(epoch.first(kEpochYearLength));
  ZeroLeadingBlanks(epoch.subspan(kEpochYearLength, kEpochDayLength));
}

}  // namespace

void NormaliseElementEpoch(std::span<char> epoch) { NormaliseEpoch(epoch); }
void NormaliseElementEpoch(std::span<char16_t> epoch) { NormaliseEpoch(epoch); }

std::string_view ElementSetName(std::string_view name_line) {
  name_line = Trimmed(name_line);
  if (name_line.size() > 2 && name_line[0] == '0' && name_line[1] == ' ') {
    name_line = Trimmed(name_line.substr(2));
  }
  return name_line;
}

ElementLineScan ScanElementLine(std::string_view line) { return Scan(line); }
ElementLineScan ScanElementLine(std::u16string_view line) { return Scan(line); }

int ElementLineChecksum(std::string_view line) { return Scan(line).checksum; }

bool IsSoundElementLine(std::string_view line) { return IsSound(line); }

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
