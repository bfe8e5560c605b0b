#include "cli/notations.h"

#include <gtest/gtest.h>

#include <optional>

namespace orbenta {
namespace {

// A --from or --to name is exact and lower case; the four notations of the
// window's fields name their fields.
TEST(NotationFromNameTest, NamesAreExactAndLowerCase) {
  struct Row {
    const char* name;
    Field field;
  };
  // clang-format off
  const Row rows[] = {
      {"iso", Field::DateTime},
      {"fractional", Field::DateTimeFract},
      {"julian", Field::JulianDate},
      {"norad", Field::NoradDate},
  };
  // clang-format on
  for (const Row& row : rows) {
    const std::optional<Notation> notation = NotationFromName(row.name);
    ASSERT_TRUE(notation.has_value()) << "name: " << row.name;
    EXPECT_EQ(FieldOf(*notation), row.field) << "name: " << row.name;
  }
  for (const char* name : {"", "Iso", "frac", "julian ", "tle"}) {
    EXPECT_EQ(NotationFromName(name), std::nullopt) << "name: " << name;
  }
}

}  // namespace
}  // namespace orbenta
