// Fractional-day text: 'yyyymmdd.fff', the date and the time of day as a
// decimal fraction of the day.
//
// The writer counts the minute of the day in thousandths of a day, rounded to
// the nearest (a halfway count to the even one), and always writes three
// digits: 00:18 is 12.5 thousandths and is written '.012'. The reader takes
// the digits after the first "." as a decimal fraction of the day of any
// length ('.5', '.50' and '.500' are all noon) and rounds it to the nearest
// minute, exactly. A thousandth of a day is 1.44 minutes, so every minute
// written comes back within one minute.
//
// Characters 1-4, 5-6 and 7-8 are the year, month and day; what stands between
// position 9 and the first "." is not looked at ('201201079.5' is noon).
// Blanks and control characters around the text are passed over, so that a
// padded or pasted text keeps its pieces in place.
//
//   FractionalDayText(40915.5, settings);              // u"20120107.500"
//   FractionalDayText(40915.0125, settings);           // u"20120107.012"
//   DateTimeFromFractionalDayText(u"20120107.05");     // 2012-01-07 01:12
//   DateTimeFromFractionalDayText(u"20120107");        // 2012-01-07 00:00
#ifndef ORBENTA_CONVERSIONS_FRACTIONAL_DAY_TEXT_H_
#define ORBENTA_CONVERSIONS_FRACTIONAL_DAY_TEXT_H_

#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

// Thousandths of a day written after the ".".
inline constexpr int kFractionalDayDigits = 3;

// The date by settings.ShortDateFormat ("yyyymmdd" in the chain), ".", and
// the minute of the day in thousandths of a day, three digits. Seconds and
// milliseconds do not count. The date and the minute are those of the value
// rounded to whole milliseconds, so they always describe the same day.
// EInvalidOp for NaN or an infinity.
//   FractionalDayText(40915.560520833336, s);  // u"20120107.560" (13:27:09)
//   FractionalDayText(40915.999305555555, s);  // u"20120107.999" (23:59)
std::u16string FractionalDayText(TDateTime value,
                                 const TFormatSettings& settings);
// FractionalDayText appended to `out`; on failure `out` is as it was.
void AppendFractionalDayText(std::u16string& out, TDateTime value,
                             const TFormatSettings& settings);

// Reads 'yyyymmdd.fff': the date from characters 1-4, 5-6 and 7-8 (each read
// as a whole number), plus the digits after the first "." as a decimal
// fraction of the day, rounded to the nearest minute (halfway to the even
// minute). A text without "." is the date at 00:00 and holds nothing after
// the eight date characters. Fails with EConvertError "'%s' is not a valid
// fractional-day text" (%s as TextForMessage quotes it) when the fraction is
// not one or more digits 0-9 or the date is not a valid day.
//   DateTimeFromFractionalDayText(u"20120107.500");  // 40915.5
//   DateTimeFromFractionalDayText(u"20120107.012");  // 2012-01-07 00:17
//   DateTimeFromFractionalDayText(u"20120107.-5");   // EConvertError
TDateTime DateTimeFromFractionalDayText(std::u16string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_FRACTIONAL_DAY_TEXT_H_
