// What the conversions tests share: readable failure output for texts and
// fields, the rows of a fixture file, and the chain's Julian text.
#ifndef ORBENTA_CONVERSIONS_CONVERSIONS_TEST_SUPPORT_H_
#define ORBENTA_CONVERSIONS_CONVERSIONS_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/chain_window.h"
#include "conversions/conversion_chain.h"
#include "conversions/text_fields.h"
#include "textforms/format_settings.h"
#include "textforms/text_pieces.h"

namespace orbenta::test {

// ProgramFormat fixed once, as at start-up, under a user locale whose time
// separator is ":". A test program registers it once:
//   const auto* const kProgramFormat = ::testing::AddGlobalTestEnvironment(
//       new test::ProgramFormatEnvironment);
class ProgramFormatEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("LC_ALL", "C.UTF-8", 1);
    InitProgramFormat();
  }
};

// A text in UTF-8, a long one cut after 60 characters with its length.
//   Show(std::u16string(100000, u'9'));  // "999...999... (100000)"
inline std::string Show(std::u16string_view text) {
  constexpr std::size_t kShown = 60;
  return Utf8FromUtf16(text.substr(0, kShown)) +
         (text.size() > kShown ? "... (" + std::to_string(text.size()) + ")"
                               : "");
}

// The field's name on the window, or "none".
//   Name(Field::JulianDate);  // "Julian field"
inline std::string Name(std::optional<Field> field) {
  if (!field) return "none";
  switch (*field) {
    case Field::DateTime:
      return "ISO field";
    case Field::DateTimeFract:
      return "fractional field";
    case Field::JulianDate:
      return "Julian field";
    case Field::NoradDate:
      return "NORAD field";
  }
  return "?";
}

// The rows of a tab-separated fixture under tests/data, each as its cells;
// empty lines and lines beginning with '#' are passed over.
//   ReadFixtureRows("notation_fixture.tsv")[0][1];  // "2440587.50000000"
inline std::vector<std::vector<std::string>> ReadFixtureRows(
    const std::string& name) {
  const std::string path = ORBENTA_TEST_DATA_DIR "/" + name;
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    std::vector<std::string>& row = rows.emplace_back();
    for (std::string cell; std::getline(cells, cell, '\t');) {
      row.push_back(cell);
    }
  }
  return rows;
}

// The Julian text the conversion chain writes for an ISO text, under C.UTF-8.
//   ChainJulian("2012-01-07 12:00:00");  // "2455934.00000000"
inline std::string ChainJulian(const std::string& iso) {
  TextFields fields;
  ConversionChain chain(fields, [](TFormatSettings& settings) {
    LoadLocaleSettingsByName("C.UTF-8", settings);
  });
  fields.SetFieldText(Field::DateTime, Utf16FromUtf8(iso));
  chain.actDate2FractionalExecute();
  EXPECT_EQ(fields.Message(), u"") << "iso: " << iso;
  return Utf8FromUtf16(fields.FieldText(Field::JulianDate));
}

}  // namespace orbenta::test

#endif  // ORBENTA_CONVERSIONS_CONVERSIONS_TEST_SUPPORT_H_
