// What the OMM room's readers of text share, built on the character classes
// of calendar/characters.h: blanks trimmed, a piece of the content quoted
// for a message, CR LF taken as one line end across blocks, and the UTF-8
// byte-order mark passed over at the start of a content fed in blocks.
//
//   TrimSpaceOrTab(" 25544\t");             // "25544"
//   TrimSpaceTabOrLineEnd("\r\n 25544 ");   // "25544"
//   QuotedExcerpt("EPOCH\t2008\n");         // "'EPOCH?2008?'"
#ifndef ORBENTA_OMM_OMM_TEXT_H_
#define ORBENTA_OMM_OMM_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/characters.h"

namespace orbenta {

// The longest piece of the content a message quotes, in bytes.
inline constexpr std::size_t kQuotedBytes = 40;

// The UTF-8 byte-order mark, passed over at the start of a content.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// `text` without the spaces and tabs around it: a value in a line of CSV or
// KVN.
//   TrimSpaceOrTab("  ISS (ZARYA)\t");  // "ISS (ZARYA)"
constexpr std::string_view TrimSpaceOrTab(std::string_view text) {
  return TrimmedWhere(text, [](char c) { return IsSpaceOrTab(c); });
}

// `text` without the white space of JSON and XML (spaces, tabs, CR, LF)
// around it.
//   TrimSpaceTabOrLineEnd("\n  E1\r\n");  // "E1"
constexpr std::string_view TrimSpaceTabOrLineEnd(std::string_view text) {
  return TrimmedWhere(text, [](char c) { return IsSpaceTabOrLineEnd(c); });
}

// A short excerpt of `text` in single quotes, for a message that stays one
// short line: at most kQuotedBytes bytes, cut before a UTF-8 character and
// "..." marking the cut; each control character (below U+0020, and DEL) as
// '?', and each byte of no UTF-8 sequence as U+FFFD.
//   QuotedExcerpt("a\tb");                // "'a?b'"
//   QuotedExcerpt(std::string(50, 'x'));  // "'" + 40 x "x" + "...'"
std::string QuotedExcerpt(std::string_view text);

// CR, LF and CR LF each end a line, whatever blocks the content comes in: a
// reader tells it each line end, and asks of the byte after one whether it
// is the LF of a CR LF, to be passed over.
//   CrLfPairing pairing;
//   pairing.LineEnded('\r');
//   pairing.IsLfOfCrLf('\n');  // true: the line end was CR LF
//   pairing.IsLfOfCrLf('\n');  // false: an empty line
class CrLfPairing {
 public:
  void LineEnded(char end) { after_cr_ = end == '\r'; }
  // Whether `c`, the byte after the last one read, is the LF of a CR LF;
  // either way the next byte is not.
  bool IsLfOfCrLf(char c) {
    const bool paired = after_cr_ && c == '\n';
    after_cr_ = false;
    return paired;
  }

 private:
  bool after_cr_ = false;  // the last byte read was a CR that ended a line
};

// Passes over a UTF-8 byte-order mark (EF BB BF) at the start of a content,
// whatever blocks it comes in, and hands every other byte on unchanged.
//   ByteOrderMarkSkipper bom;
//   bom.Feed("\xEF\xBB", scan);        // nothing handed on yet
//   bom.Feed("\xBF" "CCSDS", scan);    // scan("CCSDS")
class ByteOrderMarkSkipper {
 public:
  template <typename Scan>
  void Feed(std::string_view block, Scan scan) {
    while (matched_ < kUtf8ByteOrderMark.size() && !block.empty()) {
      if (block.front() != kUtf8ByteOrderMark[matched_]) {
        Give(scan);  // not a mark: the bytes held go on first
        break;
      }
      ++matched_;
      block.remove_prefix(1);
    }
    if (matched_ == kUtf8ByteOrderMark.size()) matched_ = kDone;
    if (!block.empty()) scan(block);
  }
  // Hands on the start of a mark that the content ended inside.
  template <typename Scan>
  void Finish(Scan scan) {
    if (matched_ < kUtf8ByteOrderMark.size()) Give(scan);
  }

 private:
  static constexpr std::size_t kDone = 4;  // past the mark, or no mark
  template <typename Scan>
  void Give(Scan& scan) {
    if (matched_ > 0) scan(kUtf8ByteOrderMark.substr(0, matched_));
    matched_ = kDone;
  }
  std::size_t matched_ = 0;
};

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_TEXT_H_
