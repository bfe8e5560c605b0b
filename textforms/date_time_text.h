// Date-time text: a TDateTime written by a pattern.
//
// The ISO notation of Orbenta's first field is the default form of
// DateTimeText under ProgramFormat ("yyyy/mm/dd", then "hh:nn:ss", with the
// date separator '-'); textforms/date_time_reader.h reads that text back.
// A pattern is written element by element in the grammar that
// textforms/date_pattern.h describes: numbers (y, m, d, h, n, s, z), names
// (mmm, dddd), am/pm markers, the separators / and :, the patterns of the
// settings (c, t, ddddd) and quoted text.
//
//   DateTimeText(40915.560520833336, u"");          // u"2012-01-07 13:27:09"
//   DateTimeText(40915.0, u"");                     // u"2012-01-07"
//   DateTimeText(40915.5, u"yyyymmdd", settings);   // u"20120107"
//   DateTimeText(40915.5, u"h:nn AMPM", settings);  // u"12:00 PM"
#ifndef ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_
#define ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_

#include <string>
#include <string_view>

#include "calendar/civil_split.h"
#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

// The value written by `pattern` under `settings`; an empty pattern writes
// the default form: ShortDateFormat, then a blank and LongTimeFormat unless
// the time of day is 00:00:00 (milliseconds not looked at). The value is
// split to the millisecond first, so a value within half a millisecond of
// midnight is written as the next day. At most 256 characters; never fails
// (a value outside the calendar writes zero fields).
//   DateTimeText(MakeDate(12, 3, 4), u"");       // u"0012-03-04"
//   DateTimeText(40915.560520833336, u"hh:mm");  // u"13:27"
std::u16string DateTimeText(TDateTime value, std::u16string_view pattern,
                            const TFormatSettings& settings = ProgramFormat);
// DateTimeText appended to `out` (the 256 characters count from its end);
// nothing on the heap once `out` has room.
//   std::u16string out = u"at ";
//   AppendDateTimeText(out, 40915.5, u"", ProgramFormat);
//   // out == u"at 2012-01-07 12:00:00"
void AppendDateTimeText(std::u16string& out, TDateTime value,
                        std::u16string_view pattern,
                        const TFormatSettings& settings);
// The same for a value split already (SplitDateTime(value)).
void AppendDateTimeText(std::u16string& out, const CivilDateTime& split,
                        std::u16string_view pattern,
                        const TFormatSettings& settings);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_
