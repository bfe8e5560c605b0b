// What the OMM fuzz targets share. The input's first byte steers, the rest
// is the content: the first byte's value modulo 64, plus one, is a block
// size (1 to 64 bytes); its value divided by 64, plus one, a number of
// records wanted (1 to 4); and the content is also cut before every
// occurrence of the first byte's value. Fed whole, in blocks of that size,
// in those cuts and a byte at a time, the content must give the same
// records and reports; a sink that wants only so many records hears
// exactly the whole reading's lines up to the last of them.
#ifndef ORBENTA_FUZZ_FUZZ_OMM_H_
#define ORBENTA_FUZZ_FUZZ_OMM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_text.h"
#include "omm/omm_keys.h"
#include "omm/omm_record.h"
#include "omm/omm_recording_sink.h"
#include "omm/omm_text.h"
#include "textforms/text_pieces.h"

namespace orbenta::fuzz {

// The fuzzer's input taken apart as the first byte steers.
struct FuzzInput {
  std::string_view content;
  char steer = 0;
  std::size_t block = 1;   // 1 .. 64
  std::size_t wanted = 1;  // 1 .. 4
};

inline std::optional<FuzzInput> SplitInput(const std::uint8_t* data,
                                           std::size_t size) {
  if (size == 0) return std::nullopt;
  FuzzInput input;
  input.content =
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
  input.steer = static_cast<char>(data[0]);
  input.block = data[0] % 64 + 1;
  input.wanted = data[0] / 64 + 1;
  return input;
}

inline std::vector<std::string_view> FixedBlocks(std::string_view content,
                                                 std::size_t block) {
  std::vector<std::string_view> blocks;
  for (std::size_t at = 0; at < content.size(); at += block) {
    blocks.push_back(content.substr(at, block));
  }
  return blocks;
}

// The ways of cutting the content that must agree with feeding it whole:
// blocks of the steered size, a byte at a time, and cuts before every
// occurrence of the first byte's value.
inline std::vector<std::vector<std::string_view>> Layouts(
    const FuzzInput& input) {
  const std::string_view content = input.content;
  std::vector<std::string_view> at_steer;
  std::size_t start = 0;
  for (std::size_t at = 1; at < content.size(); ++at) {
    if (content[at] == input.steer) {
      at_steer.push_back(content.substr(start, at - start));
      start = at;
    }
  }
  at_steer.push_back(content.substr(start));
  return {FixedBlocks(content, input.block), FixedBlocks(content, 1), at_steer};
}

// Checks places as a reader must give them: record numbers from 1 and
// never going back (0 for a stretch that is not a record).
class PlaceChecker {
 public:
  void Check(const OmmPlace& place) {
    FUZZ_CHECK(place.record_number >= 0 && place.line_number >= 0);
    if (place.record_number > 0) {
      FUZZ_CHECK(place.record_number >= last_record_);
      last_record_ = place.record_number;
    }
  }

 private:
  std::int64_t last_record_ = 0;
};

// What an encoding's reader may hand over, beyond what every one may.
struct FieldRules {
  bool utf8 = false;        // values are UTF-8 (decoded escapes)
  bool text_lines = false;  // lines counted from 1; values trimmed, never
                            // empty; records numbered strictly upwards
};

// The recording sink, checking what it hears as it writes it down: nothing
// after it is done; each place as a reader must give it (lines counted
// from 1 where `rules.text_lines`, else places that never go back); each
// report's message not empty; each value's shape by `rules`.
class CheckingSink : public OmmRecordingSink {
 public:
  explicit CheckingSink(FieldRules rules = {}, std::size_t wanted = 0)
      : OmmRecordingSink(wanted), rules_(rules) {}

  void OnError(const OmmPlace& place, std::string_view message) override {
    FUZZ_CHECK(!Done());
    if (rules_.text_lines) {
      FUZZ_CHECK(place.record_number >= 0 && place.line_number >= 1);
    } else {
      places_.Check(place);
    }
    FUZZ_CHECK(!message.empty());
    OmmRecordingSink::OnError(place, message);
  }
  void OnFields(const OmmFields& fields) override {
    FUZZ_CHECK(!Done());
    CheckRecordPlace(fields.place);
    for (const OmmFields::Value& value : fields.values) {
      if (value) CheckValue(*value);
    }
    OmmRecordingSink::OnFields(fields);
  }

 protected:
  void CheckRecordPlace(const OmmPlace& place) {
    FUZZ_CHECK(place.record_number > 0);
    if (rules_.text_lines) {
      FUZZ_CHECK(place.record_number > last_record_);
      FUZZ_CHECK(place.line_number >= 1);
    } else {
      places_.Check(place);
    }
    last_record_ = place.record_number;
  }

 private:
  void CheckValue(std::string_view value) const {
    FUZZ_CHECK(value.size() <= kMaxOmmRecordBytes);
    // NUL allowed: an escape can write one.
    if (rules_.utf8) FUZZ_CHECK(IsValidUtf8(value));
    if (rules_.text_lines) {
      FUZZ_CHECK(!value.empty() &&
                 TrimSpaceOrTab(value).size() == value.size());
    }
  }

  FieldRules rules_;
  PlaceChecker places_;
  std::int64_t last_record_ = 0;
};

template <typename Make>
std::vector<std::string> ReadFields(Make make, FieldRules rules,
                                    const std::vector<std::string_view>& blocks,
                                    std::size_t wanted = 0) {
  CheckingSink sink(rules, wanted);
  const std::unique_ptr<OmmEncodingReader> reader = make(sink);
  for (const std::string_view block : blocks) reader->Feed(block);
  reader->Finish();
  return sink.lines;
}

// The lines of a whole reading up to and with its `wanted`-th record (all
// of them when it has fewer).
inline std::vector<std::string> LinesThroughRecord(
    const std::vector<std::string>& lines,
    const std::vector<std::size_t>& lines_through_record, std::size_t wanted) {
  if (lines_through_record.size() < wanted) return lines;
  return std::vector<std::string>(
      lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(
                                         lines_through_record[wanted - 1]));
}

// The whole fuzz target of one encoding's reader: the same lines in every
// layout and, where `check_stop`, a sink that wants `wanted` records hears
// the whole reading's lines up to the last of them.
template <typename Make>
void CheckFieldReader(Make make, FieldRules rules, bool check_stop,
                      const std::uint8_t* data, std::size_t size) {
  const std::optional<FuzzInput> input = SplitInput(data, size);
  if (!input) return;
  CheckingSink whole(rules);
  {
    const std::unique_ptr<OmmEncodingReader> reader = make(whole);
    reader->Feed(input->content);
    reader->Finish();
  }
  for (const auto& blocks : Layouts(*input)) {
    FUZZ_CHECK(ReadFields(make, rules, blocks) == whole.lines);
  }
  if (!check_stop) return;
  const std::vector<std::string_view> blocks =
      FixedBlocks(input->content, input->block);
  FUZZ_CHECK(ReadFields(make, rules, blocks, input->wanted) ==
             LinesThroughRecord(whole.lines, whole.lines_through_record,
                                input->wanted));
}

}  // namespace orbenta::fuzz

#endif  // ORBENTA_FUZZ_FUZZ_OMM_H_
