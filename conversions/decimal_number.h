// Decimal numbers read exactly, as whole digits and a count of decimals,
// and whole quotients rounded half to even: the arithmetic the extra
// notations and the epoch years share, so that no text of theirs goes
// through a binary double.
//
//   DecimalNumber n;
//   ReadUnsignedDecimal("2000.5", {.integer_digits = 5, .decimals = 15}, n);
//   // kRead: n.digits == 20005, n.decimals == 1
//   RoundedQuotient(5, 2);   // 2, a tie to the even one
//   RoundedQuotient(-7, 2);  // -4
#ifndef ORBENTA_CONVERSIONS_DECIMAL_NUMBER_H_
#define ORBENTA_CONVERSIONS_DECIMAL_NUMBER_H_

#include <compare>
#include <string_view>

#include "calendar/characters.h"
#include "calendar/rounding.h"

namespace orbenta {

// Wide enough for a number of 30 digits times 10^8 and for nanoseconds
// over the whole calendar.
using WideInteger = __int128;

constexpr WideInteger PowerOfTen(int n) {
  WideInteger p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// numerator / denominator (denominator > 0) to the nearest integer, ties to
// even; `sticky` says that the numerator is a little more in magnitude than
// given (digits dropped beyond those read), which breaks a tie away from 0.
//   RoundedQuotient(5, 2, /*sticky=*/true);  // 3
constexpr WideInteger RoundedQuotient(WideInteger numerator,
                                      WideInteger denominator,
                                      bool sticky = false) {
  const bool negative = numerator < 0;
  const WideInteger magnitude = negative ? -numerator : numerator;
  const WideInteger quotient = magnitude / denominator;
  const WideInteger twice_remainder = 2 * (magnitude % denominator);
  const WideInteger rounded =
      RoundsUpToEven(twice_remainder <=> denominator, quotient % 2 != 0, sticky)
          ? quotient + 1
          : quotient;
  return negative ? -rounded : rounded;
}

// A decimal number read: digits / 10^decimals.
struct DecimalNumber {
  WideInteger digits = 0;
  int decimals = 0;
  bool sticky = false;  // nonzero digits dropped after the decimals kept
};

// How much of a number is kept: integer digits beyond `integer_digits`
// (after leading zeros) make it too large; decimals beyond `decimals` only
// decide a tie (DecimalNumber::sticky). `comma` takes ',' as the point too.
struct DecimalLimits {
  int integer_digits = 0;
  int decimals = 0;
  bool comma = false;
};

enum class DecimalRead { kRead, kShape, kTooLarge };

// Reads digits with an optional point and more digits (one digit at least)
// into `number`; no sign and no blanks.
//   ReadUnsignedDecimal("1.", {.integer_digits = 2, .decimals = 3}, n);
//   // kRead: 1
//   ReadUnsignedDecimal("123", {.integer_digits = 2, .decimals = 3}, n);
//   // kTooLarge
//   ReadUnsignedDecimal("1.2.3", {.integer_digits = 2, .decimals = 3}, n);
//   // kShape
constexpr DecimalRead ReadUnsignedDecimal(std::string_view text,
                                          DecimalLimits limits,
                                          DecimalNumber& number) {
  number = {};
  int integer_digits = 0;
  bool any_digit = false, in_fraction = false, too_large = false;
  for (const char c : text) {
    if (!in_fraction && (c == '.' || (limits.comma && c == ','))) {
      in_fraction = true;
      continue;
    }
    if (!IsDigit(c)) return DecimalRead::kShape;
    any_digit = true;
    const int digit = c - '0';
    if (!in_fraction) {
      if (number.digits == 0 && digit == 0) continue;  // leading zeros
      if (++integer_digits > limits.integer_digits) too_large = true;
      if (!too_large) number.digits = number.digits * 10 + digit;
    } else if (number.decimals < limits.decimals) {
      number.digits = number.digits * 10 + digit;
      ++number.decimals;
    } else if (digit != 0) {
      number.sticky = true;
    }
  }
  if (!any_digit) return DecimalRead::kShape;
  return too_large ? DecimalRead::kTooLarge : DecimalRead::kRead;
}

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_DECIMAL_NUMBER_H_
