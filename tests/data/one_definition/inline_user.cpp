#include "quoted.h"

namespace one_definition_fixture {

// Takes the inline body's address, so that the compiler emits it.
std::string (*inline_quoted)(std::string_view) = &Quoted;

}  // namespace one_definition_fixture
