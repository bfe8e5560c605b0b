// Writes, in every form, the documents that check_element_set_output.py
// hands to Python's own parsers: OUT_DIR/records.<form> and, one line per
// refused record ("index<TAB>reason"), OUT_DIR/records.<form>.refused.
//
// The records, indexed from 0 in this order: each row of published.tsv (its
// published values, or its lines for a bare set), each set of
// sgp4_sets.tsv (its lines, named by its OBJECT_NAME), and the ISS of
// 2024-05-06 under each name of awkward_names.tsv, that name its
// ORIGINATOR too.
//
//   element_set_output_dump /tmp/out
//   // /tmp/out/records.tle, records.omm-json, ..., records.omm-kvn
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversions/element_set_output.h"
#include "conversions/element_set_test_support.h"

namespace orbenta {
namespace {

constexpr char kCreationDate[] = "2026-12-17T06:26:10";
constexpr char kDefaultOriginator[] = "ORBENTA";
// The ORIGINATOR of Space-Track's records, given for its published rows.
constexpr char kSpaceTrackOriginator[] = "18 SPCS";

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

using Writer = std::function<std::string(ElementSetOutput&, std::string&)>;
using Cells = std::shared_ptr<const std::vector<std::string>>;

// A row of published.tsv written from its values, the writer keeping its
// cells; under another name, that name its ORIGINATOR too, where one is
// given.
Writer FromValues(const Cells& cells,
                  std::optional<std::string> name = std::nullopt) {
  return [cells, name](ElementSetOutput& o, std::string& out) {
    const PublishedRow row(*cells);
    ElementSetRecord record{*row.values, std::nullopt};
    if (row.id.starts_with("spacetrack-")) {
      record.originator = kSpaceTrackOriginator;
    }
    if (name) {
      record.values[Index(MeanElement::kObjectName)] = *name;
      record.originator = *name;
    }
    return o.Record(out, record);
  };
}

Writer FromLines(std::string name, std::string line1, std::string line2) {
  return [name, line1, line2](ElementSetOutput& o, std::string& out) {
    ElementSetFields fields;
    std::string p = ReadElementSetFields(name, line1, line2, fields);
    return p.empty() ? o.Record(out, fields) : "fixture: " + p;
  };
}

// Every record, each as the call that writes it.
std::vector<Writer> Records() {
  std::vector<Writer> records;
  for (const auto& cells : Rows("published.tsv")) {
    const PublishedRow row(cells);
    records.push_back(
        row.values
            ? FromValues(std::make_shared<std::vector<std::string>>(cells))
            : FromLines(row.name, row.line1, row.line2));
  }
  for (const auto& cells : Rows("sgp4_sets.tsv")) {
    records.push_back(
        FromLines(cells.at(kSgp4ValuesColumn), cells.at(0), cells.at(1)));
  }
  const auto iss =
      std::make_shared<std::vector<std::string>>(Rows("published.tsv").at(0));
  for (const auto& cells : Rows("awkward_names.tsv")) {
    if (!cells.at(0).starts_with("#")) {
      records.push_back(FromValues(iss, FromHex(cells.at(0))));
    }
  }
  return records;
}

bool WriteForm(ElementSetForm form, const std::vector<Writer>& records,
               const std::string& directory) {
  const std::string path =
      directory + "/records." + std::string(ElementSetFormName(form));
  ElementSetOutput output(form, {kCreationDate, kDefaultOriginator});
  std::string out, refused;
  output.Begin(out);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (std::string p = records[i](output, out); !p.empty()) {
      refused += std::to_string(i) + "\t" + p + "\n";
    }
  }
  output.End(out);
  std::ofstream document(path, std::ios::binary);
  document << out;
  std::ofstream reasons(path + ".refused", std::ios::binary);
  reasons << refused;
  return document.good() && reasons.good();
}

}  // namespace
}  // namespace orbenta

int main(int argc, char** argv) {
  using namespace orbenta;
  if (argc != 2) {
    std::fprintf(stderr, "usage: element_set_output_dump OUT_DIR\n");
    return 2;
  }
  const std::vector<Writer> records = Records();
  if (records.empty()) return 1;
  for (std::size_t f = 0; f < kElementSetFormCount; ++f) {
    if (!WriteForm(static_cast<ElementSetForm>(f), records, argv[1])) return 1;
  }
  return 0;
}
