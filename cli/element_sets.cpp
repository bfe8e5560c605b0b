#include "cli/element_sets.h"

#include <cstdint>
#include <new>
#include <span>

#include "calendar/characters.h"
#include "cli/output_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

constexpr std::size_t kCatalogueNumberColumn = 3;  // columns 3-7
constexpr std::size_t kCatalogueNumberLength = 5;

enum class LineKind { kBlank, kName, kLine1, kLine2 };

LineKind KindOf(std::string_view line) {
  if (line.empty()) return LineKind::kBlank;
  // Only "1 " and "2 " make element lines: a lone "1", or a name line starting "0 ", counts as a
  // name.
  if (line.size() >= 2 && line[1] == ' ') {
    if (line[0] == '1') return LineKind::kLine1;
    if (line[0] == '2') return LineKind::kLine2;
  }
  return LineKind::kName;
}

// Columns 3-7 are indices 2-6: the 1-based column less one, then five characters.
std::string_view CatalogueColumns(std::string_view line) {
  return line.substr(kCatalogueNumberColumn - 1, kCatalogueNumberLength);
}

}  // namespace

std::string ElementLineProblem(std::string_view line) {
  // Nearly every line of a catalogue is sound: the quick test first.
  if (IsSoundElementLine(line)) return "";
  // The checks run in order: characters outside ASCII, then length, then checksum, so a line with
  // several problems gets only the first message.
  const ElementLineScan scan = ScanElementLine(line);
  if (scan.outside_ascii) {
    return IsValidUtf8(line) ? "element line with a character outside ASCII"
                             : "invalid UTF-8";
  }
  if (line.size() != kElementLineLength) {
    return "element line has " + std::to_string(line.size()) +
           " characters, not " + std::to_string(kElementLineLength);
  }
  // Column 69 is the last character, index 68; its digit is compared with the sum the scan found.
  const char stated = line[kElementLineLength - 1];
  if (stated != '0' + scan.checksum) {
    return "checksum mismatch: column 69 holds " +
           QuotedWholeEscaped(std::string_view(&stated, 1)) +
           ", the line sums to " + std::to_string(scan.checksum);
  }
  return "";
}

void ElementSetReader::Drop(PendingLine& pending, std::string_view message) {
  // A broken line was reported when it was held, so dropping it says nothing more; `present` is
  // cleared either way.
  if (pending.present && !pending.broken) {
    sink_.OnError(pending.line_number, message);
  }
  pending.present = false;
}

void ElementSetReader::ReportPendingName() {
  Drop(name_, "name line without its two element lines");
}

void ElementSetReader::ReportPendingLine1() {
  if (!line1_.present) return;
  Drop(line1_, "element set truncated: line 1 without its line 2");
  name_.present = false;  // the name went with the truncated set
}

void ElementSetReader::Hold(PendingLine& pending, std::string_view line,
                            const std::string& problem) {
  // The problem carries the current line's number, since the line is reported as it arrives.
  if (!problem.empty()) sink_.OnError(line_number_, problem);
  pending.present = true;
  pending.broken = !problem.empty();
  pending.line_number = line_number_;
  // A broken line's text is never read again: a long one is not copied.
  if (pending.broken) {
    pending.text.clear();
  } else {
    pending.text.assign(line);
  }
}

void ElementSetReader::CompleteSet(std::string_view line2,
                                   const std::string& problem) {
  if (!problem.empty()) sink_.OnError(line_number_, problem);
  if (!line1_.present) {
    ReportPendingName();
    if (problem.empty()) {
      sink_.OnError(line_number_, "line 2 without its line 1");
    }
    return;
  }
  const bool named = name_.present;
  // A set with any broken line is skipped silently, each broken line having been reported already.
  const bool broken =
      !problem.empty() || line1_.broken || (named && name_.broken);
  line1_.present = false;
  name_.present = false;
  if (broken) return;
  const std::string_view line1 = line1_.text;
  if (CatalogueColumns(line2) != CatalogueColumns(line1)) {
    sink_.OnError(
        line_number_,
        "catalogue number " + QuotedWholeEscaped(CatalogueColumns(line2)) +
            " differs from " + QuotedWholeEscaped(CatalogueColumns(line1)) +
            " of line " + std::to_string(line1_.line_number));
    return;
  }
  ElementSet set;
  set.line_number = line1_.line_number;
  set.catalogue_number = Trimmed(CatalogueColumns(line1));
  set.name = named ? ElementSetName(name_.text) : std::string_view();
  // The epoch read by its columns: a year written ' 8' is 2008.
  const std::span<char> epoch(line1_.text.data() + kElementEpochColumn - 1,
                              kElementEpochLength);
  NormaliseElementEpoch(epoch);
  set.epoch = std::string_view(epoch.data(), epoch.size());
  set.line1 = line1;
  set.line2 = line2;
  sink_.OnElementSet(set);
}

void ElementSetReader::AddLine(std::string_view line) {
  // Counted before anything is skipped, so blank lines keep the numbers equal to those of the
  // file.
  ++line_number_;
  line = TrimmedEnd(line);
  switch (KindOf(line)) {
    case LineKind::kBlank:
      return;
    case LineKind::kName:
      ReportPendingLine1();
      ReportPendingName();
      try {
        if (IsValidUtf8(line)) {
          Hold(name_, line, "");
        } else {
          // A bad byte in a name is no reason to lose a good set.
          sink_.OnError(line_number_,
                        "invalid UTF-8 in the name, written with U+FFFD");
          Hold(name_, Utf8FromUtf16(Utf16FromUtf8(line)), "");
        }
      } catch (const std::bad_alloc&) {
        // A name line of hundreds of megabytes, under a memory limit.
        name_.present = false;
        // Swapping with an empty string releases the memory, which clear alone would keep.
        std::string().swap(name_.text);
        sink_.OnError(line_number_,
                      "line too long for the memory available; skipped");
      }
      return;
    case LineKind::kLine1:
      ReportPendingLine1();
      Hold(line1_, line, ElementLineProblem(line));
      return;
    case LineKind::kLine2:
      CompleteSet(line, ElementLineProblem(line));
      return;
  }
}

void ElementSetReader::SkipLine(std::string_view message) {
  ++line_number_;
  // No set reaches across a line that could not be read.
  ReportPendingLine1();
  ReportPendingName();
  sink_.OnError(line_number_, message);
}

void ElementSetReader::Finish() {
  // A set still waiting when the catalogue ends is reported as one cut short by a following line
  // would be.
  ReportPendingLine1();
  ReportPendingName();
}

}  // namespace orbenta
