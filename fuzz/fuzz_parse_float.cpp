// Fuzzes ParseFloatText with the input read as UTF-16 code units and as
// UTF-8. A reading either fails with EConvertError or gives a finite number
// from a text of printable ASCII; the number, written by FixedText, reads
// back and writes the same text again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calendar/errors.h"
#include "fuzz/fuzz_text.h"
#include "textforms/fixed_text.h"
#include "textforms/float_text.h"
#include "textforms/text_pieces.h"

namespace {

using orbenta::Extended;

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

bool Read(std::u16string_view text, std::u16string_view separators,
          Extended& value) {
  try {
    value = orbenta::ParseFloatText(text, separators);
    return true;
  } catch (const orbenta::EConvertError&) {
    return false;
  }
}

void Check(std::u16string_view text) {
  Extended point_value = 0, either_value = 0;
  const bool point = Read(text, u".", point_value);
  const bool either = Read(text, u".,", either_value);
  // A second separator only adds readings.
  if (point) FUZZ_CHECK(either && SameBits(point_value, either_value));
  if (!either) return;

  const Extended value = either_value;
  FUZZ_CHECK(std::isfinite(value));
  for (const char16_t c : text) FUZZ_CHECK(c >= 0x20 && c < 0x7F);

  // Stored as a double: EOverflow exactly beyond the double range.
  try {
    const double stored = orbenta::StoreAsDouble(value);
    FUZZ_CHECK(std::isfinite(stored));
  } catch (const orbenta::EOverflow&) {
    FUZZ_CHECK(std::fabs(value) >
               static_cast<Extended>(1.7976931348623157e308));
  }

  // Written with 15 digits and 8 decimals, it reads back, and that writes
  // the same text.
  orbenta::TFormatSettings settings;
  settings.DecimalSeparator = u'.';
  const std::u16string written = orbenta::FixedText(value, 15, 8, settings);
  Extended back = 0;
  FUZZ_CHECK(Read(written, u".", back));
  FUZZ_CHECK(orbenta::FixedText(back, 15, 8, settings) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  CheckBothReadings(data, size, Check);
  return 0;
}
