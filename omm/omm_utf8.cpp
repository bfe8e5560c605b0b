#include "omm/omm_utf8.h"

#include <cstdint>

namespace orbenta {
namespace {

// True when the 8 bytes at `p` are all ASCII and none is NUL.
bool EightSoundAscii(const char* p) {
  std::uint64_t word = 0;
  for (int i = 0; i < 8; ++i) {
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]))
            << (8 * i);
  }
  constexpr std::uint64_t kLow = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  const bool has_zero = ((word - kLow) & ~word & kHigh) != 0;
  return (word & kHigh) == 0 && !has_zero;
}

}  // namespace

int Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= text.size()) return -1;
    const unsigned char next = byte(static_cast<std::size_t>(i));
    if (i == 1 ? (next < low || next > high) : (next & 0xC0) != 0x80) return 0;
  }
  return length;
}

Utf8Repairs AppendRepairedUtf8(std::string& out, std::string_view text) {
  Utf8Repairs repairs;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t sound = FirstUnsoundUtf8(text.substr(i), false);
    out.append(text.substr(i, sound));
    i += sound;
    if (i == text.size()) break;
    // A NUL, a byte of no sequence, or a sequence cut off at the end.
    if (text[i] == '\0') {
      ++repairs.nul;
    } else {
      ++repairs.invalid;
    }
    out.append(kReplacementUtf8);
    ++i;
  }
  return repairs;
}

std::size_t FirstUnsoundUtf8(std::string_view text, bool cut_is_sound) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + 8 <= text.size() && EightSoundAscii(text.data() + i)) {
      i += 8;
      continue;
    }
    if (text[i] == '\0') return i;
    const int length = Utf8SequenceLength(text.substr(i));
    if (length == 0) return i;
    if (length < 0) return cut_is_sound ? text.size() : i;
    i += static_cast<std::size_t>(length);
  }
  return text.size();
}

}  // namespace orbenta
