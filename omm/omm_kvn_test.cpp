/*
 * Tests the KVN reader by feeding it whole content or content cut into blocks and comparing the
 * lines it yields. Each expected line reads record@line, then either epoch|catalogue number|name
 * with "-" for an absent value, or "!" and a report. A record is placed at its CCSDS_OMM_VERS
 * line, and a report at the line it concerns. Record 0 means no message had begun.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_encodings.h"
#include "omm/omm_record.h"
#include "omm/omm_test_support.h"

namespace orbenta {
namespace {

using Lines = std::vector<std::string>;

// A message as the publishers write it, with units and comments.
std::string Message(std::string_view name, std::string_view epoch,
                    std::string_view number) {
  // Each message is 27 lines, each ending in a newline. Its units and COMMENT line exercise
  // WithoutUnit and the comment skip.
  return "CCSDS_OMM_VERS = 2.0\n"
         "COMMENT GENERATED VIA SPACE-TRACK.ORG API\n"
         "CREATION_DATE = 2026-12-01T04:16:09\n"
         "ORIGINATOR = 18 SPCS\n"
         "\n"
         "OBJECT_NAME = " +
         std::string(name) +
         "\n"
         "OBJECT_ID = 1998-067A\n"
         "CENTER_NAME = EARTH\n"
         "REF_FRAME = TEME\n"
         "TIME_SYSTEM = UTC\n"
         "MEAN_ELEMENT_THEORY = SGP4\n"
         "\n"
         "EPOCH = " +
         std::string(epoch) +
         "\n"
         "MEAN_MOTION = 15.72125391 [rev/day]\n"
         "ECCENTRICITY = .0006703\n"
         "INCLINATION = 51.6416 [deg]\n"
         "RA_OF_ASC_NODE = 247.4627 [deg]\n"
         "ARG_OF_PERICENTER = 130.5360 [deg]\n"
         "MEAN_ANOMALY = 325.0288 [deg]\n"
         "EPHEMERIS_TYPE = 0\n"
         "CLASSIFICATION_TYPE = U\n"
         "NORAD_CAT_ID = " +
         std::string(number) +
         "\n"
         "ELEMENT_SET_NO = 292\n"
         "REV_AT_EPOCH = 56353 [rev]\n"
         "BSTAR = -.11606E-4 [1/ER]\n"
         "MEAN_MOTION_DOT = -.2182E-4 [rev/day**2]\n"
         "MEAN_MOTION_DDOT = 0 [rev/day**3]\n";
}

Lines Read(std::string_view content) {
  return ReadAnyBlocks(MakeOmmKvnReader, content);
}

TEST(OmmKvnReaderTest, ReadsMessagesOneAfterAnother) {
  const std::string content =
      Message("ISS (ZARYA)", "2008-09-20T12:25:40.104192", "25544") + "\n" +
      Message("ACME-7", "2026-336T03:12:05.537088Z", "123456789");
  EXPECT_EQ(Read(content),
            (Lines{"1@1 2008-09-20T12:25:40.104192|25544|ISS (ZARYA)",
                   "2@29 2026-336T03:12:05.537088Z|123456789|ACME-7"}));
}

struct KvnCase {
  std::string_view what;
  std::string_view content;
  Lines lines;
};

TEST(OmmKvnReaderTest, ReadsEveryShapeOfLine) {
  // clang-format off
  const KvnCase kCases[] = {
    {"no blanks around '=', tabs, CR alone and CRLF as line ends",
     "CCSDS_OMM_VERS=3.0\r\nEPOCH=E1\r\tNORAD_CAT_ID\t=\t25544\t\r\n"
     "CCSDS_OMM_VERS = 3.0\rEPOCH = E2",
     {"1@1 E1|25544|-", "2@4 E2|-|-"}},
    {"a byte-order mark and comments before the first message",
     "\xEF\xBB\xBF" "COMMENT first\nCOMMENT\n\nCCSDS_OMM_VERS = 2.0\nEPOCH = E1\n",
     {"1@4 E1|-|-"}},
    {"units dropped, but not from OBJECT_NAME; an empty value is absent",
     "CCSDS_OMM_VERS = 2.0\nEPOCH = E1 [UTC]\nNORAD_CAT_ID = 5[]\n"
     "OBJECT_NAME = FOO [BAR]\nCCSDS_OMM_VERS = 2.0\nOBJECT_NAME =\nEPOCH = \n",
     {"1@1 E1|5|FOO [BAR]", "2@5 -|-|-"}},
    {"other keywords, and values holding '=', ignored",
     "CCSDS_OMM_VERS = 2.0\nUSER_DEFINED_X = a = b\nEPOCH = E1\n",
     {"1@1 E1|-|-"}},
  };
  // clang-format on
  for (const KvnCase& c : kCases) {
    // In the third case, "5[]" loses its empty unit and becomes "5", but OBJECT_NAME keeps "FOO
    // [BAR]" because it is free text.
    EXPECT_EQ(Read(c.content), c.lines) << c.what;
  }
}

// A line whose keyword is not read loses nothing. "epoch = E0" has no keyword at all, since
// lowercase letters stop it. EPOCH without "=" loses record 1, and its NORAD_CAT_ID is then
// ignored. A third EPOCH is not reported again.
TEST(OmmKvnReaderTest, ReportsBrokenLinesAndReadsOn) {
  // clang-format off
  const KvnCase kCases[] = {
    {"a line of no keyword: reported, the record kept",
     "CCSDS_OMM_VERS = 2.0\nsome words\nepoch = E0\nEPOCH = E1\n",
     {"1@2 ! not KEYWORD = value: 'some words'",
      "1@3 ! not KEYWORD = value: 'epoch = E0'", "1@1 E1|-|-"}},
    {"a value of the record's without '=': the record lost",
     "CCSDS_OMM_VERS = 2.0\nEPOCH 2008-09-20T12:25:40\nNORAD_CAT_ID = 5\n"
     "CCSDS_OMM_VERS = 2.0\nEPOCH = E2\n",
     {"1@2 ! not KEYWORD = value: 'EPOCH 2008-09-20T12:25:40'; the record is skipped",
      "2@4 E2|-|-"}},
    {"a value given twice: the record lost",
     "CCSDS_OMM_VERS = 2.0\nEPOCH = E1\nEPOCH = E1\nEPOCH = E3\n"
     "CCSDS_OMM_VERS = 2.0\nNORAD_CAT_ID = 5\n",
     {"1@3 ! EPOCH given twice; the record is skipped", "2@5 -|5|-"}},
    {"lines before the first message, reported once",
     "EPOCH = E0\nnonsense\nCCSDS_OMM_VERS = 2.0\nEPOCH = E1\n",
     {"0@1 ! lines before the first CCSDS_OMM_VERS are skipped",
      "0@2 ! not KEYWORD = value: 'nonsense'", "1@3 E1|-|-"}},
  };
  // clang-format on
  for (const KvnCase& c : kCases) {
    EXPECT_EQ(Read(c.content), c.lines) << c.what;
  }
}

// A line longer than the limit is reported and passed over, never held
// whole: the record keeps its values unless the line held one of them.
TEST(OmmKvnReaderTest, SkipsALineLongerThanTheLimit) {
  const std::string limit = std::to_string(kMaxOmmRecordBytes);
  // Both long lines exceed the limit with their keyword. The last OBJECT_NAME line, 14 bytes of
  // "OBJECT_NAME = " plus kMaxOmmRecordBytes - 14 bytes, is exactly at the limit and is kept. It
  // has no line end.
  const std::string content =
      "CCSDS_OMM_VERS = 2.0\nCOMMENT " + std::string(kMaxOmmRecordBytes, 'c') +
      "\r\nEPOCH = E1\nCCSDS_OMM_VERS = 2.0\nOBJECT_NAME = " +
      std::string(kMaxOmmRecordBytes, 'n') + "\nEPOCH = E2\n" +
      "CCSDS_OMM_VERS = 2.0\nEPOCH = E3\nOBJECT_NAME = " +
      std::string(kMaxOmmRecordBytes - 14, 'n');
  // The COMMENT line holds no value of the record, so it is only skipped and E1 survives. Record
  // 2's long OBJECT_NAME line makes it unsound.
  const Lines expected = {
      "1@2 ! line longer than " + limit + " bytes; skipped",
      "1@1 E1|-|-",
      "2@5 ! line longer than " + limit + " bytes; the record is skipped",
      "3@7 E3|-|" + std::string(kMaxOmmRecordBytes - 14, 'n'),
  };
  EXPECT_EQ(ReadWhole(MakeOmmKvnReader, content), expected);
  // Each block size cuts the content at its multiples, so a long line spans several blocks and
  // must give the same result as whole content.
  for (const std::size_t block : {1u << 10, 4093u, 1u << 16}) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = block; at < content.size(); at += block) {
      cuts.push_back(at);
    }
    EXPECT_EQ(ReadBlocks(MakeOmmKvnReader, CutAt(content, cuts)), expected)
        << "blocks of " << block;
  }
}

// Once the sink wants no more, nothing further is read or reported.
TEST(OmmKvnReaderTest, StopsWhenTheSinkIsDone) {
  const std::string content =
      "CCSDS_OMM_VERS = 2.0\nEPOCH = E1\nCCSDS_OMM_VERS = 2.0\nbroken\n";
  EXPECT_EQ(ReadBlocks(MakeOmmKvnReader, {content}, 1), (Lines{"1@1 E1|-|-"}));
  // The cuts at 40 and 41 fall inside the second CCSDS_OMM_VERS line, which spans three blocks.
  // Either way the stop ends the reading, and "broken" is never reported.
  EXPECT_EQ(ReadBlocks(MakeOmmKvnReader, CutAt(content, {40, 41}), 1),
            (Lines{"1@1 E1|-|-"}));
}

}  // namespace
}  // namespace orbenta
