// One input of orbenta-convert (a TEXT operand or a line of standard input)
// as the program echoes, quotes and converts it.
//
// InputText takes the input's UTF-8 bytes and gives the conversion chain its
// UTF-16 text. Text other than ASCII is widened at once, as it is checked;
// invalid UTF-8 is repaired with U+FFFD for each bad byte, and the repaired
// bytes are what the output line echoes and a message quotes. ASCII, by far
// the most common input, is widened afterwards (Widen) through a small
// buffer, so that a long line's memory is touched once: and the bytes of a
// long line of standard input, once widened, can be given back to the system
// as they are copied (LineReader::ReleaseLineStart), its quotation taken
// first, so that a line of a gigabyte is not held twice.
//
// The UTF-16 text is written into a string that the caller keeps from input
// to input, so that its memory is reused.
//
//   std::u16string text16;
//   InputText input(text16);
//   input.Take("2455934.5\xFF");
//   input.Valid();   // false
//   input.Bytes();   // "2455934.5\xEF\xBF\xBD"
//   input.Take("2455934.5");
//   input.Widen(nullptr);  // text16 == u"2455934.5"
//   input.Quoted();  // "'2455934.5'"
#ifndef ORBENTA_CLI_INPUT_TEXT_H_
#define ORBENTA_CLI_INPUT_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/line_reader.h"

namespace orbenta {

// The bytes of a line widened between two releases of their memory.
inline constexpr std::size_t kWidenedBlock = std::size_t{1} << 20;

// Whether every byte of `text` is ASCII.
//   IsAscii("2455934.5");  // true
//   IsAscii("\xC3\xA9");   // false
bool IsAscii(std::string_view text);

class InputText {
 public:
  explicit InputText(std::u16string& text16) : text16_(text16) {}

  // Takes an input's bytes, which must stay valid while the input is used
  // (Bytes() may view them): checks them for UTF-8, widens text other than
  // ASCII into the UTF-16 text and repairs invalid UTF-8. Throws
  // std::bad_alloc when the memory runs out; Forget then leaves an empty
  // input.
  void Take(std::string_view bytes);
  // Takes the input as empty and valid: after a failure for memory.
  void Forget();
  // Widens an ASCII input into the UTF-16 text (text other than ASCII has
  // been widened by Take). With `release`, whose last line the input is,
  // a long line's bytes are given back as they are copied, the quotation
  // taken first; Bytes() is empty afterwards.
  //   input.Take("12007.5");
  //   input.Widen(nullptr);  // the UTF-16 text is u"12007.5"
  void Widen(LineReader* release);

  // The bytes to echo: as taken, or repaired; empty once given back.
  std::string_view Bytes() const { return bytes_; }
  // False for invalid UTF-8.
  bool Valid() const { return valid_; }
  // The input quoted for a message (QuotedInputForMessage).
  //   "'2012-13-07'"
  std::string Quoted() const;

 private:
  std::u16string& text16_;
  std::string_view bytes_;
  bool ascii_ = true;
  bool valid_ = true;
  std::string repaired_;
  // The quotation, taken before a long line's bytes were given back.
  std::string quoted_;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_INPUT_TEXT_H_
