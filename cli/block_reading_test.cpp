/*
 * Tests block reading and ReadEach with pipes and a directory: block sizes, errors thrown with
 * their errno, how InputFile names its input, and when ReadEach writes out, stops and reports a
 * failed read. Pipe gives a test a write end it can close mid-read to end the input.
 */
#include "cli/block_reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "cli/line_reader.h"
#include "cli/memory_file_test_support.h"

namespace orbenta {
namespace {

// A pipe whose ends are closed with the test.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    CloseWriteEnd();
    ::close(fds[0]);
  }
  void Write(std::string_view text) {
    ASSERT_EQ(::write(fds[1], text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
  }
  void CloseWriteEnd() {
    // -1 marks the end closed, so the destructor's call after an explicit close does not close it
    // again.
    if (fds[1] >= 0) ::close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(BlockReaderTest, HandsOnTheBlocksAsRead) {
  Pipe pipe;
  pipe.Write("0123456789");
  pipe.CloseWriteEnd();
  // A block size of 4 splits the ten bytes into 4, 4 and 2; the short last block is handed on as
  // read.
  BlockReader reader(pipe.fds[0], 4);
  std::vector<std::string> blocks;
  std::string_view block;
  while (reader.Next(block)) blocks.emplace_back(block);
  EXPECT_EQ(blocks, (std::vector<std::string>{"0123", "4567", "89"}));
  EXPECT_FALSE(reader.Next(block));  // the end stays the end
}

TEST(BlockReaderTest, ReadErrorThrows) {
  // Opening a directory succeeds, but reading it fails with EISDIR, which gives a dependable read
  // error.
  const int fd = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  BlockReader reader(fd, 64);
  std::string_view block;
  try {
    reader.Next(block);
    ADD_FAILURE() << "reading a directory did not fail";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EISDIR);
  }
  ::close(fd);
}

class ReadEachTest : public MemoryFileTest {};

TEST_F(ReadEachTest, StandardInputAndFilesAreNamedForMessages) {
  Output out(fd_, fd_);
  const InputFile standard_input("-", out);
  EXPECT_TRUE(standard_input.IsOpen());
  EXPECT_EQ(standard_input.Descriptor(), STDIN_FILENO);
  EXPECT_EQ(standard_input.Name(), "standard input");
  const InputFile missing("/nonexistent/a\tb.tle", out);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.Name(), "'/nonexistent/a\\tb.tle'");
  EXPECT_EQ(Written(),
            "orbenta-convert: cannot open '/nonexistent/a\\tb.tle': No such "
            "file or directory\n");
}

// What was read is written out before waiting for more, and only then: a
// co-process sees each answer at once, a file is written in large blocks.
TEST_F(ReadEachTest, WritesOutBeforeAReadThatWouldWait) {
  Pipe pipe;
  pipe.Write("a\nb\n");
  // Names the pipe's read end through /dev/fd, so InputFile opens it as a named file rather than
  // taking standard input.
  const std::string name = "/dev/fd/" + std::to_string(pipe.fds[0]);
  Output out(fd_, fd_);
  const InputFile input(name, out);
  ASSERT_TRUE(input.IsOpen());
  LineReader reader(input.Descriptor(), 64);
  std::vector<std::string> events;
  const bool read = ReadEach(
      reader, input, out,
      [&](std::string_view line) {
        events.push_back("line " + std::string(line));
        return true;
      },
      [&] {
        events.push_back("wait");
        // The other end answers: the last lines, then the end.
        if (events.size() == 3) {
          pipe.Write("c\n");
          pipe.CloseWriteEnd();
        }
      });
  EXPECT_TRUE(read);
  EXPECT_EQ(events,
            (std::vector<std::string>{"line a", "line b", "wait", "line c"}));
}

TEST_F(ReadEachTest, StopsWhenTheHandlerSaysSo) {
  Pipe pipe;
  pipe.Write("a\nb\nc\n");
  pipe.CloseWriteEnd();
  Output out(fd_, fd_);
  const InputFile input("/dev/fd/" + std::to_string(pipe.fds[0]), out);
  LineReader reader(input.Descriptor(), 64);
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadEach(
      reader, input, out,
      [&](std::string_view line) {
        lines.emplace_back(line);
        return line != "b";
      },
      [] {}));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ReadEachTest, AReadErrorIsReportedAfterWhatWasRead) {
  Output out(fd_, fd_);
  const InputFile input("/", out);
  ASSERT_TRUE(input.IsOpen());
  BlockReader reader(input.Descriptor(), 64);
  // Output gathered before the failure; the expectation below shows it written ahead of the
  // report.
  out.Buffer() = "read so far\n";
  int waits = 0;
  EXPECT_FALSE(ReadEach(
      reader, input, out, [](std::string_view) { return true; },
      [&] { ++waits; }));
  // Poll reports a directory ready, so the before-read check never calls before_wait; the single
  // call is the one in ReadEach's catch, before the report.
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(Written(),
            "read so far\norbenta-convert: cannot read '/': Is a directory\n");
}

}  // namespace
}  // namespace orbenta
