// Fuzzes the OMM writers with the input as one record: pieces separated by
// the byte 0x1F, the first seventeen the values in CelesTrak's order (a
// missing piece a missing value), the eighteenth the ORIGINATOR. In every
// OMM form the record is written or refused; nothing crashes, and
//   - a refused record leaves the document as it is without one;
//   - a written record reads back through Orbenta's OMM reader as one
//     record with no report: its EPOCH on the grid point of the value
//     given, its NORAD_CAT_ID the whole number given, its OBJECT_NAME the
//     name given (UNKNOWN for none in XML and KVN), where the name has no
//     blank or control character at either end for a reader to trim.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/element_set_output.h"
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
  }
  void OnError(const orbenta::OmmPlace&, std::string_view) override {
    ++errors;
  }
  int records = 0, errors = 0;
  std::string catalogue_number, name;
  orbenta::EpochEntry epoch;
};

std::string EmptyDocument(ElementSetForm form) {
  orbenta::ElementSetOutput output(form, kHeader);
  std::string out;
  output.End(out);
  return out;
}

bool Trimmable(char c) { return static_cast<unsigned char>(c) <= 0x20; }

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
