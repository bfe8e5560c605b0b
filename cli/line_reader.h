// Lines of a file descriptor, read in large blocks.
//
// Each line is handed out without its line end: a line feed, a carriage
// return and line feed (Windows), or a carriage return alone (old Mac
// files), so that every file reads alike; a last line without a line end is
// a line too. A UTF-8 byte-order mark at the very start of the input is no
// part of the first line. A line longer than the block grows the buffer to
// hold it, up to a limit (kMaxLineLength, 1 GiB): a longer line, or one the
// memory cannot hold, is passed over to its end without being kept and
// handed out empty, with Skipped() saying why, so that memory stays bounded
// whatever the input (an endless stream of zeros included) and the lines after
// it are read as usual. The descriptor is read through a DescriptorSource
// (block_reading.h), which runs a callback before every read, so that a
// program can flush its output first and answer each line of an interactive
// session at once.
//
//   LineReader reader(STDIN_FILENO);
//   std::string_view line;
//   while (reader.Next(line)) Handle(line);  // "2455934.5", "12007.5", ...
#ifndef ORBENTA_CLI_LINE_READER_H_
#define ORBENTA_CLI_LINE_READER_H_

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cli/block_reading.h"

namespace orbenta {

class LineReader {
 public:
  static constexpr std::size_t kDefaultBlockSize = 1 << 20;
  // The longest line kept, in bytes without its line end.
  static constexpr std::size_t kMaxLineLength = std::size_t{1} << 30;

  explicit LineReader(int fd, std::size_t block_size = kDefaultBlockSize,
                      std::size_t max_line_length = kMaxLineLength);

  // Runs `before_read` before each read of the descriptor.
  void SetBeforeRead(std::function<void()> before_read) {
    source_.SetBeforeRead(std::move(before_read));
  }

  // The next line; false at the end of the input. The view stays valid until
  // the next call. Throws std::system_error when reading fails.
  bool Next(std::string_view& line);

  // Why the line last handed out was passed over (its bytes not kept, and
  // the line handed out empty): longer than the limit, or longer than the
  // memory the system grants (under a limit such as ulimit -v).
  //   LineReader reader(fd, 4096, /*max_line_length=*/8);  // "123456789\nab"
  //   reader.Next(line);  // true, line == ""; Skipped() == kTooLong
  //   reader.Next(line);  // true, line == "ab"; Skipped() == kNone
  enum class Skip { kNone, kTooLong, kNoMemory };
  Skip Skipped() const { return skipped_; }

  // Gives the memory of the first `count` bytes of the line last handed out
  // back to the system, as far as they fill whole pages: a caller that has
  // copied a long line need not hold it twice. Those bytes of the view may
  // read as zero afterwards; the lines that follow are not touched.
  //   reader.Next(line);                  // a line of 20 MB
  //   Widen(line.substr(0, n));           // copied elsewhere
  //   reader.ReleaseLineStart(n);         // memory of about n bytes freed
  void ReleaseLineStart(std::size_t count);

 private:
  // Where the next line feed or carriage return lies: no `byte` in
  // [begin_, searched_to), and one at `at` when `found`.
  struct ByteSearch {
    char byte;
    std::size_t searched_to = 0;
    std::size_t at = 0;
    bool found = false;
  };

  // Reads more input behind the unread text, moving that to the front and
  // growing the buffer as needed.
  void Fill();
  // Passes over a byte-order mark at the start; false while the input is too
  // short to tell.
  bool PassedOverByteOrderMark();
  // The position of the first `search.byte` at or after begin_, or end_ when
  // there is none; each byte of the input is searched once.
  std::size_t NextOf(ByteSearch& search);
  // Drops the unread text, which is part of a line that cannot be kept for
  // `why`, and gives the buffer's memory back.
  void PassOver(Skip why);

  DescriptorSource source_;
  std::size_t block_size_;
  std::size_t max_line_length_;
  struct Free {
    void operator()(char* block) const { std::free(block); }
  };
  // Grows without filling and by realloc: only what was read takes memory,
  // and a large buffer grows in place (mremap) rather than by a copy.
  std::unique_ptr<char[], Free> buffer_;
  std::size_t capacity_;
  std::size_t begin_ = 0;  // the unread text is buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t line_begin_ = 0;  // the line last handed out starts here
  std::size_t line_length_ = 0;
  bool at_end_ = false;
  bool start_read_ = false;  // the byte-order mark has been looked for
  Skip skipped_ = Skip::kNone;
  Skip passing_over_ = Skip::kNone;  // inside a line that is not kept
  ByteSearch line_feed_{'\n'};
  ByteSearch carriage_return_{'\r'};
};

// Why a line was passed over, as a message says it.
//   SkippedLineMessage(LineReader::Skip::kTooLong);
//   // "line longer than 1 GiB (1073741824 bytes); skipped"
std::string SkippedLineMessage(LineReader::Skip why);

}  // namespace orbenta

#endif  // ORBENTA_CLI_LINE_READER_H_
