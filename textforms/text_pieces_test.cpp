#include "textforms/text_pieces.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "textforms/textforms_test_support.h"

namespace orbenta {
namespace {

using namespace std::string_literals;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

using test::U8;

std::string Hex(std::string_view bytes) {
  std::string out;
  char byte[4];
  for (const char c : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(c));
    out += byte;
  }
  return out;
}

TEST(PositionOfTest, Table) {
  const struct {
    std::u16string piece, text;
    std::int64_t position;
  } rows[] = {
      {u".", u"20120107.500", 9},
      {u"0", u"20120107.500", 2},  // the first occurrence
      {u"500", u"20120107.500", 10},
      {u"20120107.500", u"20120107.500", 1},
      {u"20120107.5000", u"20120107.500", 0},  // longer than the text
      {u",", u"20120107.500", 0},
      {u"", u"20120107.500", 0},  // an empty piece
      {u".", u"", 0},
      {u"", u"", 0},
      {u"x", u"\U0001F600x", 3},  // a surrogate pair counts two
      {u"\0"s, u"a\0b"s, 2},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(PositionOf(row.piece, row.text), row.position)
        << "piece: " << U8(row.piece) << " text: " << U8(row.text);
  }
}

TEST(MidTextTest, Table) {
  const std::u16string date = u"20120107.500";
  const struct {
    std::u16string text;
    std::int64_t from, count;
    std::u16string piece;
  } rows[] = {
      {date, 1, 4, u"2012"},
      // A position below 1 is taken as 1 without shortening the count.
      {date, 0, 4, u"2012"},
      {date, -7, 4, u"2012"},
      {date, kMin, 4, u"2012"},
      {date, 5, 2, u"01"},
      {date, 9, 100, u".500"},  // ends at the end of the text
      {date, 9, kMax, u".500"},
      {date, 12, 1, u"0"},
      {date, 13, 1, u""},  // past the end
      {date, kMax, kMax, u""},
      {date, 1, 0, u""},
      {date, 1, -1, u""},  // a count below 0 is 0
      {date, 1, kMin, u""},
      {u"", 1, 1, u""},
      {u"", 0, 0, u""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(U8(MidText(row.text, row.from, row.count)), U8(row.piece))
        << "text: " << U8(row.text) << " from: " << row.from
        << " count: " << row.count;
  }
}

TEST(LeftRightTextTest, Table) {
  const struct {
    std::u16string text;
    std::int64_t n;
    std::u16string left, right;
  } rows[] = {
      {u"2012", 2, u"20", u"12"},
      {u"2012", 3, u"201", u"012"},
      {u"2012", 4, u"2012", u"2012"},
      {u"2012", 5, u"2012", u"2012"},
      {u"12", 20, u"12", u"12"},
      {u"2012", kMax, u"2012", u"2012"},
      {u"2012", 0, u"", u""},
      {u"2012", -1, u"", u""},
      {u"2012", kMin, u"", u""},
      {u"", 1, u"", u""},
      {u"", 0, u"", u""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(U8(LeftText(row.text, row.n)), U8(row.left))
        << "text: " << U8(row.text) << " n: " << row.n;
    EXPECT_EQ(U8(RightText(row.text, row.n)), U8(row.right))
        << "text: " << U8(row.text) << " n: " << row.n;
  }
}

TEST(Utf16FromUtf8Test, Table) {
  const struct {
    std::string bytes;
    std::u16string text;
    bool valid;
  } rows[] = {
      {"", u"", true},
      {"2012-01-07", u"2012-01-07", true},
      {"a\0b"s, u"a\0b"s, true},
      {"\xC3\xA9", u"\u00E9", true},
      {"\xE2\x82\xAC", u"\u20AC", true},
      {"\xEF\xBC\x91", u"\uFF11", true},
      {"\xF0\x9F\x98\x80", u"\U0001F600", true},  // a surrogate pair
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF", true},
      // Invalid: each bad sequence becomes one U+FFFD.
      {"\x80", u"\uFFFD", false},  // a lone continuation byte
      {"a\xBF"
       "b",
       u"a\uFFFD"
       "b",
       false},
      {"\xC3", u"\uFFFD", false},  // truncated at the end
      {"\xE2\x82", u"\uFFFD", false},
      {"\xF0\x9F\x98", u"\uFFFD", false},
      {"\xE2\x82x", u"\uFFFDx", false},  // truncated by an ASCII byte
      {"\xC3\xC3\xA9", u"\uFFFD\u00E9", false},
      {"\xC0\x80", u"\uFFFD", false},  // overlong
      {"\xC1\xBF", u"\uFFFD", false},
      {"\xE0\x80\xAF", u"\uFFFD", false},
      {"\xF0\x8F\xBF\xBF", u"\uFFFD", false},
      {"\xED\xA0\x80", u"\uFFFD", false},  // an encoded surrogate
      {"\xED\xBF\xBF", u"\uFFFD", false},
      {"\xF4\x90\x80\x80", u"\uFFFD", false},  // beyond U+10FFFF
      {"\xF7\xBF\xBF\xBF", u"\uFFFD", false},
      {"\xFE", u"\uFFFD", false},
      {"\xFF"
       "1",
       u"\uFFFD"
       "1",
       false},
      {"\xF8\x88", u"\uFFFD\uFFFD", false},  // no five-byte sequences
  };
  for (const auto& row : rows) {
    bool valid = !row.valid;
    EXPECT_EQ(U8(Utf16FromUtf8(row.bytes, &valid)), U8(row.text))
        << "bytes: " << Hex(row.bytes);
    EXPECT_EQ(Utf16FromUtf8(row.bytes), row.text)
        << "bytes: " << Hex(row.bytes);
    EXPECT_EQ(valid, row.valid) << "bytes: " << Hex(row.bytes);
  }
}

TEST(Utf8FromUtf16Test, Table) {
  const struct {
    std::u16string text;
    std::string bytes;
  } rows[] = {
      {u"", ""},
      {u"12007.50000000", "12007.50000000"},
      {u"a\0b"s, "a\0b"s},
      {u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      // A lone surrogate becomes U+FFFD.
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"\xDC00", "\xEF\xBF\xBD"},
      {u"a\xD83D", "a\xEF\xBF\xBD"},  // a high surrogate at the end
      {u"\xD83D"
       "a",
       "\xEF\xBF\xBD"
       "a"},
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a reversed pair
      {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Hex(Utf8FromUtf16(row.text)), Hex(row.bytes))
        << "text: " << U8(row.text);
    // AppendUtf8 writes the same bytes after what the buffer holds.
    std::string out = "\xC3\xA9<";
    AppendUtf8(out, row.text);
    EXPECT_EQ(Hex(out), Hex("\xC3\xA9<" + row.bytes))
        << "text: " << U8(row.text);
  }
}

// A long text is quoted up to the limit and then "...", in whole characters.
TEST(TextForMessageTest, CutsOnlyBeyondTheLimit) {
  constexpr std::size_t kLimit = kMessageTextLimit;
  const auto zeros = [](std::size_t n) { return std::u16string(n, u'0'); };
  const auto zeros8 = [](std::size_t n) { return std::string(n, '0'); };
  const struct {
    std::u16string text;
    std::string quoted;
  } rows[] = {
      {u"", ""},
      {u"2455934.5x", "2455934.5x"},
      // Just below, at and beyond the limit.
      {zeros(kLimit - 1), zeros8(kLimit - 1)},
      {zeros(kLimit), zeros8(kLimit)},
      {zeros(kLimit + 1), zeros8(kLimit) + "..."},
      {zeros(3 * kLimit), zeros8(kLimit) + "..."},
      // Characters of two and three UTF-8 bytes are written whole.
      {std::u16string(kLimit + 5, u'\u00E9'),
       [&] {
         std::string s;
         for (std::size_t i = 0; i < kLimit; ++i) s += "\xC3\xA9";
         return s + "...";
       }()},
      {zeros(kLimit - 1) + u"\u20AC\u20AC",
       zeros8(kLimit - 1) + "\xE2\x82\xAC..."},
      // A surrogate pair across the limit is left out whole; one that ends
      // at the limit is kept.
      {zeros(kLimit - 1) + u"\U0001F600", zeros8(kLimit - 1) + "..."},
      {zeros(kLimit - 2) + u"\U0001F600x",
       zeros8(kLimit - 2) + "\xF0\x9F\x98\x80..."},
      {zeros(kLimit - 2) + u"\U0001F600",
       zeros8(kLimit - 2) + "\xF0\x9F\x98\x80"},
      // A lone high surrogate at the limit stays a replacement character.
      {zeros(kLimit - 1) + u"\xD83Dx", zeros8(kLimit - 1) + "\xEF\xBF\xBD..."},
      {zeros(kLimit - 1) + u"\xD83D\xD83D",
       zeros8(kLimit - 1) + "\xEF\xBF\xBD..."},
  };
  for (const auto& row : rows) {
    const std::string quoted = TextForMessage(row.text);
    EXPECT_TRUE(quoted == row.quoted)
        << "text of " << row.text.size() << " units ending "
        << U8(row.text.substr(row.text.size() -
                              std::min<std::size_t>(row.text.size(), 3)))
        << " quoted as " << quoted.size() << " bytes ending "
        << Hex(quoted.substr(quoted.size() -
                             std::min<std::size_t>(quoted.size(), 8)));
    EXPECT_TRUE(IsValidUtf8(quoted)) << "text of " << row.text.size();
  }
}

TEST(IsValidUtf8Test, Table) {
  const struct {
    std::string bytes;
    bool valid;
  } rows[] = {
      {"", true},
      {"2012-01-07 13:27:09", true},
      {"a\0b"s, true},
      {"\xC3\xA9", true},          // U+00E9
      {"\xE2\x82\xAC", true},      // U+20AC
      {"\xF0\x9F\x9B\xB0", true},  // U+1F6F0
      {"\xED\x9F\xBF", true},      // U+D7FF, the last before the surrogates
      {"\xEE\x80\x80", true},      // U+E000, the first after them
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
      // Invalid.
      {"\xFF", false},
      {"\x80", false},                  // a lone continuation byte
      {"2455934.5\xC3", false},         // truncated at the end
      {"\xF0\x9F\x9B", false},          // truncated at the end
      {"\xC3(", false},                 // a missing continuation byte
      {"\xC0\xAF", false},              // overlong '/'
      {"\xE0\x80\xAF", false},          // overlong '/'
      {"\xF0\x8F\xBF\xBF", false},      // overlong U+FFFF
      {"\xED\xA0\x80", false},          // U+D800, a surrogate
      {"\xED\xBF\xBF", false},          // U+DFFF
      {"\xF4\x90\x80\x80", false},      // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},  // no five-byte forms
      {"\xC3\xA9\xA9", false},          // one continuation byte too many
  };
  for (const auto& row : rows) {
    EXPECT_EQ(IsValidUtf8(row.bytes), row.valid) << "bytes: " << Hex(row.bytes);
  }
}

// Whether glibc's iconv reads `bytes` as UTF-8 without an error: an invalid
// sequence (EILSEQ) or one cut short at the end (EINVAL).
bool IconvReadsUtf8(iconv_t cd, std::string_view bytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // the initial state
  char32_t out[16];
  char* in_ptr = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* out_ptr = reinterpret_cast<char*>(out);
  std::size_t out_left = sizeof out;
  return iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) !=
             static_cast<std::size_t>(-1) &&
         in_left == 0;
}

// Every sequence of one or two bytes, every three-byte sequence around the
// edges of the continuation bytes, and every four-byte sequence with a lead
// byte of the four-byte forms and a second byte in any value: glibc's iconv
// judges each.
TEST(IsValidUtf8Test, AgreesWithIconvOnEveryShortSequence) {
  iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  auto check = [cd](const std::string& bytes) {
    ASSERT_EQ(IsValidUtf8(bytes), IconvReadsUtf8(cd, bytes))
        << "bytes: " << Hex(bytes);
  };
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      check(std::string{static_cast<char>(a), static_cast<char>(b)});
    }
  }
  for (int a = 0xC0; a < 0x100; ++a) {
    for (int b = 0x70; b < 0xD0; ++b) {
      for (int c = 0x70; c < 0xD0; ++c) {
        check(std::string{static_cast<char>(a), static_cast<char>(b),
                          static_cast<char>(c)});
      }
    }
  }
  for (int a = 0xF0; a < 0xF8; ++a) {
    for (int b = 0; b < 256; ++b) {
      for (const int c : {0x41, 0x80, 0xBF, 0xC0}) {
        for (const int d : {0x41, 0x80, 0xBF, 0xC0}) {
          check(std::string{static_cast<char>(a), static_cast<char>(b),
                            static_cast<char>(c), static_cast<char>(d)});
        }
      }
    }
  }
  iconv_close(cd);
}

// glibc's iconv, converting from UTF-32.
template <typename Out>
Out Iconv(const char* to, const std::u32string& from) {
  iconv_t cd = iconv_open(to, "UTF-32LE");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  Out out(from.size() * 4, typename Out::value_type{});
  char* in_ptr = const_cast<char*>(reinterpret_cast<const char*>(from.data()));
  std::size_t in_left = from.size() * 4;
  char* out_ptr = reinterpret_cast<char*>(out.data());
  std::size_t out_left = out.size() * sizeof(typename Out::value_type);
  EXPECT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left),
            static_cast<std::size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - out_left / sizeof(typename Out::value_type));
  return out;
}

TEST(Utf8SequenceLengthTest, Table) {
  const struct {
    std::string bytes;
    int length;
  } rows[] = {
      {"a\xC3", 1},
      {"\0"s, 1},
      {"\xC3\xA9x", 2},
      {"\xE2\x82\xAC", 3},
      {"\xF4\x8F\xBF\xBF", 4},
      // Ended inside a sequence that is well-formed so far.
      {"\xC3", -1},
      {"\xE2\x82", -1},
      {"\xF0\x9F\x9B", -1},
      {"\xED\x9F", -1},  // U+D7C0 and up, below the surrogates
      // No sequence, however it would go on.
      {"\x80", 0},
      {"\xC1\xBF", 0},  // overlong
      {"\xE0\x80", 0},  // overlong, known at the second byte
      {"\xED\xA0", 0},  // a surrogate
      {"\xF4\x90", 0},  // above U+10FFFF
      {"\xF5", 0},
      {"\xC3(", 0},
      {"\xE2\x82(", 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Utf8SequenceLength(row.bytes), row.length)
        << "bytes: " << Hex(row.bytes);
  }
}

// A text ends inside a sequence (-1) exactly when continuation bytes can
// complete it into a valid one: every start of one to three bytes, against
// the completions by the continuation bytes at the edges of the ranges.
TEST(Utf8SequenceLengthTest, EndsInsideExactlyWhatCanBeCompleted) {
  const std::string edges = "\x80\x8F\x90\x9F\xA0\xBF";
  const auto completable = [&](const std::string& start) {
    std::vector<std::string> tails = {""};
    for (std::size_t added = 0; added + start.size() < 4; ++added) {
      std::vector<std::string> longer;
      for (const std::string& tail : tails) {
        for (const char c : edges) {
          longer.push_back(tail + c);
          if (IsValidUtf8(start + tail + c)) return true;
        }
      }
      tails = longer;
    }
    return false;
  };
  for (int a = 0x80; a < 0x100; ++a) {
    const std::string one(1, static_cast<char>(a));
    EXPECT_EQ(Utf8SequenceLength(one) == -1, completable(one)) << Hex(one);
    for (const char b : edges + "\x7F\xC0") {
      const std::string two = one + b;
      if (Utf8SequenceLength(two) > 0) continue;
      EXPECT_EQ(Utf8SequenceLength(two) == -1, completable(two)) << Hex(two);
      for (const char c : edges + "\x7F") {
        const std::string three = two + c;
        if (Utf8SequenceLength(three) > 0) continue;
        EXPECT_EQ(Utf8SequenceLength(three) == -1, completable(three))
            << Hex(three);
      }
    }
  }
}

// Every Unicode scalar value converts both ways as glibc's iconv converts it.
TEST(Utf8Utf16Test, EveryCharacterAgreesWithIconv) {
  std::u32string all;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
  }
  const auto utf8 = Iconv<std::string>("UTF-8", all);
  const auto utf16 = Iconv<std::u16string>("UTF-16LE", all);
  bool valid = false;
  EXPECT_TRUE(Utf16FromUtf8(utf8, &valid) == utf16);
  EXPECT_TRUE(valid);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_TRUE(Utf8FromUtf16(utf16) == utf8);
}

// Random bytes, mostly outside ASCII: the text converts back to the same
// bytes exactly when it was valid, and every lone surrogate that UTF-16
// may hold comes out as U+FFFD.
TEST(Utf8Utf16Test, RandomBytesRoundTripExactlyWhenValid) {
  std::mt19937 random(8);
  int valid_count = 0;
  for (int trial = 0; trial < 100000; ++trial) {
    std::string bytes(random() % 8, '\0');
    for (char& b : bytes) {
      b = static_cast<char>(random() % 4 == 0 ? random() % 0x80
                                              : 0x80 + random() % 0x80);
    }
    bool valid = false;
    const std::u16string text = Utf16FromUtf8(bytes, &valid);
    ASSERT_EQ(Utf8FromUtf16(text) == bytes, valid) << "bytes: " << Hex(bytes);
    ASSERT_EQ(IsValidUtf8(bytes), valid) << "bytes: " << Hex(bytes);
    ASSERT_LE(text.size(), bytes.size()) << "bytes: " << Hex(bytes);
    valid_count += valid;
  }
  EXPECT_GT(valid_count, 1000);  // both outcomes are exercised
}

}  // namespace
}  // namespace orbenta
