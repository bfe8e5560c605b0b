#include "cli/output_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orbenta {
namespace {

TEST(AppendTsvFieldTest, EscapesWhatWouldSplitAFieldOrALine) {
  struct Row {
    std::string text;
    std::string expected;
  };
  // clang-format off
  const Row rows[] = {
      {"", ""},
      {"2012-01-07 13:27:09", "2012-01-07 13:27:09"},
      {"a\tb", "a\\tb"},
      {"a\nb\r", "a\\nb\\r"},
      {"C:\\tle", "C:\\\\tle"},
      {"\t\t", "\\t\\t"},
      {std::string("a\0b\0", 4), "a\\0b\\0"},
      // Every other control character, C0 and DEL, in hexadecimal.
      {"\xC3\xA9\x01", "\xC3\xA9\\x01"},
      {"\x1B[2J\a", "\\x1B[2J\\x07"},
      {"\x08\x0B\x0C\x1F\x7F", "\\x08\\x0B\\x0C\\x1F\\x7F"},
      // Bytes at or above 0x80 (UTF-8) stay as they are.
      {"\x80\xFF\xC2\x9B", "\x80\xFF\xC2\x9B"},
  };
  // clang-format on
  for (const Row& row : rows) {
    std::string out = "<";
    AppendTsvField(out, row.text);
    EXPECT_EQ(out, "<" + row.expected)
        << "text: " << QuotedWholeEscaped(row.text);
  }
}

TEST(AppendJsonStringTest, EscapesQuotesBackslashesAndControlCharacters) {
  struct Row {
    std::string text;
    std::string expected;
  };
  // clang-format off
  const Row rows[] = {
      {"", R"("")"},
      {"12007.5", R"("12007.5")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x01\x1F", 3), R"("\u0000\u0001\u001F")"},
      {"\x7F", "\"\x7F\""},
      {"\xC3\xA9 \xE2\x82\xAC", "\"\xC3\xA9 \xE2\x82\xAC\""},
      {"/", R"("/")"},
  };
  // clang-format on
  for (const Row& row : rows) {
    std::string out;
    AppendJsonString(out, row.text);
    EXPECT_EQ(out, row.expected) << "text: " << QuotedWholeEscaped(row.text);
  }
}

// The body of a JSON string, cut between any two bytes, escapes piece by
// piece as it does whole.
TEST(AppendJsonTextTest, CutAnywhereGivesTheSameBytes) {
  const std::string text = "a\"b\\c\n\x01\xC3\xA9\x7F\td";
  std::string whole;
  AppendJsonString(whole, text);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    std::string pieces = "\"";
    AppendJsonText(pieces, std::string_view(text).substr(0, cut));
    AppendJsonText(pieces, std::string_view(text).substr(cut));
    pieces += '"';
    EXPECT_EQ(pieces, whole) << "cut at " << cut;
  }
}

TEST(QuotedWholeEscapedTest, ShowsControlCharactersAsEscapes) {
  EXPECT_EQ(QuotedWholeEscaped(""), "''");
  EXPECT_EQ(QuotedWholeEscaped("13:27"), "'13:27'");
  EXPECT_EQ(QuotedWholeEscaped("a\tb\\"), "'a\\tb\\\\'");
  EXPECT_EQ(QuotedWholeEscaped("\x1B[2J\x7F"), "'\\x1B[2J\\x7F'");
  EXPECT_EQ(QuotedWholeEscaped("\xC3\xA9"), "'\xC3\xA9'");
}

TEST(QuotedInputForMessageTest, AtMost80Characters) {
  const std::string x80(80, 'x');
  EXPECT_EQ(QuotedInputForMessage(""), "''");
  EXPECT_EQ(QuotedInputForMessage(x80), "'" + x80 + "'");
  EXPECT_EQ(QuotedInputForMessage(x80 + "y"), "'" + x80 + "'...");
  EXPECT_EQ(QuotedInputForMessage(std::string(200'000'000 / 1000, '9')),
            "'" + std::string(80, '9') + "'...");
  // Characters, not bytes: 80 two-byte characters fit, and a sequence is
  // never cut.
  std::string e80;
  for (int i = 0; i < 80; ++i) e80 += "\xC3\xA9";
  EXPECT_EQ(QuotedInputForMessage(e80), "'" + e80 + "'");
  EXPECT_EQ(QuotedInputForMessage(e80 + "\xC3\xA9"), "'" + e80 + "'...");
  const std::string x79(79, 'x');
  EXPECT_EQ(QuotedInputForMessage(x79 + "\xE2\x82\xAC\xE2\x82\xAC"),
            "'" + x79 + "\xE2\x82\xAC'...");
  // Stray continuation bytes stay with the character before them.
  EXPECT_EQ(QuotedInputForMessage(x79 + "y\x82\x82z"),
            "'" + x79 + "y\x82\x82'...");
  // Escapes count as the one character they stand for.
  EXPECT_EQ(
      QuotedInputForMessage(std::string(81, '\t')), "'" + [] {
        std::string t;
        for (int i = 0; i < 80; ++i) t += "\\t";
        return t;
      }() + "'...");
}

}  // namespace
}  // namespace orbenta
