// Lines of a file descriptor, read in large blocks without a limit on their
// length.
//
// Each line is handed out without its line feed and without a carriage
// return before it, so Unix and Windows line ends read alike; a last line
// without a line feed is a line too. A line longer than the block grows the
// buffer to hold it: memory stays bounded by the longest line. Before every
// read that may wait for input, the reader runs a callback, so that a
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
#include <string_view>

namespace orbenta {

class LineReader {
 public:
  static constexpr std::size_t kDefaultBlockSize = 1 << 20;

  explicit LineReader(int fd, std::size_t block_size = kDefaultBlockSize);

  // Runs `before_read` before each read of the descriptor.
  void SetBeforeRead(std::function<void()> before_read) {
    before_read_ = std::move(before_read);
  }

  // The next line; false at the end of the input. The view stays valid until
  // the next call. Throws std::system_error when reading fails.
  bool Next(std::string_view& line);

  // Gives the memory of the first `count` bytes of the line last handed out
  // back to the system, as far as they fill whole pages: a caller that has
  // copied a long line need not hold it twice. Those bytes of the view may
  // read as zero afterwards; the lines that follow are not touched.
  //   reader.Next(line);                  // a line of 20 MB
  //   Widen(line.substr(0, n));           // copied elsewhere
  //   reader.ReleaseLineStart(n);         // memory of about n bytes freed
  void ReleaseLineStart(std::size_t count);

 private:
  int fd_;
  std::size_t block_size_;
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
  std::function<void()> before_read_;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_LINE_READER_H_
