#include "cli/input_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace orbenta {
namespace {

TEST(InputTextTest, ChecksRepairsAndWidens) {
  struct Row {
    std::string_view bytes;
    bool valid;
    std::string_view echoed;  // Bytes()
    std::u16string_view text16;
    std::string_view quoted;
  };
  const Row rows[] = {
      // ASCII, widened by Widen.
      {"2455934.5", true, "2455934.5", u"2455934.5", "'2455934.5'"},
      {"", true, "", u"", "''"},
      {"a\tb\x1B", true, "a\tb\x1B", u"a\tb\x1B", "'a\\tb\\x1B'"},
      // Other UTF-8, widened as it is checked.
      {"\xC3\xA9t\xC3\xA9", true, "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9",
       "'\xC3\xA9t\xC3\xA9'"},
      // Invalid UTF-8: U+FFFD for each bad byte, echoed and quoted so.
      {"2455934.5\xFF", false, "2455934.5\xEF\xBF\xBD", u"2455934.5\uFFFD",
       "'2455934.5\xEF\xBF\xBD'"},
      {"\xC3(", false, "\xEF\xBF\xBD(", u"\uFFFD(", "'\xEF\xBF\xBD('"},
  };
  std::u16string text16 = u"left from the last input";
  for (const Row& row : rows) {
    InputText input(text16);
    input.Take(row.bytes);
    input.Widen(nullptr);
    EXPECT_EQ(input.Valid(), row.valid) << "bytes: " << row.bytes;
    EXPECT_EQ(input.Bytes(), row.echoed) << "bytes: " << row.bytes;
    EXPECT_EQ(text16, row.text16) << "bytes: " << row.bytes;
    EXPECT_EQ(input.Quoted(), row.quoted) << "bytes: " << row.bytes;
  }
}

TEST(InputTextTest, ForgottenInputIsEmptyAndValid) {
  std::u16string text16;
  InputText input(text16);
  input.Take("\xFF");
  input.Forget();
  EXPECT_TRUE(input.Valid());
  EXPECT_EQ(input.Bytes(), "");
  EXPECT_EQ(input.Quoted(), "''");
}

// A long line of a LineReader gives its bytes back as they are widened;
// its quotation is taken first. A shorter one, or one whose bytes are still
// to be read (no reader), keeps them.
TEST(InputTextTest, LongLineGivesItsBytesBackOnceWidened) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string line = "2455934." + std::string(kWidenedBlock, '0');
  std::string text = line + "\nnext\n";
  LineReader reader(fds[0], 1 << 16);
  std::string_view read;
  std::u16string text16;
  // Fed from a thread of its own: the pipe holds less than the line.
  std::thread writer([&text, fd = fds[1]] {
    for (std::string_view rest = text; !rest.empty();) {
      const ssize_t n = ::write(fd, rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(fd);
  });
  ASSERT_TRUE(reader.Next(read));
  ASSERT_EQ(read.size(), line.size());
  {
    InputText kept(text16);
    kept.Take(read);
    kept.Widen(nullptr);
    EXPECT_EQ(kept.Bytes().size(), line.size());
  }
  InputText input(text16);
  input.Take(read);
  input.Widen(&reader);
  EXPECT_EQ(input.Bytes(), "");
  EXPECT_EQ(input.Quoted(), "'2455934." + std::string(72, '0') + "'...");
  EXPECT_EQ(text16.size(), line.size());
  EXPECT_EQ(text16.substr(0, 9), u"2455934.0");
  EXPECT_EQ(text16.find_first_not_of(u'0', 8), std::u16string::npos);
  ASSERT_TRUE(reader.Next(read));
  EXPECT_EQ(read, "next");
  writer.join();
  ::close(fds[0]);
}

}  // namespace
}  // namespace orbenta
