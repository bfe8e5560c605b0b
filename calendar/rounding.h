// Rounding to nearest with ties to even: the one rule of every step in the
// program that rounds a whole number (milliseconds, digits, thousandths of
// a day), written once.
//
// A whole quotient q with a rest rounds up to q + 1 when the rest is more
// than half a unit, or exactly half and q is odd:
//   RoundsUpToEven(3 <=> 5, false);  // false: 12.3 stays 12
//   RoundsUpToEven(5 <=> 5, false);  // false: 12.5 stays 12
//   RoundsUpToEven(5 <=> 5, true);   // true:  37.5 becomes 38
//   DividedToEven(2500, 1000);       // 2
//   DividedToEven(3500, 1000);       // 4
#ifndef ORBENTA_CALENDAR_ROUNDING_H_
#define ORBENTA_CALENDAR_ROUNDING_H_

#include <compare>

namespace orbenta {

// Whether a quotient rounds up, given how its rest compares with half a
// unit and whether the quotient is odd. Digits dropped beyond those looked
// at (a sticky bit) make an exact half compare greater.
constexpr bool RoundsUpToEven(std::strong_ordering rest_against_half,
                              bool quotient_is_odd) {
  return rest_against_half > 0 || (rest_against_half == 0 && quotient_is_odd);
}

// numerator / denominator rounded to nearest, ties to even, for a
// numerator >= 0 and a denominator > 0 of any unsigned or signed whole type
// (unsigned __int128 too).
template <typename Whole>
constexpr Whole DividedToEven(Whole numerator, Whole denominator) {
  const Whole quotient = numerator / denominator;
  const Whole twice_rest = 2 * (numerator % denominator);
  return RoundsUpToEven(twice_rest <=> denominator, quotient % 2 != 0)
             ? quotient + 1
             : quotient;
}

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_ROUNDING_H_
