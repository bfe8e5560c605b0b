/*
 * Checks both clock readings against std::chrono::system_clock, which is read just before and just
 * after each call and shifted by the zone's offset, in several TZ settings. The fixture saves TZ
 * in SetUp and restores it in TearDown, so the zones one test sets do not leak into the next. Each
 * reading must also be a whole number of milliseconds into its day.
 */
#include "calendar/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace orbenta {
namespace {

// ---------------------------------------------------------------------------
// The current time

// Sets TZ for one test and restores it after.
class CurrentDateTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // tzset makes the C library reread TZ; without it, localtime_r could keep the zone the test
    // set.
    tzset();
  }
  static void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // The system clock as a value in UTC, truncated to the millisecond.
  static double UtcNow() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // 25,569 is the number of days from 1899-12-30 to 1970-01-01, so 86,400,000 ms after the Unix
    // epoch gives 25,570.0.
    return 25'569.0 + static_cast<double>(ms) / 86'400'000.0;
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(CurrentDateTimeTest, IsTheLocalWallClockTime) {
  const struct {
    const char* tz;
    double offset_in_days;
  } rows[] = {
      {"UTC0", 0.0},
      {"IST-5:30", 5.5 / 24},  // 5 h 30 min east of Greenwich
      {"HST10", -10.0 / 24},   // 10 h west
  };
  constexpr double kMillisecond = 1.0 / 86'400'000;
  for (const auto& row : rows) {
    SetZone(row.tz);
    const double before = UtcNow() + row.offset_in_days;
    const double now = CurrentDateTime();
    const double after = UtcNow() + row.offset_in_days;
    // The millisecond of slack covers both truncations to the millisecond and each rounding to a
    // double.
    EXPECT_GE(now, before - kMillisecond) << row.tz;
    EXPECT_LE(now, after + kMillisecond) << row.tz;
    // Whole milliseconds.
    const double ms = (now - std::trunc(now)) * 86'400'000.0;
    EXPECT_NEAR(ms, std::nearbyint(ms), 1e-3) << row.tz;
  }
}

TEST_F(CurrentDateTimeTest, UtcIsTheSameInEveryZone) {
  constexpr double kMillisecond = 1.0 / 86'400'000;
  // NZST-12NZDT adds a daylight-saving rule, which the UTC reading must ignore.
  for (const char* tz : {"UTC0", "IST-5:30", "HST10", "NZST-12NZDT"}) {
    SetZone(tz);
    const double before = UtcNow();
    const double now = CurrentUtcDateTime();
    const double after = UtcNow();
    EXPECT_GE(now, before - kMillisecond) << tz;
    EXPECT_LE(now, after + kMillisecond) << tz;
    const double ms = (now - std::trunc(now)) * 86'400'000.0;
    EXPECT_NEAR(ms, std::nearbyint(ms), 1e-3) << tz;
  }
}
}  // namespace
}  // namespace orbenta
