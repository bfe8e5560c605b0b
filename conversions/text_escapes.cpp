// Escapes for JSON, CSV and XML: a text with nothing to escape (the common
// case) is appended whole, else byte by byte.
#include "conversions/text_escapes.h"

#include <cstddef>

#include "omm/omm_utf8.h"

namespace orbenta {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsControl(unsigned char c) { return c < 0x20; }

// The escape of a byte in a JSON string, or "" for a byte written as it is.
std::string_view JsonEscape(unsigned char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return "";
  }
}

// The entity or character reference of a byte in XML character data, or ""
// for a byte written as it is.
std::string_view XmlEscape(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\t':
      return "&#9;";
    case '\n':
      return "&#10;";
    case '\r':
      return "&#13;";
    default:
      return "";
  }
}

}  // namespace

bool IsSoundUtf8Text(std::string_view text) {
  return FirstUnsoundUtf8(text, false) == text.size();
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t start = 0;  // the first byte not yet appended
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '"' && c != '\\' && !IsControl(c)) continue;
    out.append(text, start, i - start);
    start = i + 1;
    if (const std::string_view escape = JsonEscape(c); !escape.empty()) {
      out += escape;
    } else {
      const char code[] = {
          '\\', 'u', '0', '0', kHexDigits[c >> 4], kHexDigits[c & 0xF]};
      out.append(code, sizeof code);
    }
  }
  out.append(text, start);
  out += '"';
}

void AppendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

bool IsXmlText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsControl(c) && c != '\t' && c != '\n' && c != '\r') return false;
    // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
    if (c == 0xEF && text.substr(i + 1, 1) == "\xBF" && i + 2 < text.size() &&
        (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
      return false;
    }
  }
  return true;
}

void AppendXmlText(std::string& out, std::string_view text) {
  std::size_t start = 0;  // the first byte not yet appended
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view escape = XmlEscape(text[i]);
    if (escape.empty()) continue;
    out.append(text, start, i - start);
    start = i + 1;
    out += escape;
  }
  out.append(text, start);
}

bool IsKvnText(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E) return false;
  }
  return true;
}

}  // namespace orbenta
