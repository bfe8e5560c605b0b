#include "conversions/fractional_day_text.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>

#include "calendar/characters.h"
#include "calendar/errors.h"
#include "calendar/rounding.h"
#include "textforms/date_time_text.h"
#include "textforms/integer_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// Characters 1-8 hold the date; the "." normally stands at position 9.
constexpr std::size_t kDateLength = 8;

[[noreturn]] void FailFractionalDay(std::u16string_view text) {
  throw EConvertError("'" + TextForMessage(text) +
                      "' is not a valid fractional-day text");
}

// The digits 0.d1d2...dL as a fraction of the day, in minutes rounded to the
// nearest (halfway to even): 0 to 1440. The product 1440 x 0.d1...dL is
// formed exactly by long multiplication from the last digit, which keeps
// every intermediate below 14,400 whatever the length: the carry that comes
// out of the first digit is the whole number of minutes, the product digit
// at the first place the tenths of a minute, and the later product digits
// only tell whether anything follows.
std::int64_t MinutesOfFraction(std::u16string_view digits) {
  std::int64_t carry = 0;  // 0 .. 1439
  int tenths = 0;          // 0 .. 9
  bool more = false;       // a nonzero digit after the tenths
  for (std::size_t i = digits.size(); i-- > 0;) {
    const std::int64_t t = (digits[i] - u'0') * kMinutesPerDay + carry;
    const int product_digit = static_cast<int>(t % 10);
    carry = t / 10;
    if (i == 0) {
      tenths = product_digit;
    } else if (product_digit != 0) {
      more = true;
    }
  }
  const std::int64_t whole = carry;  // 0 .. 1439
  // The tenths against half a minute; digits after them make a half more.
  return RoundsUpToEven(tenths <=> 5, whole % 2 != 0, more) ? whole + 1 : whole;
}

bool AllDigits(std::u16string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char16_t c) { return IsDigit(c); });
}

}  // namespace

std::u16string FractionalDayText(TDateTime value,
                                 const TFormatSettings& settings) {
  std::u16string text;
  AppendFractionalDayText(text, value, settings);
  return text;
}

void AppendFractionalDayText(std::u16string& out, TDateTime value,
                             const TFormatSettings& settings) {
  // EInvalidOp for NaN, infinities and values beyond the 64-bit whole
  // numbers, as WholePart of such a value fails.
  if (!(value >= -0x1p63 && value < 0x1p63)) throw EInvalidOp();
  // Date and minute come from one rounding of the value to whole
  // milliseconds, so a value a fraction of a millisecond before midnight is
  // written as the next day at minute 0, not as its own day at minute 0.
  const CivilDateTime split = SplitDateTime(value);
  const std::int64_t minutes =
      split.time.hour * std::int64_t{60} + split.time.minute;  // 0 .. 1439
  // minutes * 1000 / 1440 rounded to nearest, halfway to even: 0 .. 999;
  // RoundToInteger(MinutesOfDay(value) * 1000 / 1440) in whole numbers (the
  // quotient is never near a half without being one).
  const std::int64_t thousandths =
      DividedToEven(minutes * 1000, kMinutesPerDay);
  AppendDateTimeText(out, split, settings.ShortDateFormat, settings);
  out += u'.';
  AppendPaddedIntText(out, thousandths, kFractionalDayDigits);
}

TDateTime DateTimeFromFractionalDayText(std::u16string_view given) {
  // The pieces stand at fixed positions: blanks around a pasted or padded
  // text would shift them into another date.
  const std::u16string_view text = TrimmedText(given);
  const std::int64_t point = PositionOf(u".", text);
  std::int64_t minutes = 0;
  if (point == 0) {
    if (text.size() > kDateLength) FailFractionalDay(text);
  } else {
    // `point` counts from 1: the digits start just after the ".".
    const std::u16string_view digits =
        text.substr(static_cast<std::size_t>(point));
    if (!AllDigits(digits)) FailFractionalDay(text);
    minutes = MinutesOfFraction(digits);
  }
  const std::int32_t day = ParseIntText(MidText(text, 7, 2));
  const std::int32_t month = ParseIntText(MidText(text, 5, 2));
  const std::int32_t year = ParseIntText(MidText(text, 1, 4));
  const TDateTime base =
      MakeDateTime(static_cast<Word>(year), static_cast<Word>(month),
                   static_cast<Word>(day), 0, 0, 0, 0);
  return AddMinutes(base, minutes);
}

}  // namespace orbenta
