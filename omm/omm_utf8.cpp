/*
 * Finds the first NUL byte or byte of no valid UTF-8 sequence, passing eight non-NUL ASCII bytes
 * at a time and otherwise stepping by the length Utf8SequenceLength gives.
 */
#include "omm/omm_utf8.h"

#include <cstdint>

#include "textforms/text_pieces.h"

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
  // Subtracting 1 from each byte sets its high bit where the byte was zero; this holds because the
  // return also requires every high bit clear.
  const bool has_zero = ((word - kLow) & ~word & kHigh) != 0;
  return (word & kHigh) == 0 && !has_zero;
}

}  // namespace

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
    // A negative length is a sequence cut off by the end of `text`.
    if (length < 0) return cut_is_sound ? text.size() : i;
    i += static_cast<std::size_t>(length);
  }
  return text.size();
}

}  // namespace orbenta
