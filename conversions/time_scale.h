// Time scales of the Julian date: UTC, TAI, TT, TDB and GPS time.
//
// Every other notation of Orbenta is UTC, counted in days of 86,400 seconds
// (as element-set epochs are); a Julian date may instead be read and written
// in another scale, as ephemerides give it. The offsets come from ERFA
// (Debian's liberfa), the library astropy uses:
//   TAI - UTC   ERFA's leap-second table (eraDat); from 1960 to 1971 a
//               drift of a fraction of a second a day, which eraUtctai
//               follows; after the table's last leap second its last offset
//   TT  = TAI + 32.184 s
//   GPS = TAI - 19 s
//   TDB = TT + eraDtdb at the geocentre, as astropy with no location (less
//         than 1.7 ms either way)
// ERFA has no UTC before 1960-01-01: a conversion that needs UTC there fails
// with EOutsideUtc.
//
// Arithmetic is done on two-part Julian dates, as ERFA takes them (the
// midnight that begins a day and the fraction of that day), so the instant
// stays exact to a microsecond, far below the millisecond the fields show.
//
// Our UTC Julian date counts 86,400-second days also on a day with a leap
// second; ERFA's "quasi Julian date" stretches that day to 86,401 seconds.
// This room converts between the two. An instant inside a leap second
// (23:59:60.x UTC) has no name in a count of 86,400-second days: it is
// written as the last millisecond before it, 23:59:59.999.
//
//   TimeScaleFromName("tt");                    // TimeScale::kTt
//   const TDateTime utc = MakeDateTime(2017, 1, 1, 0, 0, 0, 0);
//   JulianUnitsOf(JulianInScale(utc, TimeScale::kTt));
//   // 245775450080074: 2457754.50080074, 69.184 s later
//   UtcFromJulian(SplitJulian(2460000.5L), TimeScale::kTdb);
//   // 2023-02-24 23:58:50.815
#ifndef ORBENTA_CONVERSIONS_TIME_SCALE_H_
#define ORBENTA_CONVERSIONS_TIME_SCALE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "calendar/errors.h"
#include "textforms/format_settings.h"

namespace orbenta {

enum class TimeScale { kUtc, kTai, kTt, kTdb, kGps };

// Every scale, in the order menus and help texts list them.
inline constexpr std::array<TimeScale, 5> kTimeScales = {
    TimeScale::kUtc, TimeScale::kTai, TimeScale::kTt, TimeScale::kTdb,
    TimeScale::kGps};

// The scale of a name, exact and lower case ("utc", "tai", "tt", "tdb",
// "gps"), or nothing.
//   TimeScaleFromName("tdb");  // TimeScale::kTdb
//   TimeScaleFromName("TDB");  // std::nullopt
std::optional<TimeScale> TimeScaleFromName(std::string_view name);
// The name of a scale, as --julian-scale and the settings file take it.
//   TimeScaleName(TimeScale::kGps);  // "gps"
std::string_view TimeScaleName(TimeScale scale);
// The scale as people write it, for captions and menus.
//   TimeScaleLabel(TimeScale::kGps);  // "GPS"
std::string_view TimeScaleLabel(TimeScale scale);
// The names, comma-separated.
//   TimeScaleNames();  // "utc, tai, tt, tdb, gps"
std::string TimeScaleNames();

// 1960-01-01 00:00 UTC, where ERFA's UTC begins.
inline constexpr TDateTime kFirstUtc = 21'916.0;

// The span of the leap-second table. From 1 January of kFirstLeapSecondYear
// on, TAI - UTC is a whole number of seconds that changes only by leap
// seconds at the start of a month (before it, ERFA's drift formula). The
// table is read for the months up to the end of kLastLeapTableYear; later
// instants keep its last offset.
inline constexpr int kFirstLeapSecondYear = 1972;
inline constexpr int kLastLeapTableYear = 2200;
// Why a conversion that needs UTC before 1960-01-01 fails.
inline constexpr const char* kNoUtcBefore1960 =
    "no UTC before 1960-01-01 in ERFA's leap-second table";

// A conversion that needs UTC before 1960-01-01, where ERFA has none.
//   EOutsideUtc().what();
//   // "no UTC before 1960-01-01 in ERFA's leap-second table"
class EOutsideUtc : public EConvertError {
 public:
  EOutsideUtc();
};

// A Julian date in two parts: `day` the Julian date of the midnight that
// begins the day (a whole number and a half), `fraction` the time of day,
// 0 <= fraction < 1. In UTC the fraction counts 86,400-second days.
struct TwoPartJulian {
  double day = 0;
  double fraction = 0;
};

// A Julian date split into its two parts; exact for any date of the years
// 1 to 9999, which the 64-bit significand holds to 20 ns.
//   SplitJulian(2455934.25L);  // {2455933.5, 0.75}
TwoPartJulian SplitJulian(long double jd);

// A Julian date from one scale to another, through TAI. EOutsideUtc where
// `from` or `to` is UTC and the instant is before 1960-01-01 UTC;
// EOutOfRange "Julian date outside the years 1 to 9999" for a date outside
// the calendar (a plain EConvertError, as in UTC, for one whose whole part
// is no signed 64-bit number).
//   ConvertJulian({2457754.5, 0.0}, TimeScale::kUtc, TimeScale::kGps);
//   // {2457754.5, 18 / 86400.0}
//   ConvertJulian({5373485.5, 0.0}, TimeScale::kTt, TimeScale::kTai);
//   // EOutOfRange
TwoPartJulian ConvertJulian(TwoPartJulian jd, TimeScale from, TimeScale to);

// The Julian date in `scale` of a UTC instant. EOutsideUtc before 1960
// (also for a value before 1899-12-30, which no scale here reaches).
//   JulianInScale(MakeDate(1972, 1, 1), TimeScale::kTt);
//   // {2441317.5, 42.184 / 86400}
TwoPartJulian JulianInScale(TDateTime utc, TimeScale scale);

// The UTC instant of a Julian date in `scale`; an instant inside a leap
// second becomes 23:59:59.999. EOutsideUtc before 1960, EOutOfRange
// "Julian date beyond 9999-12-31" after the calendar's end.
//   UtcFromJulian({2457754.5, 36.5 / 86400}, TimeScale::kTai);
//   // 2016-12-31 23:59:59.999 (the instant is 23:59:60.5 UTC)
TDateTime UtcFromJulian(TwoPartJulian jd, TimeScale scale);

// The Julian date in hundred-millionths of a day, rounded with ties to even,
// as the Julian text writes it.
//   JulianUnitsOf({2455933.5, 0.5605208333});  // 245593406052083
std::int64_t JulianUnitsOf(TwoPartJulian jd);

// Appends the Julian text of `jd`: its digits, the decimal separator of
// `settings`, eight decimals; as AppendJulianText writes a Julian date on
// the same grid (julian_text.h).
//   AppendJulianUnitsText(out, {2457754.5, 0.00080074074}, PointSettings());
//   // u"2457754.50080074"
void AppendJulianUnitsText(std::u16string& out, TwoPartJulian jd,
                           const TFormatSettings& settings);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_TIME_SCALE_H_
