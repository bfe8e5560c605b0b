// Output text of orbenta-convert: tab-separated fields, JSON strings and
// quoted texts for messages, all in UTF-8.
//
// A tab-separated line must keep one column per field and one line per
// input, so a field's tab, line feed, carriage return and backslash are
// written as the two characters \t, \n, \r and \\ (the usual escapes of
// tab-separated text), a NUL, which many tools take for the end of a
// text, as \0, and every other control character (C0 and DEL) as \xHH, so
// that a hostile name's escape sequence never reaches a terminal. A JSON
// string escapes quotes, backslashes and every
// control character. A text quoted in a message on standard error shows
// control characters as escapes, so that a stray escape sequence in the input
// never reaches the terminal.
//
//   std::string out;
//   AppendTsvField(out, "a\tb");      // out == "a\\tb"
//   AppendJsonString(out, "say \"hi\"\n");  // "\"say \\\"hi\\\"\\n\""
//   QuotedWholeEscaped("2012\x1b[2J");  // "'2012\\x1B[2J'"
#ifndef ORBENTA_CLI_OUTPUT_TEXT_H_
#define ORBENTA_CLI_OUTPUT_TEXT_H_

#include <string>
#include <string_view>

#include "conversions/text_escapes.h"

namespace orbenta {

// Appends `text` as one field of a tab-separated line.
//   AppendTsvField(out, "C:\\x");  // out += "C:\\\\x"
//   AppendTsvField(out, "\x1b[2J");  // out += "\\x1B[2J"
void AppendTsvField(std::string& out, std::string_view text);

// AppendJsonString, a JSON string with its quotes, is the element-set
// writers' own (conversions/text_escapes.h): one escape for both.

// Appends `text` (UTF-8) escaped as inside a JSON string, without quotes;
// a text cut anywhere gives the same bytes piece by piece.
//   AppendJsonText(out, "a\"b");  // out += "a\\\"b"
void AppendJsonText(std::string& out, std::string_view text);

// `text` whole in single quotes for a message, every control character
// escaped: tab, line feed, carriage return and backslash as \t, \n, \r,
// \\, the others (NUL included) as \xHH. Nothing is cut.
//   QuotedWholeEscaped("13:27");     // "'13:27'"
//   QuotedWholeEscaped("a\tb\x01");  // "'a\\tb\\x01'"
std::string QuotedWholeEscaped(std::string_view text);

// An input quoted for a message: QuotedWholeEscaped of at most its first
// kQuotedInputCharacters characters (UTF-8 sequences kept whole), then
// "..." when there was more.
//   QuotedInputForMessage(std::string(200, '9'));  // "'99...9'..." (80 nines)
inline constexpr std::size_t kQuotedInputCharacters = 80;
std::string QuotedInputForMessage(std::string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CLI_OUTPUT_TEXT_H_
