/*
 * Serves as the sink of both an ElementSetReader and an OmmReader, turning each set or record they
 * hand over into one entry of an ElementSetOutput document held in the Output's buffer. The
 * constructor writes the document's opening, each entry is followed by a flush once the buffer is
 * full, and Close writes the end once, flushes, and then reports the rounding and wrapping counts.
 * Every problem goes through Report, which also marks the run as failed for AnyFailed.
 */
#include "cli/element_set_writing.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cli/batch_pool.h"
#include "conversions/element_set_record.h"
#include "omm/omm_keys.h"
#include "omm/omm_mean_elements.h"
#include "omm/omm_text.h"

namespace orbenta {
namespace {

// The singular is used only for exactly one: Counted(1, "value", "values") gives "1 value",
// Counted(3, ...) gives "3 values".
std::string Counted(std::int64_t count, std::string_view one,
                    std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

ElementSetWriting::ElementSetWriting(Output& out, ElementSetForm form,
                                     OmmHeader header)
    : out_(out),
      output_(form, std::move(header)),
      sets_(static_cast<ElementSetSink&>(*this)),
      records_(static_cast<OmmSink&>(*this)) {
  // The opening is written before any input, so a run with no sets at all still gives a whole
  // document.
  output_.Begin(out_.Buffer());
}

void ElementSetWriting::OnElementSet(const ElementSet& set) {
  // The reader has found both lines sound and of one catalogue number.
  std::string problem =
      ReadCheckedElementSetFields(set.name, set.line1, set.line2, fields_);
  if (problem.empty()) problem = output_.Record(out_.Buffer(), fields_);
  if (!problem.empty()) {
    OnError(set.line_number, problem);
    return;
  }
  out_.FlushIfFull();
}

void ElementSetWriting::OnError(std::int64_t line_number,
                                std::string_view message) {
  // A catalogue line has no record number, so it goes out as record 0.
  Report({0, line_number}, message);
}

void ElementSetWriting::OnRecord(const OmmRecord& record) {
  ElementSetRecord values;
  std::string problem = ElementSetRecordOf(record, values);
  if (problem.empty()) problem = output_.Record(out_.Buffer(), values);
  if (!problem.empty()) {
    Report(record.place, problem);
    return;
  }
  out_.FlushIfFull();
}

void ElementSetWriting::OnError(const OmmPlace& place,
                                std::string_view message) {
  Report(place, message);
}

void ElementSetWriting::Report(const OmmPlace& place,
                               std::string_view message) {
  failed_ = true;
  out_.Report(ReportText(Batch::Where({.line_number = place.line_number,
                                       .record_number = place.record_number}),
                         message));
}

void ElementSetWriting::FinishCatalogue() {
  sets_.Finish();
  Close();
}

void ElementSetWriting::FinishOmm() {
  records_.Finish();
  Close();
}

void ElementSetWriting::Close() {
  // FinishCatalogue and FinishOmm call Close as well, so after an earlier Close the end is not
  // written twice.
  if (closed_) return;
  closed_ = true;
  output_.End(out_.Buffer());
  out_.Flush();
  // The counts are reported only after the document is flushed, so they follow all of its output.
  if (const std::int64_t rounded = output_.RoundedValues(); rounded > 0) {
    out_.Report(
        ReportText("", Counted(rounded, "value", "values") +
                           " rounded to the digits of the two-line columns"));
  }
  if (const std::int64_t wrapped = output_.WrappedRevolutions(); wrapped > 0) {
    out_.Report(ReportText(
        "", Counted(wrapped, "revolution number", "revolution numbers") +
                " above 99999 written modulo 100000"));
  }
}

}  // namespace orbenta
