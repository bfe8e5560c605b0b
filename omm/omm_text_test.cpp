#include "omm/omm_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_keys.h"

namespace orbenta {
namespace {

using namespace std::string_literals;

// `n` replacement characters.
std::string Replacements(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\xEF\xBF\xBD";
  return out;
}

TEST(QuotedExcerptTest, OneShortLineOfSoundUtf8) {
  const std::string x39(39, 'x'), x40(40, 'x');
  const struct {
    std::string text, quoted;
  } rows[] = {
      {"", "''"},
      {"EPOCH 2008", "'EPOCH 2008'"},
      // Control characters, DEL among them, as '?'.
      {"EPOCH\t2008\r\n",
       "'EPOCH?2008?"
       "?'"},
      {"a\0b\x1B[2J\x7F"s, "'a?b?[2J?'"},
      // A backslash is itself: nothing is escaped.
      {"a\\tb", "'a\\tb'"},
      // Cut after 40 bytes, before the character the cut falls in.
      {x40, "'" + x40 + "'"},
      {x40 + "y", "'" + x40 + "...'"},
      {x39 + "\xC3\xA9", "'" + x39 + "...'"},
      {x39 + "\xE2\x82\xAC", "'" + x39 + "...'"},
      {"x\xF0\x9F\x9B\xB0" + std::string(36, 'x') + "\xF0\x9F\x9B\xB0",
       "'x\xF0\x9F\x9B\xB0" + std::string(35, 'x') + "...'"},
      // A byte of no UTF-8 sequence as U+FFFD.
      {"ISS \xFF", "'ISS \xEF\xBF\xBD'"},
      {"\xC3(", "'\xEF\xBF\xBD('"},
      // A cut steps back over at most three continuation bytes.
      {std::string(45, '\x80'), "'" + Replacements(37) + "...'"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(QuotedExcerpt(row.text), row.quoted) << "text: " << row.text;
  }
}

TEST(TrimTest, EachMeaningOfBlank) {
  static_assert(TrimSpaceOrTab(" \tE1\t ") == "E1");
  static_assert(TrimSpaceOrTab("\r E1\n") == "\r E1\n");
  static_assert(TrimSpaceTabOrLineEnd("\r\n\t E1 \n") == "E1");
  static_assert(TrimSpaceTabOrLineEnd("\x0B"
                                      "E1\f") ==
                "\x0B"
                "E1\f");
  static_assert(TrimSpaceOrTab(" \t ").empty());
}

// CR, LF and CR LF each end one line, whatever blocks they come in.
TEST(CrLfPairingTest, CountsEachLineEndOnce) {
  const auto lines = [](const std::vector<std::string_view>& blocks) {
    CrLfPairing pairing;
    int count = 0;
    for (const std::string_view block : blocks) {
      for (const char c : block) {
        if (pairing.IsLfOfCrLf(c)) continue;
        if (IsLineEnd(c)) {
          ++count;
          pairing.LineEnded(c);
        }
      }
    }
    return count;
  };
  EXPECT_EQ(lines({"a\r\nb\nc\rd\n\re"}), 5);
  EXPECT_EQ(lines({"a\r", "\nb"}), 1);
  EXPECT_EQ(lines({"a\r", "x\n"}), 2);
  EXPECT_EQ(lines({"\n\n\r\r\n"}), 4);
}

TEST(ByteOrderMarkSkipperTest, PassesOverTheMarkInAnyBlocks) {
  const auto through = [](const std::vector<std::string_view>& blocks) {
    ByteOrderMarkSkipper bom;
    std::string out;
    const auto scan = [&](std::string_view b) { out += b; };
    for (const std::string_view block : blocks) bom.Feed(block, scan);
    bom.Finish(scan);
    return out;
  };
  EXPECT_EQ(through({"\xEF\xBB\xBF"
                     "EPOCH"}),
            "EPOCH");
  EXPECT_EQ(through({"\xEF", "\xBB", "\xBF", "EPOCH"}), "EPOCH");
  EXPECT_EQ(through({"\xEF\xBB", "X"}), "\xEF\xBBX");
  EXPECT_EQ(through({"\xEF\xBB"}), "\xEF\xBB");
  EXPECT_EQ(through({"X\xEF\xBB\xBF"}), "X\xEF\xBB\xBF");  // only at the start
  EXPECT_EQ(through({"\xEF\xBB\xBF\xEF\xBB\xBF"}), "\xEF\xBB\xBF");
}

// The key table: names as written for JSON, XML and KVN, in any case for
// CSV columns; each row's key names it back.
TEST(OmmKeysTest, OneCaseRuleForEachEncoding) {
  for (const OmmKeyRow& row : kOmmKeys) {
    EXPECT_EQ(OmmKeyNamed(row.name), row.key) << row.name;
    EXPECT_EQ(OmmKeyOfColumn(row.name), row.key) << row.name;
    EXPECT_EQ(OmmKeyName(row.key), row.name);
    std::string lower(row.name);
    for (char& c : lower)
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    EXPECT_EQ(OmmKeyNamed(lower), std::nullopt) << lower;
    EXPECT_EQ(OmmKeyOfColumn(lower), row.key) << lower;
  }
  EXPECT_EQ(OmmKeyOfColumn("Norad_Cat_Id"), OmmKey::kNoradCatId);
  EXPECT_EQ(OmmKeyOfColumn("EPOCHS"), std::nullopt);
  EXPECT_EQ(OmmKeyOfColumn(" EPOCH"), std::nullopt);  // blanks are the caller's
  EXPECT_EQ(OmmKeyNamed("MEAN_MOTION", OmmKeyScope::kEpoch), std::nullopt);
  EXPECT_EQ(OmmKeyOfColumn("mean_motion", OmmKeyScope::kEpoch), std::nullopt);
}

}  // namespace
}  // namespace orbenta
