// Fuzzes the OMM CSV reader: the content gives the same records and reports
// whatever blocks it comes in, every value has its shape, and a sink that
// wants no more hears nothing further.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_omm.h"
#include "omm/omm_encodings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  orbenta::fuzz::CheckFieldReader(orbenta::MakeOmmCsvReader,
                                  {.text_lines = true}, true, data, size);
  return 0;
}
