#include "omm/omm_text.h"

#include "omm/omm_utf8.h"

namespace orbenta {

std::string QuotedExcerpt(std::string_view text) {
  std::size_t end = text.size();
  if (end > kQuotedBytes) {
    // Back to the start of the character the cut falls in: at most three
    // continuation bytes.
    end = kQuotedBytes;
    for (int back = 0; back < 3 && end > 0 &&
                       (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
         ++back) {
      --end;
    }
  }
  std::string shown;
  shown.reserve(end);
  for (const char c : text.substr(0, end)) {
    const auto u = static_cast<unsigned char>(c);
    shown += u < 0x20 || u == 0x7F ? '?' : c;
  }
  std::string out = "'";
  AppendRepairedUtf8(out, shown);
  if (end < text.size()) out += "...";
  out += '\'';
  return out;
}

}  // namespace orbenta
