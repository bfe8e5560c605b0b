// How orbenta-convert reads its input: a descriptor read in blocks, and the
// one loop every mode reads with.
//
// DescriptorSource is the one place the program reads a descriptor: before
// each read it runs a callback, and a read interrupted by a signal is tried
// again. LineReader (line_reader.h) takes lines out of what it reads;
// BlockReader hands the blocks on as they come, for a reader that splits
// them itself (an OMM file). ReadEach drives either to the end of the input:
// before a read that would wait (nothing ready on a pipe or terminal) it has
// the caller write out what has been read, so that an interactive session or
// a co-process sees each answer at once, and a failed read is reported as
// "cannot read NAME: REASON" after what was read has been written.
//
//   InputFile input("catalogue.tle", out);  // "-" is standard input
//   BlockReader reader(input.Descriptor(), 1 << 16);
//   ReadEach(reader, input, out,
//            [&](std::string_view block) { Feed(block); return true; },
//            [&] { Drain(); out.Flush(); });  // true, or false (reported)
#ifndef ORBENTA_CLI_BLOCK_READING_H_
#define ORBENTA_CLI_BLOCK_READING_H_

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/program_output.h"

namespace orbenta {

// Whether a read of `fd` would wait: nothing is ready on a pipe or terminal.
//   ReadWouldWait(STDIN_FILENO);  // true at a terminal with nothing typed
bool ReadWouldWait(int fd);

// A descriptor read block by block.
class DescriptorSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}

  int Descriptor() const { return fd_; }
  // Runs `before_read` before each read.
  void SetBeforeRead(std::function<void()> before_read) {
    before_read_ = std::move(before_read);
  }
  // Reads at most `size` bytes into `into`, trying again after a signal;
  // the count read, 0 at the end of the input. Throws std::system_error
  // when reading fails.
  //   source.Read(buffer, 4096);  // 4096, ..., 17, then 0
  std::size_t Read(char* into, std::size_t size);

 private:
  int fd_;
  std::function<void()> before_read_;
};

// The blocks of a descriptor as they are read.
class BlockReader {
 public:
  BlockReader(int fd, std::size_t block_size)
      : source_(fd), block_(block_size) {}

  void SetBeforeRead(std::function<void()> before_read) {
    source_.SetBeforeRead(std::move(before_read));
  }
  // The next block read, of at most the block size; false at the end of the
  // input. The view stays valid until the next call. Throws
  // std::system_error when reading fails.
  //   reader.Next(block);  // true, block == "[{\"EPOCH\": ..."
  bool Next(std::string_view& block);

 private:
  DescriptorSource source_;
  std::vector<char> block_;
};

// The file of --tle or --omm, open for reading while the object lives.
class InputFile {
 public:
  // Opens `file`, "-" for standard input (named "standard input" in
  // messages, the others by their quoted name); when it cannot be opened,
  // says so on `out` ("cannot open 'x.tle': No such file or directory")
  // and IsOpen() is false.
  InputFile(const std::string& file, Output& out);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  // The file as messages name it: "standard input", "'x.tle'".
  const std::string& Name() const { return name_; }

 private:
  int fd_;
  bool owned_;  // opened here, so closed here
  std::string name_;
};

// Reads `input` through `reader` (a LineReader or a BlockReader) and hands
// each line or block to `handle`, which returns whether to read on; stops
// early once `out` has failed. Before a read that would wait, runs
// `before_wait`. False when reading failed, which is reported on `out`
// after `before_wait`.
template <typename Reader, typename Handle, typename BeforeWait>
bool ReadEach(Reader& reader, const InputFile& input, Output& out,
              Handle handle, BeforeWait before_wait) {
  reader.SetBeforeRead([fd = input.Descriptor(), &before_wait] {
    if (ReadWouldWait(fd)) before_wait();
  });
  std::string_view piece;
  try {
    while (out.Error() == 0 && reader.Next(piece) && handle(piece)) {
    }
  } catch (const std::system_error& e) {
    before_wait();  // what was read is written out first
    out.Report(ReportText("", "cannot read " + input.Name() + ": " +
                                  std::strerror(e.code().value())));
    return false;
  }
  return true;
}

}  // namespace orbenta

#endif  // ORBENTA_CLI_BLOCK_READING_H_
