#include "calendar/civil_split.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

#include "calendar/rounding.h"

namespace orbenta {
namespace {

namespace chr = std::chrono;

using Wide = unsigned __int128;

// The last day std::chrono::year_month_day can hold: 32767-12-31.
constexpr std::int64_t kMaxSplitDay =
    chr::sys_days{chr::year{32767} / 12 / 31}.time_since_epoch().count() +
    kDaysTo1970;

// The value rounded to whole milliseconds, ties to even; nothing for NaN, an
// infinity or a count outside the signed 64-bit range.
// The count is the product value x 86'400'000 in extended precision (rounded
// to 64 significant bits, to nearest), then rounded to a whole number. Both
// roundings are done here in whole numbers, on the exact product of the
// double's significand and 86'400'000: the same count, without the x87 unit's
// slow rounding instruction.
std::optional<std::int64_t> Milliseconds(TDateTime value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased_exponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased_exponent == 0x7FF) return std::nullopt;  // NaN or an infinity
  int exponent = -1074;                               // a subnormal's
  if (biased_exponent != 0) {
    significand |= std::uint64_t{1} << 52;  // 2^52 .. 2^53 - 1
    exponent = biased_exponent - 1075;      // -1074 .. 971
  }
  // From 2^52 on, every count is beyond 2^63.
  if (exponent >= 0) return std::nullopt;
  // value = significand x 2^exponent, so the product is this times
  // 2^exponent.
  Wide product = static_cast<Wide>(significand) *
                 static_cast<std::uint64_t>(kMillisecondsPerDay);  // < 2^80
  // To 64 significant bits: the bits beyond them are those of the high
  // word.
  if (const auto high = static_cast<std::uint64_t>(product >> 64);  // < 2^16
      high != 0) {
    const int cut = 64 - std::countl_zero(high);   // 1 .. 16
    product = ShiftedToEven(product, cut) << cut;  // <= 2^80
  }
  // A product of 2^80 or less times 2^-100 or less rounds to 0.
  const Wide magnitude =
      -exponent > 100 ? Wide{0} : ShiftedToEven(product, -exponent);  // <= 2^79
  const Wide limit = Wide{1} << 63;
  if (magnitude > limit || (magnitude == limit && !negative)) {
    return std::nullopt;
  }
  const auto count = static_cast<std::uint64_t>(magnitude);  // 0 .. 2^63
  return negative ? static_cast<std::int64_t>(0 - count)
                  : static_cast<std::int64_t>(count);
}

// The day (counted toward zero) and the time of day in milliseconds
// (never negative) of a millisecond count.
struct DayAndTime {
  std::int64_t day;   // -106'751'991'167 .. 106'751'991'167
  std::int64_t time;  // 0 .. 86'399'999
};

DayAndTime SplitMilliseconds(std::int64_t ms) {
  if (ms >= 0) return {ms / kMillisecondsPerDay, ms % kMillisecondsPerDay};
  // -(ms + 1) + 1 is |ms| without overflowing for the most negative count.
  const std::uint64_t magnitude =
      static_cast<std::uint64_t>(-(ms + 1)) + 1;  // 1 .. 2^63
  return {-static_cast<std::int64_t>(magnitude / kMillisecondsPerDay),
          static_cast<std::int64_t>(magnitude % kMillisecondsPerDay)};
}

// The date of a millisecond count `ms` of `value`.
CivilDate DateOfMilliseconds(TDateTime value, std::int64_t ms) {
  auto [day, time] = SplitMilliseconds(ms);
  // Before 1899-12-30 the day counts toward zero, so a value less than half a
  // millisecond before the midnight that ends its day rounds to the start of
  // the day on the far side of zero (-1.9999999999 to day -2, 1899-12-28).
  // The instant is the start of the next day: 1899-12-30.
  if (ms < 0 && time == 0) {
    // |value| < 1.07e11, as its count of milliseconds is below 2^63.
    const auto whole = static_cast<std::int64_t>(std::trunc(value));
    if (day < whole) day = whole + 1;  // day == whole - 1 before
  }
  return SplitDay(day);
}

// The time of day of a millisecond count.
CivilTime TimeOfMilliseconds(std::int64_t ms) {
  const std::int64_t time = SplitMilliseconds(ms).time;  // 0 .. 86'399'999
  return {static_cast<Word>(time / 3'600'000),           // 0 .. 23
          static_cast<Word>(time / 60'000 % 60),         // 0 .. 59
          static_cast<Word>(time % 60'000 / 1'000),      // 0 .. 59
          static_cast<Word>(time % 1'000)};              // 0 .. 999
}

}  // namespace

CivilDate SplitDay(std::int64_t day) {
  // The first day is 0001-01-01 (-693'593); the last is 32767-12-31.
  if (day <= -kDaysBeforeEpoch || day > kMaxSplitDay) return {};
  const chr::sys_days days{
      chr::days{day - kDaysTo1970}};  // -719'162 .. 11'248'737 from 1970
  const chr::year_month_day date{days};
  return {static_cast<Word>(static_cast<int>(date.year())),        // 1 .. 32767
          static_cast<Word>(static_cast<unsigned>(date.month())),  // 1 .. 12
          static_cast<Word>(static_cast<unsigned>(date.day())),    // 1 .. 31
          static_cast<Word>(chr::weekday{days}.c_encoding() + 1)};  // 1 .. 7
}

CivilDate SplitDate(TDateTime value) {
  const std::optional<std::int64_t> ms = Milliseconds(value);
  if (!ms) return {};
  return DateOfMilliseconds(value, *ms);
}

CivilTime SplitTime(TDateTime value) {
  const std::optional<std::int64_t> ms = Milliseconds(value);
  if (!ms) return {};
  return TimeOfMilliseconds(*ms);
}

CivilDateTime SplitDateTime(TDateTime value) {
  const std::optional<std::int64_t> ms = Milliseconds(value);
  if (!ms) return {};
  return {DateOfMilliseconds(value, *ms), TimeOfMilliseconds(*ms)};
}

Word MinutesOfDay(TDateTime value) {
  const CivilTime time = SplitTime(value);
  return static_cast<Word>(time.hour * 60 + time.minute);  // 0 .. 1439
}

}  // namespace orbenta
