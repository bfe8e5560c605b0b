// Fractional-day text: 'yyyymmdd.fff', the date and the time of day as a
// decimal fraction of the day.
//
// The writer counts the time of day in thousandths of a day, always with three
// digits; the reader takes the digits after the point as a decimal fraction of
// the day, so every minute written comes back within one minute.
//
//   FractionalDayText(40915.5, settings);              // u"20120107.500"
//   DateTimeFromFractionalDayText(u"20120107.05");     // 2012-01-07 01:12
#ifndef ORBENTA_CONVERSIONS_FRACTIONAL_DAY_TEXT_H_
#define ORBENTA_CONVERSIONS_FRACTIONAL_DAY_TEXT_H_

#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

// The date by settings.ShortDateFormat ("yyyymmdd" in the chain), ".", and
// the minute of the day in thousandths of a day, three digits.
std::u16string FractionalDayText(TDateTime value,
                                 const TFormatSettings& settings);

// Reads 'yyyymmdd.fff'. Fails with EConvertError.
TDateTime DateTimeFromFractionalDayText(std::u16string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_FRACTIONAL_DAY_TEXT_H_
