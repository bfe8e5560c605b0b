// The conversion chain from the Julian field with the field in each time
// scale, beside UTC: the cost of reading a Julian date in TAI, TT, TDB or GPS
// time (ERFA's leap seconds, and for TDB the series of eraDtdb, whose values
// each thread keeps for the last day). "SameText" converts one text again and
// again; "EveryDay" a text of another day each run (4096 days from 1990), so
// that TDB evaluates the series anew each time. The locale is loaded once, as
// in conversions_bench's "CachedLocale".
//   taskset -c 0 build-bench/bench/time_scale_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "conversions/conversion_chain.h"
#include "conversions/text_fields.h"
#include "conversions/time_scale.h"

namespace orbenta {
namespace {

ConversionChain::LocaleSource CachedLocale() {
  auto loaded = std::make_shared<TFormatSettings>();
  LoadLocaleSettings(LOCALE_SYSTEM_DEFAULT, *loaded);
  return LocaleSource::Fixed(std::move(loaded));
}

// Julian texts of 4096 days from 1990 at 13:27:09, as the field holds them.
const std::vector<std::u16string>& EveryDayTexts() {
  static const std::vector<std::u16string> texts = [] {
    std::vector<std::u16string> made;
    for (int day = 0; day < 4096; ++day) {
      const std::string text = std::to_string(2'447'892 + day) + ".06052083";
      made.emplace_back(text.begin(), text.end());
    }
    return made;
  }();
  return texts;
}

void RunChain(benchmark::State& state, TimeScale scale, bool every_day) {
  TextFields fields;
  ConversionChain chain(fields, CachedLocale());
  chain.SetJulianScale(scale);
  const std::vector<std::u16string>& texts = EveryDayTexts();
  const std::u16string same = u"2455934.06052083";
  std::size_t next = 0;
  for (auto _ : state) {
    const std::u16string& text =
        every_day ? texts[next++ % texts.size()] : same;
    fields.SetFieldText(Field::JulianDate, text);
    chain.ConvertFrom(Field::JulianDate);
    benchmark::DoNotOptimize(fields);
  }
  if (!fields.Message().empty() ||
      fields.FieldText(Field::NoradDate).size() != 14) {
    state.SkipWithError("the chain did not convert");
  }
}

// The chain from the NORAD field, as orbenta-convert --tle runs it for each
// element set: the Julian field written in the scale.
void BM_NoradChain(benchmark::State& state) {
  TextFields fields;
  ConversionChain chain(fields, CachedLocale());
  chain.SetJulianScale(static_cast<TimeScale>(state.range(0)));
  std::vector<std::u16string> epochs;
  for (int day = 1; day <= 365; ++day) {
    const std::string text = std::to_string(12'000 + day) + ".56052083";
    epochs.emplace_back(text.begin(), text.end());
  }
  std::size_t next = 0;
  for (auto _ : state) {
    fields.SetFieldText(Field::NoradDate, epochs[next++ % epochs.size()]);
    chain.ConvertFrom(Field::NoradDate);
    benchmark::DoNotOptimize(fields);
  }
  if (!fields.Message().empty()) state.SkipWithError("no conversion");
}

void BM_JulianChain_SameText(benchmark::State& state) {
  RunChain(state, static_cast<TimeScale>(state.range(0)), false);
}
void BM_JulianChain_EveryDay(benchmark::State& state) {
  RunChain(state, static_cast<TimeScale>(state.range(0)), true);
}

// Arguments: the scales in the order of TimeScale (utc, tai, tt, tdb, gps).
BENCHMARK(BM_JulianChain_SameText)->DenseRange(0, 4);
BENCHMARK(BM_JulianChain_EveryDay)->DenseRange(0, 4);
BENCHMARK(BM_NoradChain)->DenseRange(0, 4);

}  // namespace
}  // namespace orbenta

int main(int argc, char** argv) {
  // The program's settings, fixed as at start-up.
  orbenta::InitProgramFormat();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
