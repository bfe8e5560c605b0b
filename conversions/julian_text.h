// The Julian text: a Julian date written with eight decimals, as the Julian
// field and orbenta-convert show it.
//
// The text has at most 15 significant digits, which leaves eight decimals for
// every date of the calendar (seven digits before the separator), and the
// decimal separator of the settings it is written under: the chain writes
// under the system default locale's settings, so the text may be
// '2455934,06052083'. Eight decimals of a day are 864 microseconds; the NORAD
// epoch writes its fraction of the day on the same grid, with the same
// number of decimals.
//
// PointSettings is the one record of the fixed formats that are written
// with a "." whatever the locale (the NORAD epoch, orbenta-convert's reading
// of a Julian date typed otherwise): a shared, immutable record whose only
// setting is its decimal separator. Both are defined here, in the header:
// the chain writes a Julian text and an epoch on every run.
//
//   std::u16string out;
//   AppendJulianText(out, JulianDate(2455934.060520833), PointSettings());
//   // out == u"2455934.06052083"
//   std::u16string text;
//   AppendJulianText(text, JulianDate(2455934.0), german);
//   // text == u"2455934,00000000"
#ifndef ORBENTA_CONVERSIONS_JULIAN_TEXT_H_
#define ORBENTA_CONVERSIONS_JULIAN_TEXT_H_

#include <string>

#include "calendar/julian.h"
#include "calendar/julian_units.h"
#include "textforms/fixed_text.h"
#include "textforms/format_settings.h"

namespace orbenta {

// Significant digits of the Julian text (FixedText's precision); its
// decimals are those of the grid of 1e-8 day, kJulianDecimals
// (calendar/julian_units.h).
inline constexpr int kJulianPrecision = 15;

// The settings of the fixed formats: DecimalSeparator '.', nothing else set.
// One record for the whole program, made on first use.
inline const TFormatSettings& PointSettings() {
  static const TFormatSettings settings = [] {
    TFormatSettings point;
    point.DecimalSeparator = u'.';
    return point;
  }();
  return settings;
}

// Appends the Julian text of `jd` under `settings` (only its decimal
// separator counts); nothing on the heap once `out` has room.
//   AppendJulianText(out, JulianDate(2456293.25), PointSettings());
//   // u"2456293.25000000"
inline void AppendJulianText(std::u16string& out, JulianDate jd,
                             const TFormatSettings& settings) {
  AppendFixedText(out, jd.days, kJulianPrecision, kJulianDecimals, settings);
}

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_JULIAN_TEXT_H_
