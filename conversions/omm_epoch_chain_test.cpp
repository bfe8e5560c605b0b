// The OMM epoch against the chain's own texts: a NORAD epoch the chain turns
// into its Julian text, written as OMM text and read back, is that NORAD
// epoch again; outside the NORAD years, the Julian text itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "conversions/julian_text.h"
#include "conversions/norad_epoch_text.h"
#include "omm/omm_epoch.h"

namespace orbenta {
namespace {

constexpr std::int64_t kFractions[] = {0, 1, 50'000'000, 51'782'528,
                                       99'999'999};

std::string Narrow(const std::u16string& text) {
  return std::string(text.begin(), text.end());
}
std::u16string Wide(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

// Every day of the NORAD years at some fractions of the day.
TEST(OmmEpochChainTest, EveryNoradDayGoesRoundTheChainsJulianText) {
  for (int year = 1957; year <= 2056; ++year) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    for (int day = 1; day <= (leap ? 366 : 365); ++day) {
      for (const std::int64_t fraction : kFractions) {
        char norad[16];
        std::snprintf(norad, sizeof norad, "%02d%03d.%08lld", year % 100, day,
                      static_cast<long long>(fraction));
        const std::u16string norad16(norad, norad + 14);
        std::u16string julian;
        AppendJulianText(julian, JulianFromNoradEpoch(norad16),
                         PointSettings());
        std::string omm;
        ASSERT_TRUE(AppendOmmEpochFromJulianText(omm, julian))
            << Narrow(julian);
        ASSERT_EQ(ReadOmmEpoch(omm),
                  (EpochEntry{EpochField::kNorad, std::string(norad)}))
            << norad << " " << Narrow(julian) << " " << omm;
      }
    }
  }
}

// Days of the years 1 to 9999 outside the NORAD years, a week apart: the
// chain's Julian text written as OMM text reads back as that Julian text,
// and the chain writes no NORAD epoch for it.
TEST(OmmEpochChainTest, JulianTextsOutsideTheNoradYearsGoRound) {
  constexpr std::int64_t kFirst = 1'721'426, kLast = 5'373'484;  // day numbers
  for (std::int64_t day = kFirst; day <= kLast; day += 7) {
    for (const std::int64_t fraction : kFractions) {
      const std::int64_t value = day * 100'000'000 - 50'000'000 + fraction;
      char text[24];
      std::snprintf(text, sizeof text, "%07lld.%08lld",
                    static_cast<long long>(value / 100'000'000),
                    static_cast<long long>(value % 100'000'000));
      std::string omm;
      ASSERT_TRUE(AppendOmmEpochFromJulianText(omm, Wide(text))) << text;
      const std::optional<EpochEntry> entry = ReadOmmEpoch(omm);
      ASSERT_TRUE(entry.has_value()) << omm;
      const JulianDate jd(std::stod(text));
      if (entry->field == EpochField::kJulian) {
        ASSERT_EQ(entry->text, text) << omm;
        ASSERT_EQ(NoradEpochFromJulian(jd), u"") << text;
      } else {
        ASSERT_EQ(Narrow(NoradEpochFromJulian(jd)), entry->text) << text;
      }
    }
  }
}

}  // namespace
}  // namespace orbenta
