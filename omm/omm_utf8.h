// UTF-8 repair for the OMM readers: a record whose text holds a byte that is
// not UTF-8, or a NUL byte, is still read, with U+FFFD in place of each such
// byte, and reported once.
//
//   std::string out;
//   AppendRepairedUtf8(out, "ISS \xFF\0");  // {.invalid = 1, .nul = 1}
//   // out == "ISS \xEF\xBF\xBD\xEF\xBF\xBD"
#ifndef ORBENTA_OMM_OMM_UTF8_H_
#define ORBENTA_OMM_OMM_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace orbenta {

// The replacement character, U+FFFD, in UTF-8.
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// What a repair replaced.
struct Utf8Repairs {
  std::size_t invalid = 0;  // bytes that begin or continue no valid sequence
  std::size_t nul = 0;      // NUL bytes
  bool Any() const { return invalid + nul > 0; }
};

// The length of the valid UTF-8 sequence at the start of `text` (1 to 4), 0
// when its first byte begins none, or -1 when `text` ends inside a sequence
// that is valid so far.
//   Utf8SequenceLength("\xC3\xA9x");  // 2
//   Utf8SequenceLength("\xC3");       // -1
//   Utf8SequenceLength("\xC0\x80");   // 0 (overlong)
int Utf8SequenceLength(std::string_view text);

// Appends `text` to `out`, each NUL and each byte of no valid sequence
// replaced by U+FFFD; a sequence cut off by the end of `text` counts as
// invalid.
Utf8Repairs AppendRepairedUtf8(std::string& out, std::string_view text);

// Where in `text` the first NUL byte or byte of no valid UTF-8 sequence
// lies, or text.size() when every byte is sound. A sequence cut off by the
// end of `text` counts as sound when `cut_is_sound` (the next block may
// complete it).
//   FirstUnsoundUtf8("ab\xFF");             // 2
//   FirstUnsoundUtf8("ab\xC3");             // 3
//   FirstUnsoundUtf8("ab\xC3", false);      // 2
std::size_t FirstUnsoundUtf8(std::string_view text, bool cut_is_sound = true);

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_UTF8_H_
