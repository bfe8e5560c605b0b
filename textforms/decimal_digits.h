// Decimal digits written two at a time: the one two-digit writer of the
// number and date-time writers, from one table of the pairs 00 to 99.
//
//   char16_t buffer[2];
//   WriteTwoDigits(buffer, 7);   // buffer holds u"07"
//   WriteTwoDigits(buffer, 42);  // buffer holds u"42"
#ifndef ORBENTA_TEXTFORMS_DECIMAL_DIGITS_H_
#define ORBENTA_TEXTFORMS_DECIMAL_DIGITS_H_

namespace orbenta {

// "00", "01", ... "99" one after the other.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// Writes the two digits of `value` (0 to 99) at `to` and returns the place
// after them.
template <typename Char>
constexpr Char* WriteTwoDigits(Char* to, unsigned value) {
  const char* pair = &kDigitPairs[2 * value];
  to[0] = static_cast<Char>(pair[0]);
  to[1] = static_cast<Char>(pair[1]);
  return to + 2;
}

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_DECIMAL_DIGITS_H_
