#include "cli/omm_records.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/headless_converter.h"
#include "cli/line_format.h"
#include "cli/memory_file_test_support.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// One record of a generated OMM file and what converting it gives.
struct Record {
  std::string catalogue_number;
  std::string name;
  std::string epoch;     // as the file holds it; "" for none
  std::string expected;  // the output line, or the report's beginning
  bool reported = false;
};

// The OMM EPOCH and the entry of the grid point `units` hundred-millionths
// of a day after `day` 00:00, found with the calendar of std::chrono.
struct GridEpoch {
  std::string omm;
  Field field;
  std::string entry;
};
GridEpoch EpochOf(std::chrono::sys_days day, std::int64_t units) {
  using namespace std::chrono;
  const year_month_day ymd(day);
  const auto y = static_cast<int>(ymd.year());
  const std::int64_t us = units * 864;
  char omm[96];
  std::snprintf(omm, sizeof omm, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%06lld",
                y, static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()),
                static_cast<long long>(us / 3'600'000'000),
                static_cast<long long>(us / 60'000'000 % 60),
                static_cast<long long>(us / 1'000'000 % 60),
                static_cast<long long>(us % 1'000'000));
  char entry[96];
  if (y >= 1957 && y <= 2056) {
    const auto doy =
        static_cast<int>((day - sys_days(year(y) / January / 1)).count()) + 1;
    std::snprintf(entry, sizeof entry, "%02d%03d.%08lld", y % 100, doy,
                  static_cast<long long>(units));
    return {omm, Field::NoradDate, entry};
  }
  // Julian day number of 1970-01-01 12:00 is 2440588.
  const std::int64_t jd_units =
      (day.time_since_epoch().count() + 2440587LL) * 100'000'000 + 50'000'000 +
      units;
  std::snprintf(entry, sizeof entry, "%lld.%08lld",
                static_cast<long long>(jd_units / 100'000'000),
                static_cast<long long>(jd_units % 100'000'000));
  return {omm, Field::JulianDate, entry};
}

// `count` records with varied epochs, from 1900 to 2100; among them one
// without an EPOCH, one with an EPOCH that does not read, and names that
// need quoting or escaping.
std::vector<Record> MakeRecords(int count) {
  UseMachineReadableProgramFormat();
  HeadlessConverter converter;
  LineFormat format(/*json=*/false);
  std::vector<Record> records;
  for (int i = 0; i < count; ++i) {
    Record r;
    r.catalogue_number = std::to_string(100000 + i * 37);
    r.name = i % 5 == 0 ? "" : "OBJECT " + std::to_string(i);
    if (i % 7 == 3) r.name = "DEB, \"A\"\t" + std::to_string(i);
    const auto day = std::chrono::sys_days(std::chrono::year(1900) /
                                           std::chrono::January / 1) +
                     std::chrono::days((i * 7919) % 73000);
    const GridEpoch epoch = EpochOf(day, (i * 104729LL) % 100'000'000);
    r.epoch = epoch.omm;
    if (i == count / 3) {
      r.epoch = "";
      r.reported = true;
    } else if (i == count / 2) {
      r.epoch = "2008-02-30T00:00:00";
      r.reported = true;
    } else {
      const std::u16string entry16(epoch.entry.begin(), epoch.entry.end());
      EXPECT_TRUE(converter.Convert(epoch.field, entry16)) << epoch.entry;
      format.Begin();
      format.Add(r.expected, "catalogue", r.catalogue_number);
      format.Add(r.expected, "name", r.name);
      format.AddNotations(r.expected, &converter);
      format.End(r.expected, "");
    }
    records.push_back(r);
  }
  return records;
}

// The records as CelesTrak's CSV (a field quoted where it must be) and as
// JSON with Space-Track's strings.
std::string Csv(const std::vector<Record>& records) {
  std::string text = "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,NORAD_CAT_ID\r\n";
  for (const Record& r : records) {
    std::string name = r.name;
    if (name.find_first_of(",\"") != std::string::npos) {
      std::string quoted = "\"";
      for (const char c : name) quoted += c == '"' ? "\"\"" : std::string(1, c);
      name = quoted + "\"";
    }
    text +=
        name + ",2026-001A," + r.epoch + ",15.5," + r.catalogue_number + "\r\n";
  }
  return text;
}
std::string Json(const std::vector<Record>& records) {
  std::string text = "[\n";
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    std::string name;
    for (const char c : r.name) {
      if (c == '"')
        name += "\\\"";
      else if (c == '\t')
        name += "\\t";
      else
        name += c;
    }
    text += R"(  {"OBJECT_NAME": ")" + name + R"(", "NORAD_CAT_ID": ")" +
            r.catalogue_number + "\"";
    if (!r.epoch.empty()) text += R"(, "EPOCH": ")" + r.epoch + "\"";
    text += R"(, "DECAYED": null})";
    text += i + 1 < records.size() ? ",\n" : "\n";
  }
  return text + "]\n";
}

class OmmConversionTest : public MemoryFileTest {
 protected:
  // Converts `content` fed in blocks of `block` bytes with `workers`
  // workers: what was written (output and reports, in their order) and
  // whether anything failed.
  std::pair<std::string, bool> Convert(const std::string& content,
                                       std::size_t block, unsigned workers) {
    Reset();
    Output out(fd_, fd_);
    bool failed;
    {
      OmmConversion omm(out, /*json=*/false, workers);
      for (std::size_t at = 0; at < content.size(); at += block) {
        omm.Feed(std::string_view(content).substr(at, block));
      }
      omm.Finish();
      failed = omm.AnyFailed();
    }
    out.Flush();
    return {Written(), failed};
  }
};

// Every record's line in the file's order, the reports in their places,
// however the content is cut into blocks and however many workers convert.
TEST_F(OmmConversionTest, KeepsTheOrderAndReportsInPlace) {
  const std::vector<Record> records =
      MakeRecords(3 * static_cast<int>(kBatchItems) + 11);
  struct Encoding {
    const char* name;
    std::string content;
  };
  const Encoding encodings[] = {{"CSV", Csv(records)}, {"JSON", Json(records)}};
  for (const Encoding& encoding : encodings) {
    for (const std::size_t block : {std::size_t{1} << 16, std::size_t{7}}) {
      for (const unsigned workers : {0u, 3u}) {
        const auto [written, failed] =
            Convert(encoding.content, block, workers);
        EXPECT_TRUE(failed) << encoding.name;
        std::size_t at = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
          const std::size_t end = written.find('\n', at);
          ASSERT_NE(end, std::string::npos) << encoding.name << " record " << i;
          const std::string line = written.substr(at, end + 1 - at);
          if (records[i].reported) {
            const std::string where =
                "orbenta-convert: record " + std::to_string(i + 1);
            EXPECT_TRUE(line.starts_with(where + " (line ") ||
                        line.starts_with(where + ": "))
                << encoding.name << ": " << line;
          } else {
            ASSERT_EQ(line, records[i].expected)
                << encoding.name << " record " << i + 1 << " block " << block
                << " workers " << workers;
          }
          at = end + 1;
        }
        EXPECT_EQ(at, written.size()) << encoding.name;
      }
    }
  }
}

// A name of invalid UTF-8 keeps its record, with U+FFFD for its bad bytes,
// and is reported in its place.
TEST_F(OmmConversionTest, ANameOfInvalidUtf8IsRepairedAndReported) {
  const std::string content =
      "OBJECT_NAME,NORAD_CAT_ID,EPOCH\n"
      "BAD \xFF NAME,25544,2008-09-20T12:25:40.104192\n"
      "ISS (ZARYA),25544,2008-09-20T12:25:40.104192\n";
  const auto [written, failed] = Convert(content, 1 << 16, 0);
  EXPECT_TRUE(failed);
  const std::string converted =
      "\t2008-09-20 12:25:40\t20080920.517\t2454730.01782528\t"
      "08264.51782528\n";
  const std::vector<std::string> lines = {
      written.substr(0, written.find('\n') + 1),
      written.substr(written.find('\n') + 1)};
  EXPECT_TRUE(lines[0].starts_with(
      "orbenta-convert: record 1 (line 2): invalid UTF-8 in OBJECT_NAME"))
      << lines[0];
  EXPECT_EQ(lines[1], "25544\tBAD \xEF\xBF\xBD NAME" + converted +
                          "25544\tISS (ZARYA)" + converted);
}

TEST(BatchWhereTest, NamesALineOrARecord) {
  EXPECT_EQ(Batch::Where({.line_number = 12}), "line 12");
  EXPECT_EQ(Batch::Where({.line_number = 4, .record_number = 3}),
            "record 3 (line 4)");
  EXPECT_EQ(Batch::Where({.line_number = 0, .record_number = 3}), "record 3");
  EXPECT_EQ(Batch::Where({.line_number = 0}), "");
}

// The steps the lookout gives for the lines of a --tle file, in order, and
// what it says at the end.
TEST(TleFileLookoutTest, TellsAnOmmFileFromACatalogue) {
  using Step = TleFileLookout::Step;
  constexpr std::string_view kLine1 =
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
  struct Row {
    const char* what;
    std::vector<std::string_view> lines;
    std::vector<Step> steps;
    std::optional<OmmEncoding> at_end;  // or the encoding found
  };
  // clang-format off
  const Row rows[] = {
      {"catalogue", {"ISS (ZARYA)", kLine1, "2 ..."},
       {Step::kPass, Step::kPass, Step::kPass}, std::nullopt},
      {"name as JSON", {"", "[+] ISS", "", kLine1, "2 ..."},
       {Step::kPass, Step::kHold, Step::kHold, Step::kPassBoth, Step::kPass}, std::nullopt},
      {"JSON array", {"[", "  {\"EPOCH\": \"2008-09-20T12:25:40\"}", "]"},
       {Step::kHold, Step::kOmm}, OmmEncoding::kJson},
      {"CSV", {"OBJECT_NAME,EPOCH", "ISS,2008-09-20T12:25:40"},
       {Step::kHold, Step::kOmm}, OmmEncoding::kCsv},
      {"XML", {"<?xml version=\"1.0\"?>", "<ndm>"},
       {Step::kHold, Step::kOmm}, OmmEncoding::kXml},
      {"KVN", {"CCSDS_OMM_VERS = 2.0", "CREATION_DATE = 2008-09-21"},
       {Step::kHold, Step::kOmm}, OmmEncoding::kKvn},
      {"one line", {"[{\"EPOCH\": \"2008-09-20T12:25:40\"}]", ""},
       {Step::kHold, Step::kHold}, OmmEncoding::kJson},
  };
  // clang-format on
  for (const Row& row : rows) {
    TleFileLookout lookout;
    std::vector<Step> steps;
    for (const std::string_view line : row.lines) {
      steps.push_back(lookout.Look(line));
      if (steps.back() == Step::kOmm) break;
    }
    EXPECT_EQ(steps, row.steps) << row.what;
    if (!steps.empty() && steps.back() == Step::kOmm) {
      EXPECT_EQ(lookout.Encoding(), row.at_end) << row.what;
      EXPECT_EQ(lookout.AtEnd(), std::nullopt) << row.what;
    } else {
      EXPECT_EQ(lookout.AtEnd(), row.at_end) << row.what;
    }
  }
  EXPECT_EQ(TleFileLookout::Message(OmmEncoding::kXml),
            "looks like OMM XML; use --omm");
}

}  // namespace
}  // namespace orbenta
