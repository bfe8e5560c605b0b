// The output lines of orbenta-convert: one line per input, its fields in
// order, as tab-separated text or as JSON Lines.
//
// A tab-separated line holds the fields' texts separated by tabs, each
// escaped by AppendTsvField; the optional header line names the columns. A
// JSON line is one object whose members are the fields under their keys,
// followed by an "error" member when the input did not convert. An input that
// did not convert keeps its line with the four notations empty.
//
//   LineFormat format(/*json=*/true);
//   std::string out;
//   format.Begin();
//   format.Add(out, "input", "2455934.5");
//   format.AddNotations(out, nullptr);
//   format.End(out, "Invalid date format");
//   // out == "{\"input\": \"2455934.5\", \"iso\": \"\", \"fractional\": \"\",
//   "
//   //        "\"julian\": \"\", \"norad\": \"\", "
//   //        "\"error\": \"Invalid date format\"}\n"
#ifndef ORBENTA_CLI_LINE_FORMAT_H_
#define ORBENTA_CLI_LINE_FORMAT_H_

#include <string>
#include <string_view>

#include "cli/headless_converter.h"
#include "cli/notations.h"
#include "cli/program_output.h"

namespace orbenta {

// The header line of tab-separated output: the column names, for a
// catalogue's element sets or for plain inputs. JSON output has none.
//   HeaderLine(/*catalogue=*/false);  //
//   "input\tiso\tfractional\tjulian\tnorad\n"
//   HeaderLine(false, {Notation::kMjd});  // "input\tmjd\n"
std::string HeaderLine(bool catalogue, const std::vector<Notation>& columns =
                                           ColumnChoice{}.columns);

// Writes `text` into to[0, text.size()) a byte a character (the low byte)
// and tells whether it is plain: ASCII that neither form escapes, so that the
// bytes written are the field as is. Add's shortcut for UTF-16 text.
//   char to[7];
//   NarrowedIfPlain(u"12007.5", to);  // true; to holds "12007.5"
//   NarrowedIfPlain(u"a\tb", to);     // false
bool NarrowedIfPlain(std::u16string_view text, char* to);

// Writes lines field by field: Begin, Add for each field, End.
class LineFormat {
 public:
  explicit LineFormat(bool json, ColumnChoice columns = {})
      : json_(json), columns_(std::move(columns)) {}

  // Starts a line.
  void Begin() { first_ = true; }
  // Appends a field from UTF-8 text.
  //   format.Add(out, "name", "ISS (ZARYA)");  // TSV: "ISS (ZARYA)"
  void Add(std::string& out, std::string_view key, std::string_view utf8);
  // Appends a field from UTF-16 text.
  //   format.Add(out, "iso", u"2012-01-08");  // JSON: "\"iso\":
  //   \"2012-01-08\""
  void Add(std::string& out, std::string_view key, std::u16string_view text);
  // Appends a field from UTF-8 text of any length to `output`'s buffer a
  // block at a time, writing out each full block: a long text is never
  // copied whole.
  void AddInPieces(Output& output, std::string_view key, std::string_view utf8);
  // Appends the chosen notations of what the converter holds, or empty ones
  // when `converter` is null (an input that did not convert). mjd, yday,
  // unix, omm and age are formed from the Julian text in decimal (a Julian
  // input written otherwise, '2.4559345e6', as the chain reads it).
  void AddNotations(std::string& out, const HeadlessConverter* converter);
  // Ends the line; a JSON line gets an "error" member when `error` is not
  // empty.
  void End(std::string& out, std::string_view error);

 private:
  // Appends what goes before a field's text: a separator, and a JSON key.
  void AddKey(std::string& out, std::string_view key);

  bool json_;
  ColumnChoice columns_;
  bool first_ = true;
  std::string scratch_;
  std::u16string scratch16_;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_LINE_FORMAT_H_
