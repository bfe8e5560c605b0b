#include "cli/element_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbenta {
namespace {

// Published element sets, checksums as published.
constexpr std::string_view kIss1 =
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
constexpr std::string_view kIss2 =
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
constexpr std::string_view kVanguard1 =
    "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
constexpr std::string_view kVanguard2 =
    "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";
constexpr std::string_view kCosmos1 =
    "1 06251U 62025E   06176.82412014  .00008885  00000-0  12808-3 0  3985";
constexpr std::string_view kCosmos2 =
    "2 06251  58.0579  54.0425 0030035 139.1568 221.1854 15.56387291  6774";

TEST(ElementLineChecksumTest, PublishedChecksums) {
  for (const std::string_view line :
       {kIss1, kIss2, kVanguard1, kVanguard2, kCosmos1, kCosmos2}) {
    EXPECT_EQ(ElementLineChecksum(line), line[68] - '0') << "line: " << line;
    EXPECT_EQ(ElementLineProblem(line), "") << "line: " << line;
  }
}

TEST(ElementLineProblemTest, Problems) {
  std::string bad_checksum(kIss1);
  bad_checksum[68] = '8';
  std::string letter_checksum(kIss1);
  letter_checksum[68] = 'X';
  std::string changed_digit(kIss1);
  changed_digit[20] = '5';  // 08264 -> 08564: the sum moves by 3
  std::string non_ascii(kIss1.substr(0, 67));
  non_ascii += "\xC3\xA9";
  std::string invalid_utf8(kIss1.substr(0, 68));
  invalid_utf8 += "\xFF";
  struct Row {
    std::string line;
    std::string problem;
  };
  const Row rows[] = {
      {bad_checksum,
       "checksum mismatch: column 69 holds '8', the line sums to 7"},
      {letter_checksum,
       "checksum mismatch: column 69 holds 'X', the line sums to 7"},
      {changed_digit,
       "checksum mismatch: column 69 holds '7', the line sums to 0"},
      {std::string(kIss1.substr(0, 68)),
       "element line has 68 characters, not 69"},
      {std::string(kIss1) + "0", "element line has 70 characters, not 69"},
      {"1 25544U", "element line has 8 characters, not 69"},
      {non_ascii, "element line with a character outside ASCII"},
      {invalid_utf8, "invalid UTF-8"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ElementLineProblem(row.line), row.problem)
        << "line: " << row.line;
  }
}

// Every single-byte change of a sound line, every byte value at every
// column: the reader's verdict agrees with the line's scan (ASCII, 69
// characters, the checksum in column 69).
TEST(ElementLineProblemTest, AgreesWithTheScanOnEveryOneByteChange) {
  int sound = 0;
  for (std::size_t column = 0; column < kIss1.size(); ++column) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string line(kIss1);
      line[column] = static_cast<char>(byte);
      const ElementLineScan scan = ScanElementLine(line);
      const bool expected =
          !scan.outside_ascii && line[68] == '0' + scan.checksum;
      EXPECT_EQ(ElementLineProblem(line).empty(), expected)
          << "column " << column + 1 << " byte " << byte;
      sound += expected ? 1 : 0;
    }
  }
  // Each column keeps its value, and a few changes keep the sum too.
  EXPECT_GT(sound, static_cast<int>(kIss1.size()));
}

// Records what the reader hands out, one text per event.
class RecordingSink : public ElementSetSink {
 public:
  void OnElementSet(const ElementSet& set) override {
    events.push_back("set " + std::to_string(set.line_number) + " [" +
                     std::string(set.catalogue_number) + "] [" +
                     std::string(set.name) + "] [" + std::string(set.epoch) +
                     "]");
  }
  void OnError(std::int64_t line_number, std::string_view message) override {
    events.push_back("error " + std::to_string(line_number) + ": " +
                     std::string(message));
  }
  std::vector<std::string> events;
};

std::vector<std::string> Read(const std::vector<std::string>& lines) {
  RecordingSink sink;
  ElementSetReader reader(sink);
  for (const std::string& line : lines) reader.AddLine(line);
  reader.Finish();
  return sink.events;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// A catalogue and what the reader hands out for it.
struct CatalogueRow {
  std::vector<std::string> lines;
  std::vector<std::string> events;
};

void ExpectEvents(const std::vector<CatalogueRow>& rows) {
  for (const CatalogueRow& row : rows) {
    EXPECT_EQ(Read(row.lines), row.events) << "catalogue:" << Listed(row.lines);
  }
}

TEST(ElementSetReaderTest, Catalogues) {
  const std::string iss1(kIss1), iss2(kIss2), v1(kVanguard1), v2(kVanguard2),
      c1(kCosmos1), c2(kCosmos2);
  const std::string iss_set = "set 2 [25544] [ISS (ZARYA)] [08264.51782528]";
  ExpectEvents({
      // The two forms, mixed, with the name line's padding and "0 ".
      {{iss1, iss2, v1, v2},
       {"set 1 [25544] [] [08264.51782528]",
        "set 3 [00005] [] [00179.78495062]"}},
      {{"ISS (ZARYA)             ", iss1, iss2},
       {"set 2 [25544] [ISS (ZARYA)] [08264.51782528]"}},
      {{"0 VANGUARD 1", v1, v2, c1, c2, "COSMOS", c1, c2},
       {"set 2 [00005] [VANGUARD 1] [00179.78495062]",
        "set 4 [06251] [] [06176.82412014]",
        "set 7 [06251] [COSMOS] [06176.82412014]"}},
      // Windows line ends, trailing blanks and blank lines.
      {{"ISS (ZARYA)\r", iss1 + "\r", iss2 + "  \r", "", "   ", "\r"},
       {iss_set}},
      {{"", "ISS (ZARYA)", "", iss1, "\t", iss2},
       {"set 4 [25544] [ISS (ZARYA)] [08264.51782528]"}},
      // Empty catalogue.
      {{}, {}},
      {{"", "  "}, {}},
      // Valid UTF-8 names are handed out.
      {{"\xC3\xA9TOILE", v1, v2},
       {"set 2 [00005] [\xC3\xA9TOILE] [00179.78495062]"}},
  });
}

// Every line the reader cannot use is reported with its line number, and its
// set skipped; the next set is read.
TEST(ElementSetReaderTest, CataloguesWithProblems) {
  const std::string iss1(kIss1), iss2(kIss2), v1(kVanguard1), v2(kVanguard2),
      c1(kCosmos1), c2(kCosmos2);
  std::string bad_checksum(kIss1);
  bad_checksum[68] = '0';
  std::string other_number(kVanguard2);
  other_number.replace(2, 5, "00006");
  other_number[68] = static_cast<char>('0' + ElementLineChecksum(other_number));
  ExpectEvents({
      // A checksum mismatch or a short line skips its set.
      {{"ISS", bad_checksum, iss2, v1, v2},
       {"error 2: checksum mismatch: column 69 holds '0', the line sums to 7",
        "set 4 [00005] [] [00179.78495062]"}},
      {{iss1, iss2.substr(0, 60), v1, v2},
       {"error 2: element line has 60 characters, not 69",
        "set 3 [00005] [] [00179.78495062]"}},
      // Truncated sets: line 1 followed by a name, by another line 1, or by
      // the end.
      {{"ISS (ZARYA)", iss1, "VANGUARD 1", v1, v2},
       {"error 2: element set truncated: line 1 without its line 2",
        "set 4 [00005] [VANGUARD 1] [00179.78495062]"}},
      {{iss1, v1, v2},
       {"error 1: element set truncated: line 1 without its line 2",
        "set 2 [00005] [] [00179.78495062]"}},
      {{v1, v2, iss1},
       {"set 1 [00005] [] [00179.78495062]",
        "error 3: element set truncated: line 1 without its line 2"}},
      // Orphan name lines: before another name, before a line 2, at the end.
      {{"ISS (ZARYA)", "VANGUARD 1", v1, v2},
       {"error 1: name line without its two element lines",
        "set 3 [00005] [VANGUARD 1] [00179.78495062]"}},
      {{"ISS (ZARYA)", iss2, v1, v2},
       {"error 1: name line without its two element lines",
        "error 2: line 2 without its line 1",
        "set 3 [00005] [] [00179.78495062]"}},
      {{v1, v2, "TRAILING NAME"},
       {"set 1 [00005] [] [00179.78495062]",
        "error 3: name line without its two element lines"}},
      // Line 2 of another satellite.
      {{v1, other_number, c1, c2},
       {"error 2: catalogue number '00006' differs from '00005' of line 1",
        "set 3 [06251] [] [06176.82412014]"}},
      // Invalid UTF-8 in a name line is reported, and its set handed out
      // with U+FFFD for each bad byte; in an element line it skips its set.
      {{"BAD \xFF NAME", iss1, iss2, v1, v2},
       {"error 1: invalid UTF-8 in the name, written with U+FFFD",
        "set 2 [25544] [BAD \xEF\xBF\xBD NAME] [08264.51782528]",
        "set 4 [00005] [] [00179.78495062]"}},
      {{"0 \xC3\x28\xFF", iss1, iss2},
       {"error 1: invalid UTF-8 in the name, written with U+FFFD",
        "set 2 [25544] [\xEF\xBF\xBD(\xEF\xBF\xBD] [08264.51782528]"}},
      {{"BAD \xFF NAME", "ISS", iss1, iss2},
       {"error 1: invalid UTF-8 in the name, written with U+FFFD",
        "error 1: name line without its two element lines",
        "set 3 [25544] [ISS] [08264.51782528]"}},
      {{iss1.substr(0, 30) + "\xFE" + iss1.substr(31), iss2},
       {"error 1: invalid UTF-8"}},
      // A broken line 1 is reported once, not again as truncated.
      {{bad_checksum},
       {"error 1: checksum mismatch: column 69 holds '0', the line sums to 7"}},
  });
}

// The epoch is read by its columns: blanks before the digits of the year
// (columns 19-20) or of the day (21-23) are zeros.
TEST(ElementSetReaderTest, EpochIsReadByItsColumns) {
  struct Row {
    std::string columns;  // 19-32 of line 1
    std::string epoch;    // handed out
  };
  // clang-format off
  const Row rows[] = {
      {"08264.51782528", "08264.51782528"},
      {" 8264.51782528", "08264.51782528"},
      {" 0264.51782528", "00264.51782528"},
      {"  264.51782528", "00264.51782528"},
      {"08 64.51782528", "08064.51782528"},
      {"08  4.51782528", "08004.51782528"},
      {" 8  1.5       ", "08001.5       "},
      // Only blanks before digits: the others are the NORAD reading's.
      {"8 264.51782528", "8 264.51782528"},
      {"082 4.51782528", "082 4.51782528"},
  };
  // clang-format on
  for (const Row& row : rows) {
    std::string line1(kIss1);
    line1.replace(18, 14, row.columns);
    line1[68] = static_cast<char>('0' + ElementLineChecksum(line1));
    EXPECT_EQ(
        Read({"ISS", line1, std::string(kIss2)}),
        std::vector<std::string>{"set 2 [25544] [ISS] [" + row.epoch + "]"})
        << "columns: " << row.columns;
  }
}

// A line that could not be read (too long to keep) is counted and reported,
// and ends the set before it; the sets after it are read.
TEST(ElementSetReaderTest, SkippedLinesKeepTheLineNumbers) {
  RecordingSink sink;
  ElementSetReader reader(sink);
  reader.AddLine(kVanguard1);
  reader.AddLine(kVanguard2);
  reader.SkipLine("too long");
  reader.AddLine("ISS (ZARYA)");
  reader.AddLine(kIss1);
  reader.AddLine(kIss2);
  reader.AddLine("COSMOS");
  reader.AddLine(kCosmos1);
  reader.SkipLine("too long");
  reader.AddLine(kCosmos2);
  reader.Finish();
  EXPECT_EQ(sink.events,
            (std::vector<std::string>{
                "set 1 [00005] [] [00179.78495062]", "error 3: too long",
                "set 5 [25544] [ISS (ZARYA)] [08264.51782528]",
                "error 8: element set truncated: line 1 without its line 2",
                "error 9: too long", "error 10: line 2 without its line 1"}));
}

TEST(ElementSetReaderTest, LongCatalogueKeepsLineNumbers) {
  // 1,000 sets in the three-line form with every tenth line 2 broken.
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  for (int i = 0; i < 1000; ++i) {
    lines.push_back("SAT " + std::to_string(i));
    lines.push_back(std::string(kVanguard1));
    std::string line2(kVanguard2);
    if (i % 10 == 3) line2[68] = '0';
    lines.push_back(line2);
    const int first = 3 * i + 1;
    if (i % 10 == 3) {
      expected.push_back(
          "error " + std::to_string(first + 2) +
          ": checksum mismatch: column 69 holds '0', the line sums to 7");
    } else {
      expected.push_back("set " + std::to_string(first + 1) + " [00005] [SAT " +
                         std::to_string(i) + "] [00179.78495062]");
    }
  }
  EXPECT_EQ(Read(lines), expected);
}

}  // namespace
}  // namespace orbenta
