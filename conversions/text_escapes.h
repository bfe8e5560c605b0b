// Texts placed into the documents the element-set writers produce: a JSON
// string, a CSV field, XML character data and a KVN value, each escaped as
// its format requires, and the tests of what each format can carry.
//
// Every text must first be sound UTF-8 (no byte outside a valid sequence,
// no NUL): JSON and XML documents are Unicode, and a record whose text is
// not is refused rather than written with bytes changed. JSON then carries
// any text (control characters escaped); XML 1.0 carries no control
// character but tab, LF and CR (written as character references, so that a
// parser gives them back unchanged); KVN carries printable ASCII only, as
// the CCSDS rules for KVN allow, with no escape at all.
//
//   std::string out;
//   AppendJsonString(out, "SAT \"A\"\n");  // "\"SAT \\\"A\\\"\\n\""
//   AppendCsvField(out, "A, B");           // "\"A, B\""
//   AppendXmlText(out, "R&D <1>");         // "R&amp;D &lt;1&gt;"
//   IsKvnText("ISS (ZARYA)");              // true
#ifndef ORBENTA_CONVERSIONS_TEXT_ESCAPES_H_
#define ORBENTA_CONVERSIONS_TEXT_ESCAPES_H_

#include <string>
#include <string_view>

namespace orbenta {

// Whether `text` is UTF-8 throughout, with no NUL byte.
//   IsSoundUtf8Text("PIONEER \xC3\x89");  // true: "PIONEER É"
//   IsSoundUtf8Text("PIONEER \xC9");      // false: Latin-1
//   IsSoundUtf8Text(std::string_view("A\0B", 3));  // false
bool IsSoundUtf8Text(std::string_view text);

// Appends `text` (sound UTF-8) as a JSON string with its quotes: '"' and
// '\' escaped with a backslash, the control characters U+0000 to U+001F as
// \b, \f, \n, \r, \t or \u00XX; every other character as it is.
//   AppendJsonString(out, "C:\\SAT");   // "\"C:\\\\SAT\""
//   AppendJsonString(out, "A\x01");     // "\"A\\u0001\""
void AppendJsonString(std::string& out, std::string_view text);

// Appends `text` as a CSV field (RFC 4180): between quotes, each quote
// doubled, when it holds a comma, a quote, CR or LF; as it is otherwise.
//   AppendCsvField(out, "ISS (ZARYA)");  // "ISS (ZARYA)"
//   AppendCsvField(out, "SAY \"HI\"");   // "\"SAY \"\"HI\"\"\""
//   AppendCsvField(out, "A\nB");         // "\"A\nB\""
void AppendCsvField(std::string& out, std::string_view text);

// Whether XML 1.0 can carry `text` (sound UTF-8): no control character but
// tab, LF and CR, and neither U+FFFE nor U+FFFF.
//   IsXmlText("A\tB");    // true
//   IsXmlText("A\x1B");   // false: ESC is no XML 1.0 character
bool IsXmlText(std::string_view text);

// Appends `text` (one IsXmlText takes) as XML character data: '&', '<',
// '>' and '"' as entities, tab, LF and CR as character references.
//   AppendXmlText(out, "\"A\" & B");  // "&quot;A&quot; &amp; B"
//   AppendXmlText(out, "A\r\nB");     // "A&#13;&#10;B"
void AppendXmlText(std::string& out, std::string_view text);

// Whether a KVN value can be `text`: printable ASCII (space to '~') only.
//   IsKvnText("1998-067A");  // true
//   IsKvnText("A\tB");       // false
//   IsKvnText("\xC3\x89");   // false: "É" is not ASCII
bool IsKvnText(std::string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_TEXT_ESCAPES_H_
