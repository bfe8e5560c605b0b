// Fuzzes the OMM record reader over all four encodings: every record it
// hands on has a catalogue number of one to nine digits (or none) and an
// epoch entry of the chain's shapes; the content fed in blocks (cut as the
// first byte steers) gives exactly what it gives whole; and FirstOmmEpoch
// gives the first record's epoch.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_omm.h"
#include "omm/omm_reader.h"

namespace {

using orbenta::fuzz::IsUtf8;
using orbenta::fuzz::PlaceLine;
using orbenta::fuzz::ReportLines;

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

class RecordLines : public ReportLines<orbenta::OmmSink> {
 public:
  void OnRecord(const orbenta::OmmRecord& record) override {
    places.Check(record.place);
    FUZZ_CHECK(record.place.record_number > 0);
    FUZZ_CHECK(record.catalogue_number.size() <= 9 &&
               AllDigits(record.catalogue_number));
    FUZZ_CHECK(IsUtf8(record.name));
    const std::string& text = record.epoch.text;
    if (record.epoch.field == orbenta::EpochField::kNorad) {
      FUZZ_CHECK(text.size() == 14 && text[5] == '.');
    } else {
      FUZZ_CHECK(text.size() >= 10 && text[text.size() - 9] == '.');
    }
    if (!first) first = record.epoch;
    lines.push_back("record " + PlaceLine(record.place) + " " +
                    std::string(record.catalogue_number) + " [" +
                    std::string(record.name) + "] " + text);
  }

  std::optional<orbenta::EpochEntry> first;
  std::optional<orbenta::OmmEncoding> encoding;
};

RecordLines Read(const std::vector<std::string_view>& blocks) {
  RecordLines sink;
  orbenta::OmmReader reader(sink);
  for (const std::string_view block : blocks) reader.Feed(block);
  reader.Finish();
  sink.encoding = reader.Encoding();
  return sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const auto input = orbenta::fuzz::SplitInput(data, size);
  if (!input) return 0;
  const RecordLines whole = Read({input->content});
  FUZZ_CHECK(whole.encoding == orbenta::DetectOmmEncoding(input->content) ||
             input->content.size() > 64 * 1024);
  for (const auto& blocks : orbenta::fuzz::Layouts(*input)) {
    const RecordLines split = Read(blocks);
    FUZZ_CHECK(split.lines == whole.lines);
    FUZZ_CHECK(split.encoding == whole.encoding);
  }
  FUZZ_CHECK(orbenta::FirstOmmEpoch(input->content) == whole.first);
  return 0;
}
