// Fuzzes the OMM epoch reader and the omm notation's writer: an epoch that
// reads has no problem and one that does not has one; the grid point it
// names, written as OMM text from its Julian text, reads back as the same
// entry; a Julian text the writer takes gives an OMM text that reads.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "omm/omm_epoch.h"

namespace {

constexpr std::int64_t kStepsPerDay = 100'000'000;
constexpr std::int64_t kJulianDayOf1970 = 2'440'588;

// The eight-decimal Julian text of an entry; a NORAD text yyddd.dddddddd is
// taken apart here in whole numbers.
std::u16string JulianTextOf(const orbenta::EpochEntry& entry) {
  if (entry.field == orbenta::EpochField::kJulian) {
    return std::u16string(entry.text.begin(), entry.text.end());
  }
  const auto digits = [&](std::size_t at, std::size_t count) {
    std::int64_t value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      FUZZ_CHECK(entry.text[i] >= '0' && entry.text[i] <= '9');
      value = value * 10 + (entry.text[i] - '0');
    }
    return value;
  };
  FUZZ_CHECK(entry.text.size() == 14 && entry.text[5] == '.');
  const std::int64_t yy = digits(0, 2);
  const int year = static_cast<int>(yy < 57 ? 2000 + yy : 1900 + yy);
  const std::int64_t day_of_year = digits(2, 3);
  const std::int64_t steps = digits(6, 8);
  FUZZ_CHECK(day_of_year >= 1 && day_of_year <= 366);
  const std::chrono::sys_days first(std::chrono::year(year) / 1 / 1);
  const std::int64_t day_number =
      first.time_since_epoch().count() + kJulianDayOf1970 + day_of_year - 1;
  const std::int64_t julian =
      day_number * kStepsPerDay - kStepsPerDay / 2 + steps;
  const std::string text =
      std::to_string(julian / kStepsPerDay) + "." +
      std::to_string(julian % kStepsPerDay + kStepsPerDay).substr(1);
  return std::u16string(text.begin(), text.end());
}

void CheckEpoch(std::string_view text) {
  const std::optional<orbenta::EpochEntry> entry = orbenta::ReadOmmEpoch(text);
  const std::string problem = orbenta::OmmEpochProblem(text);
  FUZZ_CHECK(entry.has_value() == problem.empty());
  if (!entry) return;
  std::string omm;
  FUZZ_CHECK(orbenta::AppendOmmEpochFromJulianText(omm, JulianTextOf(*entry)));
  FUZZ_CHECK(omm.size() == 26);
  FUZZ_CHECK(orbenta::ReadOmmEpoch(omm) == entry);
}

void CheckJulianText(std::u16string_view text) {
  std::string omm = "x";
  if (!orbenta::AppendOmmEpochFromJulianText(omm, text)) {
    FUZZ_CHECK(omm == "x");
    return;
  }
  FUZZ_CHECK(omm.size() == 27);
  const std::optional<orbenta::EpochEntry> entry =
      orbenta::ReadOmmEpoch(std::string_view(omm).substr(1));
  FUZZ_CHECK(entry.has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckEpoch(bytes);
  CheckJulianText(std::u16string(bytes.begin(), bytes.end()));
  return 0;
}
