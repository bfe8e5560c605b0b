// orbenta-convert: see cli/convert_program.h.
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/convert_program.h"
#include "conversions/leap_second_table.h"

int main(int argc, char** argv) {
  // The leap-second list is read from $TZDIR, as tzdata's own tools do.
  orbenta::SetLeapSecondDirectory(
      orbenta::LeapSecondDirectory(std::getenv("TZDIR")));
  return orbenta::RunConvertProgram(
      std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
