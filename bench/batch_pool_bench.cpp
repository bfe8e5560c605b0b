// The catalogue pool alone: batches of element sets, read beforehand,
// converted by one worker thread and by two, in real time. Run it on two
// processors (taskset -c 0,1): two workers should do at least 1.8 times the
// work of one. bench/cli_pool.sh times the whole program beside it, reading
// and writing included.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cli/batch_pool.h"
#include "cli/headless_converter.h"

namespace orbenta {
namespace {

constexpr std::size_t kSets = 200 * kBatchItems;

// Batches of element sets with random epochs from 1957 to 2056, as the
// catalogue reader leaves them.
std::vector<std::unique_ptr<Batch>> MakeBatches() {
  std::mt19937_64 random(25544);
  std::vector<std::unique_ptr<Batch>> batches;
  for (std::size_t n = 0; n < kSets; ++n) {
    if (n % kBatchItems == 0) batches.push_back(std::make_unique<Batch>());
    Batch& batch = *batches.back();
    const std::string catalogue = std::to_string(10000 + n % 90000);
    const std::string name = "SATELLITE " + std::to_string(n);
    char epoch[16];
    std::snprintf(epoch, sizeof epoch, "%02u%03u.%08u",
                  static_cast<unsigned>(random() % 100),
                  static_cast<unsigned>(1 + random() % 365),
                  static_cast<unsigned>(random() % 100000000));
    Batch::Item item = {static_cast<std::int64_t>(3 * n + 2),
                        true,
                        batch.arena.size(),
                        {catalogue.size(), name.size(), 14}};
    batch.arena.append(catalogue).append(name).append(epoch, 14);
    batch.items.push_back(item);
  }
  return batches;
}

void BM_BatchPool(benchmark::State& state) {
  UseMachineReadableProgramFormat();
  static const std::vector<std::unique_ptr<Batch>> batches = MakeBatches();
  BatchPool pool(static_cast<unsigned>(state.range(0)), /*json=*/false);
  for (auto _ : state) {
    for (const std::unique_ptr<Batch>& batch : batches) {
      batch->out.clear();
      batch->reports.clear();
      batch->failed = false;
      batch->done = false;
      pool.Submit(batch.get());
    }
    for (const std::unique_ptr<Batch>& batch : batches) {
      pool.WaitDone(batch.get());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kSets));
}
BENCHMARK(BM_BatchPool)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbenta

BENCHMARK_MAIN();
