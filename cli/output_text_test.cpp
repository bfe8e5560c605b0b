#include "cli/output_text.h"

#include <gtest/gtest.h>

#include <string>

#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

TEST(IsValidUtf8Test, AcceptsWellFormedRejectsTheRest) {
  const char* valid[] = {
      "",
      "2012-01-07 13:27:09",
      "\xC3\xA9",          // U+00E9
      "\xE2\x82\xAC",      // U+20AC
      "\xF0\x9F\x9B\xB0",  // U+1F6F0
      "\xED\x9F\xBF",      // U+D7FF, the last before the surrogates
      "\xF4\x8F\xBF\xBF",  // U+10FFFF
  };
  for (const char* text : valid) {
    EXPECT_TRUE(IsValidUtf8(text)) << "text: " << QuotedForMessage(text);
  }
  EXPECT_TRUE(IsValidUtf8(std::string("a\0b", 3)));
  const char* invalid[] = {
      "\xFF",
      "\x80",                  // a lone continuation byte
      "2455934\xC3",           // truncated at the end
      "\xC3(",                 // a missing continuation byte
      "\xC0\xAF",              // overlong '/'
      "\xE0\x80\xAF",          // overlong '/'
      "\xED\xA0\x80",          // U+D800, a surrogate
      "\xF4\x90\x80\x80",      // above U+10FFFF
      "\xF8\x88\x80\x80\x80",  // five-byte form
  };
  for (const char* text : invalid) {
    EXPECT_FALSE(IsValidUtf8(text)) << "text: " << QuotedForMessage(text);
  }
}

TEST(IsValidUtf8Test, AgreesWithTheTextPiecesDecoderOnEveryShortSequence) {
  // Every sequence of up to two bytes, and every three-byte sequence with a
  // lead byte of the three-byte forms: the decoder of the text pieces is an
  // independent judge of well-formedness.
  auto check = [](const std::string& text) {
    bool valid = true;
    Utf16FromUtf8(text, &valid);
    ASSERT_EQ(IsValidUtf8(text), valid) << "text: " << QuotedForMessage(text);
  };
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      check(std::string{static_cast<char>(a), static_cast<char>(b)});
    }
  }
  for (int a = 0xE0; a < 0xF0; ++a) {
    for (int b = 0x70; b < 0xD0; ++b) {
      for (int c = 0x70; c < 0xD0; ++c) {
        check(std::string{static_cast<char>(a), static_cast<char>(b),
                          static_cast<char>(c)});
      }
    }
  }
}

TEST(AppendUtf8Test, AgreesWithUtf8FromUtf16) {
  const std::u16string texts[] = {
      u"",
      u"12007.50000000",
      u"\u00E9t\u00E9",
      u"\u20AC",
      u"\U0001F6F0",
      std::u16string(1, u'\xD800'),           // a lone high surrogate
      std::u16string{u'a', u'\xDC00', u'b'},  // a lone low surrogate
  };
  for (const std::u16string& text : texts) {
    std::string out = "x";
    AppendUtf8(out, text);
    EXPECT_EQ(out, "x" + Utf8FromUtf16(text));
  }
}

TEST(AppendTsvFieldTest, EscapesWhatWouldSplitAFieldOrALine) {
  struct Row {
    std::string text;
    std::string expected;
  };
  const Row rows[] = {
      {"", ""},
      {"2012-01-07 13:27:09", "2012-01-07 13:27:09"},
      {"a\tb", "a\\tb"},
      {"a\nb\r", "a\\nb\\r"},
      {"C:\\tle", "C:\\\\tle"},
      {"\t\t", "\\t\\t"},
      {"\xC3\xA9\x01", "\xC3\xA9\x01"},  // others stay as they are
  };
  for (const Row& row : rows) {
    std::string out = "<";
    AppendTsvField(out, row.text);
    EXPECT_EQ(out, "<" + row.expected)
        << "text: " << QuotedForMessage(row.text);
  }
}

TEST(AppendJsonStringTest, EscapesQuotesBackslashesAndControlCharacters) {
  struct Row {
    std::string text;
    std::string expected;
  };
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
  for (const Row& row : rows) {
    std::string out;
    AppendJsonString(out, row.text);
    EXPECT_EQ(out, row.expected) << "text: " << QuotedForMessage(row.text);
  }
}

TEST(QuotedForMessageTest, ShowsControlCharactersAsEscapes) {
  EXPECT_EQ(QuotedForMessage(""), "''");
  EXPECT_EQ(QuotedForMessage("13:27"), "'13:27'");
  EXPECT_EQ(QuotedForMessage("a\tb\\"), "'a\\tb\\\\'");
  EXPECT_EQ(QuotedForMessage("\x1B[2J\x7F"), "'\\x1B[2J\\x7F'");
  EXPECT_EQ(QuotedForMessage("\xC3\xA9"), "'\xC3\xA9'");
}

}  // namespace
}  // namespace orbenta
