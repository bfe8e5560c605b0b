// What the fuzz targets of the OMM readers of text share: the input's first
// byte chooses a block size and a number of records wanted, the rest is the
// content. Read whole, in blocks of that size and a byte at a time, the
// content must give the same records and reports; read by a sink that wants
// only so many records, the first of them and nothing after the last.
#ifndef ORBENTA_FUZZ_FUZZ_OMM_BLOCKS_H_
#define ORBENTA_FUZZ_FUZZ_OMM_BLOCKS_H_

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

namespace orbenta::fuzz {

// Writes down what it is handed and checks each value's shape.
class WritingSink : public OmmFieldSink {
 public:
  explicit WritingSink(std::size_t wanted) : wanted_(wanted) {}
  void OnFields(const OmmFields& f) override {
    FUZZ_CHECK(!Done());
    FUZZ_CHECK(f.place.record_number > last_record_);
    FUZZ_CHECK(f.place.line_number >= 1);
    last_record_ = f.place.record_number;
    ++records_;
    lines.push_back("R" + std::to_string(f.place.record_number) + "@" +
                    std::to_string(f.place.line_number) + Value(f.epoch) +
                    Value(f.catalogue_number) + Value(f.name));
  }
  void OnError(const OmmPlace& place, std::string_view message) override {
    FUZZ_CHECK(!Done());
    FUZZ_CHECK(place.record_number >= 0 && place.line_number >= 1);
    FUZZ_CHECK(!message.empty());
    lines.push_back("E" + std::to_string(place.record_number) + "@" +
                    std::to_string(place.line_number) + "!" +
                    std::string(message));
  }
  bool Done() const override { return wanted_ != 0 && records_ >= wanted_; }
  std::size_t Records() const { return records_; }
  std::vector<std::string> lines;

 private:
  // A value as given: never empty (an empty one is absent), never with
  // blanks around it, never longer than a record may be.
  static std::string Value(std::optional<std::string_view> v) {
    if (!v) return "|-";
    FUZZ_CHECK(!v->empty() && v->size() <= kMaxOmmRecordBytes);
    FUZZ_CHECK(TrimBlanks(*v).size() == v->size());
    return "|=" + std::string(*v);
  }
  std::size_t wanted_;
  std::size_t records_ = 0;
  std::int64_t last_record_ = 0;
};

template <typename Make>
std::vector<std::string> ReadInBlocks(Make make, std::string_view content,
                                      std::size_t block, std::size_t wanted,
                                      std::size_t* records = nullptr) {
  WritingSink sink(wanted);
  const std::unique_ptr<OmmEncodingReader> reader = make(sink);
  for (std::size_t at = 0; at < content.size(); at += block) {
    reader->Feed(content.substr(at, block));
  }
  reader->Finish();
  if (records != nullptr) *records = sink.Records();
  return sink.lines;
}

template <typename Make>
void CheckEveryBlocking(Make make, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t block = data[0] % 64 + 1;
  const std::size_t wanted = data[0] / 64 + 1;  // 1 .. 4
  const std::string_view content(reinterpret_cast<const char*>(data) + 1,
                                 size - 1);
  std::size_t records = 0;
  const std::vector<std::string> whole =
      ReadInBlocks(make, content, content.size() + 1, 0, &records);
  FUZZ_CHECK(ReadInBlocks(make, content, block, 0) == whole);
  FUZZ_CHECK(ReadInBlocks(make, content, 1, 0) == whole);
  // Up to the wanted record's line: the whole reading's lines up to it.
  std::vector<std::string> first = whole;
  if (records >= wanted) {
    std::size_t seen = 0, end = 0;
    while (seen < wanted) {
      if (first[end++][0] == 'R') ++seen;
    }
    first.resize(end);
  }
  FUZZ_CHECK(ReadInBlocks(make, content, block, wanted) == first);
}

}  // namespace orbenta::fuzz

#endif  // ORBENTA_FUZZ_FUZZ_OMM_BLOCKS_H_
