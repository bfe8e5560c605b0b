// Element sets of a TLE catalogue, read line by line.
//
// A two-line element set is a line 1 and a line 2 of 69 characters each: the
// line number and a blank in columns 1-2, the catalogue number in columns
// 3-7, and a modulo-10 checksum in column 69 (the sum of the digits of
// columns 1-68, each '-' counting 1). The epoch is in columns 19-32 of
// line 1. Published catalogues often put a name line (up to 24 characters,
// sometimes after "0 ") before each set: the three-line form. Both forms may
// be mixed in one catalogue.
//
//   ISS (ZARYA)
//   1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927
//   2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537
//
// The reader takes a line whose first two characters are "1 " or "2 " as an
// element line, and any other line that is not blank as a name line. It
// reports, with its line number, every line it cannot use and skips its set:
// an element line that is not 69 ASCII characters long (or not UTF-8) or
// fails its checksum, a line 2 whose catalogue number differs from its line
// 1, a line 1 without its line 2 (a truncated set), a line 2 without its line
// 1, and a name line without its two element lines. A name line that is not
// valid UTF-8 is reported too, but its set is handed out, with U+FFFD for
// each bad byte of the name. The epoch is read by its columns
// (NormaliseElementEpoch): a year written ' 8' is 08. Trailing blanks and a
// carriage return (Windows line ends) are ignored; blank lines are skipped.
//
//   ElementSetReader reader(sink);
//   reader.AddLine("ISS (ZARYA)");
//   reader.AddLine("1 25544U 98067A   08264.51782528 ...  2927");
//   reader.AddLine("2 25544  51.6416 ... 15.72125391563537");
//   // sink.OnElementSet({.line_number = 2, .catalogue_number = "25544",
//   //                    .name = "ISS (ZARYA)", .epoch = "08264.51782528"})
//   reader.Finish();
#ifndef ORBENTA_CLI_ELEMENT_SETS_H_
#define ORBENTA_CLI_ELEMENT_SETS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "conversions/element_set_line.h"

namespace orbenta {

// What is wrong with an element line (without line break and trailing
// blanks), or the empty text when nothing is.
//   ElementLineProblem("1 25544U");  // "element line has 8 characters, not 69"
std::string ElementLineProblem(std::string_view line);

// One element set, valid while the sink handles it.
struct ElementSet {
  std::int64_t line_number = 0;       // of its line 1
  std::string_view catalogue_number;  // columns 3-7 of line 1, trimmed
  std::string_view name;   // the name line, trimmed and without "0 "; or ""
  std::string_view epoch;  // columns 19-32 of line 1, normalised
  std::string_view line1;  // the element lines, trimmed; line 1 with its
  std::string_view line2;  // epoch normalised
};

class ElementSetSink {
 public:
  virtual ~ElementSetSink() = default;
  virtual void OnElementSet(const ElementSet& set) = 0;
  // A line that cannot be used: `line_number` and what is wrong with it.
  virtual void OnError(std::int64_t line_number, std::string_view message) = 0;
};

class ElementSetReader {
 public:
  explicit ElementSetReader(ElementSetSink& sink) : sink_(sink) {}

  // Takes the next line of the catalogue (lines count from 1), without its
  // line feed.
  void AddLine(std::string_view line);
  // Counts a line that could not be read (one too long to keep) and reports
  // it with `message`. It ends a set as a name line would: a name or line 1
  // before it is reported as incomplete.
  void SkipLine(std::string_view message);
  // Reports what the end of the catalogue leaves incomplete.
  void Finish();

 private:
  struct PendingLine {
    bool present = false;
    bool broken = false;  // reported already; its set is skipped
    std::int64_t line_number = 0;
    std::string text;
  };

  // Forgets a pending line; one not reported yet is reported with
  // `message`.
  void Drop(PendingLine& pending, std::string_view message);
  void ReportPendingName();
  void ReportPendingLine1();
  // Keeps a name line or a line 1 until its set is complete; a line with a
  // problem is reported at once, and its set will be skipped.
  void Hold(PendingLine& pending, std::string_view line,
            const std::string& problem);
  // Takes a line 2: hands out the set it completes, or reports why not.
  void CompleteSet(std::string_view line2, const std::string& problem);

  ElementSetSink& sink_;
  std::int64_t line_number_ = 0;
  PendingLine name_;
  PendingLine line1_;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_ELEMENT_SETS_H_
