// Output text of orbenta-convert: tab-separated fields, JSON strings and
// quoted texts for messages, all in UTF-8.
//
// A tab-separated line must keep one column per field and one line per
// input, so a field's tab, line feed, carriage return and backslash are
// written as the two characters \t, \n, \r and \\ (the usual escapes of
// tab-separated text). A JSON string escapes quotes, backslashes and every
// control character. A text quoted in a message on standard error shows
// control characters as escapes, so that a stray escape sequence in the input
// never reaches the terminal.
//
//   std::string out;
//   AppendTsvField(out, "a\tb");      // out == "a\\tb"
//   AppendJsonString(out, "say \"hi\"\n");  // "\"say \\\"hi\\\"\\n\""
//   QuotedForMessage("2012\x1b[2J");  // "'2012\\x1B[2J'"
#ifndef ORBENTA_CLI_OUTPUT_TEXT_H_
#define ORBENTA_CLI_OUTPUT_TEXT_H_

#include <string>
#include <string_view>

namespace orbenta {

// Appends `text` as one field of a tab-separated line.
//   AppendTsvField(out, "C:\\x");  // out += "C:\\\\x"
void AppendTsvField(std::string& out, std::string_view text);

// Appends `text` (UTF-8) as a JSON string, quotes included.
//   AppendJsonString(out, "a\x01");  // out += "\"a\\u0001\""
void AppendJsonString(std::string& out, std::string_view text);

// `text` in single quotes for a message, with tab, line feed, carriage
// return and backslash escaped as \t, \n, \r, \\ and other control
// characters as \xHH.
//   QuotedForMessage("13:27");  // "'13:27'"
std::string QuotedForMessage(std::string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CLI_OUTPUT_TEXT_H_
