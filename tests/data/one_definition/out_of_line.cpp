/*
 * Defines Quoted out of line with double quotes, unlike quoted.h's inline single-quoted body.
 */
#include <string>
#include <string_view>

namespace one_definition_fixture {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace one_definition_fixture
