// Further notations of an instant, formed in decimal from the Julian text.
//
// The Modified Julian Date, the ISO 8601 ordinal date and Unix time are
// derived from the eight-decimal Julian text the chain writes, with exact
// decimal arithmetic, so that they never disagree with it in a digit. The
// instant is taken as UTC (no leap seconds, as in Unix time). A Julian text
// is held as a count of hundred-millionths of a day (JulianUnits, with the
// grid's origins, in calendar/julian_units.h); eight decimals of a day are
// 0.864 ms, so the millisecond an instant was given to is recovered exactly.
//
// Read the other way, an MJD or Unix text gives the eight-decimal Julian
// text, and an ordinal date its ISO text, that the chain then converts.
//
//   JulianUnitsFromText(u"2455934.06052083");  // 245593406052083
//   MjdText(245593406052083);                  // "55933.56052083"
//   UnixText(245593406052083);                 // "1325942829"
//   YdayText(245593406052083);                 // "2012-007 13:27:09"
//   JulianTextFromMjd("55933.56052083");       // "2455934.06052083"
//   JulianTextFromUnix("1325942829.5");        // "2455934.06052662"
//   IsoTextFromYday("2012-007T13:27:09.5");    // "2012-01-07 13:27:09.5"
#ifndef ORBENTA_CONVERSIONS_EXTRA_NOTATIONS_H_
#define ORBENTA_CONVERSIONS_EXTRA_NOTATIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "calendar/julian_units.h"

namespace orbenta {

// The Julian text (blanks around it allowed; '.' or ',' as its separator,
// any number of decimals) rounded to eight decimals with ties to even, or
// nothing when it is no plain decimal number.
//   JulianUnitsFromText(u"2455934.5");            // 245593450000000
//   JulianUnitsFromText(u" 2455934,000000005 ");  // 245593400000000
//   JulianUnitsFromText(u"2.4e6");                // std::nullopt
std::optional<JulianUnits> JulianUnitsFromText(std::u16string_view text);

// The Julian date written with eight decimals and a point.
//   JulianText(245593406052083);  // "2455934.06052083"
std::string JulianText(JulianUnits jd);

// The Modified Julian Date, JD - 2400000.5, eight decimals.
//   MjdText(240000025000000);  // "-0.25000000"
std::string MjdText(JulianUnits jd);

// Milliseconds since 1970-01-01 00:00, rounded with ties to even.
//   UnixMilliseconds(244058750000000);  // 0
std::int64_t UnixMilliseconds(JulianUnits jd);

// Seconds since 1970-01-01 00:00: whole, or with three decimals when the
// instant has milliseconds.
//   UnixText(244058749999421);  // "-0.500" (1969-12-31 23:59:59.500)
std::string UnixText(JulianUnits jd);

// The ordinal date and time 'yyyy-ddd hh:nn:ss', with '.mmm' after the
// seconds when the instant has milliseconds.
//   YdayText(245593406052083);  // "2012-007 13:27:09"
std::string YdayText(JulianUnits jd);

// Days from the instant to `now_unix_ms` (milliseconds since 1970-01-01
// 00:00), three decimals, rounded with ties to even; negative for an instant
// after it.
//   AgeText(245593400000000, 1325980800000);  // "0.500"
std::string AgeText(JulianUnits jd, std::int64_t now_unix_ms);

// Milliseconds since 1970-01-01 00:00 of a value, taken as UTC.
//   UnixMillisecondsOf(25569.5);  // 43200000
std::int64_t UnixMillisecondsOf(TDateTime value);

// The eight-decimal Julian text of an MJD text (a decimal number with an
// optional sign and blanks around it), rounded with ties to even; nothing
// when the text is no such number.
//   JulianTextFromMjd("-0.25");  // "2400000.25000000"
std::optional<std::string> JulianTextFromMjd(std::string_view text);

// The eight-decimal Julian text of a Unix time text (decimal seconds),
// rounded with ties to even; nothing when the text is no such number.
//   JulianTextFromUnix("-0.5");  // "2440587.49999421"
std::optional<std::string> JulianTextFromUnix(std::string_view text);

// Whether `text` is a decimal number in the form JulianTextFromMjd and
// JulianTextFromUnix read (blanks, a sign, digits, a '.' and digits),
// whatever its size: one of them refuses such a text only because it lies
// far outside the calendar.
//   IsDecimalNumberText("1000000000000");  // true
//   IsDecimalNumberText("1e12");           // false
bool IsDecimalNumberText(std::string_view text);

// The ISO text of an ordinal date 'yyyy-ddd', optionally followed by a blank
// or 'T' and a time 'hh:nn' or 'hh:nn:ss' with any decimal fraction, and
// after the time optionally a UTC offset, which the ISO text keeps
// (textforms/utc_offset.h); nothing for another shape, day 000, a day after
// the year's end or an offset out of range.
//   IsoTextFromYday("2012-366");  // "2012-12-31"
//   IsoTextFromYday("2012-007 13:27:09 -0330");
//   // "2012-01-07 13:27:09-0330"
//   IsoTextFromYday("2011-366");  // std::nullopt
std::optional<std::string> IsoTextFromYday(std::string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_EXTRA_NOTATIONS_H_
