// The grid of 1e-8 day: a Julian date as a whole count of hundred-millionths
// of a day.
//
// One unit is exactly 864 microseconds, so every millisecond instant lies
// within half a unit of a grid point and is recovered from it exactly. The
// eight decimals of the Julian text, the fraction of the day of the NORAD
// epoch, the OMM epoch read in decimal, the Modified Julian Date and Unix
// time written from the Julian text all name points of this one grid: the
// notations agree to the last digit because none of them goes through a
// double. Held as a plain count (JulianUnits), the grid is summed and
// divided in integers.
//
//   const JulianUnits jd = 245'593'406'052'083;  // 2455934.06052083,
//                                                //   2012-01-07 13:27:09
//   jd / kJulianUnitsPerDay;                     // 2455934
//   (jd - kUnixOrigin) * kMicrosecondsPerJulianUnit;
//   // 1'325'942'828'999'712 microseconds since 1970-01-01 00:00
#ifndef ORBENTA_CALENDAR_JULIAN_UNITS_H_
#define ORBENTA_CALENDAR_JULIAN_UNITS_H_

#include <cstdint>

#include "calendar/date_time.h"
#include "calendar/julian.h"

namespace orbenta {

// A Julian date in hundred-millionths of a day.
using JulianUnits = std::int64_t;

// Decimals of a day the grid keeps, and its units in one day.
inline constexpr int kJulianDecimals = 8;
inline constexpr JulianUnits kJulianUnitsPerDay = 100'000'000;
// One unit in microseconds: 86,400,000,000 microseconds over 10^8.
inline constexpr std::int64_t kMicrosecondsPerJulianUnit = 864;
static_assert(kJulianUnitsPerDay * kMicrosecondsPerJulianUnit ==
              kMillisecondsPerDay * 1000);

// The 00:00 that begins the day of Julian day number `day_number`.
//   JulianUnitsOfMidnight(2'455'934);  // 245'593'350'000'000
constexpr JulianUnits JulianUnitsOfMidnight(std::int64_t day_number) {
  return day_number * kJulianUnitsPerDay - kJulianUnitsPerDay / 2;
}

// JD 2400000.5, the origin of the Modified Julian Date.
inline constexpr JulianUnits kMjdOrigin =
    JulianUnitsOfMidnight(kJulianDayNumberOfMjdZero);
// JD 2440587.5, 1970-01-01 00:00, the origin of Unix time.
inline constexpr JulianUnits kUnixOrigin =
    JulianUnitsOfMidnight(kJulianDayNumberOfUnixZero);

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_JULIAN_UNITS_H_
