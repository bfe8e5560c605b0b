#include "calendar/julian.h"

#include <charconv>
#include <cmath>
#include <string>

#include "calendar/failure_messages.h"

namespace orbenta {

JulianDate JulianFromDateTime(TDateTime value) {
  // Day of the whole part (truncated toward zero) and the time of day as the
  // magnitude of the fraction, both exact.
  const Extended day = std::trunc(value);  // exact in double
  const Extended time = std::fabs(static_cast<Extended>(value) - day);
  // The day begins at its Julian day number less 0.5: day + 2415018.5, exact
  // for every day of the years 1 to 9999 (1721425.5 .. 5373483.5).
  return JulianDate(static_cast<double>(
      (day + static_cast<Extended>(kJulianOfDayZero)) + time));
}

bool TryDateTimeFromJulian(JulianDate julian, TDateTime& value) {
  const double jd = julian.days;
  // WholePart(jd), done in double: the x87 rounding-mode switches of the
  // extended version cost more than the rest of the conversion.
  if (!(jd >= -0x1p63 && jd < 0x1p63)) throw EInvalidOp();
  const auto whole = static_cast<std::int64_t>(jd);  // toward zero
  // The day whose Julian day number is whole + 1 begins at whole + 0.5.
  if (whole + 1 < kMinJulianDayNumber || whole + 1 > kMaxJulianDayNumber) {
    return false;
  }
  // Its TDateTime day number: -693593 .. 2958465.
  const std::int64_t day =
      whole + 1 - static_cast<std::int64_t>(kJulianOfDayZero + 0.5);
  // The linear day count: a fraction below 0.5 falls into the second half of
  // the day before. Exact in double, as in extended precision: from
  // 1721425 on a Julian date has at most 32 bits below the point, and
  // fraction, sum and difference stay below 2^22 with at most 52 bits.
  const double fraction = jd - static_cast<double>(whole);  // FractionPart
  const double count = (fraction + static_cast<double>(day)) - 0.5;
  if (count < kMinDateTime) return false;
  if (count >= 0) {
    value = count;
    return true;
  }
  // The value of a negative count: the day floor(count) less the time of
  // day, as DateTimeFromLinearDayCount gives it; here the difference is
  // exact, with at most 52 bits.
  const double floor = std::floor(count);
  value = floor - (count - floor);
  return true;
}

TDateTime DateTimeFromJulian(JulianDate julian) {
  TDateTime value;
  if (!TryDateTimeFromJulian(julian, value)) {
    const double jd = julian.days;
    // std::to_chars ignores the C locale, which a Qt program sets from the
    // environment: "%.2f" would write "5373484,00" under de_DE.
    char digits[32];  // |jd| < 2^63: at most 20 digits, a sign and ".dd"
    const auto end = std::to_chars(digits, digits + sizeof digits, jd,
                                   std::chars_format::fixed, 2)
                         .ptr;
    std::string text(digits, end);
    const std::size_t point = text.find('.');
    text.replace(point, 1, SeparatorText(GetMessageSeparators().decimal));
    throw EOutOfRange(text + " Julian cannot be represented as a DateTime");
  }
  return value;
}

}  // namespace orbenta
