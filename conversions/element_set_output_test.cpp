/*
 * Unit tests for the output layer and its helpers: the escapes and character checks of
 * conversions/text_escapes.h, the form names, CREATION_DATE, CelesTrak's CSV and JSON matched byte
 * for byte, documents closed whatever the records did, the reason for each refusal, and which
 * ORIGINATOR each form writes. Records are built from the published.tsv fixture by
 * PublishedRecord. Document writes a whole document and expects every record in it to be accepted.
 */
#include "conversions/element_set_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/element_set_line.h"
#include "conversions/element_set_test_support.h"
#include "conversions/text_escapes.h"
#include "omm/omm_epoch.h"
#include "omm/omm_reader.h"

namespace orbenta {
namespace {

using std::string_literals::operator""s;

// Kept in the enum's order; NamesBothWays indexes it against kNames.
constexpr ElementSetForm kForms[] = {
    ElementSetForm::kTle, ElementSetForm::kOmmJson, ElementSetForm::kOmmCsv,
    ElementSetForm::kOmmXml, ElementSetForm::kOmmKvn};
constexpr ElementSetForm kOmmForms[] = {
    ElementSetForm::kOmmJson, ElementSetForm::kOmmCsv, ElementSetForm::kOmmXml,
    ElementSetForm::kOmmKvn};

const OmmHeader kHeader{"2026-12-17T06:26:10", "ORBENTA"};

// Reads a whole fixture file; a file that cannot be opened gives "", which fails any comparison
// that uses it.
std::string Published(const char* file) {
  std::ifstream in(std::string(ORBENTA_TEST_DATA_DIR) +
                   "/element-sets/published/" + file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The published record of `id` in published.tsv.
ElementSetRecord PublishedRecord(std::string_view id) {
  // Read once and never freed: the returned records hold views into these cells, so the cells must
  // outlive every test.
  static const auto* const rows =
      new std::vector<std::vector<std::string>>(Rows("published.tsv"));
  for (const auto& cells : *rows) {
    if (cells.at(0) == id) return {Views(cells, 6), std::nullopt};
  }
  // An unknown id fails the test and gives a record with every value lacking.
  ADD_FAILURE() << "no row " << id;
  return {};
}

ElementSetRecord Iss() { return PublishedRecord("celestrak-iss-2024.json"); }

std::string Document(ElementSetForm form,
                     const std::vector<ElementSetRecord>& records) {
  ElementSetOutput output(form, kHeader);
  std::string out;
  output.Begin(out);
  for (const ElementSetRecord& record : records) {
    EXPECT_EQ(output.Record(out, record), "");
  }
  output.End(out);
  return out;
}

// What one text becomes through each escaper: JSON gets quotes and backslash escapes, CSV is
// quoted only for a quote, comma, CR or LF (quotes doubled), and XML uses entity and character
// references.
struct EscapeCase {
  std::string text, json, csv, xml;
};

TEST(TextEscapesTest, EscapesAsEachFormatRequires) {
  // clang-format off
  const EscapeCase kCases[] = {
    {"ISS (ZARYA)", "\"ISS (ZARYA)\"", "ISS (ZARYA)", "ISS (ZARYA)"},
    {"", "\"\"", "", ""},
    {R"(SAY "HI", \ X)", R"-("SAY \"HI\", \\ X")-", R"-("SAY ""HI"", \ X")-",
     "SAY &quot;HI&quot;, \\ X"},
    {"A<B>&C'D", "\"A<B>&C'D\"", "A<B>&C'D", "A&lt;B&gt;&amp;C'D"},
    {"T\tL\nC\rE", R"("T\tL\nC\rE")", "\"T\tL\nC\rE\"", "T&#9;L&#10;C&#13;E"},
    {"\b\f\x01\x1F\x7F", R"("\b\f\u0001\u001F)" "\x7F\"", "\b\f\x01\x1F\x7F",
     "\b\f\x01\x1F\x7F"},
    {"\"", R"("\"")", R"("""")", "&quot;"},
    {",", "\",\"", "\",\"", ","},
    {"PIONEER \xC3\x89 \xE2\x80\xA8", "\"PIONEER \xC3\x89 \xE2\x80\xA8\"",
     "PIONEER \xC3\x89 \xE2\x80\xA8", "PIONEER \xC3\x89 \xE2\x80\xA8"},
  };
  // clang-format on
  for (const EscapeCase& c : kCases) {
    // The leading "=" checks that each helper appends after existing text and leaves that text
    // alone.
    std::string json = "=", csv = "=", xml = "=";
    AppendJsonString(json, c.text);
    AppendCsvField(csv, c.text);
    AppendXmlText(xml, c.text);
    EXPECT_EQ(json, "=" + c.json) << c.text;
    EXPECT_EQ(csv, "=" + c.csv) << c.text;
    EXPECT_EQ(xml, "=" + c.xml) << c.text;
  }
}

// sound means well-formed UTF-8 with no NUL, xml means every character is allowed in XML 1.0, and
// kvn means printable ASCII only.
struct CarryCase {
  std::string text;
  bool sound, xml, kvn;
};

TEST(TextEscapesTest, TellsWhatEachFormatCarries) {
  // clang-format off
  const CarryCase kCases[] = {
    {"ISS (ZARYA) [1]", true, true, true},
    {"~ ", true, true, true},
    {"A\tB", true, true, false},
    {"A\r\nB", true, true, false},
    {"A\x01", true, false, false},
    {"ESC\x1B", true, false, false},
    {"DEL\x7F", true, true, false},
    {"\xC3\x89", true, true, false},         // É
    {"\xF0\x9F\x9B\xB0", true, true, false},  // U+1F6F0
    {"\xEF\xBF\xBD", true, true, false},      // U+FFFD
    {"\xEF\xBF\xBE", true, false, false},     // U+FFFE
    {"\xEF\xBF\xBF", true, false, false},     // U+FFFF
    {"\xC9", false, false, false},            // Latin-1
    {"\xE2\x80", false, false, false},        // cut off
    {"\xC0\x80", false, false, false},        // overlong
    {"\xED\xA0\x80", false, false, false},    // a surrogate
    {"A\0B"s, false, false, false},
  };
  // clang-format on
  for (const CarryCase& c : kCases) {
    EXPECT_EQ(IsSoundUtf8Text(c.text), c.sound) << c.text;
    // IsXmlText is asked only about sound text.
    if (c.sound) {
      EXPECT_EQ(IsXmlText(c.text), c.xml) << c.text;
    }
    EXPECT_EQ(IsKvnText(c.text), c.kvn) << c.text;
  }
}

TEST(ElementSetFormTest, NamesBothWays) {
  const std::string_view kNames[] = {"tle", "omm-json", "omm-csv", "omm-xml",
                                     "omm-kvn"};
  for (std::size_t i = 0; i < kElementSetFormCount; ++i) {
    EXPECT_EQ(ElementSetFormName(kForms[i]), kNames[i]);
    EXPECT_EQ(ElementSetFormNamed(kNames[i]), kForms[i]);
  }
  // Names match exactly: no other case, no surrounding blanks, no short form.
  for (const std::string_view name : {"", "json", "OMM-JSON", "omm-json "}) {
    EXPECT_EQ(ElementSetFormNamed(name), std::nullopt) << name;
  }
}

TEST(OmmCreationDateTest, WritesUtcToTheSecond) {
  using std::chrono::seconds;
  using std::chrono::sys_seconds;
  EXPECT_EQ(OmmCreationDate(sys_seconds(seconds(1797488770))),
            "2026-12-17T06:26:10");
  EXPECT_EQ(OmmCreationDate(sys_seconds(seconds(0))), "1970-01-01T00:00:00");
  // Instants before 1970 work too: one second before gives the previous day.
  EXPECT_EQ(OmmCreationDate(sys_seconds(seconds(-1))), "1969-12-31T23:59:59");
  // 253402300799 is the last second of 9999; one second more is year 10000 and gives nothing.
  EXPECT_EQ(OmmCreationDate(sys_seconds(seconds(253402300799))),
            "9999-12-31T23:59:59");
  EXPECT_EQ(OmmCreationDate(sys_seconds(seconds(253402300800))), std::nullopt);
  // One second before 0001-01-01T00:00:00, so it is outside the years the function allows.
  EXPECT_EQ(OmmCreationDate(sys_seconds(seconds(-62135596801))),
            std::nullopt);  // 0000-12-31T23:59:59
}

// The publisher's JSON with the blanks between its tokens taken out (no
// string in it holds a blank after a ':' or a line end).
std::string Compact(std::string json) {
  std::string out;
  bool in_string = false;
  for (const char c : json) {
    // Each quote toggles whether we are inside a string; blanks and line ends are dropped only
    // outside strings.
    if (c == '"') in_string = !in_string;
    if (!in_string && (c == ' ' || c == '\n')) continue;
    out += c;
  }
  return out;
}

TEST(ElementSetOutputTest, WritesCelesTraksRecordsAsCelesTrakDoes) {
  // CSV: CelesTrak's header and row, byte for byte but the line ends.
  std::string csv = Published("celestrak-iss-2024.csv");
  for (std::size_t at = 0; (at = csv.find('\n', at)) != std::string::npos;
       at += 2) {
    csv.insert(at, 1, '\r');
  }
  EXPECT_EQ(Document(ElementSetForm::kOmmCsv, {Iss()}), csv);
  // JSON: the same object, one a line.
  const struct {
    const char* file;
    const char* id;  // in published.tsv
  } kJson[] = {
      {"celestrak-iss-2024.json", "celestrak-iss-2024.json"},
      {"celestrak-saramago-2026.json", "celestrak-saramago-2026.json derived"},
  };
  for (const auto& json : kJson) {
    std::string published = Compact(Published(json.file));
    // The writer puts one object on each line, "[\n{...}\n]\n", so the compacted single-object
    // file gets line ends after '[' and before ']', and one more at the end.
    published.insert(1, "\n");
    published.insert(published.size() - 1, "\n");
    EXPECT_EQ(Document(ElementSetForm::kOmmJson, {PublishedRecord(json.id)}),
              published + "\n")
        << json.file;
  }
}

struct EmptyDocument {
  ElementSetForm form;
  std::string_view text;
};

TEST(ElementSetOutputTest, ClosesTheDocumentWhateverTheRecordsDid) {
  // What each form's document is with no record in it: empty for the two-line form and KVN, "[]"
  // for JSON, the header row for CSV, and the declaration with an empty ndm element for XML.
  const EmptyDocument kEmpty[] = {
      {ElementSetForm::kTle, ""},
      {ElementSetForm::kOmmJson, "[]\n"},
      {ElementSetForm::kOmmCsv,
       "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,"
       "RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,"
       "CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
       "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n"},
      {ElementSetForm::kOmmXml,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
       "xsi:noNamespaceSchemaLocation=\"https://sanaregistry.org/r/"
       "ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd\">\n"
       "</ndm>\n"},
      {ElementSetForm::kOmmKvn, ""},
  };
  ElementSetRecord refused = Iss();
  // Without its EPOCH, the record is refused by every form.
  refused.values[Index(MeanElement::kEpoch)] = std::nullopt;
  for (const EmptyDocument& e : kEmpty) {
    SCOPED_TRACE(ElementSetFormName(e.form));
    // Nothing written; End alone; a refused record only.
    EXPECT_EQ(Document(e.form, {}), e.text);
    ElementSetOutput ended(e.form, kHeader);
    std::string out;
    // The second End appends nothing, and End on its own still opens the document first.
    ended.End(out);
    ended.End(out);
    EXPECT_EQ(out, e.text);
    ElementSetOutput refusing(e.form, kHeader);
    out.clear();
    refusing.Begin(out);
    EXPECT_NE(refusing.Record(out, refused), "");
    refusing.End(out);
    EXPECT_EQ(out, e.text);
    // A refusal between two records leaves no trace.
    ElementSetOutput between(e.form, kHeader);
    out.clear();
    between.Begin(out);
    EXPECT_EQ(between.Record(out, Iss()), "");
    EXPECT_NE(between.Record(out, refused), "");
    EXPECT_EQ(between.Record(out, Iss()), "");
    between.End(out);
    // The refused record in the middle leaves the output identical to two accepted records written
    // one after the other.
    EXPECT_EQ(out, Document(e.form, {Iss(), Iss()}));
    EXPECT_EQ(between.RecordsWritten(), 2);
    // Nothing after the end.
    EXPECT_EQ(between.Record(out, Iss()), "the document is closed");
    EXPECT_EQ(out, Document(e.form, {Iss(), Iss()}));
  }
}

// One changed value and the reason a form must give for refusing it.
struct Refusal {
  ElementSetForm form;
  MeanElement element;
  std::optional<std::string> text;  // nothing: the value left out
  std::string_view problem;         // "": written
};

// keep owns the replacement text so the record's view stays valid; the caller's keep must outlive
// every use of the returned record.
ElementSetRecord Changed(const Refusal& r, std::string& keep) {
  ElementSetRecord record = Iss();
  if (r.text) {
    keep = *r.text;
    record.values[Index(r.element)] = keep;
  } else {
    record.values[Index(r.element)] = std::nullopt;
  }
  return record;
}

using E = MeanElement;
using F = ElementSetForm;

// One value of CelesTrak's ISS changed, in one form: refused with the
// reason, or ("") written.
const Refusal kRefusals[] = {
    {F::kOmmJson, E::kEpoch, std::nullopt, "no EPOCH: an OMM record needs it"},
    {F::kOmmCsv, E::kBstar, "", "no BSTAR: an OMM record needs it"},
    {F::kOmmXml, E::kObjectName, std::nullopt, ""},
    {F::kOmmKvn, E::kObjectId, "", ""},
    {F::kOmmJson, E::kMeanMotion, "15.5x", "MEAN_MOTION is no number"},
    {F::kOmmKvn, E::kMeanMotionDdot, "1e", "MEAN_MOTION_DDOT is no number"},
    {F::kOmmCsv, E::kNoradCatId, "25544.5",
     "NORAD_CAT_ID is not a whole number"},
    {F::kOmmXml, E::kRevAtEpoch, "-1", "REV_AT_EPOCH is not a whole number"},
    {F::kOmmJson, E::kNoradCatId, "999999999", ""},
    {F::kOmmJson, E::kNoradCatId, "1000000000",
     "NORAD_CAT_ID 1000000000 has more than nine digits"},
    {F::kOmmJson, E::kNoradCatId, "25544.0", ""},
    {F::kOmmCsv, E::kEpoch, "2024-02-30T00:00:00", "no such day: 2024-02-30"},
    {F::kOmmXml, E::kEpoch, "2024-127T19:53:04.999776Z", ""},
    {F::kOmmJson, E::kObjectName, "LATIN-1 \xC9",
     "OBJECT_NAME is not UTF-8 (or holds a NUL byte)"},
    {F::kOmmCsv, E::kObjectName, "NUL\0X"s,
     "OBJECT_NAME is not UTF-8 (or holds a NUL byte)"},
    {F::kOmmJson, E::kObjectName, "ESC\x1B", ""},
    {F::kOmmXml, E::kObjectName, "ESC\x1B",
     "OBJECT_NAME holds a control character XML 1.0 cannot carry"},
    {F::kOmmXml, E::kClassificationType, "\xEF\xBF\xBF",
     "CLASSIFICATION_TYPE holds a control character XML 1.0 cannot carry"},
    {F::kOmmXml, E::kObjectName, "PIONEER \xC3\x89", ""},
    {F::kOmmKvn, E::kObjectName, "PIONEER \xC3\x89",
     "OBJECT_NAME holds a character KVN cannot carry (printable ASCII only)"},
    {F::kOmmJson, E::kObjectName, std::string(1024, 'N'), ""},
    {F::kOmmXml, E::kObjectName, std::string(1025, 'N'),
     "OBJECT_NAME is longer than 1024 bytes"},
    {F::kOmmKvn, E::kObjectName, std::string(240, 'N'), ""},
    {F::kOmmKvn, E::kObjectName, std::string(241, 'N'),
     "OBJECT_NAME makes a KVN line longer than 254 characters"},
    {F::kOmmKvn, E::kClassificationType, std::string(232, 'U'), ""},
    {F::kOmmCsv, E::kInclination, "1e-30", ""},  // ".1E-29"
    {F::kTle, E::kNoradCatId, "412345",
     "catalogue number 412345 has no two-line form (above 339999)"},
    {F::kTle, E::kMeanMotion, "100.5",
     "mean motion 100.5 outside its column (0 to below 100)"},
    {F::kTle, E::kObjectName, "A\nB", "the name holds a control character"},
    {F::kTle, E::kBstar, std::nullopt, "no BSTAR: a two-line set needs it"},
};

TEST(ElementSetOutputTest, RefusesWhatAFormCannotCarry) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(std::string(ElementSetFormName(r.form)) + " " +
                 std::string(MeanElementKey(r.element)) + " " +
                 r.text.value_or("(none)"));
    std::string keep;
    ElementSetOutput output(r.form, kHeader);
    std::string out;
    output.Begin(out);
    // The document as Begin left it; a refused record must leave it unchanged.
    const std::string opened = out;
    EXPECT_EQ(output.Record(out, Changed(r, keep)), r.problem);
    if (!r.problem.empty()) {
      EXPECT_EQ(out, opened);
    }
    EXPECT_EQ(output.RecordsWritten(), r.problem.empty() ? 1 : 0);
  }
}

// Record is called without Begin, so it opens the document itself. An ORIGINATOR is checked only
// by the forms that write a header (XML and KVN); JSON and CSV never carry it.
TEST(ElementSetOutputTest, WritesTheRecordsOriginatorElseTheCallers) {
  const struct {
    ElementSetForm form;
    std::string_view problem;  // of an ORIGINATOR with a control character
  } kCases[] = {
      {ElementSetForm::kOmmJson, ""},  // JSON and CSV write no header
      {ElementSetForm::kOmmCsv, ""},
      {ElementSetForm::kOmmXml,
       "ORIGINATOR holds a control character XML 1.0 cannot carry"},
      {ElementSetForm::kOmmKvn,
       "ORIGINATOR holds a character KVN cannot carry (printable ASCII only)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(ElementSetFormName(c.form));
    const bool has_header = !c.problem.empty();
    ElementSetOutput output(c.form, kHeader);
    std::string out;
    ElementSetRecord record = Iss();
    record.originator = "18\x01SPCS";
    EXPECT_EQ(output.Record(out, record), c.problem);
    record.originator = "18 SPCS";
    out.clear();
    EXPECT_EQ(output.Record(out, record), "");
    // A record that brings its own ORIGINATOR replaces the caller's default.
    EXPECT_EQ(out.find("ORBENTA"), std::string::npos);
    EXPECT_EQ(out.find("18 SPCS") != std::string::npos, has_header);
    EXPECT_EQ(out.find("2026-12-17T06:26:10") != std::string::npos, has_header);
    // An empty ORIGINATOR counts as none, so the caller's default is written in its place.
    record.originator = "";
    out.clear();
    EXPECT_EQ(output.Record(out, record), "");
    EXPECT_EQ(out.find("ORBENTA") != std::string::npos, has_header);
  }
}

}  // namespace
}  // namespace orbenta
