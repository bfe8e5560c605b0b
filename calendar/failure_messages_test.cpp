#include "calendar/failure_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <ios>
#include <string>

#include "calendar/calendar_test_support.h"
#include "calendar/date_time.h"

namespace orbenta {
namespace {

using test::AsWord;
using test::ConvertErrorMessage;

// The seven fields of MakeDateTime as wider integers, which arrive taken
// modulo 65536.
using WideFields = std::array<long long, 7>;

TDateTime MakeWideDateTime(const WideFields& f) {
  return MakeDateTime(AsWord(f[0]), AsWord(f[1]), AsWord(f[2]), AsWord(f[3]),
                      AsWord(f[4]), AsWord(f[5]), AsWord(f[6]));
}

// The failure message names the seven fields, "?" for 65535, with the
// message separators; the fixture restores the default separators.
class MakeDateTimeMessageTest : public test::MessageSeparatorsTest {};

TEST_F(MakeDateTimeMessageTest, NamesTheFields) {
  const struct {
    WideFields fields;
    const char* message;
  } rows[] = {
      {.fields = {2012, 1, 7, 24, 0, 0, 0},
       .message = "''2012-1-7 24:0:0.0'' is not a valid date and time"},
      {.fields = {2012, 2, 30, 12, 30, 15, 500},
       .message = "''2012-2-30 12:30:15.500'' is not a valid date and time"},
      {.fields = {2012, 1, 7, 0, 0, 0, 1000},
       .message = "''2012-1-7 0:0:0.1000'' is not a valid date and time"},
      {.fields = {0, 12, 31, 0, 0, 0, 0},
       .message = "''0-12-31 0:0:0.0'' is not a valid date and time"},
      // 65535, and -1 taken modulo 65536, are written as "?".
      {.fields = {-1, 1, 1, 0, 0, 0, 0},
       .message = "''?-1-1 0:0:0.0'' is not a valid date and time"},
      {.fields = {65535, 65535, 65535, 65535, 65535, 65535, 65535},
       .message = "''?-?-? ?:?:?.?'' is not a valid date and time"},
      {.fields = {65534, 1, 1, 0, 0, 0, 0},
       .message = "''65534-1-1 0:0:0.0'' is not a valid date and time"},
      {.fields = {2012, 1, 7, 23, 59, 59, -1},
       .message = "''2012-1-7 23:59:59.?'' is not a valid date and time"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ConvertErrorMessage([&] { MakeWideDateTime(row.fields); }),
              row.message);
  }
}

TEST_F(MakeDateTimeMessageTest, UsesTheMessageSeparators) {
  const struct {
    MessageSeparators separators;
    const char* message;
  } rows[] = {
      {{u'/', u'.', u','},
       "''2012/1/7 24.0.0,0'' is not a valid date and time"},
      // A null separator writes nothing.
      {{0, 0, 0}, "''201217 24000'' is not a valid date and time"},
      // Separators beyond ASCII are written as UTF-8; a lone surrogate as
      // U+FFFD.
      {{u'\u00B7', u'\u2236', u'\xD800'},
       "''2012\xC2\xB7"
       "1\xC2\xB7"
       "7 24\xE2\x88\xB6"
       "0\xE2\x88\xB6"
       "0\xEF\xBF\xBD"
       "0'' is not a valid date and time"},
  };
  for (const auto& row : rows) {
    SetMessageSeparators(row.separators);
    EXPECT_EQ(GetMessageSeparators().date, row.separators.date);
    EXPECT_EQ(
        ConvertErrorMessage([] { MakeDateTime(2012, 1, 7, 24, 0, 0, 0); }),
        row.message);
  }
}

// A separator in UTF-8 at the ends of each encoded length; nothing for the
// null character and U+FFFD for each surrogate.
TEST(SeparatorTextTest, Utf8OfEachSeparator) {
  // clang-format off
  const struct {
    char16_t separator;
    const char* text;
  } rows[] = {
      {0, ""},
      {u'\x01', "\x01"},
      {u'-', "-"},
      {u'\x7F', "\x7F"},
      {u'\x80', "\xC2\x80"},
      {u'\u00B7', "\xC2\xB7"},
      {u'\u07FF', "\xDF\xBF"},
      {u'\u0800', "\xE0\xA0\x80"},
      {u'\u2236', "\xE2\x88\xB6"},
      {u'\xD7FF', "\xED\x9F\xBF"},
      {u'\xD800', "\xEF\xBF\xBD"},  // surrogates: U+FFFD
      {u'\xDBFF', "\xEF\xBF\xBD"},
      {u'\xDC00', "\xEF\xBF\xBD"},
      {u'\xDFFF', "\xEF\xBF\xBD"},
      {u'\xE000', "\xEE\x80\x80"},
      {u'\xFFFF', "\xEF\xBF\xBF"},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(SeparatorText(row.separator), row.text)
        << "separator: U+" << std::hex << static_cast<int>(row.separator);
  }
}

}  // namespace
}  // namespace orbenta
