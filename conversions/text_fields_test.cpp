#include "conversions/text_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace orbenta {
namespace {

TEST(TextFieldsTest, FractionalFieldKeepsTwelveCharacters) {
  TextFields fields;
  fields.SetFieldText(Field::DateTimeFract, u"20120107.5004");
  EXPECT_EQ(fields.FieldText(Field::DateTimeFract), u"20120107.500");
  fields.SetFieldText(Field::JulianDate, u"2455934.500000000000");
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934.500000000000");
}

// A text taken over is cut as one set is, and the field's old storage comes
// back in its place.
TEST(TextFieldsTest, TakenTextsKeepTheFieldsRules) {
  TakingTextFields fields;
  fields.SetFieldText(Field::JulianDate, u"2455934.00000000");
  std::u16string text = u"20120107.5004";
  fields.TakeFieldText(Field::DateTimeFract, text);
  EXPECT_EQ(fields.FieldText(Field::DateTimeFract), u"20120107.500");
  EXPECT_EQ(text, u"");
  text = u"2455934.50000000";
  fields.TakeFieldText(Field::JulianDate, text);
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934.50000000");
  EXPECT_EQ(text, u"2455934.00000000");

  // Plain TextFields copy: the text stays the caller's.
  TextFields copying;
  text = u"12007.50000000";
  copying.TakeFieldText(Field::NoradDate, text);
  EXPECT_EQ(copying.FieldText(Field::NoradDate), u"12007.50000000");
  EXPECT_EQ(text, u"12007.50000000");
}

}  // namespace
}  // namespace orbenta
