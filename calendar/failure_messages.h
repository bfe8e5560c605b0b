// The failure messages that write calendar fields and separators.
//
// A message that writes a date, a time or a number (MakeDateTime's,
// DateTimeFromJulian's) writes the separators of the program-wide format
// settings, kept here: the text forms set them when they fix those settings
// at start-up; until then they are '-', ':' and '.'. The separators are
// UTF-16 units; a message is UTF-8 text (Exception::what()).
//
//   SetMessageSeparators({u'/', u'.', u','});
//   InvalidDateTimeMessage(2012, 1, 7, 24, 0, 0, 0);
//   // "''2012/1/7 24.0.0,0'' is not a valid date and time"
#ifndef ORBENTA_CALENDAR_FAILURE_MESSAGES_H_
#define ORBENTA_CALENDAR_FAILURE_MESSAGES_H_

#include <string>

#include "calendar/date_time.h"

namespace orbenta {

// The separators of the failure messages. A null separator writes nothing.
struct MessageSeparators {
  char16_t date = u'-';
  char16_t time = u':';
  char16_t decimal = u'.';
};

// Sets the separators of every later failure message, program-wide.
//   SetMessageSeparators({u'-', u'.', u','});
//   GetMessageSeparators().time;  // u'.'
void SetMessageSeparators(const MessageSeparators& separators);
const MessageSeparators& GetMessageSeparators();

// A separator as UTF-8 text for a failure message; the null character
// writes nothing and a lone surrogate U+FFFD.
//   SeparatorText(u',');       // ","
//   SeparatorText(u'\u00B7');  // "\xC2\xB7"
//   SeparatorText(0);          // ""
//   SeparatorText(u'\xD800');  // "\xEF\xBF\xBD"
std::string SeparatorText(char16_t separator);

// The message of MakeDateTime's failure: the seven fields in decimal ("?"
// for 65535, as a field of -1 arrives) with the message separators.
//   InvalidDateTimeMessage(2012, 2, 30, 12, 30, 15, 500);
//   // "''2012-2-30 12:30:15.500'' is not a valid date and time"
//   InvalidDateTimeMessage(65535, 1, 1, 0, 0, 0, 0);
//   // "''?-1-1 0:0:0.0'' is not a valid date and time"
std::string InvalidDateTimeMessage(Word year, Word month, Word day, Word hour,
                                   Word minute, Word second, Word millisecond);

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_FAILURE_MESSAGES_H_
