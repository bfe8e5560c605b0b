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
#include "omm/omm_record.h"
#include "omm/omm_text_input.h"
#include "omm/omm_utf8.h"

namespace orbenta::fuzz {

// True when `text` is UTF-8 (NUL allowed: an escape can write one).
inline bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const int length = Utf8SequenceLength(text);
    if (length <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return true;
}

inline std::string PlaceLine(const OmmPlace& place) {
  return std::to_string(place.record_number) + ":" +
         std::to_string(place.line_number);
}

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

// A sink of `Base` (OmmFieldSink or OmmSink) that writes each report down
// as a line, checking its place and message: lines counted from 1 where
// `text_lines`, else places that never go back.
template <typename Base>
class ReportLines : public Base {
 public:
  void OnError(const OmmPlace& place, std::string_view message) override {
    FUZZ_CHECK(!this->Done());
    if (text_lines) {
      FUZZ_CHECK(place.record_number >= 0 && place.line_number >= 1);
    } else {
      places.Check(place);
    }
    FUZZ_CHECK(!message.empty());
    lines.push_back("error " + PlaceLine(place) + " " + std::string(message));
  }

  std::vector<std::string> lines;
  PlaceChecker places;
  bool text_lines = false;  // see FieldRules
};

// What an encoding's reader may hand over, beyond what every one may.
struct FieldRules {
  bool utf8 = false;        // values are UTF-8 (decoded escapes)
  bool text_lines = false;  // lines counted from 1; values trimmed, never
                            // empty; records numbered strictly upwards
};

// Writes down the fields it is handed and checks each value's shape; done
// after `wanted` records (0 for never).
class FieldLines : public ReportLines<OmmFieldSink> {
 public:
  FieldLines(FieldRules rules, std::size_t wanted)
      : rules_(rules), wanted_(wanted) {
    text_lines = rules.text_lines;
  }
  void OnFields(const OmmFields& fields) override {
    FUZZ_CHECK(!Done());
    FUZZ_CHECK(fields.place.record_number > 0);
    if (rules_.text_lines) {
      FUZZ_CHECK(fields.place.record_number > last_record_);
      FUZZ_CHECK(fields.place.line_number >= 1);
    } else {
      places.Check(fields.place);
    }
    last_record_ = fields.place.record_number;
    ++records;
    std::string line = "fields " + PlaceLine(fields.place);
    for (const auto& value :
         {fields.epoch, fields.catalogue_number, fields.name}) {
      if (value) CheckValue(*value);
      line += value ? " [" + std::string(*value) + "]" : " -";
    }
    lines.push_back(line);
  }
  bool Done() const override { return wanted_ != 0 && records >= wanted_; }

  std::size_t records = 0;

 private:
  void CheckValue(std::string_view value) const {
    FUZZ_CHECK(value.size() <= kMaxOmmRecordBytes);
    if (rules_.utf8) FUZZ_CHECK(IsUtf8(value));
    if (rules_.text_lines) {
      FUZZ_CHECK(!value.empty() && TrimBlanks(value).size() == value.size());
    }
  }

  FieldRules rules_;
  std::size_t wanted_;
  std::int64_t last_record_ = 0;
};

template <typename Make>
FieldLines ReadFields(Make make, FieldRules rules,
                      const std::vector<std::string_view>& blocks,
                      std::size_t wanted = 0) {
  FieldLines sink(rules, wanted);
  const std::unique_ptr<OmmEncodingReader> reader = make(sink);
  for (const std::string_view block : blocks) reader->Feed(block);
  reader->Finish();
  return sink;
}

// The whole fuzz target of one encoding's reader: the same lines in every
// layout and, where `check_stop`, a sink that wants `wanted` records hears
// the whole reading's lines up to the last of them.
template <typename Make>
void CheckFieldReader(Make make, FieldRules rules, bool check_stop,
                      const std::uint8_t* data, std::size_t size) {
  const std::optional<FuzzInput> input = SplitInput(data, size);
  if (!input) return;
  const FieldLines whole = ReadFields(make, rules, {input->content});
  for (const auto& blocks : Layouts(*input)) {
    FUZZ_CHECK(ReadFields(make, rules, blocks).lines == whole.lines);
  }
  if (!check_stop) return;
  std::vector<std::string> first = whole.lines;
  if (whole.records >= input->wanted) {
    std::size_t seen = 0, end = 0;
    while (seen < input->wanted) {
      if (first[end++].rfind("fields ", 0) == 0) ++seen;
    }
    first.resize(end);
  }
  const std::vector<std::string_view> blocks =
      FixedBlocks(input->content, input->block);
  FUZZ_CHECK(ReadFields(make, rules, blocks, input->wanted).lines == first);
}

}  // namespace orbenta::fuzz

#endif  // ORBENTA_FUZZ_FUZZ_OMM_H_
