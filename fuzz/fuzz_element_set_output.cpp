// Fuzzes the OMM writers with the input as one record: pieces separated by
// the byte 0x1F, the first seventeen the values in CelesTrak's order (a
// missing piece a missing value), the eighteenth the ORIGINATOR. In every
// OMM form the record is written or refused; nothing crashes, and
//   - a refused record leaves the document as it is without one;
//   - a written record reads back through Orbenta's OMM reader as one
//     record with no report: its EPOCH on the grid point of the value
//     given, its NORAD_CAT_ID the whole number given, its OBJECT_NAME the
//     name given (UNKNOWN for none in XML and KVN), where the name has no
//     blank or control character at either end for a reader to trim; read
//     with every key, each number the same decimal value as given and
//     each whole number the same whole number;
//   - a record the two-line form takes gives lines that read back as a set
//     whose lines, written again directly and (for a name in UTF-8 with
//     nothing to trim) through OMM JSON, are the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/element_set_fields.h"
#include "conversions/element_set_output.h"
#include "conversions/text_escapes.h"
#include "omm/decimal_value.h"
#include "omm/omm_epoch.h"
#include "omm/omm_reader.h"

namespace {

using orbenta::ElementSetForm;

void Check(bool condition) {
  if (!condition) std::abort();
}

const orbenta::OmmHeader kHeader{"2026-12-17T06:26:10", "ORBENTA"};

class Collector : public orbenta::OmmSink {
 public:
  void OnRecord(const orbenta::OmmRecord& r) override {
    ++records;
    catalogue_number = r.catalogue_number;
    name = r.name;
    epoch = r.epoch;
    for (std::size_t i = 0; i < orbenta::kMeanElementCount; ++i) {
      const auto key = orbenta::OmmKeyNamed(orbenta::kMeanElementKeys[i]);
      values[i] = std::string((*r.fields)[*key].value_or(""));
    }
  }
  orbenta::OmmKeyScope KeyScope() const override {
    return orbenta::OmmKeyScope::kAll;
  }
  void OnError(const orbenta::OmmPlace&, std::string_view) override {
    ++errors;
  }
  int records = 0, errors = 0;
  std::string catalogue_number, name;
  orbenta::EpochEntry epoch;
  orbenta::MeanElementTexts values;
};

bool Trimmable(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Whether two value texts are the same number (or both no number).
bool SameNumber(std::string_view a, std::string_view b) {
  return orbenta::ParseDecimal(a) == orbenta::ParseDecimal(b);
}

// The numbers and whole numbers of a record read back are those given.
void CheckValues(const orbenta::ElementSetRecord& record,
                 const Collector& collector) {
  using orbenta::MeanElement;
  for (const MeanElement e :
       {MeanElement::kMeanMotion, MeanElement::kEccentricity,
        MeanElement::kInclination, MeanElement::kRaOfAscNode,
        MeanElement::kArgOfPericenter, MeanElement::kMeanAnomaly,
        MeanElement::kEphemerisType, MeanElement::kElementSetNo,
        MeanElement::kRevAtEpoch, MeanElement::kBstar,
        MeanElement::kMeanMotionDot, MeanElement::kMeanMotionDdot}) {
    const std::size_t i = orbenta::Index(e);
    Check(SameNumber(collector.values[i], record.values[i].value_or("")));
  }
}

// Lines the two-line form wrote read back as a set that writes them again,
// directly and through OMM JSON, byte for byte.
void CheckLines(const std::string& lines) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = lines.find('\n', start);
    parts.push_back(std::string_view(lines).substr(start, end - start));
    start = end + 1;
  }
  Check(parts.size() == 2 || parts.size() == 3);
  const std::string_view name = parts.size() == 3 ? parts[0] : "";
  orbenta::ElementSetFields fields;
  Check(orbenta::ReadElementSetFields(name, parts[parts.size() - 2],
                                      parts.back(), fields)
            .empty());
  orbenta::ElementSetOutput again(ElementSetForm::kTle, kHeader);
  std::string direct;
  Check(again.Record(direct, fields).empty() && direct == lines);
  // A name line of bytes that are not UTF-8 has no OMM form, and a reader
  // trims a name's blanks at either end.
  if (!orbenta::IsSoundUtf8Text(name) ||
      (!name.empty() && (Trimmable(name.front()) || Trimmable(name.back())))) {
    return;
  }
  orbenta::ElementSetOutput json(ElementSetForm::kOmmJson, kHeader);
  std::string document;
  Check(json.Record(document, fields).empty());
  json.End(document);
  class Relay : public orbenta::OmmSink {
   public:
    void OnRecord(const orbenta::OmmRecord& r) override {
      orbenta::ElementSetRecord record;
      for (std::size_t i = 0; i < orbenta::kMeanElementCount; ++i) {
        record.values[i] =
            (*r.fields)[*orbenta::OmmKeyNamed(orbenta::kMeanElementKeys[i])];
      }
      problem = output.Record(out, record);
    }
    void OnError(const orbenta::OmmPlace&, std::string_view) override {
      Check(false);
    }
    orbenta::OmmKeyScope KeyScope() const override {
      return orbenta::OmmKeyScope::kAll;
    }
    orbenta::ElementSetOutput output{ElementSetForm::kTle, kHeader};
    std::string out, problem;
  } relay;
  orbenta::OmmReader reader(relay);
  reader.Feed(document, true);
  reader.Finish();
  Check(relay.problem.empty() && relay.out == lines);
}

std::string EmptyDocument(ElementSetForm form) {
  orbenta::ElementSetOutput output(form, kHeader);
  std::string out;
  output.End(out);
  return out;
}

void CheckReadBack(ElementSetForm form, const orbenta::ElementSetRecord& record,
                   const std::string& out) {
  Collector collector;
  orbenta::OmmReader reader(collector);
  reader.Feed(out);
  reader.Finish();
  Check(collector.records == 1 && collector.errors == 0);
  const auto text = [&record](orbenta::MeanElement e) {
    return record.values[orbenta::Index(e)].value_or("");
  };
  Check(collector.epoch ==
        orbenta::ReadOmmEpoch(text(orbenta::MeanElement::kEpoch)));
  const auto number =
      orbenta::ParseDecimal(text(orbenta::MeanElement::kNoradCatId));
  Check(collector.catalogue_number ==
        std::to_string(*orbenta::ScaledWhole(*number, 0)));
  CheckValues(record, collector);
  const std::string_view name = text(orbenta::MeanElement::kObjectName);
  if (!name.empty() && (Trimmable(name.front()) || Trimmable(name.back()))) {
    return;
  }
  const bool ccsds =
      form == ElementSetForm::kOmmXml || form == ElementSetForm::kOmmKvn;
  Check(collector.name == (name.empty() && ccsds ? "UNKNOWN" : name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\x1F', start);
    if (end == std::string_view::npos) end = input.size();
    pieces.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  orbenta::ElementSetRecord record;
  for (std::size_t i = 0; i < orbenta::kMeanElementCount && i < pieces.size();
       ++i) {
    record.values[i] = pieces[i];
  }
  if (pieces.size() > orbenta::kMeanElementCount) {
    record.originator = pieces[orbenta::kMeanElementCount];
  }
  {
    orbenta::ElementSetOutput output(ElementSetForm::kTle, kHeader);
    std::string lines;
    if (output.Record(lines, record).empty()) CheckLines(lines);
  }
  for (const ElementSetForm form :
       {ElementSetForm::kOmmJson, ElementSetForm::kOmmCsv,
        ElementSetForm::kOmmXml, ElementSetForm::kOmmKvn}) {
    orbenta::ElementSetOutput output(form, kHeader);
    std::string out;
    output.Begin(out);
    const bool written = output.Record(out, record).empty();
    output.End(out);
    if (written) {
      CheckReadBack(form, record, out);
    } else {
      Check(out == EmptyDocument(form));
    }
  }
  return 0;
}
