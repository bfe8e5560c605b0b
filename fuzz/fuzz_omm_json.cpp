// Fuzzes the OMM JSON reader: every value it hands over is UTF-8 within the
// record cap, places go forward, and the content fed in blocks (cut as the
// first byte steers) gives exactly what it gives whole.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_omm.h"
#include "omm/omm_encodings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  orbenta::fuzz::CheckFieldReader(orbenta::MakeOmmJsonReader, {.utf8 = true},
                                  false, data, size);
  return 0;
}
