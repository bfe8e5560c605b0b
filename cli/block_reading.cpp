/*
 * Implements block_reading.h's reading: a zero-timeout poll tells whether input is ready, reads
 * are retried after signals, and InputFile opens a named file or takes standard input.
 */
#include "cli/block_reading.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "cli/output_text.h"

namespace orbenta {

bool ReadWouldWait(int fd) {
  pollfd p = {fd, POLLIN, 0};
  // A timeout of 0 makes poll return at once; 0 ready descriptors means a read would wait.
  return ::poll(&p, 1, 0) == 0;
}

std::size_t DescriptorSource::Read(char* into, std::size_t size) {
  if (before_read_) before_read_();
  ssize_t count;
  do {
    count = ::read(fd_, into, size);
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw std::system_error(errno, std::generic_category());
  return static_cast<std::size_t>(count);
}

bool BlockReader::Next(std::string_view& block) {
  const std::size_t count = source_.Read(block_.data(), block_.size());
  block = std::string_view(block_.data(), count);
  return count > 0;
}

InputFile::InputFile(const std::string& file, Output& out)
    : fd_(STDIN_FILENO), owned_(false), name_("standard input") {
  if (file == "-") return;
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // Saved at once, since building the quoted name below may change errno before it is reported.
  const int error = errno;
  owned_ = fd_ >= 0;
  name_ = QuotedWholeEscaped(file);
  if (fd_ < 0) {
    out.Report(
        ReportText("", "cannot open " + name_ + ": " + std::strerror(error)));
  }
}

InputFile::~InputFile() {
  if (owned_) ::close(fd_);
}

}  // namespace orbenta
