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
//   ShiftedToEven(0x2'8000u, 16);    // 2: 2.5 units of 2^16
#ifndef ORBENTA_CALENDAR_ROUNDING_H_
#define ORBENTA_CALENDAR_ROUNDING_H_

#include <compare>

namespace orbenta {

// Whether a quotient rounds up, given how its rest compares with half a
// unit and whether the quotient is odd. Digits dropped beyond those looked
// at (a sticky bit) make an exact half compare greater.
//   RoundsUpToEven(std::strong_ordering::greater, false);  // true
constexpr bool RoundsUpToEven(std::strong_ordering rest_against_half,
                              bool quotient_is_odd) {
  return rest_against_half > 0 || (rest_against_half == 0 && quotient_is_odd);
}

// The same where the rest was compared on its leading digits only:
// `digits_beyond` says that nonzero digits followed, so an exact half is
// more than half.
//   RoundsUpToEven(5 <=> 5, false, true);  // true: 12.5001 becomes 13
constexpr bool RoundsUpToEven(std::strong_ordering rest_against_half,
                              bool quotient_is_odd, bool digits_beyond) {
  return RoundsUpToEven(rest_against_half == 0 && digits_beyond
                            ? std::strong_ordering::greater
                            : rest_against_half,
                        quotient_is_odd);
}

// numerator / denominator rounded to nearest, ties to even, for a
// numerator >= 0 and a denominator > 0 of any unsigned or signed whole type
// (unsigned __int128 too), over the whole range of the type.
//   DividedToEven(7, 2);   // 4
//   DividedToEven(9, 2);   // 4
//   DividedToEven(5, 3);   // 2
template <typename Whole>
constexpr Whole DividedToEven(Whole numerator, Whole denominator) {
  const Whole quotient = numerator / denominator;
  const Whole rest = numerator % denominator;  // 0 .. denominator - 1
  // rest against denominator - rest is twice the rest against the
  // denominator, without the doubling that could overflow.
  return RoundsUpToEven(rest <=> denominator - rest, quotient % 2 != 0)
             ? quotient + 1
             : quotient;
}

// numerator / 2^shift rounded to nearest, ties to even, for an unsigned
// type of at least the width of unsigned int (unsigned __int128 too) and a
// shift from 1 to its width less one.
//   ShiftedToEven(5u, 1);  // 2: 2.5 to even
//   ShiftedToEven(7u, 1);  // 4: 3.5 to even
//   ShiftedToEven(6u, 2);  // 2: 1.5 to even
template <typename Unsigned>
constexpr Unsigned ShiftedToEven(Unsigned numerator, int shift) {
  const Unsigned quotient = numerator >> shift;
  const Unsigned rest = numerator & ((Unsigned{1} << shift) - 1);
  const Unsigned half = Unsigned{1} << (shift - 1);
  return RoundsUpToEven(rest <=> half, (quotient & 1) != 0) ? quotient + 1
                                                            : quotient;
}

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_ROUNDING_H_
