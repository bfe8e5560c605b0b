// ElementSetOutput writing 100,000 records in each form, from a set's
// fields (a two-line input) and from OMM values as CelesTrak's JSON gives
// them (an OMM input). The records are 1,000 generated sets written round
// and round; the buffer is handed on (cleared) every 64 KB, as a writer to
// a pipe would, so that memory stays flat. Beside them, the reading of the
// same sets' lines into fields, the other half of a conversion.
//   build-bench/bench/element_set_output_bench --benchmark_min_time=1
// Measured pinned to one core (taskset -c 0), 5 repetitions, CPU time per
// 100,000 records, min and median (the machine shared, so +-10%):
//   from fields  tle 46.3, 46.8 ms; omm-json 85.9, 86.3; omm-csv 94.7,
//                101.0; omm-xml 116.6, 120.7; omm-kvn 99.5, 117.2
//   from values  tle 122.0, 126.1; omm-json 127.0, 146.7; omm-csv 113.1,
//                118.7; omm-xml 143.6, 146.2; omm-kvn 124.4, 126.6
//   lines read   68.9, 69.6
// For scale: orbenta-convert --tle over 100,000 sets takes 0.22 s, 2.2 us a
// set, the whole process. Writing from values costs more than from fields
// by the reading of the texts (ParseDecimal, the EPOCH's check).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversions/element_set_omm.h"
#include "conversions/element_set_output.h"
#include "conversions/element_set_writer.h"

namespace orbenta {
namespace {

constexpr int kRecords = 100'000;
constexpr int kDistinctSets = 1'000;
constexpr std::size_t kFlushBytes = 64 * 1024;

// A fixed sequence of pseudo-random numbers (a 64-bit LCG).
class Numbers {
 public:
  std::uint64_t Below(std::uint64_t limit) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return (state_ >> 11) % limit;
  }

 private:
  std::uint64_t state_ = 20261217;
};

ElementSetFields GeneratedSet(Numbers& n, std::uint32_t index) {
  ElementSetFields f;
  f.name = "OBJECT " + std::to_string(index);
  f.catalogue_number = static_cast<std::uint32_t>(1 + n.Below(339'999));
  f.designator = "24" + std::to_string(100 + n.Below(900)) + "A";
  f.epoch = "24" + std::to_string(100 + n.Below(265)) + "." +
            std::to_string(10'000'000 + n.Below(89'999'999));
  const auto signed_value = [&n](std::uint64_t digits, int exponent) {
    return MakeDecimal(digits, exponent, n.Below(2) == 1);
  };
  f.mean_motion_dot = signed_value(n.Below(100'000), -8);
  f.mean_motion_ddot = signed_value(10'000 + n.Below(90'000), -9);
  f.bstar = signed_value(10'000 + n.Below(90'000), -8);
  f.element_set_number = static_cast<std::uint32_t>(n.Below(10'000));
  f.inclination = MakeDecimal(n.Below(1'800'000), -4);
  f.right_ascension = MakeDecimal(n.Below(3'600'000), -4);
  f.eccentricity = MakeDecimal(n.Below(10'000'000), -7);
  f.argument_of_perigee = MakeDecimal(n.Below(3'600'000), -4);
  f.mean_anomaly = MakeDecimal(n.Below(3'600'000), -4);
  f.mean_motion = MakeDecimal(100'000'000 + n.Below(1'600'000'000), -8);
  f.revolution_number = static_cast<std::uint32_t>(n.Below(100'000));
  return f;
}

struct Catalogue {
  std::vector<ElementSetFields> sets;
  std::vector<MeanElementTexts> texts;  // CelesTrak's JSON values
  std::vector<ElementSetRecord> records;
  std::vector<std::string> lines;  // name line and lines 1 and 2
};

const Catalogue& Sets() {
  static const Catalogue* const catalogue = [] {
    auto* c = new Catalogue;
    Numbers n;
    for (std::uint32_t i = 0; i < kDistinctSets; ++i) {
      c->sets.push_back(GeneratedSet(n, i));
      c->texts.emplace_back();
      MeanElementTextsFromFields(c->sets.back(), OmmNumberStyle::kCelesTrakJson,
                                 c->texts.back());
      c->lines.emplace_back();
      AppendElementSetLines(c->lines.back(), c->sets.back());
    }
    for (const MeanElementTexts& texts : c->texts) {
      ElementSetRecord record;
      for (std::size_t k = 0; k < kMeanElementCount; ++k) {
        record.values[k] = texts[k];
      }
      c->records.push_back(record);
    }
    return c;
  }();
  return *catalogue;
}

// Writes kRecords records, each from `record(i)`, in `form`.
template <typename Record>
void Write(benchmark::State& state, ElementSetForm form, Record record) {
  std::string out;
  std::int64_t bytes = 0, refused = 0;
  for (auto _ : state) {
    ElementSetOutput output(form, {"2026-12-17T06:26:10", "ORBENTA"});
    output.Begin(out);
    for (int i = 0; i < kRecords; ++i) {
      refused += !record(output, out, i % kDistinctSets).empty();
      if (out.size() >= kFlushBytes) {
        bytes += static_cast<std::int64_t>(out.size());
        benchmark::DoNotOptimize(out.data());
        out.clear();
      }
    }
    output.End(out);
    bytes += static_cast<std::int64_t>(out.size());
    out.clear();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(bytes);
  state.counters["refused"] = static_cast<double>(refused);
}

void BM_FromFields(benchmark::State& state) {
  const Catalogue& c = Sets();
  Write(state, static_cast<ElementSetForm>(state.range(0)),
        [&c](ElementSetOutput& o, std::string& out, int i) {
          return o.Record(out, c.sets[static_cast<std::size_t>(i)]);
        });
  state.SetLabel(std::string(
      ElementSetFormName(static_cast<ElementSetForm>(state.range(0)))));
}

void BM_FromOmmValues(benchmark::State& state) {
  const Catalogue& c = Sets();
  Write(state, static_cast<ElementSetForm>(state.range(0)),
        [&c](ElementSetOutput& o, std::string& out, int i) {
          return o.Record(out, c.records[static_cast<std::size_t>(i)]);
        });
  state.SetLabel(std::string(
      ElementSetFormName(static_cast<ElementSetForm>(state.range(0)))));
}

// The reading half: kRecords sets' lines into their fields.
void BM_ReadLines(benchmark::State& state) {
  const Catalogue& c = Sets();
  ElementSetFields fields;
  for (auto _ : state) {
    for (int i = 0; i < kRecords; ++i) {
      const std::string_view text =
          c.lines[static_cast<std::size_t>(i % kDistinctSets)];
      const std::size_t first = text.find('\n');
      std::string p = ReadElementSetFields(text.substr(0, first),
                                           text.substr(first + 1, 69),
                                           text.substr(first + 71, 69), fields);
      benchmark::DoNotOptimize(p);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_FromFields)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromOmmValues)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbenta

BENCHMARK_MAIN();
