// Fuzzes the OMM JSON reader: every value it hands over is UTF-8 within the
// record cap, places go forward, and the content fed in blocks (cut as the
// first byte steers) gives exactly what it gives whole.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_omm.h"
#include "omm/omm_encodings.h"

namespace {

std::vector<std::string> Read(const std::vector<std::string_view>& blocks) {
  FieldLines sink;
  auto reader = orbenta::MakeOmmJsonReader(sink);
  for (const std::string_view block : blocks) reader->Feed(block);
  reader->Finish();
  return sink.lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const FuzzLayouts layouts = MakeLayouts(data, size);
  const std::vector<std::string> whole = Read({layouts.content});
  for (const auto& blocks : layouts.layouts) FUZZ_CHECK(Read(blocks) == whole);
  return 0;
}
