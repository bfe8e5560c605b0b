/*
 * Tests the CSV reader for OMM records by feeding it CelesTrak-style and Space-Track-style
 * content, hand-made edge cases and a generated fixture, whole or cut into blocks. Each result
 * line is a sequence number and the line its row starts on, then either
 * EPOCH|NORAD_CAT_ID|OBJECT_NAME with "-" for an absent value, or "!" and the reported problem.
 * The fixed rows and the helper functions build the content; the shared support helpers run the
 * reader and render its output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_encodings.h"
#include "omm/omm_record.h"
#include "omm/omm_test_support.h"

namespace orbenta {
namespace {

using Lines = std::vector<std::string>;

// CelesTrak's layout: 17 columns, nothing quoted.
constexpr std::string_view kCelestrakHeader =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,"
    "RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,"
    "CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT";
constexpr std::string_view kIssRow =
    "ISS (ZARYA),1998-067A,2008-09-20T12:25:40.104192,15.72125391,.0006703,"
    "51.6416,247.4627,130.536,325.0288,0,U,25544,292,56353,-.11606E-4,"
    "-.2182E-4,0";
constexpr std::string_view kVanguardRow =
    "VANGUARD 1,1958-002B,2024-05-01T08:49:41.613888,10.84874364,.1844063,"
    "34.2458,118.9063,257.6829,81.8722,0,U,5,999,37020,.16245E-3,.181E-5,0";

// Space-Track's layout: 40 columns, every field quoted.
constexpr std::string_view kSpaceTrackHeader =
    R"("CCSDS_OMM_VERS","COMMENT","CREATION_DATE","ORIGINATOR","OBJECT_NAME",)"
    R"("OBJECT_ID","CENTER_NAME","REF_FRAME","TIME_SYSTEM",)"
    R"("MEAN_ELEMENT_THEORY","EPOCH","MEAN_MOTION","ECCENTRICITY",)"
    R"("INCLINATION","RA_OF_ASC_NODE","ARG_OF_PERICENTER","MEAN_ANOMALY",)"
    R"("EPHEMERIS_TYPE","CLASSIFICATION_TYPE","NORAD_CAT_ID","ELEMENT_SET_NO",)"
    R"("REV_AT_EPOCH","BSTAR","MEAN_MOTION_DOT","MEAN_MOTION_DDOT",)"
    R"("SEMIMAJOR_AXIS","PERIOD","APOAPSIS","PERIAPSIS","OBJECT_TYPE",)"
    R"("RCS_SIZE","COUNTRY_CODE","LAUNCH_DATE","SITE","DECAY_DATE","FILE",)"
    R"("GP_ID","TLE_LINE0","TLE_LINE1","TLE_LINE2")";
// Builds one 40-field Space-Track row with the given name, epoch and catalogue number placed in
// their quoted fields; the name also appears in TLE_LINE0, and DECAY_DATE is left empty and
// unquoted. Passing empty strings gives "" fields, which read as absent values.
std::string SpaceTrackRow(std::string_view name, std::string_view epoch,
                          std::string_view number) {
  return R"("2.0","GENERATED VIA SPACE-TRACK.ORG API","2026-12-01T04:16:09",)"
         R"("18 SPCS",")" +
         std::string(name) + R"(","2026-101A","EARTH","TEME","UTC","SGP4",")" +
         std::string(epoch) +
         R"(","15.0","0.0001","53.0","10.0","20.0","30.0","0","U",")" +
         std::string(number) +
         R"(","999","100","0.0001","0.00001","0","6800.0","95.0","430.0",)"
         R"("420.0","PAYLOAD","SMALL","US","2026-04-11","AFETR",,"4567",)"
         R"("289000001","0 )" +
         std::string(name) + R"(","1 ...","2 ...")";
}

// Appends `end` after every row, the last included, so the content always ends with a line end.
std::string Join(std::initializer_list<std::string_view> rows,
                 std::string_view end) {
  std::string out;
  for (const std::string_view row : rows) {
    out += row;
    out += end;
  }
  return out;
}

Lines Read(std::string_view content) {
  return ReadAnyBlocks(MakeOmmCsvReader, content);
}

// CRLF ends each row, and the CR is not left on the last field, MEAN_MOTION_DDOT.
TEST(OmmCsvReaderTest, ReadsCelestrakRowsWithCrlf) {
  EXPECT_EQ(Read(Join({kCelestrakHeader, kIssRow, kVanguardRow}, "\r\n")),
            (Lines{"1@2 2008-09-20T12:25:40.104192|25544|ISS (ZARYA)",
                   "2@3 2024-05-01T08:49:41.613888|5|VANGUARD 1"}));
}

TEST(OmmCsvReaderTest, ReadsQuotedSpaceTrackRows) {
  const std::string content =
      Join({kSpaceTrackHeader,
            SpaceTrackRow("ACME-7", "2026-12-01T03:12:05.537088", "123456"),
            SpaceTrackRow(R"(ACME ""SAT"", 2)", "2026-336T03:12:05.537088Z",
                          "123456789"),
            SpaceTrackRow("", "", "")},
           "\n");
  // The doubled quotes in the second name come back single with the comma kept. The day-of-year
  // epoch and the nine-digit number pass through as given text, and the all-empty third row gives
  // three absent values.
  EXPECT_EQ(Read(content),
            (Lines{"1@2 2026-12-01T03:12:05.537088|123456|ACME-7",
                   R"(2@3 2026-336T03:12:05.537088Z|123456789|ACME "SAT", 2)",
                   "3@4 -|-|-"}));
}

struct CsvCase {
  std::string_view what;
  std::string_view content;
  Lines lines;
};

TEST(OmmCsvReaderTest, ReadsEveryShapeOfRow) {
  // clang-format off
  const CsvCase kCases[] = {
    {"LF, CR alone and CRLF as line ends, blank lines passed over",
     "EPOCH,NORAD_CAT_ID\r\r\n2008-09-20T12:25:40.104192,25544\r\n\n"
     "2008-09-21T00:00:00,5\r\n2008-09-22T00:00:00,6",
     {"1@3 2008-09-20T12:25:40.104192|25544|-", "2@5 2008-09-21T00:00:00|5|-",
      "3@6 2008-09-22T00:00:00|6|-"}},
    {"a byte-order mark; columns in any order, by name in any case",
     "\xEF\xBB\xBFnorad_cat_id , Object_Name,Epoch\n25544,ISS (ZARYA),E1\n",
     {"1@2 E1|25544|ISS (ZARYA)"}},
    {"blanks around values removed; an empty value is absent",
     "OBJECT_NAME,EPOCH,NORAD_CAT_ID\n  ISS (ZARYA) ,\t E1 ,\n,, \n",
     {"1@2 E1|-|ISS (ZARYA)", "2@3 -|-|-"}},
    {"commas, quotes and line breaks inside quotes; lines counted in them",
     "OBJECT_NAME,EPOCH\n\"A,B\",E1\n\"line\r\nbreak\",E2\n\"\"\"Q\"\"\",E3\n"
     "\"cr\ralone\",E4\nX\"Y,E5\n",
     {"1@2 E1|-|A,B", "2@3 E2|-|line\r\nbreak", "3@5 E3|-|\"Q\"",
      "4@6 E4|-|cr\ralone", "5@8 E5|-|X\"Y"}},
    {"a quoted field ending the content without a line end",
     "EPOCH,OBJECT_NAME\nE1,\"ISS\"",
     {"1@2 E1|-|ISS"}},
    {"a header repeated further down is skipped",
     "OBJECT_NAME,EPOCH\nA,E1\r\nOBJECT_NAME,EPOCH\r\nB,E2\r\n",
     {"1@2 E1|-|A", "2@4 E2|-|B"}},
    {"a file of another layout joined on: its header takes over",
     "OBJECT_NAME,EPOCH\nA,E1\n\"EPOCH\",\"NORAD_CAT_ID\",\"X\"\n\"E2\",\"7\",\"\"\n",
     {"1@2 E1|-|A", "2@4 E2|7|-"}},
    {"a header without NORAD_CAT_ID or OBJECT_NAME",
     "EPOCH\nE1\n",
     {"1@2 E1|-|-"}},
  };
  // clang-format on
  for (const CsvCase& c : kCases) {
    // Streaming `what` names the failing case.
    EXPECT_EQ(Read(c.content), c.lines) << c.what;
  }
}

// Reported rows take sequence numbers alongside records; a problem before any header is numbered
// 0.
TEST(OmmCsvReaderTest, ReportsBrokenRowsAndReadsOn) {
  // clang-format off
  const CsvCase kCases[] = {
    {"too few and too many fields",
     "OBJECT_NAME,EPOCH,NORAD_CAT_ID\nA,E1\nB,E2,2,extra\nC,E3,3\nD\n",
     {"1@2 ! 2 fields where the header names 3",
      "2@3 ! 4 fields where the header names 3", "3@4 E3|3|C",
      "4@5 ! 1 field where the header names 3"}},
    {"more of the value after a closing quote",
     "OBJECT_NAME,EPOCH\n\"A\"B,E1\n\"C\",E2\n",
     {"1@2 ! a closing quote is followed by more of the value", "2@3 E2|-|C"}},
    {"a quote not closed by the end of the content",
     "OBJECT_NAME,EPOCH\nA,E1\n\"B,E2\nC,E3\n",
     {"1@2 E1|-|A", "2@3 ! a quoted field opened on this row is not closed"}},
    {"rows before a header, reported once",
     "A,E1\nB,E2\nOBJECT_NAME,EPOCH\nC,E3\n",
     {"0@1 ! rows before a CSV header naming the EPOCH column are skipped",
      "1@4 E3|-|C"}},
    {"a quote not closed before any header",
     "\"A,E1\n",
     {"0@1 ! a quoted field opened on this row is not closed"}},
  };
  // clang-format on
  for (const CsvCase& c : kCases) {
    EXPECT_EQ(Read(c.content), c.lines) << c.what;
  }
}

// A row longer than the limit is reported and passed over up to its line
// end, never held whole; the rows after it are read. The row is fed in blocks
// of several sizes.
TEST(OmmCsvReaderTest, SkipsARowLongerThanTheLimit) {
  const std::string header = "OBJECT_NAME,EPOCH\n";
  // ",E1" adds 3 bytes, so this row is exactly kMaxOmmRecordBytes long and is kept, while
  // `too_long` is one byte over and is skipped.
  const std::string longest = std::string(kMaxOmmRecordBytes - 3, 'N') + ",E1";
  const std::string too_long = std::string(kMaxOmmRecordBytes - 2, 'N') + ",E2";
  const std::string quoted = "\"" + std::string(kMaxOmmRecordBytes, 'Q');
  const std::string content = header + longest + "\n" + too_long + "\r\n" +
                              quoted + "\nZ,E3\n" + quoted;
  const std::string limit = std::to_string(kMaxOmmRecordBytes);
  const Lines expected = {
      "1@2 E1|-|" + std::string(kMaxOmmRecordBytes - 3, 'N'),
      "2@3 ! row longer than " + limit + " bytes; skipped",
      "3@4 ! row longer than " + limit + " bytes; skipped",
      "4@5 E3|-|Z",
      "5@6 ! row longer than " + limit + " bytes; skipped",
  };
  // The same lines are expected from the whole content and from content cut at each multiple of
  // `block` below its size.
  EXPECT_EQ(ReadWhole(MakeOmmCsvReader, content), expected);
  // 4093 is not a power of two, so its cuts fall at offsets that the other two sizes never
  // produce.
  for (const std::size_t block : {1u << 10, 4093u, 1u << 16}) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = block; at < content.size(); at += block) {
      cuts.push_back(at);
    }
    EXPECT_EQ(ReadBlocks(MakeOmmCsvReader, CutAt(content, cuts)), expected)
        << "blocks of " << block;
  }
}

// Once the sink wants no more, nothing further is read or reported.
TEST(OmmCsvReaderTest, StopsWhenTheSinkIsDone) {
  const std::string content = Join({"EPOCH", "E1", "E2", "\"unclosed"}, "\n");
  EXPECT_EQ(ReadBlocks(MakeOmmCsvReader, {content}, 1), (Lines{"1@2 E1|-|-"}));
  // "EPOCH\n" ends at offset 5 and "E1" sits at 6..7, so cut 8 parts E1 from its line end and cut
  // 9 starts E2 in its own block.
  EXPECT_EQ(ReadBlocks(MakeOmmCsvReader, CutAt(content, {8, 9}), 1),
            (Lines{"1@2 E1|-|-"}));
}

std::string FileText(const std::string& name) {
  // Binary mode keeps the fixture's CR bytes, which the quoted values and line ends under test
  // depend on.
  std::ifstream file(std::string(ORBENTA_TEST_DATA_DIR) + "/" + name,
                     std::ios::binary);
  // A failed open is recorded but the test goes on, and the function returns an empty string.
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file),
                     std::istreambuf_iterator<char>());
}

// Rows of random quoting and line ends, written by
// tests/data/make_omm_csv_fixture.py with the records Python's csv module
// reads from them (and the lines it counts): the same in blocks of any size.
TEST(OmmCsvReaderTest, AgreesWithPythonsCsvModule) {
  const std::string content = FileText("omm_csv_random.csv");
  Lines expected;
  const std::string expected_text = FileText("omm_csv_random.expected");
  // Splits the expected file into one entry per '\n'-ended line.
  for (std::size_t at = 0; at < expected_text.size();) {
    const std::size_t end = expected_text.find('\n', at);
    expected.push_back(expected_text.substr(at, end - at));
    at = end + 1;
  }
  // Fails at once if the expected file is empty or short, before any comparison.
  ASSERT_EQ(expected.size(), 368u);
  // Block 1 feeds one byte at a time, so every quote, CR and CRLF falls on a cut somewhere.
  for (const std::size_t block : {1u, 2u, 3u, 7u, 64u, 4096u, 1u << 20}) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = block; at < content.size(); at += block) {
      cuts.push_back(at);
    }
    Lines lines = ReadBlocks(MakeOmmCsvReader, CutAt(content, cuts));
    // CR and LF inside values become the two-character texts \r and \n, matching how the expected
    // file writes each record on one line.
    for (std::string& line : lines) {
      std::string escaped;
      for (const char c : line) {
        escaped += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
      }
      line = escaped;
    }
    EXPECT_EQ(lines, expected) << "blocks of " << block;
  }
}

}  // namespace
}  // namespace orbenta
