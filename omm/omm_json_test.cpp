/*
 * Tests the JSON reader end to end through its factory: each row feeds a text and lists the lines
 * the sink is expected to get. A line reads as record number @ line, then
 * EPOCH|NORAD_CAT_ID|OBJECT_NAME with '-' for an absent value, or '!' followed by a report. The
 * groups cover the shapes of a stream, damage that is reported while reading goes on, NUL and
 * UTF-8 repair, stopping early, the record size cap, and memory use on a record without an end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_encodings.h"
#include "omm/omm_test_support.h"

namespace orbenta {
namespace {

// Kept as the factory type that the test support takes.
const OmmReaderFactory kJson = MakeOmmJsonReader;

void CheckRows(const std::vector<ReaderRow>& rows) {
  CheckReaderRows(kJson, rows);
}

// CelesTrak writes numbers, Space-Track strings and null; an array, one
// object, or objects one after another.
TEST(OmmJsonReaderTest, Shapes) {
  const std::string celestrak = R"j([{
    "OBJECT_NAME": "ISS (ZARYA)",
    "OBJECT_ID": "1998-067A",
    "EPOCH": "2008-09-20T12:25:40.104192",
    "MEAN_MOTION": 15.72125391,
    "ECCENTRICITY": 0.0006703,
    "NORAD_CAT_ID": 25544,
    "BSTAR": -1.1606e-5
},{
    "OBJECT_NAME": "VANGUARD 1",
    "EPOCH": "2000-06-27T18:50:19.733568",
    "NORAD_CAT_ID": 5
}])j";
  // String values and a null; TLE_LINE1 holds braces, brackets and escaped quotes inside a string,
  // which must neither end nor nest the record.
  const std::string space_track =
      R"j({"CCSDS_OMM_VERS":"2.0","OBJECT_NAME":"ISS (ZARYA)",)j"
      R"("NORAD_CAT_ID":"25544","EPOCH":"2008-09-20T12:25:40.104192",)"
      R"("DECAY_DATE":null,"TLE_LINE1":"1 25544U {[\"x\"]}"})";
  // clang-format off
  CheckRows({
      {"CelesTrak array", celestrak,
       {"1@1 2008-09-20T12:25:40.104192|25544|ISS (ZARYA)",
        "2@9 2000-06-27T18:50:19.733568|5|VANGUARD 1"}},
      {"Space-Track object", space_track,
       {"1@1 2008-09-20T12:25:40.104192|25544|ISS (ZARYA)"}},
      {"JSON Lines", "{\"EPOCH\":\"a\"}\n{\"EPOCH\":\"b\"}\r\n\n{\"EPOCH\":\"c\"}\n",
       {"1@1 a|-|-", "2@2 b|-|-",
        "3@4 c|-|-"}},
      {"objects with commas and an array after", "{\"EPOCH\":\"a\"},{\"EPOCH\":\"b\"} [{\"EPOCH\":\"c\"}]",
       {"1@1 a|-|-", "2@1 b|-|-",
        "3@1 c|-|-"}},
      {"null is absent", R"({"EPOCH":null,"NORAD_CAT_ID":null,"OBJECT_NAME":null})",
       {"1@1 -|-|-"}},
      {"escapes resolved, blanks trimmed", R"({"OBJECT_NAME":" A \"B\" \u00e9\\ ","EP\u004fCH":" x "})",
       {"1@1 x|-|A \"B\" \xC3\xA9\\"}},
      {"braces inside strings and nested values", R"({"X":{"EPOCH":"inner","Y":["}{",{}]},"EPOCH":"outer"})",
       {"1@1 outer|-|-"}},
      {"a number's text as given", R"({"NORAD_CAT_ID":123 ,"OBJECT_NAME":1.50E+3,"EPOCH":-2.5e3})",
       {"1@1 -2.5e3|123|1.50E+3"}},
      {"empty array", " [ ] ", {}},
      {"nothing", "", {}},
  });
  // clang-format on
}

TEST(OmmJsonReaderTest, DamageIsReportedAndReadingGoesOn) {
  const std::string good = R"({"EPOCH":"e"})";
  // clang-format off
  CheckRows({
      {"missing comma", "[" + good + ",\n{\"EPOCH\":\"a\" \"X\":1},\n" + good + "]",
       {"1@1 e|-|-",
        "2@2 ! malformed JSON object: The JSON document has an improper structure: missing or superfluous commas, braces, missing keys, etc.",
        "3@3 e|-|-"}},
      {"mismatched bracket", "{\"EPOCH\":[}\n" + good,
       {"1@1 ! malformed JSON object: a closing '}' does not match its opening bracket",
        "2@2 e|-|-"}},
      {"not objects in an array", "[1, \"{\", [" + good + "], null, " + good + "]",
       {"1@1 ! not a JSON object", "2@1 ! not a JSON object",
        "3@1 ! not a JSON object", "4@1 ! not a JSON object",
        "5@1 e|-|-"}},
      {"a stray line", good + "\nnot json {\n" + good,
       {"1@1 e|-|-", "2@2 ! not a JSON object",
        "3@3 e|-|-"}},
      {"stray closers", "}]\n" + good,
       {"1@1 ! not a JSON object", "2@2 e|-|-"}},
      {"an array where a text belongs", R"({"EPOCH":["e"]})" + good,
       {"1@1 ! EPOCH holds an array, not a text or a number",
        "2@1 e|-|-"}},
      {"a boolean where a text belongs", R"({"OBJECT_NAME":true,"EPOCH":"e"})",
       {"1@1 ! OBJECT_NAME holds a boolean, not a text or a number"}},
      {"a malformed number", R"({"NORAD_CAT_ID":12x,"EPOCH":"e"})",
       {"1@1 ! malformed JSON object: Problem while parsing a number"}},
      {"truncated record", "[" + good + ",\n{\"EPOCH\":\"e",
       {"1@1 e|-|-",
        "2@2 ! truncated JSON: the record has no end"}},
      {"truncated array", "[" + good + ",\n",
       {"1@1 e|-|-",
        "0@2 ! truncated JSON: the array has no closing ']'"}},
      {"an escaped quote is not an end", R"({"EPOCH":"e\"})",
       {"1@1 ! truncated JSON: the record has no end"}},
  });
  // clang-format on
}

TEST(OmmJsonReaderTest, NulBytesAndInvalidUtf8AreReplacedAndReported) {
  using namespace std::string_literals;
  const std::string good = R"({"EPOCH":"e"})";
  // clang-format off
  CheckRows({
      {"invalid UTF-8 in a name", "{\"OBJECT_NAME\":\"A\xFF\xC3\",\"EPOCH\":\"e\"}\n" + good,
       {"1@1 ! invalid UTF-8 in the record, read as U+FFFD",
        "1@1 e|-|A\xEF\xBF\xBD\xEF\xBF\xBD",
        "2@2 e|-|-"}},
      {"a NUL in a name", "{\"OBJECT_NAME\":\"A\0B\",\"EPOCH\":\"e\"}"s + good,
       {"1@1 ! NUL byte in the record, read as U+FFFD",
        "1@1 e|-|A\xEF\xBF\xBD" "B",
        "2@1 e|-|-"}},
      {"a NUL outside a string", "{\"EPOCH\":\"e\"\0}"s + good,
       {"1@1 ! NUL byte in the record, read as U+FFFD",
        "1@1 ! malformed JSON object: The JSON document has an improper structure: missing or superfluous commas, braces, missing keys, etc.",
        "2@1 e|-|-"}},
      {"NULs between records", good + "\0\0\0\n"s + good,
       {"1@1 e|-|-",
        "2@1 ! NUL bytes where a JSON object should begin",
        "3@2 e|-|-"}},
  });
  // clang-format on
}

// With the last argument 1 or 2 the output ends after that many records, and neither the
// mismatched third record nor the "x" after it is reported, since Feed checks Stopped.
TEST(OmmJsonReaderTest, StopsAtTheRecordTheSinkWaitsFor) {
  const std::string text = R"([{"EPOCH":"a"},{"EPOCH":"b"},{"EPOCH":[}, "x")";
  EXPECT_EQ(ReadBlocks(kJson, {text}, 1),
            std::vector<std::string>{"1@1 a|-|-"});
  // The split at 20 bytes falls inside the second record's key, after {"EPO, so that record is
  // joined across two blocks.
  EXPECT_EQ(ReadBlocks(kJson, {text.substr(0, 20), text.substr(20)}, 2),
            (std::vector<std::string>{"1@1 a|-|-", "2@1 b|-|-"}));
}

TEST(OmmJsonReaderTest, RecordsUpToTheCapAreRead) {
  const std::string head = R"({"EPOCH":"e","X":")";
  std::string text = head;
  // The padding makes the record exactly kMaxOmmRecordBytes long: the head, the x's, then the
  // closing quote and brace.
  text.append(kMaxOmmRecordBytes - head.size() - 2, 'x');
  text += "\"}";
  ASSERT_EQ(text.size(), kMaxOmmRecordBytes);
  // Two records at the cap, back to back on one line, are both read.
  EXPECT_EQ(ReadWhole(kJson, text + text),
            (std::vector<std::string>{"1@1 e|-|-", "2@1 e|-|-"}));
  // One byte over the cap: it is reported once as record 1 and skipped, and the record at the cap
  // after it in the same array is still read.
  const std::string longer = text.substr(0, 20) + "x" + text.substr(20);
  EXPECT_EQ(
      ReadBlocks(kJson, {"[", longer, ",", text, "]"}),
      (std::vector<std::string>{
          "1@1 ! record longer than 1048576 bytes; skipped", "2@1 e|-|-"}));
}

// Peak, not current, resident size: the difference across the test bounds how high memory ever
// rose.
long PeakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A record without an end, far longer than the cap, fed in blocks of 1 MiB:
// reported once, the memory stays flat and the scan keeps its place.
TEST(OmmJsonReaderTest, ARecordWithoutAnEndIsNeverHeld) {
#if defined(__SANITIZE_ADDRESS__)
  // 64 MiB of content under AddressSanitizer, 1 GiB otherwise.
  constexpr int kBlocks = 64;
#else
  constexpr int kBlocks = 1024;  // 1 GiB
#endif
  const std::string block(1 << 20, 'x');
  const std::string nested(1 << 20, '[');
  OmmRecordingSink sink;
  auto reader = MakeOmmJsonReader(sink);
  const long before = PeakResidentKib();
  // Record 1 is whole; record 2 opens a string that the blocks below fill far past the cap.
  reader->Feed(R"({"EPOCH":"e"} {"EPOCH":")");
  for (int i = 0; i < kBlocks; ++i) reader->Feed(block);
  // Closes record 2's string and object, then opens record 3 with an array left open.
  reader->Feed(R"("} {"EPOCH":[)");
  // A quarter as many MiB of '[' nest far past kTrackedDepth; only the depth count grows, so
  // closers_ stays bounded.
  for (int i = 0; i < kBlocks / 4; ++i) reader->Feed(nested);
  // Record 3 was already reported as oversized, so Finish adds no truncation report.
  reader->Finish();
  // The peak may rise by less than 16 MiB for more than 1 GiB fed.
  EXPECT_LT(PeakResidentKib() - before, 16 * 1024);
  EXPECT_EQ(sink.lines,
            (std::vector<std::string>{
                "1@1 e|-|-", "2@1 ! record longer than 1048576 bytes; skipped",
                "3@1 ! record longer than 1048576 bytes; skipped"}));
}

}  // namespace
}  // namespace orbenta
