/*
 * Tests that tell the encoding from the first bytes, check that detection and the CSV reader agree
 * on what a header is, and check each record against a line written by OmmRecordingSink, in its
 * "record@line" form with " ! " marking a report. ReadOmm is the common path: it feeds blocks to
 * an OmmReader, finishes it and returns the sink's lines. Most tests also cut the same content
 * into blocks at every place and expect the same lines each time. The last tests cover
 * FirstOmmEpoch and FirstOmmEpochReader, which stop at the first record that checks out.
 */
#include "omm/omm_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_encodings.h"
#include "omm/omm_epoch.h"
#include "omm/omm_recording_sink.h"
#include "omm/omm_test_support.h"

namespace orbenta {
namespace {

// A KVN keyword must stand as a whole word, so "COMMENTARY" and "CCSDS_OMM_VERSION" are refused. A
// first row naming EPOCH is CSV even when it begins with CCSDS_OMM_VERS. A byte-order mark or
// blanks alone decide nothing.
TEST(DetectOmmEncodingTest, TellsTheEncodingByItsFirstBytes) {
  struct Row {
    std::string_view start;
    std::optional<OmmEncoding> encoding;
  };
  // clang-format off
  const Row rows[] = {
      {"[{\"OBJECT_NAME\":", OmmEncoding::kJson},
      {"{\"EPOCH\":", OmmEncoding::kJson},
      {"\xEF\xBB\xBF  \r\n\t[", OmmEncoding::kJson},
      {"<?xml version=\"1.0\"?>", OmmEncoding::kXml},
      {"\n<ndm>", OmmEncoding::kXml},
      {"CCSDS_OMM_VERS = 3.0", OmmEncoding::kKvn},
      {"CCSDS_OMM_VERS=2.0\n", OmmEncoding::kKvn},
      {"\xEF\xBB\xBF\nCOMMENT made by hand\r\nCCSDS_OMM_VERS = 2.0", OmmEncoding::kKvn},
      {"COMMENT", OmmEncoding::kKvn},
      {"OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION\r\nISS,", OmmEncoding::kCsv},
      {"\"CCSDS_OMM_VERS\",\"COMMENT\",\"EPOCH\"\n", OmmEncoding::kCsv},
      {"CCSDS_OMM_VERS,EPOCH", OmmEncoding::kCsv},
      {"EPOCH", OmmEncoding::kCsv},
      {" EPOCH ,NORAD_CAT_ID", OmmEncoding::kCsv},
      // Not OMM.
      {"1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927", std::nullopt},
      {"ISS (ZARYA)\n1 25544U", std::nullopt},
      {"OBJECT_NAME,EPOCHS\nEPOCH", std::nullopt},
      {"COMMENTARY = x", std::nullopt},
      {"CCSDS_OMM_VERSION = 2.0", std::nullopt},
      {"2008-09-20T12:25:40.104192", std::nullopt},
      {"\xEF\xBB\xBF", std::nullopt},
      {" \r\n", std::nullopt},
      {"", std::nullopt},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(DetectOmmEncoding(row.start), row.encoding)
        << "start: " << row.start;
  }
}

// The detection takes a first row for a CSV header exactly when the CSV
// reader does: names in any case, blanks around them and quotes as CSV has
// them.
TEST(DetectOmmEncodingTest, TakesACsvHeaderAsTheCsvReaderDoes) {
  // Each header is followed by one data row (below), so the CSV reader has a record to read after
  // it.
  const struct {
    std::string_view header;
    bool csv;
  } rows[] = {
      {"epoch,norad_cat_id", true},
      {"Object_Name,Epoch", true},
      {"\tEPOCH ,X", true},
      {"\"EPOCH\",\"NORAD_CAT_ID\"", true},
      {"\"EP\"\"OCH\"", false},      // a quote inside the name
      {"\"A,EPOCH\",X", false},      // one name with a comma
      {"EPOCH\"", false},            // a quote is a byte of an unquoted name
      {"\"EPOCH", false},            // a quote left open: no row yet
      {"\"EPOCH\",\"X\nY\"", true},  // a quoted name across a line end
      {"EPOCHS,NORAD_CAT_ID", false},
      {"X\rEPOCH", false},  // CR ends the first row
  };
  for (const auto& row : rows) {
    const std::string content =
        std::string(row.header) + "\n2008-09-20T12:25:40.104192,5\n";
    EXPECT_EQ(DetectOmmEncoding(content) == OmmEncoding::kCsv, row.csv)
        << row.header;
    // The CSV reader reads the record after it exactly when it is a header.
    const std::vector<std::string> lines = ReadWhole(MakeOmmCsvReader, content);
    // A record line reads "1@<line> <values>" and a report line holds " ! ", so this is true only
    // when the last line is record 1 read from the data row.
    const bool read = !lines.empty() && lines.back().starts_with("1@") &&
                      lines.back().find(" ! ") == std::string::npos;
    EXPECT_EQ(read, row.csv) << row.header;
  }
}

// The sink has no stop_after, so it is never done and every record and report is written down. The
// encoding is taken after Finish, so content decided only at its end is counted too.
std::vector<std::string> ReadOmm(
    const std::vector<std::string_view>& blocks,
    std::optional<OmmEncoding>* encoding = nullptr) {
  OmmRecordingSink sink;
  OmmReader reader(sink);
  for (const std::string_view block : blocks) reader.Feed(block);
  reader.Finish();
  if (encoding != nullptr) *encoding = reader.Encoding();
  return sink.lines;
}

TEST(OmmReaderTest, ChecksEachRecord) {
  const std::string text = R"j([
{"EPOCH":"2008-09-20T12:25:40.104192","NORAD_CAT_ID":25544,"OBJECT_NAME":"ISS (ZARYA)"},
{"NORAD_CAT_ID":"25544"},
{"EPOCH":"2008-02-30T00:00:00"},
{"EPOCH":"20080220"},
{"EPOCH":"2008-09-20T12:25:40.104192","NORAD_CAT_ID":"2554a"},
{"EPOCH":"2008-09-20T12:25:40.104192","NORAD_CAT_ID":1234567890},
{"EPOCH":"2008-09-20T12:25:40.104192","NORAD_CAT_ID":""},
{"EPOCH":"2008-09-20T12:25:40.104192","NORAD_CAT_ID":"+1"},
{"EPOCH":"0001-01-01T00:00:00","NORAD_CAT_ID":"123456789"},
{"EPOCH":"2008-264T12:25:40.104192Z","OBJECT_NAME":null}
])j";
  std::optional<OmmEncoding> encoding;
  EXPECT_EQ(ReadOmm({text}, &encoding),
            (std::vector<std::string>{
                "1@2 25544|ISS (ZARYA)|norad 08264.51782528",
                "2@3 ! no EPOCH",
                "3@4 ! " + OmmEpochProblem("2008-02-30T00:00:00"),
                "4@5 ! " + OmmEpochProblem("20080220"),
                "5@6 ! NORAD_CAT_ID '2554a' is not one to nine digits",
                "6@7 ! NORAD_CAT_ID '1234567890' is not one to nine digits",
                "7@8 ! NORAD_CAT_ID '' is not one to nine digits",
                "8@9 ! NORAD_CAT_ID '+1' is not one to nine digits",
                "9@10 123456789||julian 1721425.50000000",
                "10@11 ||norad 08264.51782528",
            }));
  EXPECT_EQ(encoding, OmmEncoding::kJson);
  // Makes sure the expected reports built from OmmEpochProblem are not empty, so the lines for
  // records 3 and 4 do test a report.
  EXPECT_NE(OmmEpochProblem("2008-02-30T00:00:00"), "");
  const std::string_view view = text;
  const std::vector<std::string> whole = ReadOmm({view});
  // Cuts at 0 and at size() give an empty first or last block. Every two-block split must give the
  // lines of the whole.
  for (std::size_t cut = 0; cut <= view.size(); ++cut) {
    EXPECT_EQ(ReadOmm({view.substr(0, cut), view.substr(cut)}), whole)
        << "cut at " << cut;
  }
}

TEST(OmmReaderTest, DecidesAcrossBlocksAndKeepsLines) {
  const std::string json =
      "\xEF\xBB\xBF\n\n{\"EPOCH\":\"2000-06-27T18:50:19.733568\"}";
  const std::string csv =
      "\r\nNORAD_CAT_ID,EPOCH\r\n5,2000-06-27T18:50:19.733568\r\n";
  const std::string xml =
      "\xEF\xBB\xBF<omm><body><segment><data><meanElements>"
      "<EPOCH>2000-06-27T18:50:19.733568</EPOCH>"
      "</meanElements></data></segment></body></omm>";
  struct Row {
    std::string text;
    OmmEncoding encoding;
    std::string expected;
  };
  const Row rows[] = {
      {json, OmmEncoding::kJson, "1@3 ||norad 00179.78495062"},
      {csv, OmmEncoding::kCsv, "1@3 5||norad 00179.78495062"},
      {xml, OmmEncoding::kXml, "1@1 ||norad 00179.78495062"},
  };
  for (const Row& row : rows) {
    for (std::size_t cut = 0; cut <= row.text.size(); ++cut) {
      // Any two cut points, empty blocks included, split the mark, the blank lines and the first
      // tag across blocks, so the encoding must be decided on bytes gathered over several Feeds.
      for (std::size_t second = cut; second <= row.text.size(); ++second) {
        std::optional<OmmEncoding> encoding;
        const std::string_view text = row.text;
        EXPECT_EQ(ReadOmm({text.substr(0, cut), text.substr(cut, second - cut),
                           text.substr(second)},
                          &encoding),
                  std::vector<std::string>{row.expected})
            << row.text << " cut at " << cut << " and " << second;
        EXPECT_EQ(encoding, row.encoding);
      }
    }
  }
}

// The refusal comes once, at place 0@0 (no record), however the content is cut.
TEST(OmmReaderTest, ContentThatIsNotOmmIsReportedOnce) {
  const std::string_view tle =
      "ISS (ZARYA)\n"
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
  const std::vector<std::string> refused = {
      "0@0 ! not OMM: neither JSON, XML, KVN nor CSV with an EPOCH "
      "column"};
  // Starts as kJson so the check below shows Encoding() reset to nothing rather than left
  // untouched.
  std::optional<OmmEncoding> encoding = OmmEncoding::kJson;
  EXPECT_EQ(ReadOmm({tle}, &encoding), refused);
  EXPECT_EQ(encoding, std::nullopt);
  EXPECT_EQ(ReadOmm({tle.substr(0, 5), tle.substr(5, 20), tle.substr(25)}),
            refused);
  // Three bytes with no line end are judged only at Finish.
  EXPECT_EQ(ReadOmm({"ISS"}), refused);
  const std::vector<std::string> empty = {
      "0@0 ! no OMM content: the input is empty"};
  // No blocks at all, and blocks holding only a mark and blanks, give the same report of empty
  // input.
  EXPECT_EQ(ReadOmm({}), empty);
  EXPECT_EQ(ReadOmm({"\xEF\xBB\xBF", " \r\n", "\t"}), empty);
  // A first line with no end in sight is judged on its first 64 KiB.
  const std::string endless(100000, 'x');
  EXPECT_EQ(ReadOmm({endless, endless}), refused);
}

// A name with a byte of no UTF-8 sequence, or a NUL, in any encoding: the
// record is read with U+FFFD in its place and the damage reported; the
// records around it are untouched.
TEST(OmmReaderTest, BadBytesInANameAreReplacedInEveryEncoding) {
  using namespace std::string_literals;
  const std::string epoch = "2000-06-27T18:50:19.733568";
  const auto json = [&](const std::string& name) {
    return "[{\"EPOCH\":\"" + epoch + "\",\"OBJECT_NAME\":\"" + name +
           "\"},\n{\"EPOCH\":\"" + epoch + "\"}]";
  };
  const auto xml = [&](const std::string& name) {
    const auto omm = [&](const std::string& n) {
      return "<omm><body><segment><metadata><OBJECT_NAME>" + n +
             "</OBJECT_NAME></metadata><data><meanElements><EPOCH>" + epoch +
             "</EPOCH></meanElements></data></segment></body></omm>";
    };
    return "<ndm>" + omm(name) + "\n" + omm("B") + "</ndm>";
  };
  const auto csv = [&](const std::string& name) {
    return "OBJECT_NAME,EPOCH\n" + name + "," + epoch + "\nB," + epoch + "\n";
  };
  const auto kvn = [&](const std::string& name) {
    return "CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = " + name +
           "\nEPOCH = " + epoch +
           "\nCCSDS_OMM_VERS = 2.0\nOBJECT_NAME = B\nEPOCH = " + epoch + "\n";
  };
  // The std::string literals keep the NUL byte, which a plain C string would end at. Each name is
  // followed by a good record "B". The three lines expected are the repair report, record 1 with
  // "A" and U+FFFD (bytes EF BF BD), then record 2.
  for (const std::string& bad : {"A\xFF"s, "A\0"s, "A\xE2\x82"s}) {
    for (const std::string& text : {json(bad), xml(bad), csv(bad), kvn(bad)}) {
      const std::vector<std::string> lines = ReadOmm({text});
      ASSERT_EQ(lines.size(), 3u) << text;
      EXPECT_TRUE(lines[0].starts_with("1@") &&
                  lines[0].ends_with(", read as U+FFFD"))
          << lines[0];
      EXPECT_TRUE(lines[1].starts_with("1@") &&
                  lines[1].find("|A\xEF\xBF\xBD") != std::string::npos)
          << lines[1];
      EXPECT_TRUE(lines[2].starts_with("2@")) << lines[2];
    }
  }
}

// A JSON array of 10,000 records, about 5 MB, whose records after the first
// lack an EPOCH: FirstOmmEpoch takes the first, and a reader whose sink is
// done after it reports nothing of the rest.
TEST(FirstOmmEpochTest, StopsAtTheFirstGoodRecord) {
  // Each of the 9,999 later records is 17 + 480 + 23 = 520 bytes, so the array is about 5,199,480
  // bytes plus the first record.
  const std::string first =
      R"j({"OBJECT_NAME":"ISS (ZARYA)","NORAD_CAT_ID":25544,)j"
      R"("EPOCH":"2008-09-20T12:25:40.104192","MEAN_MOTION":15.72125391})";
  std::string array = "[" + first;
  const std::string rest = ",{\"OBJECT_NAME\":\"" + std::string(480, 'x') +
                           "\",\"NORAD_CAT_ID\":25544}";
  for (int i = 1; i < 10000; ++i) array += rest;
  array += "]";
  ASSERT_GT(array.size(), 5000000u);
  const EpochEntry iss{EpochField::kNorad, "08264.51782528"};
  EXPECT_EQ(FirstOmmEpoch(array), iss);

  // Done after one record, so none of the 9,999 later records gets its "no EPOCH" report.
  OmmRecordingSink sink(/*stop_after=*/1);
  OmmReader reader(sink);
  reader.Feed(array);
  reader.Finish();
  EXPECT_EQ(sink.lines, std::vector<std::string>{
                            "1@1 25544|ISS (ZARYA)|norad 08264.51782528"});
}

// Fed in blocks, the first-record reader wants no more once it has the
// record, or once the content is not OMM.
TEST(FirstOmmEpochTest, WantsNoMoreBlocksThanItNeeds) {
  const EpochEntry vanguard{EpochField::kNorad, "00179.78495062"};
  FirstOmmEpochReader csv;
  // The block ends inside the epoch, so the row is not yet whole and more is wanted. The next
  // block ends the row with "\n", and from then on Feed returns false.
  EXPECT_TRUE(csv.Feed("NORAD_CAT_ID,EPOCH\n5,2000-06-27T18:50:19.73"));
  EXPECT_FALSE(csv.Feed("3568\n6,"));
  EXPECT_FALSE(csv.Feed("2000-06-27T18:50:19.733568\n"));
  EXPECT_EQ(csv.Finish(), vanguard);

  FirstOmmEpochReader last_row;  // a last row without a line end
  // The last row has no line end, so it is read only at Finish: Feed still returns true even with
  // `last`.
  EXPECT_TRUE(last_row.Feed("EPOCH\n2000-06-27T18:50:19.733568", true));
  EXPECT_EQ(last_row.Finish(), vanguard);

  FirstOmmEpochReader tle;
  // With `last`, the encoding is decided at once; the content is not OMM, so Feed returns false.
  EXPECT_FALSE(tle.Feed("ISS (ZARYA)\n1 25544U 98067A   08264.51782528", true));
  EXPECT_EQ(tle.Finish(), std::nullopt);

  FirstOmmEpochReader none;
  // A null EPOCH does not check out, so the reader goes on wanting blocks until the content ends
  // without a record.
  EXPECT_TRUE(none.Feed("[{\"EPOCH\":null}"));
  EXPECT_TRUE(none.Feed("]", true));
  EXPECT_EQ(none.Finish(), std::nullopt);
}

// The day-of-year form after a null record gives the same entry as the calendar form. A date
// without a time, and an array cut off before its object ends, give nothing, since reports are
// dropped.
TEST(FirstOmmEpochTest, TakesTheFirstRecordThatChecksOut) {
  struct Row {
    std::string_view text;
    std::optional<EpochEntry> epoch;
  };
  const EpochEntry vanguard{EpochField::kNorad, "00179.78495062"};
  // clang-format off
  const Row rows[] = {
      {R"({"EPOCH":"2000-06-27T18:50:19.733568"})", vanguard},
      {"[{\"EPOCH\":null},\n{\"EPOCH\":\"2000-179T18:50:19.733568\"}]", vanguard},
      {"<omm><body><segment><data><meanElements><EPOCH>2000-06-27T18:50:19.733568"
       "</EPOCH></meanElements></data></segment></body></omm>", vanguard},
      {"EPOCH\n2000-06-27T18:50:19.733568\n", vanguard},
      {R"({"EPOCH":"9999-12-31T12:00:00"})", EpochEntry{EpochField::kJulian, "5373484.00000000"}},
      {R"({"EPOCH":"2000-06-27"})", std::nullopt},
      {R"([{"EPOCH":"2000-06-27T18:50:19.733568")", std::nullopt},
      {"2000-06-27T18:50:19.733568", std::nullopt},
      {"", std::nullopt},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(FirstOmmEpoch(row.text), row.epoch) << row.text;
  }
}

}  // namespace
}  // namespace orbenta
