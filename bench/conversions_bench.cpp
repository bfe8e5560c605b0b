// One run of the conversion chain from each of the four fields, every run
// writing the other three texts. The chain refills its writing settings from
// the system default locale two or three times a run; "RealLocale" asks the
// window's source (SystemDefaultSettings: the locale files' stat and the
// environment looked at, glibc's data read again only after a change),
// "CachedLocale" hands out one snapshot loaded once, so the difference is the
// cost of looking whether the locale changed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "conversions/conversion_chain.h"
#include "conversions/text_fields.h"

namespace orbenta {
namespace {

struct Start {
  Field field;
  std::u16string_view text;
};

constexpr Start kFromIso{Field::DateTime, u"2012-01-07 13:27:09"};
constexpr Start kFromFract{Field::DateTimeFract, u"20120107.560"};
constexpr Start kFromJulian{Field::JulianDate, u"2455934.06052083"};
constexpr Start kFromNorad{Field::NoradDate, u"12007.56052083"};

ConversionChain::LocaleSource CachedLocale() {
  auto loaded = std::make_shared<TFormatSettings>();
  LoadLocaleSettings(LOCALE_SYSTEM_DEFAULT, *loaded);
  return LocaleSource::Fixed(std::move(loaded));
}

void RunChain(benchmark::State& state, const Start& start,
              ConversionChain::LocaleSource locale) {
  TextFields fields;
  ConversionChain chain(fields, std::move(locale));
  for (auto _ : state) {
    fields.SetFieldText(start.field, start.text);
    chain.ConvertFrom(start.field);
    benchmark::DoNotOptimize(fields);
  }
  // Every run must have converted: all four fields written, no message.
  if (!fields.Message().empty() ||
      fields.FieldText(Field::NoradDate).size() != 14 ||
      fields.FieldText(Field::DateTimeFract).size() != 12) {
    state.SkipWithError("the chain did not convert");
  }
}

void BM_ChainFromIso_RealLocale(benchmark::State& state) {
  RunChain(state, kFromIso, ConversionChain::SystemDefaultLocale());
}
void BM_ChainFromIso_CachedLocale(benchmark::State& state) {
  RunChain(state, kFromIso, CachedLocale());
}
void BM_ChainFromFractional_RealLocale(benchmark::State& state) {
  RunChain(state, kFromFract, ConversionChain::SystemDefaultLocale());
}
void BM_ChainFromFractional_CachedLocale(benchmark::State& state) {
  RunChain(state, kFromFract, CachedLocale());
}
void BM_ChainFromJulian_RealLocale(benchmark::State& state) {
  RunChain(state, kFromJulian, ConversionChain::SystemDefaultLocale());
}
void BM_ChainFromJulian_CachedLocale(benchmark::State& state) {
  RunChain(state, kFromJulian, CachedLocale());
}
void BM_ChainFromNorad_RealLocale(benchmark::State& state) {
  RunChain(state, kFromNorad, ConversionChain::SystemDefaultLocale());
}
void BM_ChainFromNorad_CachedLocale(benchmark::State& state) {
  RunChain(state, kFromNorad, CachedLocale());
}

BENCHMARK(BM_ChainFromIso_RealLocale);
BENCHMARK(BM_ChainFromIso_CachedLocale);
BENCHMARK(BM_ChainFromFractional_RealLocale);
BENCHMARK(BM_ChainFromFractional_CachedLocale);
BENCHMARK(BM_ChainFromJulian_RealLocale);
BENCHMARK(BM_ChainFromJulian_CachedLocale);
BENCHMARK(BM_ChainFromNorad_RealLocale);
BENCHMARK(BM_ChainFromNorad_CachedLocale);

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
