#include "cli/line_reader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace orbenta {

namespace {

char* Allocated(char* block, std::size_t size) {
  char* grown = static_cast<char*>(std::realloc(block, size));
  if (grown == nullptr) throw std::bad_alloc();
  return grown;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(int fd, std::size_t block_size,
                       std::size_t max_line_length)
    : source_(fd),
      block_size_(block_size),
      max_line_length_(max_line_length),
      buffer_(Allocated(nullptr, block_size)),
      capacity_(block_size) {}

bool LineReader::PassedOverByteOrderMark() {
  const std::string_view read(buffer_.get() + begin_, end_ - begin_);
  if (read.size() < kByteOrderMark.size() && !at_end_ &&
      kByteOrderMark.starts_with(read)) {
    return false;
  }
  if (read.starts_with(kByteOrderMark)) begin_ += kByteOrderMark.size();
  start_read_ = true;
  return true;
}

std::size_t LineReader::NextOf(ByteSearch& search) {
  if (search.found && search.at >= begin_) return search.at;
  const std::size_t from = std::max(begin_, search.searched_to);
  const void* found =
      std::memchr(buffer_.get() + from, search.byte, end_ - from);
  if (found == nullptr) {
    search.found = false;
    search.searched_to = end_;
    return end_;
  }
  search.at =
      static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.get());
  search.found = true;
  search.searched_to = search.at;
  return search.at;
}

void LineReader::Fill() {
  if (begin_ > 0) {
    // Keep the unfinished line and read more behind it.
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    for (ByteSearch* search : {&line_feed_, &carriage_return_}) {
      search->found = search->found && search->at >= begin_;
      if (search->found) search->at -= begin_;
      search->searched_to -= std::min(search->searched_to, begin_);
    }
    end_ -= begin_;
    begin_ = 0;
  }
  if (capacity_ - end_ < block_size_ / 2) {
    // A failed realloc leaves the block as it was.
    char* grown =
        static_cast<char*>(std::realloc(buffer_.get(), capacity_ * 2));
    if (grown != nullptr) {
      static_cast<void>(buffer_.release());  // moved or freed by realloc
      buffer_.reset(grown);
      capacity_ *= 2;
    } else {
      PassOver(Skip::kNoMemory);
    }
  }
  const std::size_t count =
      source_.Read(buffer_.get() + end_, capacity_ - end_);
  if (count == 0) at_end_ = true;
  end_ += count;
}

void LineReader::PassOver(Skip why) {
  passing_over_ = why;
  begin_ = 0;
  end_ = 0;
  line_feed_ = ByteSearch{'\n'};
  carriage_return_ = ByteSearch{'\r'};
  if (capacity_ > block_size_) {
    // Shrinking a large block gives its pages back at once; a refusal
    // keeps the block as it is.
    if (char* shrunk =
            static_cast<char*>(std::realloc(buffer_.get(), block_size_))) {
      static_cast<void>(buffer_.release());
      buffer_.reset(shrunk);
      capacity_ = block_size_;
    }
  }
}

bool LineReader::Next(std::string_view& line) {
  skipped_ = Skip::kNone;
  for (;;) {
    if (!start_read_ && !PassedOverByteOrderMark()) {
      Fill();
      continue;
    }
    const std::size_t line_feed = NextOf(line_feed_);
    std::size_t line_end;
    std::size_t next_begin;
    if (const std::size_t cr = NextOf(carriage_return_); cr < line_feed) {
      // A carriage return ends the line, with the line feed after it if any;
      // one at the end of what was read waits for the next byte.
      if (cr + 1 == end_ && !at_end_) {
        Fill();
        continue;
      }
      line_end = cr;
      next_begin = cr + 1 < end_ && buffer_[cr + 1] == '\n' ? cr + 2 : cr + 1;
    } else if (line_feed < end_) {
      line_end = line_feed;
      next_begin = line_feed + 1;
    } else if (at_end_) {
      if (begin_ == end_ && passing_over_ == Skip::kNone) return false;
      line_end = end_;
      next_begin = end_;
    } else {
      if (end_ - begin_ > max_line_length_) PassOver(Skip::kTooLong);
      Fill();
      continue;
    }
    const std::size_t length = line_end - begin_;
    skipped_ = passing_over_;
    if (skipped_ == Skip::kNone && length > max_line_length_) {
      skipped_ = Skip::kTooLong;
    }
    passing_over_ = Skip::kNone;
    line = skipped_ != Skip::kNone
               ? std::string_view()
               : std::string_view(buffer_.get() + begin_, length);
    line_begin_ = begin_;
    line_length_ = line.size();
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

std::string SkippedLineMessage(LineReader::Skip why) {
  if (why == LineReader::Skip::kNoMemory) {
    return "line too long for the memory available; skipped";
  }
  return "line longer than 1 GiB (" +
         std::to_string(LineReader::kMaxLineLength) + " bytes); skipped";
}

}  // namespace orbenta
