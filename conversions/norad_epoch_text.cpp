#include "conversions/norad_epoch_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "calendar/civil_split.h"
#include "calendar/date_time.h"
#include "calendar/julian.h"
#include "calendar/norad_years.h"
#include "conversions/julian_text.h"
#include "textforms/fixed_text.h"
#include "textforms/float_text.h"
#include "textforms/integer_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

constexpr int kDayOfYearDigits = 3;
// The fraction of the day is written as the Julian text is, with its eight
// decimals: the epoch and the Julian text name the same grid of 1e-8 day.
constexpr int kFractionDigits = kJulianDecimals;

// The Julian date of 31 December 00:00 of the year before `year`; fails for
// the year 1 (there is no year 0).
double JulianOfDayZeroOfYear(std::int32_t year) {
  // A whole day number and the Julian date of day 0 add up exactly, as
  // JulianFromDateTime adds them.
  return MakeDate(static_cast<Word>(year - 1), 12, 31) + kJulianOfDayZero;
}

int DaysInYear(int year) {
  return std::chrono::year{year}.is_leap() ? 366 : 365;
}

}  // namespace

std::u16string NoradEpochFromJulian(JulianDate jd) {
  std::u16string text;
  AppendNoradEpochFromJulian(text, jd);
  return text;
}

void AppendNoradEpochFromJulian(std::u16string& out, JulianDate jd) {
  const TDateTime value = DateTimeFromJulian(jd);
  // The year of the day the instant lies in (not rounded to milliseconds:
  // 0.3 ms before the new year is still the old year's last day). Whole
  // part and fraction are taken in double, exactly, as for every double.
  int year = SplitDay(static_cast<std::int64_t>(value)).year;
  // Day zero of the year 1 would be in the year 0; no such epoch is written.
  if (year < kFirstNoradYear - 1 || year > kLastNoradYear) return;
  // From 1 January 00:00 (1.0) to 31 December 24:00 (366.0 or 367.0); exact,
  // as both Julian dates lie within a factor of two of each other.
  const double days = jd.days - JulianOfDayZeroOfYear(year);
  const double whole_days = std::trunc(days);
  auto day = static_cast<std::int64_t>(whole_days);  // 1 .. 366
  // '0.50000000', or '1.00000000' for a fraction within 5e-9 of a whole day,
  // written at the end of `out` and kept aside: the day goes before it.
  const std::size_t start = out.size();
  AppendFixedText(out, days - whole_days, kJulianPrecision, kFractionDigits,
                  PointSettings());
  const bool whole_day = out[start] == u'1';
  std::array<char16_t, 1 + kFractionDigits> decimals{};  // ".50000000"
  const std::u16string_view written =
      MidText(std::u16string_view(out).substr(start), 2, 1 + kFractionDigits);
  std::copy(written.begin(), written.end(), decimals.begin());
  const std::size_t decimal_count = written.size();
  out.resize(start);
  if (whole_day) {
    ++day;
    if (day > DaysInYear(year)) {
      ++year;
      day = 1;
    }
  }
  // Two digits name the year only within the hundred years they cover; the
  // last moments of 2056 round into 2057, as those of 1956 into 1957.
  if (year < kFirstNoradYear || year > kLastNoradYear) return;
  AppendPaddedIntText(out, year % 100, 2);
  AppendPaddedIntText(out, day, kDayOfYearDigits);
  out.append(decimals.data(), decimal_count);
}

JulianDate JulianFromNoradEpoch(std::u16string_view given,
                                std::u16string_view decimal_separators) {
  // The year stands at fixed positions: blanks around a pasted or padded text
  // would shift it into another year.
  const std::u16string_view text = TrimmedText(given);
  const std::int32_t two_digit_year = ParseIntText(LeftText(text, 2));
  const std::int32_t year = NoradYear(two_digit_year);
  const double day_zero = JulianOfDayZeroOfYear(year);
  // The day is stored as a double first, as every reading of a number is;
  // the sum is formed in extended precision and rounded once more.
  const double days = StoreAsDouble(
      ParseFloatText(MidText(text, 3, static_cast<std::int64_t>(text.size())),
                     decimal_separators));
  return JulianDate(
      static_cast<double>(static_cast<Extended>(day_zero) + days));
}

}  // namespace orbenta
