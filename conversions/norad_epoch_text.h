// NORAD TLE epoch text: 'yyddd.dddddddd', the epoch field of a two-line
// element set. Two-digit years 57 to 99 are 1957 to 1999, 00 to 56 are 2000
// to 2056.
//
//   NoradEpochFromJulian(2455934.0, settings);  // u"12007.50000000"
//   JulianFromNoradEpoch(u"12007.5");           // 2455934.0
#ifndef ORBENTA_CONVERSIONS_NORAD_EPOCH_TEXT_H_
#define ORBENTA_CONVERSIONS_NORAD_EPOCH_TEXT_H_

#include <string>
#include <string_view>

#include "textforms/format_settings.h"

namespace orbenta {

// The epoch of a Julian date. Fails with EConvertError for a Julian date
// that is no representable instant, or one in the year 1.
std::u16string NoradEpochFromJulian(double jd, const TFormatSettings& settings);

// The Julian date of an epoch; the day is read with any one of
// `decimal_separators` as its separator. Fails with EConvertError.
double JulianFromNoradEpoch(std::u16string_view text,
                            std::u16string_view decimal_separators = u".");

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_NORAD_EPOCH_TEXT_H_
