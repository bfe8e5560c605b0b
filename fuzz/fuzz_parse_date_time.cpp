// Fuzzes ParseDateTimeText under ProgramFormat, with the input read both as
// UTF-16 code units and as UTF-8. A text that reads must read back, once
// written in the default form, as the same second: the default form leaves
// out only the milliseconds.
//
// The input also serves as a pattern for DateTimeText, which must stay within
// its 256 characters. Read with a UTC offset (ParseUtcDateTimeText), a text
// lies exactly the offset's minutes from its local part.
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
#include "textforms/utc_offset.h"

namespace {

// Milliseconds from 0001-01-01 of a value.
long long MillisecondsOf(orbenta::TDateTime value) {
  using namespace orbenta;
  const CivilDate d = SplitDate(value);
  const CivilTime t = SplitTime(value);
  const TDateTime day = MakeDate(d.year, d.month, d.day);
  const auto days = static_cast<long long>(day - kMinDateTime);
  return ((days * 24 + t.hour) * 60 + t.minute) * 60000LL + t.second * 1000LL +
         t.millisecond;
}

// A text read with its UTC offset lies that many minutes from the text
// read without it.
void CheckUtcOffset(std::u16string_view text) {
  using namespace orbenta;
  const auto split = SplitUtcOffset(text);
  TDateTime utc;
  try {
    utc = ParseUtcDateTimeText(text, ProgramFormat, [] { return Word{2025}; });
  } catch (const Exception&) {
    return;  // an offset out of range, or the instant out of the calendar
  }
  if (!split || !split->has_offset) return;
  TDateTime before;
  try {
    before = ParseDateTimeText(split->local, ProgramFormat, Word{2025});
  } catch (const Exception&) {
    std::abort();  // the UTC reading read it
  }
  if (MillisecondsOf(before) - MillisecondsOf(utc) !=
      split->minutes * 60000LL) {
    std::abort();
  }
}

void Check(std::u16string_view text) {
  using namespace orbenta;
  CheckUtcOffset(text);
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
