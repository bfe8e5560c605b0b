// Element sets written out one record at a time, in five forms: two-line
// sets, and OMM records in JSON, CSV, XML and KVN.
//
// An ElementSetOutput streams one document into the caller's buffer:
// Begin() opens it, Record() appends a record or refuses it with the reason
// (appending nothing), End() closes it. The document parses whatever the
// records did: after no record, after refused ones, after an input that
// ended early.
//
//   tle       a name line when the record has a name, lines 1 and 2 with
//             their checksums (conversions/element_set_writer.h); values
//             with more digits than their columns are rounded and counted
//   omm-json  one array of objects, CelesTrak's seventeen keys in its order
//             (omm/omm_mean_elements.h), numbers as JSON numbers in
//             CelesTrak's style, one object a line:
//               [
//               {"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A",...},
//               {...}
//               ]
//   omm-csv   CelesTrak's header and columns, numbers in the style of its
//             CSV, fields quoted only where RFC 4180 needs it, CRLF
//   omm-xml   an ndm document of omm messages, laid out as the publishers'
//             XML: header (CREATION_DATE, ORIGINATOR), metadata
//             (OBJECT_NAME, OBJECT_ID, CENTER_NAME EARTH, REF_FRAME TEME,
//             TIME_SYSTEM UTC, MEAN_ELEMENT_THEORY SGP4), data with
//             meanElements and tleParameters; numbers as CelesTrak's XML
//   omm-kvn   the same messages as KEYWORD = value lines, one after another
//             with a blank line between, units in brackets as the CCSDS
//             tables name them ("MEAN_MOTION = 15.50957674 [rev/day]"),
//             numbers as the CCSDS rules for KVN have them
//
// OMM output keeps every value exactly, with all its digits (no column
// limits a number; AppendOmmNumber in conversions/element_set_omm.h), and
// the EPOCH as given. A record needs every value but OBJECT_NAME and
// OBJECT_ID; the CCSDS forms (XML, KVN) write a missing name or designator
// as UNKNOWN, as the standard asks. CREATION_DATE is the caller's (the time
// of the run); ORIGINATOR is the record's where it brings one, else the
// caller's default. A record is refused when a value is missing or
// malformed, when a text is not UTF-8, holds a character the form cannot
// carry (conversions/text_escapes.h) or is too long (kMaxOmmTextBytes,
// kMaxKvnLineLength), and in the two-line form when the set has none (a
// catalogue number above 339999, a value outside its column).
//
//   ElementSetOutput output(ElementSetForm::kOmmCsv,
//                           {"2026-12-17T06:26:10", "ORBENTA"});
//   std::string out;
//   output.Begin(out);             // "OBJECT_NAME,OBJECT_ID,...\r\n"
//   output.Record(out, iss_from_celestrak_json);  // ""
//   // out += "ISS (ZARYA),1998-067A,2024-05-06T19:53:04.999776,"
//   //        "15.50957674,.000358,51.6393,...,.2731E-3,.15698E-3,0\r\n"
//   output.Record(out, record_without_epoch);
//   // "no EPOCH: an OMM record needs it", nothing appended
//   output.End(out);               // nothing more for CSV
#ifndef ORBENTA_CONVERSIONS_ELEMENT_SET_OUTPUT_H_
#define ORBENTA_CONVERSIONS_ELEMENT_SET_OUTPUT_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversions/element_set_fields.h"
#include "omm/omm_mean_elements.h"

namespace orbenta {

struct CheckedOmmRecord;  // conversions/omm_document_forms.h

// The longest text (OBJECT_NAME, OBJECT_ID, CLASSIFICATION_TYPE,
// ORIGINATOR) written, in bytes: real ones are a few dozen, and Orbenta's XML
// reader skips a record with a longer value.
inline constexpr std::size_t kMaxOmmTextBytes = 1024;
// The longest KVN line, as the CCSDS rules for KVN have it: a text that
// would make its line longer is refused.
inline constexpr std::size_t kMaxKvnLineLength = 254;

enum class ElementSetForm { kTle, kOmmJson, kOmmCsv, kOmmXml, kOmmKvn };
inline constexpr std::size_t kElementSetFormCount = 5;

// The form's name as orbenta-convert's --as takes it.
//   ElementSetFormName(ElementSetForm::kOmmJson);  // "omm-json"
std::string_view ElementSetFormName(ElementSetForm form);

// The form a name names, or nothing.
//   ElementSetFormNamed("omm-kvn");  // ElementSetForm::kOmmKvn
//   ElementSetFormNamed("OMM-KVN");  // std::nullopt
std::optional<ElementSetForm> ElementSetFormNamed(std::string_view name);

// What every OMM message's header carries in XML and KVN.
struct OmmHeader {
  std::string creation_date;  // UTC, yyyy-mm-ddThh:mm:ss (OmmCreationDate)
  std::string originator;     // for records that bring none
};

// The CREATION_DATE of an instant: yyyy-mm-ddThh:mm:ss in UTC, for the
// years 1 to 9999; nothing for another instant.
//   OmmCreationDate(std::chrono::sys_seconds(std::chrono::seconds(
//       1797488770)));  // "2026-12-17T06:26:10"
std::optional<std::string> OmmCreationDate(std::chrono::sys_seconds instant);

// A record to write: the seventeen values as texts, in any publisher's
// style (nothing or "" for a value the record lacks), and the ORIGINATOR
// of its message where the input has one.
struct ElementSetRecord {
  MeanElementViews values;
  std::optional<std::string_view> originator;
};

class ElementSetOutput {
 public:
  ElementSetOutput(ElementSetForm form, OmmHeader header);

  // Appends what opens the document: "[" for JSON, the header row for CSV,
  // the XML declaration and the ndm start tag for XML; nothing for the
  // two-line form and KVN. Once only; Record and End call it when the
  // caller has not.
  void Begin(std::string& out);

  // Appends a record, or returns why it cannot be written and appends
  // nothing ("the document is closed" after End).
  //   output.Record(out, {values_with_norad_cat_id_412345});
  //   // tle: "catalogue number 412345 has no two-line form (above 339999)"
  //   // omm-json: "" and the record appended
  std::string Record(std::string& out, const ElementSetRecord& record);

  // Appends a set read from its two lines: in the two-line form exactly
  // its fields (the sign of an exponent 0 included), in the OMM forms its
  // values as the columns hold them (conversions/element_set_omm.h).
  //   output.Record(out, fields_of_iss);  // ""
  std::string Record(std::string& out, const ElementSetFields& fields);

  // Appends what closes the document: "]" for JSON, the ndm end tag for
  // XML; nothing for the others. Once only.
  void End(std::string& out);

  // Records appended so far.
  std::int64_t RecordsWritten() const { return written_; }
  // Values the two-line form rounded to their columns (the EPOCH onto the
  // 1e-8 day grid among them), over the records written.
  std::int64_t RoundedValues() const { return rounded_; }
  // Records whose REV_AT_EPOCH above 99999 the two-line form took modulo
  // 100000, as both publishers write it.
  std::int64_t WrappedRevolutions() const { return wrapped_; }

 private:
  std::string RecordAsLines(std::string& out, const ElementSetRecord& record);
  std::string CheckFields(const ElementSetFields& fields,
                          CheckedOmmRecord& checked);

  ElementSetForm form_;
  OmmHeader header_;
  bool begun_ = false;
  bool ended_ = false;
  std::int64_t written_ = 0;
  std::int64_t rounded_ = 0;
  std::int64_t wrapped_ = 0;
  // Scratch, grown once: a record on its way into lines, a set's texts on
  // their way to OMM.
  ElementSetFields fields_;
  std::string object_id_, epoch_, classification_;
};

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_ELEMENT_SET_OUTPUT_H_
