// Date-time text: a TDateTime written by a pattern, and read back.
//
// The ISO notation of Orbenta's first field is the default form of
// DateTimeText under ProgramFormat; ParseDateTimeText reads that text and a
// tolerant family of variants of it.
//
// A pattern is read from left to right; a run of one and the same character
// is one element, letters in either case:
//   y, yy        the year modulo 100, two digits
//   yyy...       the year, at least four digits ('0012')
//   m, mm        the month; the minute when the last letter element before it
//                was an hour (quoted text and other characters not counted)
//   mmm, mmmm    the short and the long month name
//   d, dd        the day
//   ddd, dddd    the short and the long day name
//   ddddd        ShortDateFormat; dddddd and longer: LongDateFormat
//   h, hh...     the hour, on the 12-hour clock when an am/pm element follows
//                before the next hour element
//   n, nn...     the minute;  s, ss...  the second
//   z, zz        the millisecond; zzz...  three digits
//   AMPM         TimeAMString or TimePMString; AM/PM and A/P write the half
//                of the element for the hour, in the case written
//   t, tt...     ShortTimeFormat, LongTimeFormat
//   c            ShortDateFormat, then a blank and LongTimeFormat unless the
//                time is 00:00:00
//   / and :      DateSeparator and TimeSeparator (nothing when null)
//   "..." '...'  the text as it stands; an unclosed quote takes the rest
// Any other character is written as it stands. Settings patterns expand
// within one another two levels deep at most.
//
//   DateTimeText(40915.560520833336, u"");          // u"2012-01-07 13:27:09"
//   DateTimeText(40915.0, u"");                     // u"2012-01-07"
//   DateTimeText(40915.5, u"yyyymmdd", settings);   // u"20120107"
//   ParseDateTimeText(u"2012-01-07T13:27:09");      // 40915.560520833336
#ifndef ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_
#define ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_

#include <functional>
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

#endif  // ORBENTA_TEXTFORMS_DATE_TIME_TEXT_H_
