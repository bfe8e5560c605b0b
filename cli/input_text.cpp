#include "cli/input_text.h"

#include <algorithm>

#include "cli/output_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// `ascii` widened to UTF-16 in `out`, through a small buffer: neither a
// temporary string (as assign() from char iterators builds) nor the zero
// fill of resize() touches a long text's memory twice. After each
// kWidenedBlock bytes, `widened(n)` is told that the first n bytes have
// been copied.
template <typename Widened>
void WidenAscii(std::string_view ascii, std::u16string& out, Widened widened) {
  out.clear();
  out.reserve(ascii.size());
  constexpr std::size_t kPiece = 256;
  char16_t piece[kPiece];
  std::size_t done = 0;
  std::size_t next_report = kWidenedBlock;
  while (done < ascii.size()) {
    const std::size_t n = std::min(ascii.size() - done, kPiece);
    std::copy_n(ascii.begin() + static_cast<std::ptrdiff_t>(done), n, piece);
    out.append(piece, n);
    done += n;
    if (done >= next_report) {
      widened(done);
      next_report = done + kWidenedBlock;
    }
  }
}

}  // namespace

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Filled in place: bytes_ may view repaired_.
void InputText::Take(std::string_view bytes) {
  bytes_ = bytes;
  valid_ = true;
  quoted_.clear();
  ascii_ = IsAscii(bytes);
  if (!ascii_) {
    text16_ = Utf16FromUtf8(bytes, &valid_);
    if (!valid_) {
      repaired_ = Utf8FromUtf16(text16_);
      bytes_ = repaired_;
    }
  }
}

void InputText::Forget() {
  bytes_ = std::string_view();
  valid_ = true;
}

void InputText::Widen(LineReader* release) {
  if (!ascii_) return;
  if (release != nullptr && bytes_.size() >= kWidenedBlock) {
    quoted_ = QuotedInputForMessage(bytes_);
    WidenAscii(bytes_, text16_,
               [release](std::size_t n) { release->ReleaseLineStart(n); });
    bytes_ = std::string_view();
  } else {
    WidenAscii(bytes_, text16_, [](std::size_t) {});
  }
}

std::string InputText::Quoted() const {
  return quoted_.empty() ? QuotedInputForMessage(bytes_) : quoted_;
}

}  // namespace orbenta
