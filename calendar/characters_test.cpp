#include "calendar/characters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbenta {
namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------------------
// Character classes, against definitions of their own: the C library's
// classes of the "C" locale (which the tests do not change) for the bytes,
// and for the UTF-16 units those of ASCII and nothing beyond it.

// The class of a character code 0 .. 0xFFFF in the terms of <cctype>.
struct Classes {
  bool digit, blank, space_or_control;
};

Classes ExpectedClasses(std::uint32_t code) {
  if (code > 0x7F) return {false, false, false};
  const int c = static_cast<int>(code);
  // In the "C" locale iscntrl is U+0000 .. U+001F and U+007F (DEL, which is
  // above U+0020).
  return {std::isdigit(c) != 0, c == ' ',
          c == ' ' || (std::iscntrl(c) != 0 && c != 0x7F)};
}

// Every code unit of `Char` up to `last`, against the C library's classes.
template <typename Char>
void ExpectEveryUnitClassified(std::uint32_t last, const char* what) {
  for (std::uint32_t code = 0; code <= last; ++code) {
    const auto c = static_cast<Char>(code);
    const Classes expected = ExpectedClasses(code);
    ASSERT_EQ(IsDigit(c), expected.digit) << what << ": " << code;
    ASSERT_EQ(IsBlank(c), expected.blank) << what << ": " << code;
    ASSERT_EQ(IsSpaceOrControl(c), expected.space_or_control)
        << what << ": " << code;
  }
}

TEST(CharacterClassTest, EveryUtf16Unit) {
  ExpectEveryUnitClassified<char16_t>(0xFFFF, "unit");
}

// Every byte: those of 0x80 and above (negative as a char) are parts of
// UTF-8 sequences and in no class.
TEST(CharacterClassTest, EveryByte) {
  ExpectEveryUnitClassified<char>(0xFF, "byte");
}

TEST(CharacterClassTest, Examples) {
  static_assert(IsDigit('0') && IsDigit(u'9') && !IsDigit(u'\uFF10'));
  static_assert(IsBlank(' ') && !IsBlank('\t') && !IsBlank(u'\u00A0'));
  static_assert(IsSpaceOrControl('\0') && IsSpaceOrControl(u' ') &&
                !IsSpaceOrControl('\x7F') && !IsSpaceOrControl('\xA0'));
}

// The blanks of a CSV or KVN line and the line ends, against <cctype>'s
// isblank of the "C" locale (space and tab) and the two line end bytes.
TEST(CharacterClassTest, SpaceOrTabAndLineEnds) {
  for (int code = 0; code <= 0xFF; ++code) {
    const auto c = static_cast<char>(code);
    const bool blank = code < 0x80 && std::isblank(code) != 0;
    const bool line_end = code == '\r' || code == '\n';
    EXPECT_EQ(IsSpaceOrTab(c), blank) << code;
    EXPECT_EQ(IsSpaceOrTab(static_cast<char16_t>(code)), blank) << code;
    EXPECT_EQ(IsLineEnd(c), line_end) << code;
    EXPECT_EQ(IsSpaceTabOrLineEnd(c), blank || line_end) << code;
  }
  static_assert(!IsSpaceOrTab(u'\u3000') && !IsLineEnd(u'\u2028'));
}

// ---------------------------------------------------------------------------
// Trimming

TEST(TrimmedTextTest, Table) {
  // clang-format off
  const struct {
    std::u16string text, trimmed;
  } rows[] = {
      {u"\t2455934.5\n", u"2455934.5"},
      {u"  12007.50000000  ", u"12007.50000000"},
      {u"\r\n 2012-01-07 12:00:00 \r\n", u"2012-01-07 12:00:00"},
      {u"a b", u"a b"},  // inside stays
      {u"\0a\0"s, u"a"},
      {u"\u001Fa\u007F", u"a\u007F"},        // DEL is above U+0020
      {u"\u00A0a\u00A0", u"\u00A0a\u00A0"},  // no-break space stays
      {u"\u3000a", u"\u3000a"},              // ideographic space stays
      {u"", u""},
      {u"   ", u""},
      {u" \t\r\n\v\f", u""},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(TrimmedText(row.text), row.trimmed)
        << "text: " << testing::PrintToString(row.text);
  }
}

// Every character: removed from both ends exactly when it is at or below
// U+0020.
TEST(TrimmedTextTest, EveryCharacter) {
  for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
    const std::u16string side(2, static_cast<char16_t>(c));
    const std::u16string text = side + u"x" + side;
    const std::u16string expected = c <= 0x20 ? u"x" : text;
    ASSERT_EQ(TrimmedText(text), expected) << "character: " << c;
  }
}

// UTF-8 text: the bytes of a multi-byte sequence are never trimmed, not even
// those of a space beyond ASCII.
TEST(TrimmedTest, Utf8Bytes) {
  // clang-format off
  const struct {
    std::string text, trimmed, trimmed_end;
  } rows[] = {
      {" 08264.51782528\r\n", "08264.51782528", " 08264.51782528"},
      {"\t\v\f x \x01", "x", "\t\v\f x"},
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // U+00A0
      {" \xE3\x80\x80 ", "\xE3\x80\x80", " \xE3\x80\x80"},            // U+3000
      {"\x80\xFF", "\x80\xFF", "\x80\xFF"},
      {"x\x7F ", "x\x7F", "x\x7F"},
      {"\0x\0"s, "x", "\0x"s},
      {"", "", ""},
      {" \r\n", "", ""},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(TrimmedText(row.text), row.trimmed) << "text: " << row.text;
    EXPECT_EQ(Trimmed(std::string_view(row.text)), row.trimmed)
        << "text: " << row.text;
    EXPECT_EQ(TrimmedEnd(std::string_view(row.text)), row.trimmed_end)
        << "text: " << row.text;
  }
}

// Every byte, at both ends of a text: removed exactly when it is at or
// below 0x20 and, by TrimmedEnd, only at the end.
TEST(TrimmedTest, EveryByte) {
  for (std::uint32_t code = 0; code <= 0xFF; ++code) {
    const std::string side(2, static_cast<char>(code));
    const std::string text = side + "x" + side;
    const bool trimmed = code <= 0x20;
    ASSERT_EQ(Trimmed(std::string_view(text)), trimmed ? "x" : text)
        << "byte: " << code;
    ASSERT_EQ(TrimmedEnd(std::string_view(text)), trimmed ? side + "x" : text)
        << "byte: " << code;
  }
}

TEST(TrimmedTest, TrimmedEndOfUtf16Text) {
  // clang-format off
  const struct {
    std::u16string text, trimmed_end;
  } rows[] = {
      {u" 2455934.5 \n", u" 2455934.5"},
      {u"\u00A0x\u00A0", u"\u00A0x\u00A0"},
      {u"x\u0020\u0001\u0000"s, u"x"},
      {u"!", u"!"},
      {u"\r\n", u""},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(TrimmedEnd(std::u16string_view(row.text)), row.trimmed_end)
        << "text: " << testing::PrintToString(row.text);
  }
  static_assert(TrimmedText(u" 12 ") == u"12");
  static_assert(TrimmedText(" 12 ") == "12");
}

TEST(TrimmedWhereTest, TakesOffWhatThePredicateTakes) {
  static_assert(
      TrimmedWhere(std::string_view(" \t12 \t"), IsSpaceOrTab<char>) == "12");
  static_assert(TrimmedWhere(std::string_view("\r 1 2\n"),
                             IsSpaceOrTab<char>) == "\r 1 2\n");
  static_assert(TrimmedWhere(std::u16string_view(u"\n\t12\r"),
                             IsSpaceTabOrLineEnd<char16_t>) == u"12");
  static_assert(
      TrimmedWhere(std::string_view(" \t "), IsSpaceOrTab<char>).empty());
}

}  // namespace
}  // namespace orbenta
