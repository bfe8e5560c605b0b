// Epoch years and GPS weeks: four further notations of an instant.
//
//   jyear        J2000.00000000000  the Julian epoch year, in TT:
//                J = 2000 + (JD_TT - 2451545.0) / 365.25
//   byear        B1950.00000000000  the Besselian epoch year, in TT, as the
//                IAU (Lieske 1979), ERFA's eraEpb and astropy define it:
//                B = 1900 + (JD_TT - 2415020.31352) / 365.242198781
//   decimalyear  2024.50000000000   the year and the fraction of it elapsed
//                in UTC, as astropy's 'decimalyear' counts it: every day of
//                the year an equal share, the time of day a fraction of the
//                day's own length, 86,401 s for a day that ends in a leap
//                second (days before 1960, where UTC has no leap seconds,
//                86,400 s)
//   gpsweek      2345:302418.000    the GPS week, counted from 1980-01-06
//                00:00 UTC without rollover, a colon, and the seconds of the
//                week in GPS time (TAI - 19 s), three decimals
//
// As the extra notations (extra_notations.h), each is formed from the UTC
// Julian date on the grid of hundred-millionths of a day (JulianUnits),
// and each reader gives such a date back. jyear and byear are TT and
// gpsweek GPS time whatever the scale of the Julian field; the offsets come
// from the time scales (time_scale.h: ConvertJulian), so every notation
// agrees with the Julian date in TT or GPS. TT needs UTC: jyear and byear
// have no instant before 1960-01-01 UTC (kOutsideUtc; B1950.0 itself,
// 1949-12-31 22:09 TT, is refused), gpsweek none before its first week.
//
// The arithmetic is exact, in whole nanoseconds and decimal fractions: the
// years are written with eleven decimals (a millisecond is 3.2e-11 year),
// rounded with ties to even, so each reads back to the instant it was
// formed from; the seconds of the week are rounded to the millisecond, as
// Unix time is, and read back to within a grid step (0.864 ms). A text read
// is rounded once onto the grid, ties to even; its digits after the
// fifteenth decimal only decide a tie. An instant inside a leap second, or
// in the last millisecond before one, becomes 23:59:59.999 UTC, as the time
// scales write it; in the last half step of a leap second (0.432 ms), the
// midnight after it, the nearer grid point, so that a text formed from that
// midnight reads back to it.
//
// Spellings read, with blanks around them:
//   jyear        'J2000.0', 'J2000', 'j2000.5', '2000.0': the 'J' optional;
//                the text is a Julian epoch whatever letter it lacks, and a
//                'B' is refused
//   byear        'B1950.0', 'b1950', '1950.0': the 'B' optional; no 'J'
//   decimalyear  '2024.5', '2024': no letter
//   gpsweek      '2345:302418.000', '2345:302418', '2345 302418.5': the week,
//                then a colon or blanks (or both), then seconds below 604800
// A point, never a comma, before the decimals; no sign, no exponent.
//
//   std::string out;
// 2000-01-01 12:00 UTC, and 00:00:
//   AppendJulianYear(out, 245154500000000);     // true, "J2000.00000203387"
//   AppendBesselianYear(out, 245154500000000);  // true, "B2000.00127954758"
//   AppendDecimalYear(out, 245154450000000);    // true, "2000.00000000000"
//   AppendGpsWeek(out, 245154500000000);        // true, "1042:561613.000"
//   ReadJulianYear("J2000.0").utc_jd;  // 245154499925713, 11:58:55.816 UTC
//   ReadGpsWeek("1042:561613").utc_jd;          // 245154500000000
#ifndef ORBENTA_CONVERSIONS_EPOCH_YEARS_H_
#define ORBENTA_CONVERSIONS_EPOCH_YEARS_H_

#include <string>
#include <string_view>

#include "conversions/extra_notations.h"

namespace orbenta {

// Decimals of the three years.
inline constexpr int kEpochYearDecimals = 11;
// The seconds of a GPS week.
inline constexpr int kSecondsPerGpsWeek = 604'800;

// Why a text names no instant.
enum class NotationReadProblem {
  kNone,
  kShape,            // not a text of the notation
  kOutsideUtc,       // before 1960-01-01 UTC, where TT has no UTC instant
  kOutsideCalendar,  // outside the years 1 to 9999
};

// The UTC Julian date a text names, or why it names none (utc_jd then 0).
struct NotationReading {
  JulianUnits utc_jd = 0;
  NotationReadProblem problem = NotationReadProblem::kNone;
  bool operator==(const NotationReading&) const = default;
};

// Each appends the notation of the UTC instant `utc_jd` to `out` and says
// true; false, and nothing appended, when the instant has none: before
// 1960-01-01 UTC for jyear and byear, before 1980-01-06 for gpsweek,
// outside the years 1 to 9999 for any.
//   AppendJulianYear(out, 245154499925713);     // "J2000.00000000000"
//   AppendJulianYear(out, 243693400000000);     // false: 1959-12-31 12:00
bool AppendJulianYear(std::string& out, JulianUnits utc_jd);
//   AppendBesselianYear(out, 243693450000000);  // "B1959.99905524761"
bool AppendBesselianYear(std::string& out, JulianUnits utc_jd);
//   AppendDecimalYear(out, 245775400000000);    // "2016.99863386397"
//   // 2016-12-31 12:00, a day of 86,401 s: 365 + 43200/86401 of 366 days
bool AppendDecimalYear(std::string& out, JulianUnits utc_jd);
//   AppendGpsWeek(out, 244424450000000);        // "0:0.000"
//   AppendGpsWeek(out, 244424449999999);        // false: before week 0
bool AppendGpsWeek(std::string& out, JulianUnits utc_jd);

// Each reads a text of its notation (the spellings above).
//   ReadJulianYear("J1950.0");      // {0, kOutsideUtc}
//   ReadJulianYear("B2000");        // {0, kShape}
//   ReadBesselianYear("1960");      // {243693484506343, kNone}
//   ReadDecimalYear("2016.99863386397");  // {245775400000000, kNone}
//   ReadDecimalYear("10000.5");     // {0, kOutsideCalendar}
//   ReadGpsWeek("0:604800");        // {0, kShape}: seconds past the week
NotationReading ReadJulianYear(std::string_view text);
NotationReading ReadBesselianYear(std::string_view text);
NotationReading ReadDecimalYear(std::string_view text);
NotationReading ReadGpsWeek(std::string_view text);

// Why a reading failed, for a message; "" for kNone and kShape, which the
// caller words with the notation's name.
//   NotationReadProblemText(NotationReadProblem::kOutsideUtc);
//   // "no UTC before 1960-01-01 in ERFA's leap-second table"
std::string_view NotationReadProblemText(NotationReadProblem problem);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_EPOCH_YEARS_H_
