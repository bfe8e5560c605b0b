// Where orbenta-convert writes: its output in large blocks, its messages in
// order with that output.
//
// Output collects the output lines in one buffer and writes them in blocks
// of about kOutputBlock bytes. A message goes to the message descriptor after
// the output so far has been written, so that where both reach one terminal
// or file they keep their order. After the first write error nothing more is
// written and the error is kept for the exit status.
//
//   Output out;                              // standard output and error
//   out.Buffer().append("2455934.5\t...\n");
//   out.Report(ReportText("line 3", "'x': Invalid date format"));
//   // writes the line, then "orbenta-convert: line 3: 'x': Invalid date
//   // format\n"
#ifndef ORBENTA_CLI_PROGRAM_OUTPUT_H_
#define ORBENTA_CLI_PROGRAM_OUTPUT_H_

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbenta {

// Output is written in blocks of about this size.
inline constexpr std::size_t kOutputBlock = 1 << 16;

// Writes everything to a descriptor, retrying after signals; returns 0 or
// the error number.
//   WriteAll(STDOUT_FILENO, "done\n");  // 0
int WriteAll(int fd, std::string_view text);

// A message line: "orbenta-convert: WHERE: MESSAGE\n", without "WHERE: "
// when `where` is empty.
//   ReportText("line 3", "invalid UTF-8");
//   // "orbenta-convert: line 3: invalid UTF-8\n"
std::string ReportText(std::string_view where, std::string_view message);

// A failure's reason after its message: " (reason)", or nothing.
//   ReasonText("no UTC");  // " (no UTC)"
std::string ReasonText(std::string_view reason);

// Where a message about a line points.
//   LineWhere(12);  // "line 12"
std::string LineWhere(std::int64_t line_number);

class Output {
 public:
  explicit Output(int out_fd = STDOUT_FILENO, int message_fd = STDERR_FILENO);

  // The output not yet written; append to it.
  std::string& Buffer() { return buffer_; }
  // Writes the buffer once it holds a block.
  void FlushIfFull() {
    if (buffer_.size() >= kOutputBlock) Flush();
  }
  void Flush();
  // Writes `text` after the output so far, straight from where it is: for
  // output already assembled elsewhere, which a copy into the buffer would
  // only pass through.
  void WriteThrough(std::string_view text);
  // Writes a message after the output so far.
  void Report(std::string_view text);
  // 0, or the error number of the first failed write.
  int Error() const { return error_; }

 private:
  int out_fd_;
  int message_fd_;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_PROGRAM_OUTPUT_H_
