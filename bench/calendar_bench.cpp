// Julian dates: ours beside ERFA's on the same instants.
//
// JulianFromDateTime beside eraCal2jd plus the day fraction (calendar date to
// Julian date), and DateTimeFromJulian beside eraJd2cal (Julian date to
// calendar), each over the same 4096 random instants to the millisecond
// from 0001-01-01 to 9999-12-31 11:59:59.999. Compare the pairs' times per
// item: ours / ERFA.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cstdint>
#include <random>
#include <vector>

#include "calendar/date_time.h"
#include "calendar/julian.h"

namespace orbenta {
namespace {

struct CalendarDate {
  int year, month, day;
  double day_fraction;
};

// The same instants as calendar dates with day fractions, as TDateTime
// values and as Julian dates.
struct Instants {
  std::vector<CalendarDate> dates;
  std::vector<TDateTime> values;
  std::vector<double> jds;
};

const Instants& TheInstants() {
  static const Instants instants = [] {
    constexpr int kCount = 4096;
    Instants made;
    std::mt19937_64 random(40915);
    // Days from 0001-01-01 to 9999-12-30 (9999-12-31 is read back only up
    // to noon), and milliseconds of the day.
    std::uniform_int_distribution<std::int64_t> days(-693'593, 2'958'464);
    std::uniform_int_distribution<std::int64_t> milliseconds(0, 86'399'999);
    for (int i = 0; i < kCount; ++i) {
      const std::int64_t day = days(random), ms = milliseconds(random);
      int year, month, day_of_month;
      double unused;
      eraJd2cal(kJulianOfDayZero + static_cast<double>(day), 0.0, &year, &month,
                &day_of_month, &unused);
      // Every part is in range for a Word: years 1 to 9999.
      const auto word = [](std::int64_t part) {
        return static_cast<Word>(part);
      };
      const TDateTime value = MakeDateTime(
          word(year), word(month), word(day_of_month), word(ms / 3'600'000),
          word(ms / 60'000 % 60), word(ms / 1000 % 60), word(ms % 1000));
      made.dates.push_back(
          {year, month, day_of_month, static_cast<double>(ms) / 86'400'000.0});
      made.values.push_back(value);
      made.jds.push_back(JulianFromDateTime(value).days);
    }
    return made;
  }();
  return instants;
}

void BM_JulianFromDateTime(benchmark::State& state) {
  const std::vector<TDateTime>& values = TheInstants().values;
  for (auto _ : state) {
    for (const TDateTime value : values) {
      benchmark::DoNotOptimize(JulianFromDateTime(value));
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_JulianFromDateTime);

void BM_EraCal2jd(benchmark::State& state) {
  const std::vector<CalendarDate>& dates = TheInstants().dates;
  for (auto _ : state) {
    for (const CalendarDate& date : dates) {
      double djm0, djm;
      eraCal2jd(date.year, date.month, date.day, &djm0, &djm);
      benchmark::DoNotOptimize(djm0 + djm + date.day_fraction);
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(dates.size()));
}
BENCHMARK(BM_EraCal2jd);

void BM_DateTimeFromJulian(benchmark::State& state) {
  const std::vector<double>& jds = TheInstants().jds;
  for (auto _ : state) {
    for (const double jd : jds) {
      benchmark::DoNotOptimize(DateTimeFromJulian(JulianDate(jd)));
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(jds.size()));
}
BENCHMARK(BM_DateTimeFromJulian);

void BM_EraJd2cal(benchmark::State& state) {
  const std::vector<double>& jds = TheInstants().jds;
  for (auto _ : state) {
    for (const double jd : jds) {
      int year, month, day;
      double fraction;
      benchmark::DoNotOptimize(
          eraJd2cal(jd, 0.0, &year, &month, &day, &fraction));
      benchmark::DoNotOptimize(year);
      benchmark::DoNotOptimize(month);
      benchmark::DoNotOptimize(day);
      benchmark::DoNotOptimize(fraction);
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(jds.size()));
}
BENCHMARK(BM_EraJd2cal);

}  // namespace
}  // namespace orbenta

BENCHMARK_MAIN();
