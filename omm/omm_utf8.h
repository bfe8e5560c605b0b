// UTF-8 repair for the OMM readers: a record whose text holds a byte that is
// not UTF-8, or a NUL byte, is still read, with U+FFFD in place of each such
// byte, and reported once. What UTF-8 is, is the program's one grammar,
// Utf8SequenceLength in textforms/text_pieces.h.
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
};

// Where in `text` the first NUL byte or byte of no valid UTF-8 sequence
// lies, or text.size() when every byte is sound. A sequence cut off by the
// end of `text` counts as sound when `cut_is_sound` (the next block may
// complete it).
//   FirstUnsoundUtf8("ab\xFF");             // 2
//   FirstUnsoundUtf8("ab\xC3");             // 3
//   FirstUnsoundUtf8("ab\xC3", false);      // 2
std::size_t FirstUnsoundUtf8(std::string_view text, bool cut_is_sound = true);

// Appends `text` to `out`, each NUL and each byte of no valid sequence
// replaced by U+FFFD; a sequence cut off by the end of `text` counts as
// invalid. `replaced(at, nul)` hears where in `out` each U+FFFD goes and
// whether it stands for a NUL.
template <typename Replaced>
Utf8Repairs AppendRepairedUtf8(std::string& out, std::string_view text,
                               Replaced replaced) {
  Utf8Repairs repairs;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t sound = FirstUnsoundUtf8(text.substr(i), false);
    out.append(text.substr(i, sound));
    i += sound;
    if (i == text.size()) break;
    // A NUL, a byte of no sequence, or a sequence cut off at the end.
    const bool nul = text[i] == '\0';
    ++(nul ? repairs.nul : repairs.invalid);
    replaced(out.size(), nul);
    out.append(kReplacementUtf8);
    ++i;
  }
  return repairs;
}

inline Utf8Repairs AppendRepairedUtf8(std::string& out, std::string_view text) {
  return AppendRepairedUtf8(out, text, [](std::size_t, bool) {});
}

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_UTF8_H_
