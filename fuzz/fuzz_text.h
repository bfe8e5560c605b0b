// What the fuzz targets share: a check that aborts with its condition, and
// the two readings of the fuzzer's bytes as text (UTF-16 code units, and
// UTF-8 decoded to UTF-16), each handed to the target's own check. A failure
// of Orbenta's that leaves the check is a finding.
#ifndef ORBENTA_FUZZ_FUZZ_TEXT_H_
#define ORBENTA_FUZZ_FUZZ_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calendar/errors.h"
#include "textforms/text_pieces.h"

#define FUZZ_CHECK(condition)                                               \
  do {                                                                      \
    if (!(condition)) {                                                     \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, \
                   #condition);                                             \
      std::abort();                                                         \
    }                                                                       \
  } while (false)

template <typename Check>
void CheckBothReadings(const std::uint8_t* data, std::size_t size,
                       Check check) {
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  try {
    check(std::u16string_view(units));
    check(std::u16string_view(orbenta::Utf16FromUtf8(
        std::string_view(reinterpret_cast<const char*>(data), size))));
  } catch (const orbenta::Exception& e) {
    std::fprintf(stderr, "unexpected failure: %s\n", e.what());
    std::abort();
  }
}

#endif  // ORBENTA_FUZZ_FUZZ_TEXT_H_
