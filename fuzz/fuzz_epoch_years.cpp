// Fuzzes the readers of epoch years and GPS weeks. A text that reads names
// a grid point of the calendar; written back in its notation and read
// again, a year gives the same point, a GPS week one within a grid step
// that writes the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/julian.h"
#include "calendar/julian_units.h"
#include "conversions/epoch_years.h"
#include "fuzz/fuzz_text.h"

namespace {

using orbenta::JulianUnits;
using orbenta::NotationReading;
using orbenta::NotationReadProblem;

using Reader = NotationReading (*)(std::string_view);
using Writer = bool (*)(std::string&, JulianUnits);

// 0001-01-01 00:00 and 10000-01-01 00:00 on the grid.
constexpr JulianUnits kFirst =
    orbenta::JulianUnitsOfMidnight(orbenta::kMinJulianDayNumber);
constexpr JulianUnits kEnd =
    orbenta::JulianUnitsOfMidnight(orbenta::kMaxJulianDayNumber + 1);

void Check(std::string_view text, Reader read, Writer write, bool exact) {
  const NotationReading reading = read(text);
  if (reading.problem != NotationReadProblem::kNone) {
    FUZZ_CHECK(reading.utc_jd == 0);
    return;
  }
  FUZZ_CHECK(reading.utc_jd >= kFirst && reading.utc_jd < kEnd);
  std::string written;
  // A year from 1960 or a GPS week converts back; before 1960 only the
  // decimal year does, and it always does.
  if (!write(written, reading.utc_jd)) return;
  const NotationReading again = read(written);
  FUZZ_CHECK(again.problem == NotationReadProblem::kNone);
  if (exact) {
    FUZZ_CHECK(again.utc_jd == reading.utc_jd);
  } else {
    const JulianUnits step = again.utc_jd - reading.utc_jd;
    FUZZ_CHECK(step >= -1 && step <= 1);
    std::string rewritten;
    FUZZ_CHECK(write(rewritten, again.utc_jd));
    FUZZ_CHECK(rewritten == written);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    Check(text, orbenta::ReadJulianYear, orbenta::AppendJulianYear, true);
    Check(text, orbenta::ReadBesselianYear, orbenta::AppendBesselianYear, true);
    Check(text, orbenta::ReadDecimalYear, orbenta::AppendDecimalYear, true);
    Check(text, orbenta::ReadGpsWeek, orbenta::AppendGpsWeek, false);
  } catch (const orbenta::Exception& e) {
    std::fprintf(stderr, "unexpected failure: %s\n", e.what());
    std::abort();
  }
  return 0;
}
