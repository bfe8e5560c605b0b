// The classifier on a copied OMM archive: a CelesTrak JSON array of 10,000
// records, about 5 MB, as the clipboard watcher hands it over (UTF-16, in
// place). Only the first record is read; the rest costs the shape tests
// and the search for an element set's line 1, which scan the text. Beside
// it, the same for a copied TLE catalogue of 10,000 sets and for the first
// record alone.
#include <benchmark/benchmark.h>

#include <string>

#include "conversions/text_classifier.h"

namespace orbenta {
namespace {

std::u16string JsonArray(int records) {
  std::u16string text = u"[";
  for (int i = 0; i < records; ++i) {
    if (i > 0) text += u",\n";
    text += u"{\"OBJECT_NAME\":\"STARLINK-" + std::u16string(u"1234") +
            u"\",\"OBJECT_ID\":\"2019-074A\","
            u"\"EPOCH\":\"2008-09-20T12:25:40.104192\","
            u"\"MEAN_MOTION\":15.72125391,\"ECCENTRICITY\":0.0006703,"
            u"\"INCLINATION\":51.6416,\"RA_OF_ASC_NODE\":247.4627,"
            u"\"ARG_OF_PERICENTER\":130.536,\"MEAN_ANOMALY\":325.0288,"
            u"\"EPHEMERIS_TYPE\":0,\"CLASSIFICATION_TYPE\":\"U\","
            u"\"NORAD_CAT_ID\":25544,\"ELEMENT_SET_NO\":999,"
            u"\"REV_AT_EPOCH\":56353,\"BSTAR\":-1.1606e-5,"
            u"\"MEAN_MOTION_DOT\":-2.182e-5,\"MEAN_MOTION_DDOT\":0,"
            u"\"COMMENT\":\"" +
            std::u16string(100, u'c') + u"\"}";
  }
  return text + u"]\n";
}

std::u16string Catalogue(int sets) {
  std::u16string text;
  for (int i = 0; i < sets; ++i) {
    text +=
        u"ISS (ZARYA)\n"
        u"1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  "
        u"2927\n"
        u"2 25544  51.6416 247.4627 0006703 130.5360 325.0288 "
        u"15.72125391563537\n";
  }
  return text;
}

void Classify(benchmark::State& state, const std::u16string& text) {
  for (auto _ : state) {
    std::optional<ClassifiedText> classified = ClassifyText(text);
    benchmark::DoNotOptimize(classified);
  }
  state.counters["bytes"] = static_cast<double>(text.size() * 2);
}

void BM_OmmJsonArray10000(benchmark::State& state) {
  static const std::u16string text = JsonArray(10'000);
  Classify(state, text);
}
BENCHMARK(BM_OmmJsonArray10000)->Unit(benchmark::kMillisecond);

void BM_OmmJsonFirstRecord(benchmark::State& state) {
  static const std::u16string text = JsonArray(1);
  Classify(state, text);
}
BENCHMARK(BM_OmmJsonFirstRecord)->Unit(benchmark::kMicrosecond);

void BM_TleCatalogue10000(benchmark::State& state) {
  static const std::u16string text = Catalogue(10'000);
  Classify(state, text);
}
BENCHMARK(BM_TleCatalogue10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbenta

BENCHMARK_MAIN();
