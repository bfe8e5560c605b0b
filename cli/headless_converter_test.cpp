#include "cli/headless_converter.h"

#include <gtest/gtest.h>

#include <string>

namespace orbenta {
namespace {

// Converting a text moved into its field gives what converting a copy
// gives: the four texts and the message, for inputs that convert and that
// do not, and for a fractional input past the field's twelve characters.
TEST(HeadlessConverterTest, ConvertTakingAgreesWithConvert) {
  UseMachineReadableProgramFormat();
  struct Row {
    Field field;
    std::u16string text;
  };
  // clang-format off
  const Row rows[] = {
      {Field::DateTime, u"2012-01-07 12:00:00"},
      {Field::DateTimeFract, u"20120107.500"},
      {Field::DateTimeFract, u"20120107.5000000009"},
      {Field::JulianDate, u"2455934.5"},
      {Field::JulianDate, u"2455934." + std::u16string(5000, u'0')},
      {Field::NoradDate, u"12007.50000000"},
      {Field::NoradDate, u"x"},
      {Field::DateTime, u""},
  };
  // clang-format on
  HeadlessConverter copying;
  HeadlessConverter taking;
  for (const Row& row : rows) {
    std::string label;
    for (const char16_t c : row.text.substr(0, 40)) {
      label.push_back(static_cast<char>(c));
    }
    std::u16string moved = row.text;
    const bool copied_ok = copying.Convert(row.field, row.text);
    EXPECT_EQ(taking.ConvertTaking(row.field, moved), copied_ok) << label;
    for (const Field field : kAllFields) {
      EXPECT_EQ(taking.Text(field), copying.Text(field)) << label;
    }
    EXPECT_EQ(taking.Message(), copying.Message()) << label;
  }
}

}  // namespace
}  // namespace orbenta
