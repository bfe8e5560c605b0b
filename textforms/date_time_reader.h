// Date-time reader: a TDateTime read from text.
//
// ParseDateTimeText reads the ISO notation that DateTimeText writes under
// ProgramFormat ('yyyy-mm-dd hh:nn:ss') and a tolerant family of variants of
// it: the date's numbers in the order of ShortDateFormat, a year of two
// digits in the century window, a time alone, a fraction of the second, an
// am/pm word before or after the time, blanks before every number and
// separator, and text around the date and time. It reads in one pass, so its
// time is linear in the text.
//
//   ParseDateTimeText(u"2012-01-07T13:27:09");  // 40915.560520833336
//   ParseDateTimeText(u"Date: 2012-01-07");     // 40915.0
//   ParseDateTimeText(u"2012/01/07");           // EConvertError
#ifndef ORBENTA_TEXTFORMS_DATE_TIME_READER_H_
#define ORBENTA_TEXTFORMS_DATE_TIME_READER_H_

#include <functional>
#include <string_view>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

// Reads date-time text under ProgramFormat: a date at the first digit (two or
// three numbers between DateSeparators, in the order of ShortDateFormat; a
// year of one or two digits by the century window against the current year
// of the local clock; the year left out is the current one), then a time at
// the next digit or at an am/pm word before it (hour, minute, second, a
// decimal fraction of the second after DecimalSeparator, any number of
// digits rounded to the millisecond with ties to even, 1000 ms carried into
// the next second and on through midnight; TimeAMString, "AM", TimePMString
// or "PM" before or after, in any case). Blanks (U+0020) may stand before every
// number and separator; only 0 to 9 are digits. Without a date the whole text
// must be a time. Date and time join as in MakeDateTime. Fails with
// EConvertError "''%s'' is not a valid date and time", %s being the text as
// TextForMessage quotes it. Takes time linear in the text.
//   ParseDateTimeText(u"2012-01-07 1:30 PM");       // 40915.5625
//   ParseDateTimeText(u"13:27");                     // 0.5604166666666667
//   ParseDateTimeText(u"2012-01-07 13:27:09.5");     // 13:27:09.500
//   ParseDateTimeText(u"2012-12-31 23:59:59.9996");  // 2013-01-01 00:00
//   ParseDateTimeText(u"2012/01/07");                // EConvertError
TDateTime ParseDateTimeText(std::u16string_view text);

// The same under the given settings, with `current_year` standing for the
// year of the local clock (tests and callers with a clock of their own).
//   ParseDateTimeText(u"75-1-1", ProgramFormat, 2025);  // 1975-01-01
TDateTime ParseDateTimeText(std::u16string_view text,
                            const TFormatSettings& settings, Word current_year);
// The same, asking `current_year` for the year of the local clock only when
// the text leaves the year out or writes it with one or two digits.
TDateTime ParseDateTimeText(std::u16string_view text,
                            const TFormatSettings& settings,
                            const std::function<Word()>& current_year);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_DATE_TIME_READER_H_
