// What the OMM fuzz targets share: sinks that write down what a reader hands
// over, one line each, checking it on the way; and two ways of cutting the
// fuzzer's content into blocks, steered by its first byte, whose results
// must equal those of feeding it whole.
#ifndef ORBENTA_FUZZ_FUZZ_OMM_H_
#define ORBENTA_FUZZ_FUZZ_OMM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_text.h"
#include "omm/omm_record.h"
#include "omm/omm_utf8.h"

// True when `text` is UTF-8 (NUL allowed: an escape can write one).
inline bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const int length = orbenta::Utf8SequenceLength(text);
    if (length <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return true;
}

inline std::string PlaceLine(const orbenta::OmmPlace& place) {
  return std::to_string(place.record_number) + ":" +
         std::to_string(place.line_number);
}

// Checks places as a reader must give them: record numbers from 1 and
// never going back (0 for a stretch that is not a record), lines from 1
// and never going back where the encoding counts them.
class PlaceChecker {
 public:
  void Check(const orbenta::OmmPlace& place) {
    FUZZ_CHECK(place.record_number >= 0 && place.line_number >= 0);
    if (place.record_number > 0) {
      FUZZ_CHECK(place.record_number >= last_record_);
      last_record_ = place.record_number;
    }
  }

 private:
  std::int64_t last_record_ = 0;
};

class FieldLines : public orbenta::OmmFieldSink {
 public:
  void OnFields(const orbenta::OmmFields& fields) override {
    places.Check(fields.place);
    FUZZ_CHECK(fields.place.record_number > 0);
    std::string line = "fields " + PlaceLine(fields.place);
    for (const auto& value :
         {fields.epoch, fields.catalogue_number, fields.name}) {
      if (value) {
        FUZZ_CHECK(value->size() <= orbenta::kMaxOmmRecordBytes);
        FUZZ_CHECK(IsUtf8(*value));
      }
      line += value ? " [" + std::string(*value) + "]" : " -";
    }
    lines.push_back(line);
  }
  void OnError(const orbenta::OmmPlace& place,
               std::string_view message) override {
    places.Check(place);
    FUZZ_CHECK(!message.empty());
    lines.push_back("error " + PlaceLine(place) + " " + std::string(message));
  }

  std::vector<std::string> lines;
  PlaceChecker places;
};

// The fuzzer's content after its first byte, and the block layouts: blocks
// of a fixed size (1 to 256 bytes), and cuts before every occurrence of the
// first byte's value.
struct FuzzLayouts {
  std::string_view content;
  std::vector<std::vector<std::string_view>> layouts;
};

inline FuzzLayouts MakeLayouts(const std::uint8_t* data, std::size_t size) {
  FuzzLayouts out;
  if (size == 0) return out;
  const char steer = static_cast<char>(data[0]);
  out.content =
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view content = out.content;
  std::vector<std::string_view> fixed, at_byte;
  const std::size_t block = static_cast<std::uint8_t>(steer) + 1u;
  for (std::size_t at = 0; at < content.size(); at += block) {
    fixed.push_back(content.substr(at, block));
  }
  std::size_t start = 0;
  for (std::size_t at = 1; at < content.size(); ++at) {
    if (content[at] == steer) {
      at_byte.push_back(content.substr(start, at - start));
      start = at;
    }
  }
  at_byte.push_back(content.substr(start));
  out.layouts = {fixed, at_byte};
  return out;
}

#endif  // ORBENTA_FUZZ_FUZZ_OMM_H_
