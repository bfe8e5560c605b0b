// Fuzzes ParseDateTimeText under ProgramFormat, with the input read both as
// UTF-16 code units and as UTF-8. A text that reads must read back, once
// written in the default form, as the same second: the default form leaves
// out only the milliseconds.
//
// The input also serves as a pattern for DateTimeText, which must stay within
// its 256 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "calendar/errors.h"
#include "fuzz/fuzz_text.h"
#include "textforms/date_time_reader.h"
#include "textforms/date_time_text.h"
#include "textforms/format_settings.h"
#include "textforms/text_pieces.h"

namespace {

void Check(std::u16string_view text) {
  using namespace orbenta;
  TDateTime value;
  try {
    value = ParseDateTimeText(text);
  } catch (const Exception&) {
    return;
  }
  const CivilDate date = SplitDate(value);
  const CivilTime time = SplitTime(value);
  if (date.year < 1 || date.year > 9999) std::abort();

  const std::u16string written = DateTimeText(value, u"");
  TDateTime back;
  try {
    back = ParseDateTimeText(written);
  } catch (const Exception&) {
    std::abort();  // the program's own text must read back
  }
  const CivilTime back_time = SplitTime(back);
  if (SplitDate(back) != date || back_time.hour != time.hour ||
      back_time.minute != time.minute || back_time.second != time.second ||
      back_time.millisecond != 0 ||
      back != MakeDateTime(date.year, date.month, date.day, time.hour,
                           time.minute, time.second, 0)) {
    std::abort();
  }

  if (DateTimeText(value, text).size() > 256) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const bool initialized = [] {
    orbenta::InitProgramFormat();
    return true;
  }();
  (void)initialized;

  CheckBothReadings(data, size, Check);
  return 0;
}
