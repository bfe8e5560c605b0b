/*
 * Gives the report wording that more than one encoding's reader shares, and the emitter through
 * which every record and report reaches the sink. Each emitter call does nothing once stopped,
 * reports repairs before the record or its problem, then asks the sink whether it is done. The
 * value store clears and hands over only the first count_ keys, those of its scope.
 */
#include "omm/omm_reading.h"

#include "omm/omm_text.h"

namespace orbenta {

std::string TooLong(std::string_view what, std::size_t limit) {
  return std::string(what) + " longer than " + std::to_string(limit) + " bytes";
}

std::string RepairReport(bool nul, std::string_view where) {
  return (nul ? "NUL byte in " : "invalid UTF-8 in ") + std::string(where) +
         ", read as U+FFFD";
}

void OmmRecordEmitter::Emit(const OmmFields& fields,
                            const Utf8Repairs& repairs) {
  // Once stopped, even the repair reports are dropped, so a done sink gets nothing further.
  if (stopped_) return;
  ReportRepairs(fields.place, repairs);
  sink_.OnFields(fields);
  CheckDone();
}

void OmmRecordEmitter::Refuse(const OmmPlace& place, const Utf8Repairs& repairs,
                              std::string_view problem) {
  if (stopped_) return;
  ReportRepairs(place, repairs);
  sink_.OnError(place, problem);
  CheckDone();
}

void OmmRecordEmitter::Report(const OmmPlace& place, std::string_view message) {
  if (stopped_) return;
  sink_.OnError(place, message);
  CheckDone();
}

// Each kind is reported at most once per record, NUL first, whatever the count: three NUL bytes
// give one report.
void OmmRecordEmitter::ReportRepairs(const OmmPlace& place,
                                     const Utf8Repairs& repairs) {
  if (repairs.nul > 0) sink_.OnError(place, RepairReport(true, "the record"));
  if (repairs.invalid > 0) {
    sink_.OnError(place, RepairReport(false, "the record"));
  }
}

// Entries past count_ belong to keys outside the scope and are left alone.
void OmmValueStore::Clear() {
  for (std::size_t i = 0; i < count_; ++i) {
    values_[i].text.clear();
    values_[i].seen = values_[i].too_long = false;
  }
}

// The views point into values_[i].text, so they hold only until the store is cleared or written
// again.
OmmFields OmmValueStore::Fields(const OmmPlace& place) const {
  OmmFields fields;
  fields.place = place;
  for (std::size_t i = 0; i < count_; ++i) {
    const std::string_view text = TrimSpaceTabOrLineEnd(values_[i].text);
    if (values_[i].seen && !text.empty()) fields.values[i] = text;
  }
  return fields;
}

}  // namespace orbenta
