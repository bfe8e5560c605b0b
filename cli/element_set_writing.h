// Element sets written in another form (--as): the sets of a TLE catalogue
// or the records of an OMM file, one at a time as they are read, into one
// document (conversions/element_set_output.h).
//
// A catalogue's sets are read field by field (ReadElementSetFields), an OMM
// file's records with every key of the table (omm/omm_keys.h), taken as
// conversions/element_set_record.h says (a record whose metadata the forms
// cannot carry is refused). A set or record that is damaged or refused is
// reported where the --tle and --omm modes report ("line 4: ...", "record 3
// (line 12): ..."), and the others are written. The document is closed
// whatever happened, so that the output parses. At the end, one line counts
// the values the two-line form rounded to its columns, and one the
// revolution numbers it took modulo 100000.
//
//   Output out;
//   ElementSetWriting writing(out, ElementSetForm::kOmmJson,
//                             {"2026-12-17T06:26:10", "orbenta-convert"});
//   writing.AddLine("1 25544U 98067A   24127.82853009 ...  9995");
//   writing.AddLine("2 25544  51.6393 160.4574 ... 15.50957674452123");
//   writing.FinishCatalogue();
//   // out.Buffer() == "[\n{\"OBJECT_NAME\":\"\",...}\n]\n"
#ifndef ORBENTA_CLI_ELEMENT_SET_WRITING_H_
#define ORBENTA_CLI_ELEMENT_SET_WRITING_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/element_sets.h"
#include "cli/program_output.h"
#include "conversions/element_set_fields.h"
#include "conversions/element_set_output.h"
#include "omm/omm_reader.h"

namespace orbenta {

class ElementSetWriting final : private ElementSetSink, private OmmSink {
 public:
  ElementSetWriting(Output& out, ElementSetForm form, OmmHeader header);

  // The lines of a catalogue, as ElementSetReader takes them.
  void AddLine(std::string_view line) { sets_.AddLine(line); }
  void SkipLine(std::string_view message) { sets_.SkipLine(message); }
  // The blocks of an OMM file.
  void Feed(std::string_view block) { records_.Feed(block); }
  // Ends the input, reporting what it leaves incomplete, and closes the
  // document.
  void FinishCatalogue();
  void FinishOmm();
  // Closes the document without reading further (the input failed or is
  // not what was expected); the counts are said all the same.
  void Close();
  // Whether any set or record was reported.
  bool AnyFailed() const { return failed_; }

 private:
  void OnElementSet(const ElementSet& set) override;
  void OnError(std::int64_t line_number, std::string_view message) override;
  void OnRecord(const OmmRecord& record) override;
  void OnError(const OmmPlace& place, std::string_view message) override;
  OmmKeyScope KeyScope() const override { return OmmKeyScope::kAll; }
  void Report(const OmmPlace& place, std::string_view message);

  Output& out_;
  ElementSetOutput output_;
  ElementSetReader sets_;
  OmmReader records_;
  ElementSetFields fields_;
  bool failed_ = false;
  bool closed_ = false;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_ELEMENT_SET_WRITING_H_
