#include "conversions/text_classifier.h"

#include <gtest/gtest.h>

#include <string>

#include "conversions/conversions_test_support.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

using test::Name;

TEST(ClipboardShapeTest, FindsTheFieldOfAText) {
  struct Row {
    std::u16string_view text;
    std::optional<Field> field;
  };
  const Row rows[] = {
      // ISO date-time: hyphens at 5 and 8.
      {u"2012-01-07 12:00:00", Field::DateTime},
      {u"2012-01-07", Field::DateTime},
      {u"abcd-ef-gh", Field::DateTime},  // digits are the conversion's task
      {u"2012-1-7", std::nullopt},       // second hyphen at 7
      {u"2012-01-7", Field::DateTime},
      {u"2012-011-07", std::nullopt},  // second hyphen at 9
      {u"-2012-01-07", std::nullopt},  // first hyphen at 1
      {u"2012-01", std::nullopt},      // no second hyphen
      // Julian date: "24" and the first "." at 8, any length.
      {u"2455934.5", Field::JulianDate},
      {u"2455934.50000000", Field::JulianDate},
      {u"2455934.", Field::JulianDate},
      {u"24abcde.xyz", Field::JulianDate},
      {u"2455934,5", std::nullopt},  // a comma is no "."
      {u"245593.45", std::nullopt},  // "." at 7
      {u"1455934.5", std::nullopt},  // does not start with "24"
      // Fractional day: "19" or "20" and the first "." at 9, any length.
      {u"20120107.500", Field::DateTimeFract},
      {u"20120107.5004", Field::DateTimeFract},  // the field keeps 12
      {u"20120107.", Field::DateTimeFract},
      {u"2012010.5", std::nullopt},
      {u"19991231.500", Field::DateTimeFract},
      {u"19991231.5", Field::DateTimeFract},
      {u"19000101.000", Field::DateTimeFract},
      {u"\t19570101.5\n", Field::DateTimeFract},
      {u"18991231.500", std::nullopt},  // neither 19 nor 20
      {u"21000101.500", std::nullopt},
      {u"1999123.5", std::nullopt},  // "." at 8
      {u"19991231,5", std::nullopt},
      // NORAD epoch: 14 characters, the first "." at 6.
      {u"12007.50000000", Field::NoradDate},
      {u"12007.5000000", std::nullopt},    // 13 characters
      {u"12007.500000000", std::nullopt},  // 15 characters
      {u"12007,50000000", std::nullopt},
      // Tests 2 and 3 fail on the place of the ".", test 4 matches.
      {u"24001.50000000", Field::NoradDate},
      {u"20001.50000000", Field::NoradDate},
      // Order: the first test that matches wins.
      {u"2400-01-.00000", Field::DateTime},
      {u"2012-01-07.500", Field::DateTime},
      // Trimmed at both ends: characters at or below U+0020.
      {u"  2455934.50000000\r\n", Field::JulianDate},
      {u"\t20120107.500\n", Field::DateTimeFract},
      {u"\x01\x1F 12007.50000000 \x7F", std::nullopt},  // U+007F stays
      {u"\n12007.50000000\n", Field::NoradDate},
      {u" 2012-01-07 12:00:00 ", Field::DateTime},
      {u"\u00A02455934.5", std::nullopt},  // a no-break space is not trimmed
      // Short and empty texts.
      {u"", std::nullopt},
      {u" \t\r\n", std::nullopt},
      {u"2", std::nullopt},
      {u"24", std::nullopt},
      {u"20", std::nullopt},
      {u".", std::nullopt},
      {std::u16string_view(u"\0\0002455934.5", 11), Field::JulianDate},
      {u"\xD800\x2D\xDC00", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Name(FieldForText(row.text)), Name(row.field))
        << "text: " << Utf8FromUtf16(row.text);
  }
}

TEST(ClipboardShapeTest, LongTextsAreClassifiedByTheirBeginning) {
  EXPECT_EQ(Name(FieldForText(u"2455934.5" + std::u16string(100000, u'0'))),
            Name(Field::JulianDate));
  EXPECT_EQ(Name(FieldForText(std::u16string(100000, u' '))),
            Name(std::nullopt));
  EXPECT_EQ(Name(FieldForText(std::u16string(100000, u'-'))),
            Name(std::nullopt));
}

}  // namespace
}  // namespace orbenta
