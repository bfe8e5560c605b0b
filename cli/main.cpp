// orbenta-convert: see cli/convert_program.h.
#include <string>
#include <vector>

#include "cli/convert_program.h"

int main(int argc, char** argv) {
  return orbenta::RunConvertProgram(
      std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
