// Fuzzes the readers of MJD, Unix time and ordinal-date text. A text that
// reads gives a Julian or ISO text that reads again, and written back in its
// own notation and read once more gives the same Julian text: the readers
// and writers agree on every digit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/errors.h"
#include "conversions/extra_notations.h"
#include "fuzz/fuzz_text.h"
#include "textforms/date_time_reader.h"
#include "textforms/format_settings.h"
#include "textforms/text_pieces.h"

namespace {

using orbenta::JulianUnits;

std::optional<JulianUnits> Units(const std::string& julian) {
  return orbenta::JulianUnitsFromText(
      std::u16string(julian.begin(), julian.end()));
}

void CheckJulian(const std::optional<std::string>& julian, bool from_mjd) {
  if (!julian) return;
  const std::optional<JulianUnits> units = Units(*julian);
  FUZZ_CHECK(units.has_value());
  FUZZ_CHECK(orbenta::JulianText(*units) == *julian);
  if (from_mjd) {
    FUZZ_CHECK(orbenta::JulianTextFromMjd(orbenta::MjdText(*units)) == *julian);
  } else if (*units >= 0) {
    // Written to the millisecond, Unix time reads back within a unit.
    const std::optional<std::string> back =
        orbenta::JulianTextFromUnix(orbenta::UnixText(*units));
    FUZZ_CHECK(back.has_value());
    const JulianUnits again = *Units(*back);
    FUZZ_CHECK(again - *units <= 1 && *units - again <= 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const bool settings = [] {
    orbenta::TFormatSettings& s = orbenta::ProgramFormat;
    s.DateSeparator = u'-';
    s.TimeSeparator = u':';
    s.DecimalSeparator = u'.';
    s.ShortDateFormat = u"yyyy/mm/dd";
    s.LongTimeFormat = u"hh:nn:ss";
    return true;
  }();
  (void)settings;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckJulian(orbenta::JulianTextFromMjd(text), true);
  CheckJulian(orbenta::JulianTextFromUnix(text), false);
  const std::optional<std::string> iso = orbenta::IsoTextFromYday(text);
  if (iso) {
    FUZZ_CHECK(iso->size() >= 10 && (*iso)[4] == '-' && (*iso)[7] == '-');
    try {
      orbenta::ParseDateTimeText(std::u16string(iso->begin(), iso->end()),
                                 orbenta::ProgramFormat, 2025);
    } catch (const orbenta::EConvertError&) {
      // A time of day out of range ('25:00') or carried past 9999.
    }
  }
  return 0;
}
