#include "cli/element_sets.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cli/output_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

constexpr std::size_t kCatalogueNumberColumn = 3;  // columns 3-7
constexpr std::size_t kCatalogueNumberLength = 5;
constexpr std::size_t kEpochColumn = 19;  // columns 19-32
constexpr std::size_t kEpochLength = 14;

enum class LineKind { kBlank, kName, kLine1, kLine2 };

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view TrimmedEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trimmed(std::string_view text) {
  text = TrimmedEnd(text);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

LineKind KindOf(std::string_view line) {
  if (line.empty()) return LineKind::kBlank;
  if (line.size() >= 2 && line[1] == ' ') {
    if (line[0] == '1') return LineKind::kLine1;
    if (line[0] == '2') return LineKind::kLine2;
  }
  return LineKind::kName;
}

std::string_view CatalogueColumns(std::string_view line) {
  return line.substr(kCatalogueNumberColumn - 1, kCatalogueNumberLength);
}

// A name line without blanks around it and without the "0 " that some
// catalogues put before the name.
std::string_view NameOf(std::string_view line) {
  line = Trimmed(line);
  if (line.size() > 2 && line[0] == '0' && line[1] == ' ') {
    line = Trimmed(line.substr(2));
  }
  return line;
}

// What each byte adds to the checksum.
constexpr std::array<std::uint8_t, 256> kChecksumWeights = [] {
  std::array<std::uint8_t, 256> weights{};
  for (int digit = 0; digit <= 9; ++digit) weights['0' + digit] = digit;
  weights['-'] = 1;
  return weights;
}();

}  // namespace

int ElementLineChecksum(std::string_view line) {
  int sum = 0;
  const std::size_t end = std::min(line.size(), kElementLineLength - 1);
  for (std::size_t i = 0; i < end; ++i) {
    sum += kChecksumWeights[static_cast<unsigned char>(line[i])];
  }
  return sum % 10;
}

std::string ElementLineProblem(std::string_view line) {
  // One pass for the checksum and the test for bytes outside ASCII.
  const std::size_t summed = std::min(line.size(), kElementLineLength - 1);
  int sum = 0;
  unsigned char all_bits = 0;
  for (std::size_t i = 0; i < summed; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    all_bits |= c;
    sum += kChecksumWeights[c];
  }
  for (std::size_t i = summed; i < line.size(); ++i) {
    all_bits |= static_cast<unsigned char>(line[i]);
  }
  if ((all_bits & 0x80) != 0) {
    return IsValidUtf8(line) ? "element line with a character outside ASCII"
                             : "invalid UTF-8";
  }
  if (line.size() != kElementLineLength) {
    return "element line has " + std::to_string(line.size()) +
           " characters, not " + std::to_string(kElementLineLength);
  }
  const int checksum = sum % 10;
  const char stated = line[kElementLineLength - 1];
  if (stated != '0' + checksum) {
    return "checksum mismatch: column 69 holds " +
           QuotedForMessage(std::string_view(&stated, 1)) +
           ", the line sums to " + std::to_string(checksum);
  }
  return "";
}

void ElementSetReader::ReportPendingName() {
  if (name_.present && !name_.broken) {
    sink_.OnError(name_.line_number, "name line without its two element lines");
  }
  name_.present = false;
}

void ElementSetReader::ReportPendingLine1() {
  if (!line1_.present) return;
  if (!line1_.broken) {
    sink_.OnError(line1_.line_number,
                  "element set truncated: line 1 without its line 2");
  }
  line1_.present = false;
  name_.present = false;  // the name went with the truncated set
}

void ElementSetReader::AddLine(std::string_view line) {
  ++line_number_;
  line = TrimmedEnd(line);
  const LineKind kind = KindOf(line);
  if (kind == LineKind::kBlank) return;

  std::string problem;
  if (kind == LineKind::kName) {
    if (!IsValidUtf8(line)) problem = "invalid UTF-8";
  } else {
    problem = ElementLineProblem(line);
  }

  switch (kind) {
    case LineKind::kBlank:
      return;
    case LineKind::kName:
      ReportPendingLine1();
      ReportPendingName();
      if (!problem.empty()) sink_.OnError(line_number_, problem);
      name_.present = true;
      name_.broken = !problem.empty();
      name_.line_number = line_number_;
      name_.text.assign(line);
      return;
    case LineKind::kLine1:
      ReportPendingLine1();
      if (!problem.empty()) sink_.OnError(line_number_, problem);
      line1_.present = true;
      line1_.broken = !problem.empty();
      line1_.line_number = line_number_;
      line1_.text.assign(line);
      return;
    case LineKind::kLine2:
      break;
  }

  if (!problem.empty()) sink_.OnError(line_number_, problem);
  if (!line1_.present) {
    ReportPendingName();
    if (problem.empty()) {
      sink_.OnError(line_number_, "line 2 without its line 1");
    }
    return;
  }
  const bool named = name_.present;
  const bool broken =
      !problem.empty() || line1_.broken || (named && name_.broken);
  line1_.present = false;
  name_.present = false;
  if (broken) return;
  const std::string_view line1 = line1_.text;
  if (CatalogueColumns(line) != CatalogueColumns(line1)) {
    sink_.OnError(
        line_number_,
        "catalogue number " + QuotedForMessage(CatalogueColumns(line)) +
            " differs from " + QuotedForMessage(CatalogueColumns(line1)) +
            " of line " + std::to_string(line1_.line_number));
    return;
  }
  ElementSet set;
  set.line_number = line1_.line_number;
  set.catalogue_number = Trimmed(CatalogueColumns(line1));
  set.name = named ? NameOf(name_.text) : std::string_view();
  set.epoch = line1.substr(kEpochColumn - 1, kEpochLength);
  sink_.OnElementSet(set);
}

void ElementSetReader::Finish() {
  ReportPendingLine1();
  ReportPendingName();
}

}  // namespace orbenta
