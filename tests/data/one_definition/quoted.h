// A name defined inline here and, with another body, out of line in
// out_of_line.cpp: the clash the one-definition check must report.
#ifndef ORBENTA_TESTS_ONE_DEFINITION_QUOTED_H_
#define ORBENTA_TESTS_ONE_DEFINITION_QUOTED_H_

#include <string>
#include <string_view>

namespace one_definition_fixture {

inline std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace one_definition_fixture

#endif  // ORBENTA_TESTS_ONE_DEFINITION_QUOTED_H_
