// Text pieces: positions and pieces of UTF-16 text, counted from 1, and the
// UTF-8 <-> UTF-16 conversions and UTF-8 check at the edges of the program.
//
//   PositionOf(u".", u"20120107.500");     // 9
//   MidText(u"20120107.500", 0, 4);        // u"2012"
//   RightText(u"2012", 2);                 // u"12"
#ifndef ORBENTA_TEXTFORMS_TEXT_PIECES_H_
#define ORBENTA_TEXTFORMS_TEXT_PIECES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/characters.h"  // TrimmedText

namespace orbenta {

// Position (from 1) of the first occurrence of `piece` in `text`; 0 when it
// does not occur or either text is empty.
std::int64_t PositionOf(std::u16string_view piece, std::u16string_view text);

// `count` characters from position `from`: a position below 1 is taken as 1
// without shortening count; a count below 0 as 0; past the end gives "".
std::u16string_view MidText(std::u16string_view text, std::int64_t from,
                            std::int64_t count);

// The first / last n characters; the whole text when n >= its length, the
// empty text when n <= 0.
std::u16string_view LeftText(std::u16string_view text, std::int64_t n);
std::u16string_view RightText(std::u16string_view text, std::int64_t n);

// UTF-8 to UTF-16; an invalid sequence becomes U+FFFD and `valid` (when
// given) is set to false.
//   Utf16FromUtf8("\xC3\xA9t\xC3\xA9");      // u"\u00E9t\u00E9"
//   Utf16FromUtf8("2455934.5\xFF", &valid);  // u"2455934.5\uFFFD", false
std::u16string Utf16FromUtf8(std::string_view text, bool* valid = nullptr);

// The one grammar of UTF-8 in the program: the length of the well-formed
// sequence at the start of `text` (1 to 4; the second byte's range as
// Unicode's table of well-formed sequences has it), 0 when its first byte
// begins none, or -1 when `text` ends inside a sequence that is well-formed
// so far. `text` is not empty.
//   Utf8SequenceLength("\xC3\xA9x");  // 2
//   Utf8SequenceLength("\xC3");       // -1: the next byte may complete it
//   Utf8SequenceLength("\xC0\x80");   // 0 (overlong)
//   Utf8SequenceLength("\xED\xA0");   // 0 (a surrogate, U+D800 and up)
int Utf8SequenceLength(std::string_view text);

// Whether `text` is well-formed UTF-8: no truncated sequence, no overlong
// form, no encoded surrogate, nothing above U+10FFFF. These are the texts
// that Utf16FromUtf8 reads without a replacement character, checked without
// building the UTF-16 text.
//   IsValidUtf8("2012-01-07");         // true
//   IsValidUtf8("\xC3\xA9t\xC3\xA9");  // true
//   IsValidUtf8("2455934.5\xFF");      // false
//   IsValidUtf8("\xED\xA0\x80");       // false (U+D800, a surrogate)
bool IsValidUtf8(std::string_view text);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
//   Utf8FromUtf16(u"\u00E9t\u00E9");  // "\xC3\xA9t\xC3\xA9"
std::string Utf8FromUtf16(std::u16string_view text);

// Utf8FromUtf16 appended to `out`, for output built up in one buffer.
//   std::string out = "input: ";
//   AppendUtf8(out, u"\u00E9t\u00E9");  // out == "input: \xC3\xA9t\xC3\xA9"
void AppendUtf8(std::string& out, std::u16string_view text);

// The most characters (UTF-16 units) of an outside text that a failure
// message quotes: far above what any field holds, so that a message quotes
// every field's text whole, while a text of megabytes read from a file costs
// no copy of its length.
inline constexpr std::size_t kMessageTextLimit = 128 * 1024;

// The UTF-8 text of `text` as a failure message quotes it: the whole text
// up to kMessageTextLimit characters; a longer one as its first characters
// followed by "...", cut before a surrogate pair rather than inside it.
//   TextForMessage(u"2455934.5x");                 // "2455934.5x"
//   TextForMessage(std::u16string(200000, u'0'));  // 131072 x "0", then "..."
std::string TextForMessage(std::u16string_view text);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_TEXT_PIECES_H_
