#include "textforms/text_pieces.h"

#include <algorithm>

#include "calendar/utf8.h"

namespace orbenta {
namespace {

// One UTF-8 sequence that does not begin with an ASCII byte.
struct Utf8Sequence {
  char32_t code_point;
  std::size_t length;  // bytes taken: the whole sequence when valid, else
                       // the bytes that begin the bad sequence (at least 1)
  bool valid;
};

// The bytes a sequence of `lead` declares by its high bits: 2 to 4, or 1
// for a byte that begins none (a continuation byte, 0xF8..0xFF).
std::size_t DeclaredLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Decodes the sequence at the start of `text` (not empty, first byte at or
// above 0x80); its validity is Utf8SequenceLength's. A bad sequence takes
// its lead and the continuation bytes after it, up to the length the lead
// declares: one replacement character for them.
Utf8Sequence DecodeUtf8Sequence(std::string_view text) {
  const int valid_length = Utf8SequenceLength(text);
  if (valid_length > 0) {
    const auto length = static_cast<std::size_t>(valid_length);
    constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t cp = static_cast<unsigned char>(text[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return {cp, length, true};
  }
  const std::size_t declared =
      DeclaredLength(static_cast<unsigned char>(text[0]));
  std::size_t taken = 1;
  while (taken < declared && taken < text.size() &&
         (static_cast<unsigned char>(text[taken]) & 0xC0) == 0x80) {
    ++taken;
  }
  return {0, taken, false};
}

}  // namespace

std::int64_t PositionOf(std::u16string_view piece, std::u16string_view text) {
  if (piece.empty() || text.empty()) return 0;
  const std::size_t at = text.find(piece);
  return at == std::u16string_view::npos ? 0
                                         : static_cast<std::int64_t>(at) + 1;
}

std::u16string_view MidText(std::u16string_view text, std::int64_t from,
                            std::int64_t count) {
  const std::int64_t length = static_cast<std::int64_t>(text.size());
  from = std::max<std::int64_t>(from, 1);
  count = std::max<std::int64_t>(count, 0);
  if (from > length) return {};
  return text.substr(
      static_cast<std::size_t>(from - 1),
      static_cast<std::size_t>(std::min(count, length - from + 1)));
}

std::u16string_view LeftText(std::u16string_view text, std::int64_t n) {
  return MidText(text, 1, n);
}

std::u16string_view RightText(std::u16string_view text, std::int64_t n) {
  const std::int64_t length = static_cast<std::int64_t>(text.size());
  if (n <= 0) return {};
  if (n >= length) return text;
  return MidText(text, length - n + 1, n);
}

std::u16string Utf16FromUtf8(std::string_view text, bool* valid) {
  std::u16string out;
  out.reserve(text.size());
  bool ok = true;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    const Utf8Sequence sequence = DecodeUtf8Sequence(text.substr(i));
    i += sequence.length;
    if (!sequence.valid) {
      // An invalid or truncated sequence: one replacement character for the
      // bytes read so far.
      ok = false;
      out.push_back(u'\uFFFD');
      continue;
    }
    char32_t cp = sequence.code_point;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  if (valid) *valid = ok;
  return out;
}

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

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const int length = Utf8SequenceLength(text.substr(i));
    if (length <= 0) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendUtf8(out, text);
  return out;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() &&
        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8CodePoint(out, cp);
  }
}

std::string TextForMessage(std::u16string_view text) {
  if (text.size() <= kMessageTextLimit) return Utf8FromUtf16(text);
  std::u16string_view head = text.substr(0, kMessageTextLimit);
  const char16_t last = head.back();
  const char16_t next = text[kMessageTextLimit];
  if (last >= 0xD800 && last <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
    head.remove_suffix(1);
  }
  std::string out;
  out.reserve(head.size() + 3);
  AppendUtf8(out, head);
  out += "...";
  return out;
}

}  // namespace orbenta
