// What the element-set tests share: the rows of the fixtures in
// tests/data/element-sets (tab-separated, "~" for a value a record lacks)
// and the seventeen values of a row as views.
//
//   for (const auto& cells : Rows("published.tsv")) {
//     const PublishedRow row(cells);
//     row.values;  // the 17 texts as published, or nothing for a bare set
//   }
#ifndef ORBENTA_CONVERSIONS_ELEMENT_SET_TEST_SUPPORT_H_
#define ORBENTA_CONVERSIONS_ELEMENT_SET_TEST_SUPPORT_H_

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_mean_elements.h"

namespace orbenta {

inline constexpr std::string_view kAbsent = "~";

inline std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos;
       start = tab + 1) {
    cells.push_back(line.substr(start, tab - start));
  }
  cells.push_back(line.substr(start));
  return cells;
}

// The rows of a fixture of tests/data/element-sets; none when it cannot be
// read (callers assert that there are rows).
inline std::vector<std::vector<std::string>> Rows(const char* file) {
  std::ifstream in(std::string(ORBENTA_TEST_DATA_DIR) + "/element-sets/" +
                   file);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(Cells(line));
  return rows;
}

inline MeanElementViews Views(const std::vector<std::string>& cells,
                              std::size_t first) {
  MeanElementViews views;
  for (std::size_t i = 0; i < kMeanElementCount; ++i) {
    const std::string& text = cells.at(first + i);
    if (text != kAbsent) views[i] = text;
  }
  return views;
}

inline MeanElementViews Views(const MeanElementTexts& texts) {
  MeanElementViews views;
  for (std::size_t i = 0; i < kMeanElementCount; ++i) views[i] = texts[i];
  return views;
}

// A row of published.tsv: id, form, name, line1, line2, rounded, values.
struct PublishedRow {
  std::string id, form, name, line1, line2;
  int rounded;
  std::optional<MeanElementViews> values;
  explicit PublishedRow(const std::vector<std::string>& c)
      : id(c.at(0)),
        form(c.at(1)),
        name(c.at(2) == kAbsent ? "" : c.at(2)),
        line1(c.at(3)),
        line2(c.at(4)),
        rounded(std::stoi(c.at(5))) {
    if (form != "tle") values = Views(c, 6);
  }
  bool Derived() const { return id.ends_with(" derived"); }
  std::string Expected() const {
    return (name.empty() ? "" : name + "\n") + line1 + "\n" + line2 + "\n";
  }
};

// A row of sgp4_sets.tsv: line1, line2, python-sgp4's lines, then the 17
// values of its export_omm (OBJECT_NAME the set's name).
inline constexpr std::size_t kSgp4ValuesColumn = 4;

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_ELEMENT_SET_TEST_SUPPORT_H_
