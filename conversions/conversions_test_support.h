// What the conversions tests share: readable failure output for texts and
// fields.
#ifndef ORBENTA_CONVERSIONS_CONVERSIONS_TEST_SUPPORT_H_
#define ORBENTA_CONVERSIONS_CONVERSIONS_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <string_view>

#include "conversions/chain_window.h"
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

}  // namespace orbenta::test

#endif  // ORBENTA_CONVERSIONS_CONVERSIONS_TEST_SUPPORT_H_
