#include "calendar/julian.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace orbenta {

double JulianFromDateTime(TDateTime value) {
  // Day of the whole part (truncated toward zero) and the time of day as the
  // magnitude of the fraction, both exact.
  const Extended day = std::trunc(static_cast<Extended>(value));
  const Extended time = std::fabs(static_cast<Extended>(value) - day);
  // The day begins at its Julian day number less 0.5: day + 2415018.5, exact
  // for every day of the years 1 to 9999 (1721425.5 .. 5373483.5).
  return static_cast<double>((day + static_cast<Extended>(kJulianOfDayZero)) +
                             time);
}

bool TryDateTimeFromJulian(double jd, TDateTime& value) {
  const std::int64_t whole = WholePart(jd);  // EInvalidOp passes through
  // The day whose Julian day number is whole + 1 begins at whole + 0.5.
  if (whole + 1 < kMinJulianDayNumber || whole + 1 > kMaxJulianDayNumber) {
    return false;
  }
  // Its TDateTime day number: -693593 .. 2958465.
  const std::int64_t day = whole + 1 - static_cast<std::int64_t>(
                                           kJulianOfDayZero + 0.5);
  // The linear day count: a fraction below 0.5 falls into the second half of
  // the day before. Exact in extended precision.
  const Extended count = (FractionPart(jd) + static_cast<Extended>(day)) - 0.5L;
  if (count < kMinDateTime) return false;
  value = DateTimeFromLinearDayCount(count);
  return true;
}

TDateTime DateTimeFromJulian(double jd) {
  TDateTime value;
  if (!TryDateTimeFromJulian(jd, value)) {
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.2f", jd);
    std::string text = digits;
    const char16_t separator = GetMessageSeparators().decimal;
    if (const auto point = text.find('.'); point != std::string::npos) {
      if (separator == 0) {
        text.erase(point, 1);
      } else if (separator < 0x80) {
        text[point] = static_cast<char>(separator);
      }
    }
    throw EConvertError(text + " Julian cannot be represented as a DateTime");
  }
  return value;
}

}  // namespace orbenta
