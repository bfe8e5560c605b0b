/*
 * Writes a Julian date's day count as fixed text of kJulianPrecision significant digits and
 * kJulianDecimals decimals under the given settings' separator; PointSettings builds, once, a
 * shared record whose separator is '.'.
 */
#include "conversions/julian_text.h"

#include "textforms/number_text.h"

namespace orbenta {

const TFormatSettings& PointSettings() {
  static const TFormatSettings settings = [] {
    TFormatSettings point;
    point.DecimalSeparator = u'.';
    return point;
  }();
  return settings;
}

void AppendJulianText(std::u16string& out, JulianDate jd,
                      const TFormatSettings& settings) {
  AppendFixedText(out, jd.days, kJulianPrecision, kJulianDecimals, settings);
}

}  // namespace orbenta
