#include "cli/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace orbenta {
namespace {

// The lines of `content` read through a pipe with blocks of `block_size`;
// a line passed over as too long reads as "<too long>".
std::vector<std::string> LinesOf(
    const std::string& content, std::size_t block_size,
    std::size_t max_line_length = LineReader::kMaxLineLength) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  std::thread writer([&content, fd = fds[1]] {
    std::string_view rest = content;
    while (!rest.empty()) {
      // Small writes, so that lines arrive in pieces.
      const ssize_t n =
          ::write(fd, rest.data(), std::min<std::size_t>(rest.size(), 7));
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(fd);
  });
  LineReader reader(fds[0], block_size, max_line_length);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(line)) {
    const bool too_long = reader.Skipped() == LineReader::Skip::kTooLong;
    EXPECT_TRUE(!too_long || line.empty());
    lines.emplace_back(too_long ? "<too long>" : line);
  }
  writer.join();
  ::close(fds[0]);
  return lines;
}

TEST(LineReaderTest, LineEnds) {
  struct Row {
    std::string content;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Row rows[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb\r", {"a", "b"}},
      {"\n\n\n", {"", "", ""}},
      {"\r\n", {""}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      // A carriage return alone ends a line too (old Mac files).
      {"a\rb\n", {"a", "b"}},
      {"a\rb\rc", {"a", "b", "c"}},
      {"a\r\rb\r", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r", {""}},
      // A UTF-8 byte-order mark is passed over at the very start only.
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\n", {""}},
      {"\xEF\xBB\xBF" "2455934.5\r\nb", {"2455934.5", "b"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "a", {"\xEF\xBB\xBF" "a"}},
      {"a\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
      {"\xEF\xBB" "a", {"\xEF\xBB" "a"}},
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xEF", {"\xEF"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    for (const std::size_t block : {std::size_t{2}, std::size_t{4096}}) {
      EXPECT_EQ(LinesOf(row.content, block), row.lines)
          << "content: " << row.content << " block: " << block;
    }
  }
}

// A line longer than the limit is passed over, whatever its line end and
// however it arrives; the lines around it read as written. The limit is a
// parameter, so that it is reached here with a few bytes.
TEST(LineReaderTest, LinesLongerThanTheLimitArePassedOver) {
  struct Row {
    std::string content;
    std::vector<std::string> lines;
  };
  const std::string at_limit(10, 'x');
  const std::string over = at_limit + "y";
  const std::string far_over(100000, 'z');
  // clang-format off
  const Row rows[] = {
      {at_limit + "\n", {at_limit}},
      {over + "\n", {"<too long>"}},
      {over, {"<too long>"}},
      {"a\n" + over + "\r\nb\n", {"a", "<too long>", "b"}},
      {"a\r" + over + "\rb", {"a", "<too long>", "b"}},
      {far_over + "\n" + far_over + "\n2455934.5\n", {"<too long>", "<too long>", "2455934.5"}},
      {far_over, {"<too long>"}},
      {"\xEF\xBB\xBF" + at_limit + "\n" + over, {at_limit, "<too long>"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    for (const std::size_t block :
         {std::size_t{2}, std::size_t{16}, std::size_t{4096}}) {
      EXPECT_EQ(LinesOf(row.content, block, at_limit.size()), row.lines)
          << "content: " << row.content.substr(0, 40) << " block: " << block;
    }
  }
}

TEST(LineReaderTest, LinesLongerThanTheBlockAreNotTruncated) {
  std::string content;
  std::vector<std::string> expected;
  for (const std::size_t length : std::initializer_list<std::size_t>{
           0, 1, 15, 16, 17, 100, 5000, 100000, 3}) {
    std::string line;
    for (std::size_t i = 0; i < length; ++i)
      line += static_cast<char>('a' + i % 26);
    expected.push_back(line);
    content += line + "\n";
  }
  EXPECT_EQ(LinesOf(content, 16), expected);
  content.pop_back();  // the last line without its line feed
  EXPECT_EQ(LinesOf(content, 16), expected);
}

// A long line whose memory is given back, in whole or in part: what is left
// of it and the lines after it read as they were written.
TEST(LineReaderTest, ReleasedLineLeavesTheRestIntact) {
  std::string long_line;
  for (int i = 0; i < 5 * 4096 + 123; ++i) {
    long_line += static_cast<char>('a' + i % 26);
  }
  const std::string content = "x\n" + long_line + "\nafter\r\nlast";
  for (const std::size_t block : {std::size_t{64}, std::size_t{1} << 20}) {
    for (const std::size_t released :
         {std::size_t{0}, std::size_t{100}, std::size_t{2 * 4096 + 7},
          long_line.size(), 2 * long_line.size()}) {
      std::FILE* file = std::tmpfile();
      ASSERT_NE(file, nullptr);
      ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), file),
                content.size());
      std::fflush(file);
      ASSERT_EQ(::lseek(::fileno(file), 0, SEEK_SET), 0);
      LineReader reader(::fileno(file), block);
      std::string_view line;
      ASSERT_TRUE(reader.Next(line));
      reader.ReleaseLineStart(line.size());  // a line shorter than a page
      ASSERT_TRUE(reader.Next(line));
      ASSERT_EQ(line.size(), long_line.size());
      reader.ReleaseLineStart(released);
      // Released bytes read as zero or as they were; the rest as written.
      const std::size_t kept = std::min(released, line.size());
      for (std::size_t i = 0; i < kept; ++i) {
        ASSERT_TRUE(line[i] == '\0' || line[i] == long_line[i])
            << "byte " << i << ", block " << block;
      }
      EXPECT_TRUE(line.substr(kept) == std::string_view(long_line).substr(kept))
          << "released " << released << ", block " << block;
      ASSERT_TRUE(reader.Next(line));
      EXPECT_EQ(line, "after");
      ASSERT_TRUE(reader.Next(line));
      EXPECT_EQ(line, "last");
      EXPECT_FALSE(reader.Next(line));
      std::fclose(file);
    }
  }
}

TEST(LineReaderTest, RunsTheCallbackBeforeEachRead) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "a\nb\n", 4), 4);
  LineReader reader(fds[0], 64);
  int reads = 0;
  reader.SetBeforeRead([&reads] { ++reads; });
  std::string_view line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "a");
  EXPECT_EQ(reads, 1);
  ASSERT_TRUE(reader.Next(line));  // already in the buffer: no read
  EXPECT_EQ(line, "b");
  EXPECT_EQ(reads, 1);
  ::close(fds[1]);
  EXPECT_FALSE(reader.Next(line));
  EXPECT_EQ(reads, 2);
  ::close(fds[0]);
}

TEST(LineReaderTest, ReadErrorThrows) {
  const int fd = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  LineReader reader(fd);
  std::string_view line;
  try {
    reader.Next(line);
    ADD_FAILURE() << "reading a directory did not fail";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EISDIR);
  }
  ::close(fd);
}

}  // namespace
}  // namespace orbenta
