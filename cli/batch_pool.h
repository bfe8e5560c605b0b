// The element sets of a catalogue, converted in batches by worker threads
// and written in the catalogue's order.
//
// CatalogueConversion reads a catalogue line by line (ElementSetReader) and
// gathers its element sets, and the reports about its unusable lines, into
// batches of kBatchItems. Each full batch goes to the BatchPool, whose
// workers convert its epochs (one HeadlessConverter each) into output lines
// and reports. The batches are written oldest first, each once it is done, so
// that the output and the reports keep the catalogue's order however the
// workers finish. Without workers every batch is converted at once on the
// calling thread.
//
//   Output out;
//   CatalogueConversion catalogue(out, /*json=*/false, CatalogueWorkerCount());
//   catalogue.AddLine("1 25544U 98067A   08264.51782528 ...  2927");
//   catalogue.AddLine("2 25544  51.6416 ... 15.72125391563537");
//   catalogue.Finish();
//   // out.Buffer() == "25544\t\t2008-09-20 12:25:40\t20080920.517\t"
//   //                 "2454730.01782528\t08264.51782528\n"
//
// ProgramFormat must be set first (UseMachineReadableProgramFormat).
#ifndef ORBENTA_CLI_BATCH_POOL_H_
#define ORBENTA_CLI_BATCH_POOL_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/element_sets.h"
#include "cli/notations.h"
#include "cli/program_output.h"

namespace orbenta {

// Element sets and reports handed to a worker at once.
inline constexpr std::size_t kBatchItems = 1024;
inline constexpr unsigned kMaxWorkers = 16;

// One worker for each processor the program may run on, at most
// kMaxWorkers; none when that is only one.
//   CatalogueWorkerCount();  // 3 on four processors with taskset -c 0-2
unsigned CatalogueWorkerCount();

// A stretch of a catalogue or of an OMM file: its element sets or records
// and the reports about its unusable lines or records, in the content's
// order, then what converting them gives.
struct Batch {
  struct Item {
    std::int64_t line_number = 0;  // 0 where the content has no lines
    bool is_set = false;  // an epoch to convert (of an element set or an
                          // OMM record), else a report
    // Texts in `arena`: catalogue number, name and epoch of a set, or the
    // report's message.
    std::size_t begin = 0;
    std::size_t lengths[3] = {};
    // The field the epoch enters the chain by: the NORAD field for an
    // element set; for an OMM record, the one its EpochEntry names.
    Field field = Field::NoradDate;
    // An OMM record's number, from 1; 0 in a TLE catalogue. Messages name
    // a record by it ("record 3 (line 4)"), a catalogue's line by its line.
    std::int64_t record_number = 0;
  };
  struct Report {
    std::size_t out_position;  // the output written before it
    std::string text;
  };

  void Clear();
  // The text `piece` of `item` (0 catalogue number or message, 1 name,
  // 2 epoch).
  std::string_view Text(const Item& item, std::size_t piece) const;
  // Where a message about `item` points.
  //   Where({.line_number = 12});                       // "line 12"
  //   Where({.line_number = 4, .record_number = 3});    // "record 3 (line 4)"
  static std::string Where(const Item& item);

  std::string arena;
  std::vector<Item> items;
  std::string out;
  std::vector<Report> reports;
  bool failed = false;
  bool done = false;  // guarded by the pool's mutex
};

class BatchConverter;

// Worker threads that convert batches; each batch is marked done when it is.
// Without workers the batches are converted at once, on the calling thread.
class BatchPool {
 public:
  BatchPool(unsigned workers, bool json, const ColumnChoice& columns = {});
  ~BatchPool();
  BatchPool(const BatchPool&) = delete;
  BatchPool& operator=(const BatchPool&) = delete;

  void Submit(Batch* batch);
  void WaitDone(Batch* batch);

 private:
  void Work(BatchConverter& converter);

  std::vector<std::unique_ptr<BatchConverter>> converters_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable queued_cv_;
  std::condition_variable done_cv_;
  // The batch WaitDone waits for, if any: only its end wakes the waiter.
  const Batch* awaited_ = nullptr;
  std::deque<Batch*> queue_;
  bool stopping_ = false;
};

// Epochs and reports gathered into batches of kBatchItems, converted by a
// BatchPool and written in the order they were added: the part that
// CatalogueConversion and OmmConversion (omm_records.h) share.
class BatchQueue {
 public:
  BatchQueue(Output& out, bool json, unsigned workers,
             const ColumnChoice& columns = {});

  // Adds an epoch to convert, or a report; `item`'s begin and lengths are
  // set here from `texts` (catalogue number, name, epoch; or the message).
  void Add(Batch::Item item, std::initializer_list<std::string_view> texts);
  // Writes out everything added so far.
  void Drain();
  // Whether anything was reported or any epoch did not convert.
  bool AnyFailed() const { return any_failed_; }

 private:
  std::unique_ptr<Batch> NewBatch();
  void Submit();
  void WriteOldest();

  Output& out_;
  const unsigned workers_;
  std::unique_ptr<Batch> current_;
  std::deque<std::unique_ptr<Batch>> in_flight_;
  std::vector<std::unique_ptr<Batch>> spare_;
  bool any_failed_ = false;
  // Last, so that its workers have stopped before the batches go.
  BatchPool pool_;
};

// Reads a catalogue's element sets into batches, has them converted in
// parallel and writes the results in the catalogue's order to `out`.
class CatalogueConversion : private ElementSetSink {
 public:
  CatalogueConversion(Output& out, bool json, unsigned workers,
                      const ColumnChoice& columns = {});

  // Takes the next line of the catalogue, without its line feed.
  void AddLine(std::string_view line) { reader_.AddLine(line); }
  // Counts a line that could not be read and reports it with `message`.
  void SkipLine(std::string_view message) { reader_.SkipLine(message); }
  // Writes out everything read so far.
  void Drain() { queue_.Drain(); }
  // Ends the catalogue: reports what it leaves incomplete and writes out
  // the rest.
  void Finish();
  // Whether any line was reported or any epoch did not convert.
  bool AnyFailed() const { return queue_.AnyFailed(); }

 private:
  void OnElementSet(const ElementSet& set) override;
  void OnError(std::int64_t line_number, std::string_view message) override;

  ElementSetReader reader_;
  BatchQueue queue_;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_BATCH_POOL_H_
