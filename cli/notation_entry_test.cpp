#include "cli/notation_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace orbenta {
namespace {

// An input, the field and text it enters by.
struct EnteredRow {
  std::optional<Field> from;
  std::optional<Notation> notation;
  std::string_view input;  // ASCII: its UTF-16 text is the same
  Field field;
  std::u16string_view entered;
};
constexpr EnteredRow kEntered[] = {
    // Recognised by shape: the field receives the input as given ...
    {std::nullopt, std::nullopt, " 2455934.5 ", Field::JulianDate,
     u" 2455934.5 "},
    {std::nullopt, std::nullopt, "2012-01-07 13:27", Field::DateTime,
     u"2012-01-07 13:27"},
    // ... but for the fractional field, which keeps 12 characters.
    {std::nullopt, std::nullopt, "  20120107.560 ", Field::DateTimeFract,
     u"20120107.560"},
    // A line 1 of an element set enters its epoch.
    {std::nullopt, std::nullopt,
     "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  "
     "2927",
     Field::NoradDate, u"08264.51782528"},
    // --from a field's notation: the whole input, whatever its shape.
    {Field::DateTime, std::nullopt, "2012-1-7 13:27", Field::DateTime,
     u"2012-1-7 13:27"},
    {Field::DateTimeFract, std::nullopt, " 20120107.5 ", Field::DateTimeFract,
     u"20120107.5"},
    // --from a notation of no field: the text it denotes.
    {Field::JulianDate, Notation::kMjd, "55933.56052083", Field::JulianDate,
     u"2455934.06052083"},
    {Field::JulianDate, Notation::kUnix, "1325942829.5", Field::JulianDate,
     u"2455934.06052662"},
    {Field::DateTime, Notation::kYday, "2012-007T13:27:09.5", Field::DateTime,
     u"2012-01-07 13:27:09.5"},
    {Field::NoradDate, Notation::kOmm, " 2008-09-20T12:25:40.104192 ",
     Field::NoradDate, u"08264.51782528"},
    {Field::NoradDate, Notation::kOmm, "1858-11-17T00:00:00", Field::JulianDate,
     u"2400000.50000000"},
};

TEST(NotationEntryTest, FieldAndTextOfEachInput) {
  for (const EnteredRow& row : kEntered) {
    const NotationEntry entry(row.from, row.notation);
    EXPECT_EQ(entry.ReadsBytes(), row.notation.has_value());
    std::u16string text16(row.input.begin(), row.input.end());
    std::string reason;
    const std::optional<ClassifiedText> entered =
        entry.Enter(row.input, text16, reason);
    ASSERT_TRUE(entered) << "input: " << row.input;
    EXPECT_EQ(entered->field, row.field) << "input: " << row.input;
    EXPECT_EQ(entered->text, row.entered) << "input: " << row.input;
    EXPECT_EQ(reason, "") << "input: " << row.input;
  }
}

TEST(NotationEntryTest, InputsThatDoNotEnter) {
  struct Row {
    std::optional<Field> from;
    std::optional<Notation> notation;
    std::string_view input;
    std::string_view reason;
  };
  const Row rows[] = {
      {std::nullopt, std::nullopt, "hello", ""},
      {std::nullopt, std::nullopt, "12007.5", ""},
      {Field::JulianDate, Notation::kMjd, "55933,5", ""},
      {Field::DateTime, Notation::kYday, "2011-366", ""},
      {Field::NoradDate, Notation::kOmm, "2008-09-20 12:25", ""},
      // A number read but for its size: the reason says so.
      {Field::JulianDate, Notation::kMjd, "1000000000000000000000000000000",
       kOutOfRangeReason},
      {Field::JulianDate, Notation::kUnix, "-99999999999999999999",
       kOutOfRangeReason},
      {Field::JulianDate, Notation::kUnix, "1e30", ""},
  };
  for (const Row& row : rows) {
    std::u16string text16(row.input.begin(), row.input.end());
    std::string reason;
    EXPECT_FALSE(
        NotationEntry(row.from, row.notation).Enter(row.input, text16, reason))
        << "input: " << row.input;
    EXPECT_EQ(reason, row.reason) << "input: " << row.input;
  }
}

}  // namespace
}  // namespace orbenta
