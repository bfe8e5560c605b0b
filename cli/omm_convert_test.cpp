// Runs the built orbenta-convert on OMM records: --omm, and the omm
// notation with --to and --from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert_test_support.h"
#include "cli/element_sets.h"

namespace orbenta {
namespace {

// The same two element sets as OMM records, in each encoding as the
// publishers write them.
constexpr char kCelesTrakJson[] =
    R"j([{"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A",)j"
    R"("EPOCH":"2008-09-20T12:25:40.104192","MEAN_MOTION":15.72125391,)"
    R"("ECCENTRICITY":0.0006703,"INCLINATION":51.6416,)"
    R"("RA_OF_ASC_NODE":247.4627,"ARG_OF_PERICENTER":130.536,)"
    R"("MEAN_ANOMALY":325.0288,"EPHEMERIS_TYPE":0,)"
    R"("CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":25544,"ELEMENT_SET_NO":292,)"
    R"("REV_AT_EPOCH":56353,"BSTAR":-1.1606e-5,"MEAN_MOTION_DOT":-2.182e-5,)"
    R"("MEAN_MOTION_DDOT":0},)"
    "\n"
    R"({"OBJECT_NAME":"VANGUARD 1","OBJECT_ID":"1958-002B",)"
    R"("EPOCH":"2000-06-27T18:50:19.733568","MEAN_MOTION":10.82419157,)"
    R"("NORAD_CAT_ID":5}])"
    "\n";
// The same two sets with CRLF line ends and numbers in the leading-dot form (.0006703,
// -.000011606) rather than the JSON's exponents. Vanguard's row fills every column here, while its
// JSON record has only EPOCH, MEAN_MOTION and NORAD_CAT_ID, and both must still give the --tle
// output.
constexpr char kCelesTrakCsv[] =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,"
    "RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,"
    "CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n"
    "ISS (ZARYA),1998-067A,2008-09-20T12:25:40.104192,15.72125391,.0006703,"
    "51.6416,247.4627,130.536,325.0288,0,U,25544,292,56353,-.000011606,"
    "-.00002182,0\r\n"
    "VANGUARD 1,1958-002B,2000-06-27T18:50:19.733568,10.82419157,.1859667,"
    "34.2682,348.7242,331.7664,19.3264,0,U,5,475,41366,.000028098,"
    ".00000023,0\r\n";
// Two omm elements inside one ndm root, each a record with its own header; only the first carries
// CENTER_NAME.
constexpr char kSpaceTrackXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ndm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<omm id="CCSDS_OMM_VERS" version="2.0">
<header><CREATION_DATE>2008-09-21T00:00:00</CREATION_DATE><ORIGINATOR>18 SPCS</ORIGINATOR></header>
<body><segment>
<metadata><OBJECT_NAME>ISS (ZARYA)</OBJECT_NAME><OBJECT_ID>1998-067A</OBJECT_ID><CENTER_NAME>EARTH</CENTER_NAME></metadata>
<data><meanElements><EPOCH>2008-09-20T12:25:40.104192</EPOCH><MEAN_MOTION>15.72125391</MEAN_MOTION></meanElements>
<tleParameters><NORAD_CAT_ID>25544</NORAD_CAT_ID></tleParameters></data>
</segment></body>
</omm>
<omm id="CCSDS_OMM_VERS" version="2.0">
<header><CREATION_DATE>2000-06-28T00:00:00</CREATION_DATE><ORIGINATOR>18 SPCS</ORIGINATOR></header>
<body><segment>
<metadata><OBJECT_NAME>VANGUARD 1</OBJECT_NAME><OBJECT_ID>1958-002B</OBJECT_ID></metadata>
<data><meanElements><EPOCH>2000-06-27T18:50:19.733568</EPOCH><MEAN_MOTION>10.82419157</MEAN_MOTION></meanElements>
<tleParameters><NORAD_CAT_ID>5</NORAD_CAT_ID></tleParameters></data>
</segment></body>
</omm>
</ndm>
)";
// Records follow one another, each opening with CCSDS_OMM_VERS, the second after a blank line; a
// value may carry a unit in brackets, and a COMMENT line may sit among them.
constexpr char kKvn[] =
    "CCSDS_OMM_VERS = 2.0\n"
    "COMMENT GENERATED VIA SPACE-TRACK.ORG API\n"
    "CREATION_DATE = 2008-09-21T00:00:00\n"
    "ORIGINATOR = 18 SPCS\n"
    "OBJECT_NAME = ISS (ZARYA)\n"
    "OBJECT_ID = 1998-067A\n"
    "EPOCH = 2008-09-20T12:25:40.104192\n"
    "MEAN_MOTION = 15.72125391 [rev/day]\n"
    "NORAD_CAT_ID = 25544\n"
    "\n"
    "CCSDS_OMM_VERS = 2.0\n"
    "CREATION_DATE = 2000-06-28T00:00:00\n"
    "ORIGINATOR = 18 SPCS\n"
    "OBJECT_NAME = VANGUARD 1\n"
    "OBJECT_ID = 1958-002B\n"
    "EPOCH = 2000-06-27T18:50:19.733568\n"
    "MEAN_MOTION = 10.82419157 [rev/day]\n"
    "NORAD_CAT_ID = 5\n";

// name is the word the --tle refusal prints, as in "looks like OMM CSV; use --omm".
struct Encoding {
  const char* name;
  const char* content;
};
// clang-format off
constexpr Encoding kEncodings[] = {
    {"JSON", kCelesTrakJson},
    {"CSV",  kCelesTrakCsv},
    {"XML",  kSpaceTrackXml},
    {"KVN",  kKvn},
};
// clang-format on

// The catalogue number as each form gives it (columns 3-7 of a line 1, or
// the OMM value), then the rest of a --tle line.
std::string AsGivenBy(const std::string& tle_line, const std::string& number) {
  // Keeps everything from the first tab on and puts `number` before it: a line starting 00005 and
  // a tab becomes one starting 5 and the same tab and rest. The line must hold a tab, since substr
  // at npos throws std::out_of_range.
  return number + tle_line.substr(tle_line.find('\t'));
}

// --omm writes what --tle writes for the same element sets, with the
// catalogue number as the record gives it.
TEST(OmmConvertTest, EachEncodingGivesWhatItsElementSetsGive) {
  const std::string tle = std::string("ISS (ZARYA)\n") + kIss1 + "\n" + kIss2 +
                          "\nVANGUARD 1\n" + kVanguard1 + "\n" + kVanguard2 +
                          "\n";
  // Default columns, age among other columns, JSON, and a header line: each must come out of --omm
  // as it does out of --tle.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{},
        {"--to", "omm,norad,julian,age"},
        {"--json", "--to", "iso,omm"},
        {"--header"}}) {
    std::vector<std::string> tle_arguments = options;
    tle_arguments.insert(tle_arguments.end(), {"--tle", "-"});
    const Result from_tle = RunProgram(tle_arguments, tle);
    ASSERT_EQ(from_tle.status, 0) << from_tle.err;
    std::vector<std::string> expected = SplitLines(from_tle.out);
    const bool json = options.size() > 0 && options[0] == "--json";
    // With --header the first output line is the header, so Vanguard's row moves from index 1 to
    // 2; the bool converts to 0 or 1.
    const std::size_t first = options.size() > 0 && options[0] == "--header";
    if (json) {
      expected[1].replace(expected[1].find("\"00005\""), 7, "\"5\"");
    } else {
      expected[first + 1] = AsGivenBy(expected[first + 1], "5");
    }
    for (const Encoding& encoding : kEncodings) {
      std::vector<std::string> arguments = options;
      arguments.insert(arguments.end(), {"--omm", "-"});
      const Result r = RunProgram(arguments, encoding.content);
      EXPECT_EQ(r.status, 0) << encoding.name << " " << Joined(options);
      EXPECT_EQ(r.err, "") << encoding.name;
      const std::vector<std::string> lines = SplitLines(r.out);
      ASSERT_EQ(lines.size(), expected.size()) << encoding.name << r.out;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // age is counted to the time of each run: the same to a few
        // thousandths of a day.
        if (options.size() > 1 && options[1].ends_with("age")) {
          EXPECT_EQ(lines[i].substr(0, lines[i].rfind('\t')),
                    expected[i].substr(0, expected[i].rfind('\t')))
              << encoding.name;
          continue;
        }
        EXPECT_EQ(lines[i], expected[i]) << encoding.name << Joined(options);
      }
    }
  }
}

TEST(OmmConvertTest, AFileAndStandardInputAlike) {
  const std::string path = TempPath("records.xml");
  WriteFile(path, kSpaceTrackXml);
  // A named XML file converts like standard input; Vanguard's number is 5 as its record gives it,
  // and its NORAD epoch keeps the leading zeros of 00179.
  const Result from_file = RunProgram({"--omm", path, "--to", "norad"});
  ::unlink(path.c_str());
  EXPECT_EQ(from_file.status, 0);
  EXPECT_EQ(from_file.out,
            "25544\tISS (ZARYA)\t08264.51782528\n5\tVANGUARD 1\t"
            "00179.78495062\n");
  // A file that cannot be opened exits with 2, the status of the usage errors below, not the 1 of
  // bad records.
  const Result missing = RunProgram({"--omm", TempPath("missing.json")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

// Epochs outside 1957-2056 enter through the Julian field; bad records are
// reported with their number and line, and the others still converted.
TEST(OmmConvertTest, BadRecordsAreReportedAndTheOthersConverted) {
  const std::string csv =
      "OBJECT_NAME,NORAD_CAT_ID,EPOCH\n"                // line 1
      "ISS (ZARYA),25544,2008-09-20T12:25:40.104192\n"  // record 1
      "NO EPOCH,25545,\n"                               // record 2
      "BAD EPOCH,25546,2008-02-30T00:00:00\n"           // record 3
      ",270412,2070-01-01T00:00:00Z\n"                  // record 4
      "OLD,1,1950-06-01T12:00:00\n"                     // record 5
      "BAD NUMBER,12x,2008-09-20T12:25:40.104192\n"     // record 6
      "LAST,123456789,2056-12-31T23:59:59.999136\n";    // record 7
  // merged puts messages and rows into one stream, so each report shows between the rows around
  // it. That makes four rows and three reports, seven lines, with status 1 because some records
  // failed.
  const Result r = RunProgram({"--omm", "-", "--to", "iso,julian,norad,omm"},
                              csv, {}, /*merged=*/true);
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = SplitLines(r.out);
  ASSERT_EQ(lines.size(), 7u) << r.out;
  EXPECT_EQ(lines[0],
            "25544\tISS (ZARYA)\t2008-09-20 12:25:40\t2454730.01782528\t"
            "08264.51782528\t2008-09-20T12:25:40.104192");
  EXPECT_TRUE(lines[1].starts_with("orbenta-convert: record 2 (line 3): "))
      << lines[1];
  EXPECT_TRUE(lines[2].starts_with("orbenta-convert: record 3 (line 4): "))
      << lines[2];
  EXPECT_NE(lines[2].find("2008-02-30"), std::string::npos) << lines[2];
  // An empty name stays an empty column. 2070 lies past 2056, so the NORAD column is empty and the
  // epoch enters through the Julian field; midnight shows as a bare date in iso.
  EXPECT_EQ(lines[3],
            "270412\t\t2070-01-01\t2477112.50000000\t\t"
            "2070-01-01T00:00:00.000000");
  // 1950 lies before 1957: again the Julian field and an empty NORAD column, with catalogue number
  // 1 written as given.
  EXPECT_EQ(lines[4],
            "1\tOLD\t1950-06-01 12:00:00\t2433434.00000000\t\t"
            "1950-06-01T12:00:00.000000");
  EXPECT_TRUE(lines[5].starts_with("orbenta-convert: record 6 (line 7): "))
      << lines[5];
  // The last instant of the NORAD window. .999136 s is 864 microseconds, one 1e-8 day, before
  // midnight, so the fraction 0.99999999 is exact in eight digits; the nine-digit catalogue number
  // passes through.
  EXPECT_EQ(lines[6],
            "123456789\tLAST\t2056-12-31 23:59:59\t2472364.49999999\t"
            "56366.99999999\t2056-12-31T23:59:59.999136");
}

// A report quotes a piece of the record as the omm room's readers promise:
// at most 40 bytes, "..." marking a cut, each control character as '?'.
TEST(OmmConvertTest, ReportsQuoteAShortExcerptOfTheRecord) {
  struct Row {
    std::string_view what;
    std::string input;
    std::string err;
  };
  // 20 characters and 40 ones: the excerpt keeps "EPOCH " plus 34 bytes, 40 in all, then "...".
  const std::string long_epoch = "2008-09-20T12:25:40." + std::string(40, '1');
  // clang-format off
  const Row rows[] = {
      {"a KVN line with a tab",
       "CCSDS_OMM_VERS = 2.0\nEPOCH\t2008\n",
       "orbenta-convert: record 1 (line 2): not KEYWORD = value: "
       "'EPOCH?2008'; the record is skipped\n"},
      {"a KVN line longer than the excerpt",
       "CCSDS_OMM_VERS = 2.0\nEPOCH " + long_epoch + "\n",
       "orbenta-convert: record 1 (line 2): not KEYWORD = value: "
       "'EPOCH 2008-09-20T12:25:40.11111111111111...'; the record is "
       "skipped\n"},
      {"an EPOCH with a control character",
       "{\"EPOCH\":\"2008-09-20\\u0001\"}",
       "orbenta-convert: record 1 (line 1): EPOCH '2008-09-20?' is not "
       "yyyy-mm-ddThh:mm:ss[.f][Z] or yyyy-dddThh:mm:ss[.f][Z]\n"},

      {"an EPOCH with a DEL, not escaped as the program's own messages are",
       "{\"EPOCH\":\"2008-09-20T1\x7F\"}",
       "orbenta-convert: record 1 (line 1): EPOCH '2008-09-20T1?' is not "
       "yyyy-mm-ddThh:mm:ss[.f][Z] or yyyy-dddThh:mm:ss[.f][Z]\n"},
      {"an EPOCH longer than the excerpt",
       "{\"EPOCH\":\"2008-09-20T12:25:40.104192" + std::string(40, 'x') +
           "\"}",
       "orbenta-convert: record 1 (line 1): EPOCH "
       "'2008-09-20T12:25:40.104192xxxxxxxxxxxxxx...' is not "
       "yyyy-mm-ddThh:mm:ss[.f][Z] or yyyy-dddThh:mm:ss[.f][Z]\n"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // No --to means the default columns, yet nothing is written, since the only record fails.
    const Result r = RunProgram({"--omm", "-"}, row.input);
    EXPECT_EQ(r.status, 1) << row.what;
    EXPECT_EQ(r.out, "") << row.what;
    EXPECT_EQ(r.err, row.err) << row.what;
  }
}

// A CSV header is OMM in any case of its names, as the CSV reader takes it.
TEST(OmmConvertTest, ACsvHeaderInAnyCaseIsOmm) {
  // Lower-case and mixed-case column names, in their own order, still find the epoch, number and
  // name.
  const Result r = RunProgram({"--omm", "-", "--to", "norad"},
                              "epoch,norad_cat_id,Object_Name\n"
                              "2008-09-20T12:25:40.104192,25544,ISS (ZARYA)\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "25544\tISS (ZARYA)\t08264.51782528\n");
}

TEST(OmmConvertTest, ContentThatIsNoOmmIsReportedOnce) {
  const std::string tle = std::string(kIss1) + "\n" + kIss2 + "\n";
  // Two bare element-set lines and an empty input both exit with 1 and a single line on standard
  // error, not one per line.
  const Result r = RunProgram({"--omm", "-"}, tle);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(SplitLines(r.err).size(), 1u) << r.err;
  const Result empty = RunProgram({"--omm", "-"}, "");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(SplitLines(empty.err).size(), 1u) << empty.err;
}

// --tle given an OMM file says so once, instead of reporting every line.
TEST(OmmConvertTest, TleSaysOnceThatAFileIsOmm) {
  for (const Encoding& encoding : kEncodings) {
    // Each encoding's refusal names that encoding and writes nothing else.
    const Result r = RunProgram({"--tle", "-"}, encoding.content);
    EXPECT_EQ(r.status, 1) << encoding.name;
    EXPECT_EQ(r.out, "") << encoding.name;
    EXPECT_EQ(r.err, "orbenta-convert: looks like OMM " +
                         std::string(encoding.name) + "; use --omm\n");
  }
  // One line of JSON, as a compact file is.
  const Result one_line =
      RunProgram({"--tle", "-"}, R"([{"EPOCH":"2008-09-20T12:25:40.104192"}])");
  EXPECT_EQ(one_line.err, "orbenta-convert: looks like OMM JSON; use --omm\n");
  // A catalogue whose first name merely begins as JSON or XML would.
  for (const char* name : {"[+] ISS (ZARYA)", "<ISS>", "{ISS}"}) {
    // A first byte of '[', '<' or '{' alone does not make the text OMM: these sets convert with
    // status 0 and keep their names.
    const Result r = RunProgram(
        {"--tle", "-"}, std::string(name) + "\n" + kIss1 + "\n" + kIss2 + "\n");
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_TRUE(r.out.starts_with("25544\t" + std::string(name) + "\t"))
        << r.out;
  }
}

// The omm notation of every epoch of the table: the EPOCH the publishers
// write for it, found here with the calendar of std::chrono.
TEST(OmmConvertTest, ToOmmWritesThePublishersEpochForEachSet) {
  std::string input;
  std::string expected;
  for (const EpochRow& row : ReadEpochTable()) {
    const std::string& epoch = row.epoch;
    // A NORAD epoch yyddd.dddddddd: two year digits, three day-of-year digits, and the eight
    // fraction digits after the dot at index 5.
    const int yy = std::stoi(epoch.substr(0, 2));
    // Two-digit years 57-99 are 1957-1999 and 00-56 are 2000-2056, the same window as the NORAD
    // field.
    const int year = yy < 57 ? 2000 + yy : 1900 + yy;
    const int doy = std::stoi(epoch.substr(2, 3));
    // Each unit of the eighth fraction digit is 1e-8 day, 864 microseconds: 0.51782528 gives
    // 51782528 * 864 = 44740104192 us, which is 12:25:40.104192.
    const long long us = std::stoll(epoch.substr(6, 8)) * 864;
    using namespace std::chrono;
    // Day-of-year counts from 1, so January 1 plus doy - 1 days: 2008 day 264 is September 20.
    const year_month_day ymd(sys_days(std::chrono::year(year) / January / 1) +
                             days(doy - 1));
    char omm[96];
    // Hours, minutes, seconds and microseconds are split from the day's microseconds and formatted
    // as the publishers write EPOCH.
    std::snprintf(omm, sizeof omm, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%06lld",
                  year, static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), us / 3'600'000'000,
                  us / 60'000'000 % 60, us / 1'000'000 % 60, us % 1'000'000);
    input += epoch + "\n";
    expected += epoch + "\t" + omm + "\n";
  }
  // Keeps an empty or truncated table from passing as agreement.
  ASSERT_GT(expected.size(), 1000u);
  const Result r = RunProgram({"--to", "omm"}, input);
  EXPECT_EQ(r.status, 0);
  // EXPECT_TRUE rather than EXPECT_EQ, so a mismatch prints standard error instead of both long
  // outputs.
  EXPECT_TRUE(r.out == expected) << r.err;
  // ... and read back, each gives its NORAD epoch.
  std::string omm_texts;
  std::string norad_back;
  // Each row turned round: the omm text becomes the input, and its NORAD epoch the expected second
  // column.
  for (const std::string& l : SplitLines(expected)) {
    const std::vector<std::string> fields = SplitTabs(l);
    omm_texts += fields[1] + "\n";
    norad_back += fields[1] + "\t" + fields[0] + "\n";
  }
  const Result back = RunProgram({"--from", "omm", "--to", "norad"}, omm_texts);
  EXPECT_EQ(back.status, 0);
  EXPECT_TRUE(back.out == norad_back) << back.err;
}

TEST(OmmConvertTest, FromOmmReadsEveryCcsdsSpelling) {
  struct Row {
    const char* input;
    // The seconds-only row shows that omm is formed from the eight-digit Julian text. 12:25:40 is
    // 0.517824074 day, written as 0.51782407, which is 44739999648 us, or 12:25:39.999648.
    std::vector<std::string> expected;  // iso, julian, norad, omm
  };
  // clang-format off
  const Row rows[] = {
      {"2008-09-20T12:25:40.104192",  {"2008-09-20 12:25:40", "2454730.01782528", "08264.51782528", "2008-09-20T12:25:40.104192"}},
      {"2008-264T12:25:40.104192Z",   {"2008-09-20 12:25:40", "2454730.01782528", "08264.51782528", "2008-09-20T12:25:40.104192"}},
      {" 2008-09-20T12:25:40.1041920000 ", {"2008-09-20 12:25:40", "2454730.01782528", "08264.51782528", "2008-09-20T12:25:40.104192"}},
      {"2008-09-20T12:25:40",         {"2008-09-20 12:25:40", "2454730.01782407", "08264.51782407", "2008-09-20T12:25:39.999648"}},
      // Outside 1957-2056: through the Julian field.
      {"2070-01-01T00:00:00Z",        {"2070-01-01", "2477112.50000000", "", "2070-01-01T00:00:00.000000"}},
      // Does not read.
      {"2008-09-20 12:25:40",         {"", "", "", ""}},
      {"2008-02-30T00:00:00",         {"", "", "", ""}},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r = RunProgram(
        {"--from", "omm", "--to", "iso,julian,norad,omm", row.input});
    // Each output row starts with the input as given, surrounding blanks included.
    std::vector<std::string> expected = {row.input};
    expected.insert(expected.end(), row.expected.begin(), row.expected.end());
    EXPECT_EQ(r.out, Tsv(expected)) << row.input;
    // An input that does not read leaves every column empty and exits with 1.
    EXPECT_EQ(r.status, row.expected[0].empty() ? 1 : 0) << row.input;
  }
}

TEST(OmmConvertTest, AnswersEachRecordBeforeTheNextArrives) {
  // The program runs beside the test through pipes, and each row must be read before the next
  // record is written. A program that held its output until end of input would leave ReadLine
  // waiting.
  CoProcess program({"--omm", "-", "--to", "norad"});
  program.Write(
      "OBJECT_NAME,NORAD_CAT_ID,EPOCH\nISS (ZARYA),25544,"
      "2008-09-20T12:25:40.104192\n");
  EXPECT_EQ(program.ReadLine(), "25544\tISS (ZARYA)\t08264.51782528");
  // The header, given once, still serves records that arrive later.
  program.Write("VANGUARD 1,5,2000-06-27T18:50:19.733568\n");
  EXPECT_EQ(program.ReadLine(), "5\tVANGUARD 1\t00179.78495062");
}

TEST(OmmConvertTest, UsageErrors) {
  struct Row {
    std::vector<std::string> arguments;
    const char* error;
  };
  // clang-format off
  const Row rows[] = {
      {{"--omm", "a", "--tle", "b"}, "--tle and --omm cannot be combined"},
      {{"--omm", "a", "2455934.5"}, "--omm takes no TEXT operands"},
      {{"--omm", "a", "--now"}, "--omm and --now cannot be combined"},
      {{"--omm", "a", "--from", "iso"}, "--from has no meaning with --omm"},
      {{"--omm", "a", "--omm", "b"}, "only one --omm FILE can be given"},
      {{"--omm="}, "option '--omm' needs a file name"},
      {{"--to", "omm,age", "2455934.5"}, "age is written only with --tle or --omm"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Every usage error exits with 2 and ends with the hint to --help.
    const Result r = RunProgram(row.arguments);
    EXPECT_EQ(r.status, 2) << Joined(row.arguments);
    EXPECT_EQ(r.err, std::string("orbenta-convert: ") + row.error +
                         "\nTry 'orbenta-convert --help' for more "
                         "information.\n")
        << Joined(row.arguments);
  }
}

// The tab-separated rows of a fixture in tests/data/omm, without comments.
std::vector<std::vector<std::string>> FixtureRows(const std::string& name) {
  // A missing fixture reads as no rows, which the callers' size checks then catch.
  std::ifstream file(std::string(ORBENTA_TEST_DATA_DIR) + "/omm/" + name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(file, line)) {
    // Blank lines are left out as well as # comments.
    if (!line.empty() && line[0] != '#') rows.push_back(SplitTabs(line));
  }
  return rows;
}

// Each publisher's flavour of each encoding gives every set's catalogue
// number, name, EPOCH and Julian date exactly as the fixture's table has
// them; the sets that have a two-line form give the same through --tle.
TEST(OmmConvertTest, PublishersFixturesAgreeWithTheirTable) {
  // The columns of sets.tsv are catalogue number, name, EPOCH, NORAD epoch and Julian date, as the
  // comparisons below pair them.
  const std::vector<std::vector<std::string>> sets = FixtureRows("sets.tsv");
  ASSERT_GE(sets.size(), 4u);
  std::string expected;
  for (const std::vector<std::string>& set : sets) {
    // --to omm,julian writes number, name, EPOCH and Julian date, which are columns 0, 1, 2 and 4
    // of the table.
    expected += Tsv({set[0], set[1], set[2], set[4]});
  }
  const std::string data = std::string(ORBENTA_TEST_DATA_DIR) + "/omm/";
  for (const char* file :
       {"celestrak.json", "celestrak.csv", "celestrak.xml", "celestrak.kvn",
        "spacetrack.json", "spacetrack.csv", "spacetrack.xml"}) {
    const Result r = RunProgram({"--omm", data + file, "--to", "omm,julian"});
    EXPECT_EQ(r.status, 0) << file << r.err;
    EXPECT_EQ(r.out, expected) << file;
  }
  const Result tle =
      RunProgram({"--tle", data + "sets.tle", "--to", "norad,omm,julian"});
  ASSERT_EQ(tle.status, 0) << tle.err;
  // sets.tle holds the table's first sets in order, since its rows are matched to the table by
  // position.
  std::size_t with_tle = 0;
  for (const std::string& line : SplitLines(tle.out)) {
    const std::vector<std::string> fields = SplitTabs(line);
    ASSERT_LT(with_tle, sets.size());
    const std::vector<std::string>& set = sets[with_tle++];
    // The catalogue number column is not compared. Name, NORAD epoch, EPOCH and Julian date must
    // match.
    EXPECT_EQ(fields[1], set[1]);
    EXPECT_EQ(fields[2], set[3]) << set[1];
    EXPECT_EQ(fields[3], set[2]) << set[1];
    EXPECT_EQ(fields[4], set[4]) << set[1];
  }
  // At least four sets must have a two-line form, so the --tle check cannot pass on an empty
  // output.
  EXPECT_GE(with_tle, 4u);
}

// python-sgp4's own OMM readers (sgp4.omm.parse_csv and parse_xml) read the
// same records: their epochs' Julian dates agree within 1e-8 day, their
// catalogue numbers and names exactly.
TEST(OmmConvertTest, AgreesWithPythonSgp4) {
  // Rows hold number, name, and the Julian date as two parts that sum to it.
  const std::vector<std::vector<std::string>> expected =
      FixtureRows("sgp4_expected.tsv");
  ASSERT_GE(expected.size(), 100u);
  const std::string data = std::string(ORBENTA_TEST_DATA_DIR) + "/omm/";
  for (const char* file : {"sgp4_records.csv", "sgp4_records.xml"}) {
    // --to julian writes three columns: number, name and Julian date.
    const Result r = RunProgram({"--omm", data + file, "--to", "julian"});
    EXPECT_EQ(r.status, 0) << file << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), expected.size()) << file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> fields = SplitTabs(lines[i]);
      const std::vector<std::string>& row = expected[i];
      EXPECT_EQ(fields[0], row[0]) << file << " record " << i + 1;
      EXPECT_EQ(fields[1], row[1]) << file << " record " << i + 1;
      const double sgp4 = std::stod(row[2]) + std::stod(row[3]);
      // 1e-8 day is one unit of the eight-digit Julian text. A double holding about 2.45e6 keeps
      // near 5e-10 day, so the sum adds no error that matters here.
      EXPECT_NEAR(std::stod(fields[2]), sgp4, 1e-8)
          << file << " record " << i + 1 << ": " << lines[i];
    }
  }
}

}  // namespace
}  // namespace orbenta
