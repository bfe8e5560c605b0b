/*
 * Sends the program's output and messages to two descriptors. Output gathers lines in a buffer and
 * writes them with WriteAll. Report and WriteThrough flush that buffer first, so their text lands
 * after everything appended before. The first output write error is kept and blocks later output
 * writes, but messages are still tried.
 */
#include "cli/program_output.h"

#include <cerrno>

#include "cli/command_line.h"

namespace orbenta {

// A short write drops the written prefix and loops. EINTR retries, and any other failure returns
// errno at once, leaving the rest unwritten.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::string ReportText(std::string_view where, std::string_view message) {
  std::string text(kProgramName);
  if (!where.empty()) text.append(": ").append(where);
  text.append(": ").append(message).append("\n");
  return text;
}

std::string LineWhere(std::int64_t line_number) {
  return "line " + std::to_string(line_number);
}

Output::Output(int out_fd, int message_fd)
    : out_fd_(out_fd), message_fd_(message_fd) {
  buffer_.reserve(2 * kOutputBlock);
}

void Output::Flush() {
  // The buffer is cleared even after an error, so it stops growing once writing has failed.
  if (error_ == 0) error_ = WriteAll(out_fd_, buffer_);
  buffer_.clear();
}

void Output::WriteThrough(std::string_view text) {
  Flush();
  if (error_ == 0) error_ = WriteAll(out_fd_, text);
}

void Output::Report(std::string_view text) {
  Flush();
  WriteAll(message_fd_, text);
}

std::string ReasonText(std::string_view reason) {
  if (reason.empty()) return "";
  return " (" + std::string(reason) + ")";
}

}  // namespace orbenta
