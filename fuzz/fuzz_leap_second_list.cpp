// Fuzzes the reader of tzdata's leap-second list. A list read whole (its
// hash holding or not) has steps from 1972-01-01 in date order; a refused
// one has none and a reason to give.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversions/leap_second_list.h"
#include "fuzz/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const orbenta::LeapListReading reading = orbenta::ParseLeapSecondList(text);
  const orbenta::LeapListProblem problem = reading.status.problem;
  const auto& steps = reading.list.steps;
  if (problem == orbenta::LeapListProblem::kNone ||
      problem == orbenta::LeapListProblem::kBadHash) {
    FUZZ_CHECK(!steps.empty());
    FUZZ_CHECK(steps.front().day == orbenta::kFirstLeapStepDay);
    for (std::size_t i = 1; i < steps.size(); ++i) {
      FUZZ_CHECK(steps[i - 1].day < steps[i].day);
    }
  } else {
    FUZZ_CHECK(problem == orbenta::LeapListProblem::kMalformed);
    FUZZ_CHECK(steps.empty());
    FUZZ_CHECK(reading.status.line >= 0);
  }
  FUZZ_CHECK((problem == orbenta::LeapListProblem::kNone) ==
             orbenta::LeapListProblemText(reading.status, "p").empty());
  return 0;
}
