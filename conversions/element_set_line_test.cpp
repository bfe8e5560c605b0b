#include "conversions/element_set_line.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/text_classifier.h"

namespace orbenta {
namespace {

// Published element sets, checksums as published.
constexpr std::u16string_view kIss0 = u"ISS (ZARYA)";
constexpr std::u16string_view kIss1 =
    u"1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
constexpr std::u16string_view kIss2 =
    u"2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
constexpr std::u16string_view kVanguard1 =
    u"1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
// An Alpha-5 catalogue number: a letter (counting nothing) and four digits.
constexpr std::u16string_view kAlpha5 =
    u"1 A0005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";

std::u16string Joined(const std::vector<std::u16string_view>& lines,
                      std::u16string_view end = u"\n") {
  std::u16string text;
  for (const std::u16string_view line : lines) {
    text += line;
    text += end;
  }
  return text;
}

std::u16string WithCheckDigit(std::u16string line, char16_t digit) {
  line[kElementLineLength - 1] = digit;
  return line;
}

TEST(ElementSetLineTest, FindsTheEpochOfTheFirstLine1) {
  const std::u16string wrong_sum = WithCheckDigit(std::u16string(kIss1), u'8');
  std::u16string catalogue;
  for (int i = 0; i < 300; ++i) {
    catalogue += Joined(
        {i == 0 ? kIss0 : u"VANGUARD 1", i == 0 ? kIss1 : kVanguard1, kIss2});
  }
  struct Row {
    const char* what;
    std::u16string text;
    std::optional<std::u16string_view> epoch;
  };
  const Row rows[] = {
      {"three-line set", Joined({kIss0, kIss1, kIss2}), u"08264.51782528"},
      {"two-line set", Joined({kIss1, kIss2}), u"08264.51782528"},
      {"bare line 1", std::u16string(kIss1), u"08264.51782528"},
      {"CRLF line ends", Joined({kIss0, kIss1, kIss2}, u"\r\n"),
       u"08264.51782528"},
      {"trailing blanks", Joined({kIss1}, u"   \t\r\n"), u"08264.51782528"},
      {"Alpha-5", Joined({kAlpha5}), u"00179.78495062"},
      {"300-set catalogue", catalogue, u"08264.51782528"},
      {"first of two", Joined({kVanguard1, kIss1}), u"00179.78495062"},
      {"a bad line 1 is passed over", Joined({wrong_sum, kVanguard1}),
       u"00179.78495062"},
      {"wrong checksum", wrong_sum, std::nullopt},
      {"line 2 alone", std::u16string(kIss2), std::nullopt},
      {"leading blank", u" " + std::u16string(kIss1), std::nullopt},
      {"68 characters", std::u16string(kIss1.substr(0, 68)), std::nullopt},
      {"70 characters", std::u16string(kIss1) + u"7", std::nullopt},
      // Same checksum: a letter counts nothing, as the blank did.
      {"no blank after the 1", std::u16string(kIss1).replace(1, 1, u"X"),
       std::nullopt},
      {"outside ASCII", std::u16string(kIss1).replace(8, 1, u"\u00e9"),
       std::nullopt},
      {"empty", u"", std::nullopt},
      {"line break inside", std::u16string(kIss1).replace(40, 1, u"\n"),
       std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FirstElementSetEpoch(row.text), row.epoch) << row.what;
    // The UTF-8 search agrees: element lines are ASCII.
    std::string utf8;
    bool ascii = true;
    for (const char16_t c : row.text) {
      ascii = ascii && c < 0x80;
      utf8 += static_cast<char>(c);
    }
    if (!ascii) continue;
    const std::optional<std::string_view> epoch8 = FirstElementSetEpoch(utf8);
    EXPECT_EQ(epoch8.has_value(), row.epoch.has_value()) << row.what;
    if (epoch8 && row.epoch) {
      EXPECT_EQ(std::u16string(epoch8->begin(), epoch8->end()), *row.epoch)
          << row.what;
    }
  }
}

// Only one check digit of the ten is right, whichever column changed.
TEST(ElementSetLineTest, ExactlyOneCheckDigitPasses) {
  for (const std::u16string_view line : {kIss1, kVanguard1, kAlpha5}) {
    int passing = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
      const std::u16string changed =
          WithCheckDigit(std::u16string(line), digit);
      if (IsElementLine1(changed)) {
        ++passing;
        EXPECT_EQ(digit, line[kElementLineLength - 1]);
      }
    }
    EXPECT_EQ(passing, 1);
  }
  // A changed digit elsewhere breaks the sum; a '-' for a '+' counts 1.
  std::u16string changed(kIss1);
  changed[20] = u'5';
  EXPECT_FALSE(IsElementLine1(changed));
  changed = kVanguard1;
  changed[33] = u'-';  // " .00000023" -> "-.00000023": 3 -> 4
  EXPECT_FALSE(IsElementLine1(changed));
  EXPECT_TRUE(IsElementLine1(WithCheckDigit(changed, u'4')));
}

TEST(ElementLineChecksumTest, DigitsCountTheirValueMinusOneOthersNothing) {
  struct Row {
    std::string_view line;
    int checksum;
  };
  const Row rows[] = {
      {"", 0},  {"1", 1},         {"9", 9},     {"99", 8},
      {"-", 1}, {"+-.ABZ az", 1}, {"12345", 5},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ElementLineChecksum(row.line), row.checksum)
        << "line: " << row.line;
  }
  // Column 69 itself never counts.
  std::string line(68, ' ');
  line += '9';
  EXPECT_EQ(ElementLineChecksum(line), 0);
}

// Every single-byte change of a sound line, every byte value at every column:
// the quick test of a catalogue's lines agrees with the line's scan (ASCII,
// 69 characters, the checksum in column 69), and so does the line-1 test of
// the same line in UTF-16.
TEST(ElementLineChecksumTest, TheQuickTestAgreesWithTheScan) {
  const std::string sound(kIss1.begin(), kIss1.end());
  int agreeing = 0;
  for (std::size_t column = 0; column < sound.size(); ++column) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string line = sound;
      line[column] = static_cast<char>(byte);
      const ElementLineScan scan = ScanElementLine(line);
      const bool expected =
          !scan.outside_ascii && line[68] == '0' + scan.checksum;
      ASSERT_EQ(IsSoundElementLine(line), expected)
          << "column " << column + 1 << " byte " << byte;
      std::u16string wide(line.begin(), line.end());
      for (char16_t& c : wide) c = static_cast<unsigned char>(c);
      if (column >= 2) {
        ASSERT_EQ(IsElementLine1(wide), expected)
            << "column " << column + 1 << " byte " << byte;
      }
      agreeing += expected ? 1 : 0;
    }
  }
  // Each column keeps its value, and a few changes keep the sum too.
  EXPECT_GT(agreeing, static_cast<int>(sound.size()));
  EXPECT_FALSE(IsSoundElementLine(sound.substr(0, 68)));
  EXPECT_FALSE(IsSoundElementLine(sound + "7"));
}

// A UTF-16 unit outside ASCII counts nothing and spoils the line, whatever
// its low byte: U+0130 is no digit 0, U+012D no '-'.
TEST(ElementLineChecksumTest, UnitsOutsideAsciiAreNoDigits) {
  const std::size_t columns[] = {20, 33, 68};  // '2', '-', the check digit
  const char16_t highs[] = {0x100, 0x3000, 0xD800, 0xFF00};
  for (const std::size_t column : columns) {
    for (const char16_t high : highs) {
      std::u16string line(kIss1);
      line[column] = static_cast<char16_t>(line[column] + high);
      EXPECT_FALSE(IsElementLine1(line))
          << "column " << column + 1 << " plus " << static_cast<int>(high);
      EXPECT_TRUE(ScanElementLine(line).outside_ascii);
      line[column] = static_cast<char16_t>(line[column] - high);
      EXPECT_TRUE(IsElementLine1(line));
    }
  }
}

// The window and orbenta-convert look for an element set only in a text of
// none of the four shapes: an element line has none of them itself.
TEST(ElementSetLineTest, ElementLinesHaveNoneOfTheFourShapes) {
  for (const std::u16string_view line : {kIss1, kVanguard1, kAlpha5}) {
    EXPECT_EQ(FieldForText(line), std::nullopt);
  }
  EXPECT_EQ(FieldForText(Joined({kIss0, kIss1, kIss2})), std::nullopt);
}

}  // namespace
}  // namespace orbenta
