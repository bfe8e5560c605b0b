// What the OMM room's readers of text share: blanks trimmed, keywords
// compared, a piece of the content quoted for a message, and the UTF-8
// byte-order mark passed over at the start of a content fed in blocks.
//
//   TrimBlanks(" 25544\t");                  // "25544"
//   EqualsIgnoringCase("Epoch", "EPOCH");    // true
//   QuotedForMessage("EPOCH 2008\n");        // "'EPOCH 2008?'"
#ifndef ORBENTA_OMM_OMM_TEXT_INPUT_H_
#define ORBENTA_OMM_OMM_TEXT_INPUT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace orbenta {

// The longest piece of the content a message quotes, in bytes.
inline constexpr std::size_t kQuotedBytes = 40;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `text` without the blanks (spaces and tabs) around it.
//   TrimBlanks("  ISS (ZARYA) ");  // "ISS (ZARYA)"
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether `text` is `upper` (capitals, digits, '_') in any case of ASCII.
//   EqualsIgnoringCase("norad_cat_id", "NORAD_CAT_ID");  // true
constexpr bool EqualsIgnoringCase(std::string_view text,
                                  std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'a' && text[i] <= 'z'
                       ? static_cast<char>(text[i] - 'a' + 'A')
                       : text[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// `text` in single quotes for a message: cut after kQuotedBytes (at the
// start of a UTF-8 character, "..." marking the cut) and every control
// character shown as '?', so that a message stays one short line.
//   QuotedForMessage("a\tb");  // "'a?b'"
inline std::string QuotedForMessage(std::string_view text) {
  std::size_t end = text.size();
  if (end > kQuotedBytes) {
    end = kQuotedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      --end;
    }
  }
  std::string out = "'";
  for (const char c : text.substr(0, end)) {
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7F ? '?' : c;
  }
  if (end < text.size()) out += "...";
  out += '\'';
  return out;
}

// Passes over a UTF-8 byte-order mark (EF BB BF) at the start of a content,
// whatever blocks it comes in, and hands every other byte on unchanged.
//   ByteOrderMarkSkipper bom;
//   bom.Feed("\xEF\xBB", scan);        // nothing handed on yet
//   bom.Feed("\xBF" "CCSDS", scan);    // scan("CCSDS")
class ByteOrderMarkSkipper {
 public:
  template <typename Scan>
  void Feed(std::string_view block, Scan scan) {
    while (matched_ < kMark.size() && !block.empty()) {
      if (block.front() != kMark[matched_]) {
        Give(scan);  // not a mark: the bytes held go on first
        break;
      }
      ++matched_;
      block.remove_prefix(1);
    }
    if (matched_ == kMark.size()) matched_ = kDone;
    if (!block.empty()) scan(block);
  }
  // Hands on the start of a mark that the content ended inside.
  template <typename Scan>
  void Finish(Scan scan) {
    if (matched_ < kMark.size()) Give(scan);
  }

 private:
  static constexpr std::string_view kMark = "\xEF\xBB\xBF";
  static constexpr std::size_t kDone = 4;  // past the mark, or no mark
  template <typename Scan>
  void Give(Scan& scan) {
    if (matched_ > 0) scan(kMark.substr(0, matched_));
    matched_ = kDone;
  }
  std::size_t matched_ = 0;
};

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_TEXT_INPUT_H_
