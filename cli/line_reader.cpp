#include "cli/line_reader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

namespace orbenta {

namespace {

char* Allocated(char* block, std::size_t size) {
  char* grown = static_cast<char*>(std::realloc(block, size));
  if (grown == nullptr) throw std::bad_alloc();
  return grown;
}

}  // namespace

LineReader::LineReader(int fd, std::size_t block_size)
    : fd_(fd),
      block_size_(block_size),
      buffer_(Allocated(nullptr, block_size)),
      capacity_(block_size) {}

bool LineReader::Next(std::string_view& line) {
  std::size_t searched = begin_;  // no line feed in [begin_, searched)
  for (;;) {
    const void* found =
        std::memchr(buffer_.get() + searched, '\n', end_ - searched);
    std::size_t line_end;
    std::size_t next_begin;
    if (found != nullptr) {
      line_end = static_cast<std::size_t>(static_cast<const char*>(found) -
                                          buffer_.get());
      next_begin = line_end + 1;
    } else if (at_end_) {
      if (begin_ == end_) return false;
      line_end = end_;
      next_begin = end_;
    } else {
      // Keep the unfinished line and read more behind it.
      searched = end_;
      if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        searched -= begin_;
        end_ -= begin_;
        begin_ = 0;
      }
      if (capacity_ - end_ < block_size_ / 2) {
        char* grown = Allocated(buffer_.get(), capacity_ * 2);
        static_cast<void>(buffer_.release());  // moved or freed by realloc
        buffer_.reset(grown);
        capacity_ *= 2;
      }
      if (before_read_) before_read_();
      ssize_t count;
      do {
        count = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
      } while (count < 0 && errno == EINTR);
      if (count < 0) throw std::system_error(errno, std::generic_category());
      if (count == 0) at_end_ = true;
      end_ += static_cast<std::size_t>(count);
      continue;
    }
    std::size_t length = line_end - begin_;
    if (length > 0 && buffer_[begin_ + length - 1] == '\r') --length;
    line = std::string_view(buffer_.get() + begin_, length);
    line_begin_ = begin_;
    line_length_ = length;
    begin_ = next_begin;
    return true;
  }
}

void LineReader::ReleaseLineStart(std::size_t count) {
  static const std::uintptr_t page =
      static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start =
      reinterpret_cast<std::uintptr_t>(buffer_.get()) + line_begin_;
  // Only pages wholly inside the line: the bytes around it (the buffer's
  // bookkeeping, the lines after it) keep their memory.
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t last =
      (start + std::min(count, line_length_)) / page * page;
  // The buffer is private anonymous memory, which MADV_DONTNEED gives back
  // at once and fills with zeros on the next touch. A refusal only leaves
  // the memory held.
  if (first < last) {
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  }
}

}  // namespace orbenta
