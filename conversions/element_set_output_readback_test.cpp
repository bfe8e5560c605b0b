// What ElementSetOutput writes, read back: the two-line form gives the
// sets' own lines, and Orbenta's OMM readers take from every OMM form the
// EPOCH, NORAD_CAT_ID and OBJECT_NAME that went in, exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/element_set_line.h"
#include "conversions/element_set_output.h"
#include "conversions/element_set_test_support.h"
#include "omm/omm_epoch.h"
#include "omm/omm_reader.h"

namespace orbenta {
namespace {

// One header serves every writer in this file; only the XML and KVN forms write it, and nothing
// read back here depends on it.
const OmmHeader kHeader{"2026-12-17T06:26:10", "ORBENTA"};

// Line 1 with an exponent 0 signed '+', as the writer signs it for a set
// from OMM values, its checksum made anew.
std::string CanonicalLine1(std::string line) {
  for (const std::size_t sign : {std::size_t{50}, std::size_t{59}}) {
    if (line[sign] == '-' && line[sign + 1] == '0') line[sign] = '+';
  }
  // The last column holds the checksum digit, and it must be rewritten: in the two-line checksum a
  // '-' counts 1 and a '+' counts 0, so each flipped sign lowers the sum by one.
  line.back() = static_cast<char>('0' + ElementLineChecksum(line));
  return line;
}

TEST(ElementSetOutputTest, TwoLineFormGivesTheSetsOwnLines) {
  const auto rows = Rows("published.tsv");
  ASSERT_FALSE(rows.empty());
  // Two writers live across the whole loop so that their counters add up over every row: one is
  // fed lines, the other published values.
  ElementSetOutput from_lines(ElementSetForm::kTle, kHeader);
  ElementSetOutput from_values(ElementSetForm::kTle, kHeader);
  int rounded = 0;
  for (const auto& cells : rows) {
    const PublishedRow row(cells);
    SCOPED_TRACE(row.id);
    std::string out;
    // Only rows that are not derived are read from their own lines, and written back they must
    // match row.Expected() byte for byte.
    if (!row.Derived()) {
      ElementSetFields fields;
      ASSERT_EQ(ReadElementSetFields(row.name, row.line1, row.line2, fields),
                "");
      EXPECT_EQ(from_lines.Record(out, fields), "");
      EXPECT_EQ(out, row.Expected());
    }
    // Rows without published values go only through the line path above.
    if (!row.values) continue;
    out.clear();
    EXPECT_EQ(from_values.Record(out, {*row.values, std::nullopt}), "");
    EXPECT_EQ(out, (row.name.empty() ? "" : row.name + "\n") +
                       CanonicalLine1(row.line1) + "\n" + row.line2 + "\n");
    // row.rounded is how many values of that row the two-line form must round. Their sum must be
    // above zero, so rounding is exercised, and must equal the writer's count.
    rounded += row.rounded;
  }
  EXPECT_GT(rounded, 0);
  EXPECT_EQ(from_values.RoundedValues(), rounded);
  EXPECT_EQ(from_values.WrappedRevolutions(), 0);
  // A writer fed fields writes them as they are, so it never rounds.
  EXPECT_EQ(from_lines.RoundedValues(), 0);
  // A revolution number past five columns: its last five digits.
  ElementSetRecord iss{Views(rows.at(0), 6), std::nullopt};
  iss.values[Index(MeanElement::kRevAtEpoch)] = "145212";
  std::string out;
  EXPECT_EQ(from_values.Record(out, iss), "");
  EXPECT_NE(out.find(" 15.50957674452123\n"), std::string::npos) << out;
  EXPECT_EQ(from_values.WrappedRevolutions(), 1);
}

// What a record must read back as.
struct ReadBack {
  std::string catalogue_number, name;
  EpochEntry epoch;
  bool operator==(const ReadBack&) const = default;
};

// Keeps records and errors in arrival order. Each error is prefixed with its record number so a
// failure shows where it happened.
class Collector : public OmmSink {
 public:
  void OnRecord(const OmmRecord& r) override {
    records.push_back(
        {std::string(r.catalogue_number), std::string(r.name), r.epoch});
  }
  void OnError(const OmmPlace& place, std::string_view message) override {
    errors.push_back(std::to_string(place.record_number) + ": " +
                     std::string(message));
  }
  std::vector<ReadBack> records;
  std::vector<std::string> errors;
};

using Writer = std::function<std::string(ElementSetOutput&, std::string&)>;

// A call that writes one record, paired with what the OMM readers must give back for it.
struct Source {
  Writer write;
  ReadBack expected;
};

using Cells = std::shared_ptr<const std::vector<std::string>>;

// A record of published.tsv (whose cells the writer keeps), under another
// name where one is given.
Source FromValues(const Cells& cells,
                  std::optional<std::string> name = std::nullopt) {
  // The views point into the captured cells and name, so they are rebuilt from those on each call;
  // the shared_ptr keeps the cells alive as long as the writer.
  const auto values = [cells, name] {
    MeanElementViews views = Views(*cells, 6);
    if (name) views[Index(MeanElement::kObjectName)] = *name;
    return views;
  };
  // Copies a value out, "" where the record lacks it, so the expected values own their bytes. It
  // holds values by reference and is used only before this function returns.
  const auto text = [&values](MeanElement e) {
    return std::string(values()[Index(e)].value_or(""));
  };
  return {[values](ElementSetOutput& o, std::string& out) {
            return o.Record(out, {values(), std::nullopt});
          },
          {text(MeanElement::kNoradCatId), text(MeanElement::kObjectName),
           *ReadOmmEpoch(text(MeanElement::kEpoch))}};
}

// The fields are read once here; a failed read is reported by EXPECT_EQ, yet the source is still
// added. Its epoch is expected back as a two-line epoch field.
Source FromLines(const std::string& name, const std::string& line1,
                 const std::string& line2) {
  ElementSetFields fields;
  EXPECT_EQ(ReadElementSetFields(name, line1, line2, fields), "");
  return {[fields](ElementSetOutput& o, std::string& out) {
            return o.Record(out, fields);
          },
          {std::to_string(fields.catalogue_number),
           fields.name,
           {EpochField::kNorad, fields.epoch}}};
}

// The published sets, the generated ones, and the ISS under awkward names.
std::vector<Source> Sources() {
  std::vector<Source> sources;
  for (const auto& cells : Rows("published.tsv")) {
    const PublishedRow row(cells);
    sources.push_back(
        row.values
            ? FromValues(std::make_shared<std::vector<std::string>>(cells))
            : FromLines(row.name, row.line1, row.line2));
  }
  for (const auto& cells : Rows("sgp4_sets.tsv")) {
    sources.push_back(
        FromLines(cells.at(kSgp4ValuesColumn), cells.at(0), cells.at(1)));
  }
  const auto iss =
      std::make_shared<std::vector<std::string>>(Rows("published.tsv").at(0));
  for (const char* name :
       {"", "SAY \"HI\", \\ BACKSLASH", "A<B>&C'D", "TAB\tINSIDE",
        "LINE\nBREAK", "CR\rALONE", "ESC\x1B[0m", "PIONEER \xC3\x89",
        "1 25544U", "ISS [ZARYA]", "A = B", ",,,", "\""}) {
    sources.push_back(FromValues(iss, name));
  }
  return sources;
}

TEST(ElementSetOutputTest, OmmReadersReadBackEpochCatalogueNumberAndName) {
  const std::vector<Source> sources = Sources();
  // Guards against the fixture files being missing or cut short.
  ASSERT_GT(sources.size(), 400u);
  for (const ElementSetForm form :
       {ElementSetForm::kOmmJson, ElementSetForm::kOmmCsv,
        ElementSetForm::kOmmXml, ElementSetForm::kOmmKvn}) {
    SCOPED_TRACE(ElementSetFormName(form));
    const bool ccsds =
        form == ElementSetForm::kOmmXml || form == ElementSetForm::kOmmKvn;
    ElementSetOutput output(form, kHeader);
    std::string out;
    std::vector<ReadBack> expected;
    output.Begin(out);
    for (const Source& source : sources) {
      // XML refuses names with control characters it cannot carry, and KVN refuses anything
      // outside printable ASCII. A refused source adds no expectation.
      if (!source.write(output, out).empty()) continue;  // KVN, XML: names
      expected.push_back(source.expected);
      // The CCSDS forms write an empty OBJECT_NAME as UNKNOWN, so that is what the readers must
      // give back.
      if (ccsds && expected.back().name.empty()) {
        expected.back().name = "UNKNOWN";
      }
    }
    output.End(out);
    // No form may refuse more than seven of the sources.
    EXPECT_GT(expected.size(), sources.size() - 8);
    // Fed in blocks that cut records anywhere.
    Collector collector;
    OmmReader reader(collector);
    // A block size of 777 puts the cuts at arbitrary places inside records, so the reader has to
    // carry partial records across calls to Feed.
    constexpr std::size_t kBlock = 777;
    for (std::size_t at = 0; at < out.size(); at += kBlock) {
      reader.Feed(std::string_view(out).substr(at, kBlock));
    }
    reader.Finish();
    EXPECT_EQ(collector.errors, std::vector<std::string>());
    ASSERT_EQ(collector.records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(collector.records[i], expected[i])
          << "record " << i + 1 << ": " << collector.records[i].name << " / "
          << expected[i].name;
    }
  }
}

}  // namespace
}  // namespace orbenta
