#include "cli/output_text.h"

#include <cstddef>

namespace orbenta {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// How one byte is written in an escaped text: as it is, as a backslash and
// one character, or as a backslash and a hexadecimal escape.
struct Escape {
  enum Kind { kNone, kChar, kHex };
  Kind kind = kNone;
  char text = 0;  // the character after the backslash, for kChar
};

// The escapes every form shares: tab, line feed, carriage return, backslash.
Escape CommonEscape(unsigned char c) {
  switch (c) {
    case '\t':
      return {Escape::kChar, 't'};
    case '\n':
      return {Escape::kChar, 'n'};
    case '\r':
      return {Escape::kChar, 'r'};
    case '\\':
      return {Escape::kChar, '\\'};
    default:
      return {};
  }
}

// The escapes of a tab-separated field and of a message: the common ones,
// and every other control character (ESC, BEL: they would reach the
// terminal) as \xHH.
Escape ControlEscape(unsigned char c) {
  const Escape common = CommonEscape(c);
  if (common.kind != Escape::kNone) return common;
  if (c < 0x20 || c == 0x7F) return {Escape::kHex, 0};
  return {};
}

// Appends `text` with each byte written as `escape_of` says; runs of bytes
// that stay as they are are copied whole. A hexadecimal escape is
// `hex_prefix` and two digits after the backslash ("u00" gives \u001B, "x"
// gives \x1B).
template <typename EscapeOf>
void AppendEscaped(std::string& out, std::string_view text,
                   std::string_view hex_prefix, EscapeOf escape_of) {
  std::size_t plain_from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const Escape escape = escape_of(c);
    if (escape.kind == Escape::kNone) continue;
    out.append(text, plain_from, i - plain_from);
    plain_from = i + 1;
    out.push_back('\\');
    if (escape.kind == Escape::kChar) {
      out.push_back(escape.text);
    } else {
      out.append(hex_prefix);
      out.push_back(kHexDigits[c >> 4]);
      out.push_back(kHexDigits[c & 0xF]);
    }
  }
  out.append(text, plain_from, text.size() - plain_from);
}

}  // namespace

void AppendTsvField(std::string& out, std::string_view text) {
  AppendEscaped(out, text, "x", [](unsigned char c) -> Escape {
    // A NUL, which many tools take for the end of a text, as \0.
    if (c == 0) return {Escape::kChar, '0'};
    return ControlEscape(c);
  });
}

void AppendJsonText(std::string& out, std::string_view text) {
  AppendEscaped(out, text, "u00", [](unsigned char c) -> Escape {
    if (c >= 0x20 && c != '"' && c != '\\') return {};
    switch (c) {
      case '"':
        return {Escape::kChar, '"'};
      case '\b':
        return {Escape::kChar, 'b'};
      case '\f':
        return {Escape::kChar, 'f'};
      default:
        break;
    }
    const Escape common = CommonEscape(c);
    return common.kind != Escape::kNone ? common : Escape{Escape::kHex, 0};
  });
}

std::string QuotedWholeEscaped(std::string_view text) {
  std::string out = "'";
  AppendEscaped(out, text, "x", ControlEscape);
  out += "'";
  return out;
}

std::string QuotedInputForMessage(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t characters = 0;
       end < text.size() && characters < kQuotedInputCharacters; ++characters) {
    // Past a lead byte and its continuation bytes (10xxxxxx).
    ++end;
    while (end < text.size() &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      ++end;
    }
  }
  if (end == text.size()) return QuotedWholeEscaped(text);
  return QuotedWholeEscaped(text.substr(0, end)) + "...";
}

}  // namespace orbenta
