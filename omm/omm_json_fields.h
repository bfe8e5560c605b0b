// The JSON reader's field reading: one object, a record the splitter cut
// out of the stream (omm_json_splitter.h), read with simdjson's on-demand
// parser from a reused padded buffer; the values of the keys read
// (omm_keys.h) handed to the emitter as the record. A value is a string, a
// number (its text as given, never a double's digits) or null (absent). A
// record with a NUL byte or a byte of no UTF-8 sequence is read again with
// U+FFFD in their place, and the repair reported.
//
//   JsonFieldReader fields(emitter);
//   std::string record = R"({"EPOCH":"2008-09-20T12:25:40.104192",)"
//                        R"("NORAD_CAT_ID":25544})";
//   fields.Read({1, 1}, record, false);
//   // emitter.Emit: EPOCH "2008-09-20T12:25:40.104192", NORAD_CAT_ID "25544"
#ifndef ORBENTA_OMM_OMM_JSON_FIELDS_H_
#define ORBENTA_OMM_OMM_JSON_FIELDS_H_

#include <simdjson.h>

#include <string>

#include "omm/omm_reading.h"
#include "omm/omm_record.h"

namespace orbenta {

class JsonFieldReader {
 public:
  // Reads the keys of `scope` (omm_keys.h).
  explicit JsonFieldReader(OmmRecordEmitter& emitter,
                           OmmKeyScope scope = OmmKeyScope::kEpoch)
      : emitter_(emitter), scope_(scope) {}

  // Reads `record` (one object; padded in place) placed at `place`, and
  // hands it or what is wrong with it to the emitter.
  void Read(const OmmPlace& place, std::string& record, bool has_nul);

 private:
  // Fills `fields` from `text` (padded in place); "" or what is wrong.
  std::string ReadFields(std::string& text, OmmFields& fields);

  OmmRecordEmitter& emitter_;
  OmmKeyScope scope_;
  std::string repaired_;
  simdjson::ondemand::parser parser_;
};

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_JSON_FIELDS_H_
