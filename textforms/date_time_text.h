// Date-time text: a TDateTime written by a pattern, and read back.
//
// The ISO notation of Orbenta's first field is the default form of
// DateTimeText under ProgramFormat; ParseDateTimeText reads that text and a
// tolerant family of variants of it.
//
//   DateTimeText(40915.560520833336, u"");          // u"2012-01-07 13:27:09"
//   DateTimeText(40915.0, u"");                     // u"2012-01-07"
//   DateTimeText(40915.5, u"yyyymmdd", settings);   // u"20120107"
//   ParseDateTimeText(u"2012-01-07T13:27:09");      // 40915.560520833336
#ifndef ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_
#define ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_

#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

// The value written by `pattern` under `settings`; an empty pattern writes
// the default form: ShortDateFormat, then a blank and LongTimeFormat unless
// the time of day is 00:00:00. At most 256 characters.
std::u16string DateTimeText(TDateTime value, std::u16string_view pattern,
                            const TFormatSettings& settings = ProgramFormat);

// Reads date-time text under ProgramFormat, two-digit years by its century
// window against the current year of the local clock. Fails with
// EConvertError "''%s'' is not a valid date and time".
TDateTime ParseDateTimeText(std::u16string_view text);

// The same under the given settings, with `current_year` standing for the
// year of the local clock (tests and callers with a clock of their own).
TDateTime ParseDateTimeText(std::u16string_view text,
                            const TFormatSettings& settings, Word current_year);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_
