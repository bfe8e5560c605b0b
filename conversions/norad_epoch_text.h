// NORAD TLE epoch text: 'yyddd.dddddddd', the epoch field of a two-line
// element set: the last two digits of the year, the day of the year (1
// January 00:00 is day 1.0) with three digits, a "." and eight decimals of
// the day. Two-digit years 57 to 99 are 1957 to 1999, 00 to 56 are 2000 to
// 2056. No epoch is written for an instant whose epoch would lie outside
// those years: its two digits would read back as another instant.
//
// The epoch is a fixed format, whatever the locale: TLE readers and the
// clipboard's shape test expect the "." at position 6. Blanks and control
// characters around an epoch are passed over when it is read, so that the
// two-digit year keeps its place. Reading is lenient:
// the day after the two-digit year is any number, with "." or another
// separator the caller names, and lands that many days after 31 December
// 00:00 of the year before ('12400.0' is 2013-02-03).
//
//   NoradEpochFromJulian(JulianDate(2455934.0));          // u"12007.50000000"
//   NoradEpochFromJulian(JulianDate(2455934.499999996));  // u"12008.00000000"
//   JulianFromNoradEpoch(u"12007.5");          // JulianDate(2455934.0)
//   JulianFromNoradEpoch(u"12007,5", u".,");   // JulianDate(2455934.0)
#ifndef ORBENTA_CONVERSIONS_NORAD_EPOCH_TEXT_H_
#define ORBENTA_CONVERSIONS_NORAD_EPOCH_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/julian.h"

namespace orbenta {

// Characters of a written epoch: 'yyddd.dddddddd'.
inline constexpr std::size_t kNoradEpochLength = 14;

// The epoch of a Julian date. The day fraction is rounded to eight decimals;
// one that rounds up to a whole day is carried into the day number, and from
// the last day of a year into day 001 of the next. The empty text when the
// epoch so rounded lies outside 1957 to 2056 (the last 0.4 ms of 2056
// included). Fails with EConvertError for a Julian date that is no
// representable instant (DateTimeFromJulian); EInvalidOp for NaN or an
// infinity.
//   NoradEpochFromJulian(JulianDate(2456293.25));  // u"12366.75000000"
//   NoradEpochFromJulian(JulianDate(2451544.4999999988));
//   // u"00001.00000000" (1999-12-31 23:59:59.9999)
//   NoradEpochFromJulian(JulianDate(2400000.5));   // u"" (1858-11-17)
std::u16string NoradEpochFromJulian(JulianDate jd);
// NoradEpochFromJulian appended to `out` (nothing outside 1957 to 2056); on
// failure `out` is as it was.
void AppendNoradEpochFromJulian(std::u16string& out, JulianDate jd);

// The Julian date of an epoch: 31 December 00:00 of the year before the
// two-digit year, plus the day read from position 3 on (blanks, sign,
// exponent allowed) with any one of `decimal_separators` as its separator,
// at most once. Fails with EConvertError when the first two characters are
// no whole number or the rest no number; EOverflow when the day exceeds the
// double range.
//   JulianFromNoradEpoch(u"57001.0");  // JulianDate(2435839.5)
//   JulianFromNoradEpoch(u"-1365.5");  // JulianDate(2415020.0),
//                                      //   1899-12-31 12:00
//   JulianFromNoradEpoch(u"12007,5");  // EConvertError
//   JulianFromNoradEpoch(u"12");       // EConvertError
JulianDate JulianFromNoradEpoch(std::u16string_view text,
                                std::u16string_view decimal_separators = u".");

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_NORAD_EPOCH_TEXT_H_
