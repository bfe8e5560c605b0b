// Fuzzes the OMM record reader over all four encodings: every record it
// hands on has a catalogue number of one to nine digits (or none) and an
// epoch entry of the chain's shapes; the content fed in blocks (cut as the
// first byte steers) gives exactly what it gives whole; and FirstOmmEpoch,
// and the first-record reader fed in blocks, give the first record's epoch.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_omm.h"
#include "omm/omm_reader.h"

namespace {

// The checking sink, checking besides each record that checks out.
class RecordLines : public orbenta::fuzz::CheckingSink {
 public:
  void OnRecord(const orbenta::OmmRecord& record) override {
    FUZZ_CHECK(!Done());
    CheckRecordPlace(record.place);
    FUZZ_CHECK(record.catalogue_number.size() <= 9 &&
               std::all_of(record.catalogue_number.begin(),
                           record.catalogue_number.end(),
                           orbenta::IsDigit<char>));
    FUZZ_CHECK(orbenta::IsValidUtf8(record.name));
    const std::string& text = record.epoch.text;
    if (record.epoch.field == orbenta::EpochField::kNorad) {
      FUZZ_CHECK(text.size() == 14 && text[5] == '.');
    } else {
      FUZZ_CHECK(text.size() >= 10 && text[text.size() - 9] == '.');
    }
    if (!first) first = record.epoch;
    OmmRecordingSink::OnRecord(record);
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
  // The first-record reader in blocks, as the classifier feeds it: it
  // wants no block after the one that completes the first record.
  orbenta::FirstOmmEpochReader first;
  const auto blocks = orbenta::fuzz::FixedBlocks(input->content, input->block);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!first.Feed(blocks[i], i + 1 == blocks.size())) break;
  }
  FUZZ_CHECK(first.Finish() == whole.first);
  return 0;
}
