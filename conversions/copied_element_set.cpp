#include "conversions/copied_element_set.h"

#include <cstddef>
#include <utility>

#include "calendar/characters.h"
#include "conversions/element_set_line.h"
#include "conversions/element_set_record.h"
#include "conversions/text_classifier.h"
#include "omm/omm_reader.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// The line of `text` that starts at `start`, without its line end and the
// blanks before it; `next` is set to where the line after it starts (the
// text's size after the last).
std::u16string_view LineAt(std::u16string_view text, std::size_t start,
                           std::size_t& next) {
  std::size_t end = text.find(u'\n', start);
  if (end == std::u16string_view::npos) end = text.size();
  next = end < text.size() ? end + 1 : text.size();
  return TrimmedEnd(text.substr(start, end - start));
}

// The line before the one that starts at `start`, or "" for the first.
std::u16string_view LineBefore(std::u16string_view text, std::size_t start) {
  if (start == 0) return {};
  const std::size_t end = start - 1;  // its '\n'
  const std::size_t begin =
      end == 0 ? 0 : text.rfind(u'\n', end - 1) + 1;  // npos + 1 is 0
  return TrimmedEnd(text.substr(begin, end - begin));
}

// The set of the first line 1 of `text`, whose epoch columns `epoch` views:
// the line 2 must follow it.
std::optional<ElementSetFields> FirstSetOfLines(std::u16string_view text,
                                                std::u16string_view epoch) {
  const std::size_t start =
      static_cast<std::size_t>(epoch.data() - text.data()) -
      (kElementEpochColumn - 1);
  std::size_t next = 0;
  const std::string line1 = Utf8FromUtf16(LineAt(text, start, next));
  const std::string line2 = Utf8FromUtf16(LineAt(text, next, next));
  std::string name = Utf8FromUtf16(LineBefore(text, start));
  // A line before that is itself an element line names nothing.
  if (IsSoundElementLine(name)) name.clear();
  ElementSetFields fields;
  if (!ReadElementSetFields(ElementSetName(name), line1, line2, fields)
           .empty()) {
    return std::nullopt;
  }
  return fields;
}

// Keeps the values of the first record that checks out.
class FirstRecord final : public OmmSink {
 public:
  void OnRecord(const OmmRecord& record) override {
    ElementSetRecord values;
    problem = ElementSetRecordOf(record, values);
    for (std::size_t i = 0; i < kMeanElementCount; ++i) {
      if (values.values[i]) kept[i].emplace(*values.values[i]);
    }
    if (values.originator) originator.emplace(*values.originator);
    found = true;
  }
  void OnError(const OmmPlace&, std::string_view) override {}
  bool Done() const override { return found; }
  OmmKeyScope KeyScope() const override { return OmmKeyScope::kAll; }

  bool found = false;
  std::array<std::optional<std::string>, kMeanElementCount> kept;
  std::optional<std::string> originator;
  std::string problem;
};

}  // namespace

std::optional<CopiedElementSet> CopiedElementSet::Read(
    std::u16string_view text) {
  CopiedElementSet set;
  // A text with a line 1 is an element set or nothing, as for its epoch.
  if (const std::optional<std::u16string_view> epoch =
          FirstElementSetEpoch(text)) {
    set.lines_ = FirstSetOfLines(text, *epoch);
    if (!set.lines_) return std::nullopt;
    return set;
  }
  FirstRecord first;
  OmmReader reader(first);
  FeedAsUtf8(text, [&](std::string_view block, bool last) {
    reader.Feed(block, last);
    return !first.found && !reader.Refused();
  });
  if (!first.found) reader.Finish();
  if (!first.found) return std::nullopt;
  set.values_ = std::move(first.kept);
  set.originator_ = std::move(first.originator);
  set.problem_ = std::move(first.problem);
  return set;
}

CopiedElementSet::Written CopiedElementSet::WrittenAs(
    ElementSetForm form, const OmmHeader& header) const {
  if (!problem_.empty()) return {.text = "", .problem = problem_};
  ElementSetOutput output(form, header);
  Written written;
  output.Begin(written.text);
  if (lines_) {
    written.problem = output.Record(written.text, *lines_);
  } else {
    ElementSetRecord record;
    for (std::size_t i = 0; i < kMeanElementCount; ++i) {
      if (values_[i]) record.values[i] = *values_[i];
    }
    if (originator_) record.originator = *originator_;
    written.problem = output.Record(written.text, record);
  }
  if (!written.problem.empty()) return {.text = "", .problem = written.problem};
  output.End(written.text);
  return written;
}

}  // namespace orbenta
