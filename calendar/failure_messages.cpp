/*
 * Builds the UTF-8 text of calendar failure messages from fields and separators. The separators
 * live in one namespace-scope struct that SetMessageSeparators overwrites and every message
 * builder reads when it runs, so a setting affects only messages built after it. SeparatorText
 * turns one UTF-16 unit into UTF-8 for both InvalidDateTimeMessage and the Julian failure.
 */
#include "calendar/failure_messages.h"

#include <string>

#include "calendar/utf8.h"

namespace orbenta {
namespace {

MessageSeparators g_message_separators;

// A field in decimal, 65535 as "?".
std::string FieldText(Word field) {
  return field == 65535 ? std::string("?") : std::to_string(field);
}

}  // namespace

void SetMessageSeparators(const MessageSeparators& separators) {
  g_message_separators = separators;
}

const MessageSeparators& GetMessageSeparators() { return g_message_separators; }

std::string SeparatorText(char16_t separator) {
  std::string out;
  if (separator == 0) return out;
  // A surrogate unit alone is no code point, so 0xD800 writes U+FFFD, "\xEF\xBF\xBD".
  const char32_t cp = (separator >= 0xD800 && separator <= 0xDFFF)
                          ? char32_t{0xFFFD}
                          : separator;
  AppendUtf8CodePoint(out, cp);
  return out;
}

std::string InvalidDateTimeMessage(Word year, Word month, Word day, Word hour,
                                   Word minute, Word second, Word millisecond) {
  const MessageSeparators& sep = g_message_separators;
  std::string fields = FieldText(year);
  fields += SeparatorText(sep.date);
  fields += FieldText(month);
  fields += SeparatorText(sep.date);
  // The date and the time are always joined by a plain space, whatever the separators.
  fields += FieldText(day) + ' ' + FieldText(hour);
  fields += SeparatorText(sep.time);
  fields += FieldText(minute);
  fields += SeparatorText(sep.time);
  fields += FieldText(second);
  fields += SeparatorText(sep.decimal);
  fields += FieldText(millisecond);
  // For example, (2012, 2, 30, 12, 30, 15, 500) with the default separators gives "''2012-2-30
  // 12:30:15.500'' is not a valid date and time".
  return "''" + fields + "'' is not a valid date and time";
}

}  // namespace orbenta
