/*
 * Tests the OMM XML reader by feeding text and comparing the rows it reports with the expected
 * ones. Omm builds one record on one line and kNdm supplies the opening of a multi-record
 * document. Most cases go through CheckRows, and the rest go through ReadBlocks, ReadWhole or a
 * reader fed by hand. Each expected row begins with the record's count and its line, then the
 * three values or, after "!", a report.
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

// The one reader factory every case here passes on, so each helper call reads with the XML reader.
const OmmReaderFactory kXml = MakeOmmXmlReader;

void CheckRows(const std::vector<ReaderRow>& rows) {
  CheckReaderRows(kXml, rows);
}

// One omm element on one line, `prefix` before each element's name.
std::string Omm(std::string_view epoch, std::string_view id,
                std::string_view name, std::string_view prefix = "") {
  // The prefix goes on every element name, the header's EPOCH included, so a prefixed namespace
  // covers the whole record.
  const std::string p(prefix);
  // The header's EPOCH holds the word "header", which never appears in an expected row, so only
  // the EPOCH under meanElements is taken.
  return "<" + p + "omm id=\"CCSDS_OMM_VERS\" version=\"2.0\"><" + p +
         "header><" + p + "EPOCH>header</" + p + "EPOCH></" + p + "header><" +
         p + "body><" + p + "segment><" + p + "metadata><" + p +
         "OBJECT_NAME>" + std::string(name) + "</" + p + "OBJECT_NAME></" + p +
         "metadata><" + p + "data><" + p + "meanElements><" + p + "EPOCH>" +
         std::string(epoch) + "</" + p + "EPOCH></" + p + "meanElements><" + p +
         "tleParameters><" + p + "NORAD_CAT_ID>" + std::string(id) + "</" + p +
         "NORAD_CAT_ID></" + p + "tleParameters></" + p + "data></" + p +
         "segment></" + p + "body></" + p + "omm>";
}

constexpr std::string_view kNdm =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:noNamespaceSchemaLocation=\"https://sanaregistry.org/r/ndmxml_"
    "unqualified/ndmxml-2.0.0-master-2.0.xsd\">\n";

TEST(OmmXmlReaderTest, Shapes) {
  const std::string ndm = std::string(kNdm) + Omm("e1", "25544", "ISS") + "\n" +
                          Omm("e2", "5", "VANGUARD 1") + "\n</ndm>\n";
  // clang-format off
  CheckRows({
      {"ndm of omm elements", ndm,
       {"1@3 e1|25544|ISS", "2@4 e2|5|VANGUARD 1"}},
      {"one omm root", Omm("e", "100000", "X"),
       {"1@1 e|100000|X"}},
      {"a default namespace",
       "<ndm xmlns=\"urn:ccsds:schema:ndmxml\">" + Omm("e", "1", "N") + "</ndm>",
       {"1@1 e|1|N"}},
      {"a prefixed namespace",
       "<n:ndm xmlns:n=\"urn:ccsds:schema:ndmxml\">" + Omm("e", "1", "N", "n:") + "</n:ndm>",
       {"1@1 e|1|N"}},
      {"references, CDATA and blanks",
       Omm("\n  2008-09-20T12:25:40.104192 \r\n", "&#50;5544", "<![CDATA[A&B]]> &amp; &#xE9;&lt;"),
       {"1@1 2008-09-20T12:25:40.104192|25544|A&B & \xC3\xA9<"}},
      {"empty values are absent", Omm("", " ", ""), {"1@1 -|-|-"}},
      {"values elsewhere are not taken",
       "<omm><EPOCH>x</EPOCH><body><segment><data><EPOCH>y</EPOCH>"
       "<meanElements><x><EPOCH>z</EPOCH></x></meanElements>"
       "<NORAD_CAT_ID>1</NORAD_CAT_ID></data><OBJECT_NAME>n</OBJECT_NAME>"
       "</segment></body></omm>",
       {"1@1 -|-|-"}},
      {"an element inside a value", Omm("a<b>x</b>c", "1", "n"),
       {"1@1 ac|1|n"}},
      {"a document without omm", "<ndm><x/></ndm>", {}},
  });
  // clang-format on
}

// Each case ends in damage, and the rows before the report still come out.
TEST(OmmXmlReaderTest, DamageIsReportedAndTheRecordsBeforeItKept) {
  const std::string good = Omm("e", "1", "n");
  // clang-format off
  CheckRows({
      {"mismatched tag", "<ndm>\n" + good + "\n" + good + "\n<omm><body></omm>\n" + good + "</ndm>",
       {"1@2 e|1|n", "2@3 e|1|n",
        "3@4 ! malformed XML: mismatched tag"}},
      {"unbalanced at the end", "<ndm>\n" + good + "\n<omm><body>",
       {"1@2 e|1|n",
        "2@3 ! truncated XML: no element found (3 elements left open)"}},
      {"junk after an empty root: expat's report is the same however it is fed",
       " <CREATION_DATE/>\n  4.org/2051/XMLS",
       {"0@2 ! malformed XML: not well-formed (invalid token)"}},
      {"junk after the root", good + "\n" + good,
       {"1@1 e|1|n",
        "0@2 ! malformed XML: junk after document element"}},
      {"an undefined entity", "<ndm>" + good + "\n" + Omm("&bomb;", "1", "n"),
       {"1@1 e|1|n",
        "2@2 ! malformed XML: undefined entity"}},
      {"a value beyond its cap",
       "<ndm>" + Omm("e", "1", std::string(1025, 'n')) + Omm("e", "1", "n") + "</ndm>",
       {"1@1 ! OBJECT_NAME longer than 1024 bytes; the record is skipped",
        "2@1 e|1|n"}},
  });
  // clang-format on
}

TEST(OmmXmlReaderTest, ADoctypeIsRefusedAtOnce) {
  const std::string bomb =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE lolz [\n"
      " <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol2 "
      "\"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
      " <!ENTITY lol3 "
      "\"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
      "]>\n" +
      Omm("&lol3;", "1", "&lol3;");
  const std::string external =
      "<!DOCTYPE omm SYSTEM \"/etc/passwd\" [<!ENTITY x SYSTEM "
      "\"file:///etc/passwd\">]>" +
      Omm("&x;", "1", "n");
  // The one report that both DOCTYPE cases expect, with no record read.
  const std::string refused =
      "XML with a DOCTYPE is refused: no DTD or entity is read";
  // clang-format off
  CheckRows({
      {"an entity bomb", bomb, {"0@2 ! " + refused}},
      {"an external entity", external, {"0@1 ! " + refused}},
  });
  // clang-format on
}

// Each expected replacement is "\xEF\xBF\xBD", the UTF-8 form of U+FFFD. The name "A\xFF\xE2\x82"
// comes out as A followed by three of them.
TEST(OmmXmlReaderTest, NulBytesAndInvalidUtf8AreReplacedAndReported) {
  using namespace std::string_literals;
  // A sound record placed after the damaged one, to show that reading goes on.
  const std::string good = Omm("e", "1", "n");
  // clang-format off
  CheckRows({
      {"invalid UTF-8 in a name", "<ndm>" + Omm("e", "1", "A\xFF\xE2\x82") + "\n" + good + "</ndm>",
       {"1@1 ! invalid UTF-8 in the record, read as U+FFFD",
        "1@1 e|1|A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
        "2@2 e|1|n"}},
      {"a sound name of every length of sequence", Omm("e", "1", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9B\xB0"),
       {"1@1 e|1|\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9B\xB0"}},
      {"a NUL in a name", "<ndm>" + Omm("e", "1", "A\0B"s) + good + "</ndm>",
       {"1@1 ! NUL byte in the record, read as U+FFFD",
        "1@1 e|1|A\xEF\xBF\xBD" "B",
        "2@1 e|1|n"}},
      {"a NUL between records", "<ndm>" + good + "\0"s + good + "</ndm>",
       {"1@1 e|1|n",
        "0@1 ! NUL or invalid UTF-8 outside the records, read as U+FFFD",
        "2@1 e|1|n"}},
      {"a cut sequence at the end", good + "\xE2\x82",
       {"1@1 e|1|n",
        "0@1 ! malformed XML: not well-formed (invalid token)"}},
  });
  // clang-format on
}

TEST(OmmXmlReaderTest, StopsAtTheRecordTheSinkWaitsFor) {
  // The text ends in a mismatched tag after two sound records, so any read past the second would
  // report it.
  const std::string text =
      "<ndm>" + Omm("a", "1", "n") + Omm("b", "1", "n") + "<omm></x>";
  // With 1, only the first record comes out and no report of the damaged tail follows.
  EXPECT_EQ(ReadBlocks(kXml, {text}, 1), std::vector<std::string>{"1@1 a|1|n"});
  EXPECT_EQ(ReadBlocks(kXml, {text}, 2),
            (std::vector<std::string>{"1@1 a|1|n", "2@1 b|1|n"}));
}

TEST(OmmXmlReaderTest, NestingIsBounded) {
  std::string deep = "<ndm>\n";
  for (int i = 0; i < 300; ++i) deep += "<a>";
  EXPECT_EQ(ReadWhole(kXml, deep),
            std::vector<std::string>{
                "0@2 ! malformed XML: nested deeper than 256 elements"});
}

// A document of many chunks, its records across the chunks' ends, with a
// byte to repair now and then: the same in blocks of any size.
TEST(OmmXmlReaderTest, ALongDocumentInBlocksOfAnySize) {
  std::string text = std::string(kNdm);
  std::vector<std::string> expected;
  for (int i = 1; i <= 2000; ++i) {
    // The names vary from 0 to 96 x's after the N. Every 301st record (301, 602, ... 1806) ends in
    // a byte \xFF that is never valid UTF-8.
    const std::string name =
        "N" + std::string(static_cast<std::size_t>(i % 97), 'x') +
        (i % 301 == 0 ? "\xFF" : "");
    // kNdm takes two lines and each record one, so record i is on line i + 2.
    const int line = 3 + (i - 1);
    if (i % 301 == 0) {
      expected.push_back(std::to_string(i) + "@" + std::to_string(line) +
                         " ! invalid UTF-8 in the record, read as U+FFFD");
    }
    // When the name has no \xFF, find returns npos and substr keeps the whole name. For i = 301,
    // 301 % 97 is 10, so the row is "301@303 e|301|N" with ten x's and U+FFFD, after the report
    // row.
    expected.push_back(std::to_string(i) + "@" + std::to_string(line) + " e|" +
                       std::to_string(i) + "|" +
                       name.substr(0, name.find('\xFF')) +
                       (i % 301 == 0 ? "\xEF\xBF\xBD" : ""));
    text += Omm("e", std::to_string(i), name) + "\n";
  }
  text += "</ndm>\n";
  // The text must pass four 64 KiB spans, so blocks near 64 KiB split it at several places.
  ASSERT_GT(text.size(), 4u * 64 * 1024);
  EXPECT_EQ(ReadWhole(kXml, text), expected);
  const std::string_view view = text;
  // Blocks of 1 and 7 bytes cut tags and multibyte sequences apart, and 65535 to 65537 straddle a
  // 64 KiB boundary; every size must give the rows of the whole read.
  for (const std::size_t size : {1u, 7u, 4096u, 65535u, 65536u, 65537u}) {
    std::vector<std::string_view> blocks;
    for (std::size_t at = 0; at < view.size(); at += size) {
      // The last block may be shorter; substr clips it at the text's end.
      blocks.push_back(view.substr(at, size));
    }
    EXPECT_EQ(ReadBlocks(kXml, blocks), expected) << "blocks of " << size;
  }
}

long PeakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is a peak, in kibibytes on Linux, so it never falls and a difference measures growth
  // only.
  return usage.ru_maxrss;
}

// A tag or a text without an end, far beyond the cap, in blocks of 1 MiB:
// reported once the cap is passed, the memory stays flat.
TEST(OmmXmlReaderTest, ATokenWithoutAnEndIsNeverHeld) {
  // 256 blocks of 1 MiB feed 256 MiB after each start.
  const std::string block(1 << 20, 'x');
  // The starts open an attribute value, a comment, a tag name and text content, none of them ever
  // closed.
  for (const std::string_view start :
       {"<ndm><omm a=\"", "<ndm><!-- ", "<ndm><omm><", "<ndm>\n<omm>"}) {
    OmmRecordingSink sink;
    auto reader = MakeOmmXmlReader(sink);
    const long before = PeakResidentKib();
    reader->Feed(start);
    for (int i = 0; i < 256; ++i) reader->Feed(block);
    reader->Finish();
    // The growth must stay under 16 MiB while 256 MiB is fed, so the endless token cannot be held
    // whole.
    EXPECT_LT(PeakResidentKib() - before, 16 * 1024) << start;
    ASSERT_EQ(sink.lines.size(), 1u) << start;
    // Either report is accepted; "2 elements left open" counts ndm and omm.
    EXPECT_TRUE(sink.lines[0].ends_with(
                    "malformed XML: tag or text longer than 1048576 bytes") ||
                sink.lines[0].ends_with("truncated XML: no element found "
                                        "(2 elements left open)"))
        << start << ": " << sink.lines[0];
  }
}

}  // namespace
}  // namespace orbenta
