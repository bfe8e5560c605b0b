/*
 * Names OMM encodings, checks the first lines of a --tle file for OMM, and passes an OMM reader's
 * records and errors to a batch queue. Once Look sets decided_, it passes every line, and Settle
 * and AtEnd return nothing. The reader calls OnRecord and OnError, which add items to the queue in
 * the order reported.
 */
#include "cli/omm_records.h"

#include "conversions/text_classifier.h"
#include "textforms/text_pieces.h"  // Trimmed

namespace orbenta {

std::string_view OmmEncodingName(OmmEncoding encoding) {
  switch (encoding) {
    case OmmEncoding::kJson:
      return "JSON";
    case OmmEncoding::kCsv:
      return "CSV";
    case OmmEncoding::kXml:
      return "XML";
    case OmmEncoding::kKvn:
      return "KVN";
  }
  return "";
}

TleFileLookout::Step TleFileLookout::Look(std::string_view line) {
  if (decided_) return Step::kPass;
  // Blank lines decide nothing; while a line is held, they are held back too.
  if (Trimmed(line).empty()) return holding_ ? Step::kHold : Step::kPass;
  if (!holding_) {
    if (!DetectOmmEncoding(line)) {
      decided_ = true;
      return Step::kPass;
    }
    holding_ = true;
    held_.assign(line);
    return Step::kHold;
  }
  decided_ = true;
  // A next line starting "1 " begins an element set, so both lines are handed on; otherwise both
  // lines are tested together.
  if (!line.starts_with("1 ")) {
    if (const std::optional<OmmEncoding> encoding =
            DetectOmmEncoding(held_ + "\n" + std::string(line))) {
      encoding_ = *encoding;
      return Step::kOmm;
    }
  }
  return Step::kPassBoth;
}

std::optional<std::string_view> TleFileLookout::Settle() {
  if (decided_) return std::nullopt;
  decided_ = true;
  if (!holding_) return std::nullopt;
  return held_;
}

std::optional<OmmEncoding> TleFileLookout::AtEnd() const {
  if (decided_ || !holding_) return std::nullopt;
  return DetectOmmEncoding(held_);
}

std::string TleFileLookout::Message(OmmEncoding encoding) {
  return "looks like OMM " + std::string(OmmEncodingName(encoding)) +
         "; use --omm";
}

OmmConversion::OmmConversion(Output& out, bool json, unsigned workers,
                             const ColumnChoice& columns)
    : queue_(out, json, workers, columns), reader_(*this) {}

void OmmConversion::Finish() {
  // The reader finishes first so its reports of incomplete content reach the queue before Drain
  // writes everything.
  reader_.Finish();
  queue_.Drain();
}

void OmmConversion::OnRecord(const OmmRecord& record) {
  const Batch::Item item = {.line_number = record.place.line_number,
                            .is_set = true,
                            .field = FieldOfEpoch(record.epoch.field),
                            .record_number = record.place.record_number};
  queue_.Add(item, {record.catalogue_number, record.name, record.epoch.text});
}

void OmmConversion::OnError(const OmmPlace& place, std::string_view message) {
  // is_set false marks a report carrying the message, not record fields.
  queue_.Add({.line_number = place.line_number,
              .is_set = false,
              .record_number = place.record_number},
             {message});
}

}  // namespace orbenta
