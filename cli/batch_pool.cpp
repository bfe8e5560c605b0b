#include "cli/batch_pool.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

#include "cli/headless_converter.h"
#include "cli/line_format.h"
#include "cli/output_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {

unsigned CatalogueWorkerCount() {
  unsigned cores = std::thread::hardware_concurrency();
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    cores = static_cast<unsigned>(CPU_COUNT(&allowed));
  }
  return cores >= 2 ? std::min(cores, kMaxWorkers) : 0;
}

void Batch::Clear() {
  arena.clear();
  items.clear();
  out.clear();
  reports.clear();
  failed = false;
  done = false;
}

std::string Batch::Where(const Item& item) {
  if (item.record_number == 0) {
    // A stretch of an OMM file that no line points at: no place to name.
    return item.line_number > 0 ? LineWhere(item.line_number) : "";
  }
  std::string where = "record " + std::to_string(item.record_number);
  if (item.line_number > 0) {
    where += " (" + LineWhere(item.line_number) + ")";
  }
  return where;
}

std::string_view Batch::Text(const Item& item, std::size_t piece) const {
  std::size_t from = item.begin;
  for (std::size_t i = 0; i < piece; ++i) from += item.lengths[i];
  return std::string_view(arena).substr(from, item.lengths[piece]);
}

// Converts the element sets of batches; one per worker thread.
class BatchConverter {
 public:
  BatchConverter(bool json, const ColumnChoice& columns)
      : format_(json, columns) {
    converter_.SetJulianScale(columns.julian_scale);
  }

  void Convert(Batch& batch) {
    for (const Batch::Item& item : batch.items) {
      if (!item.is_set) {
        batch.failed = true;
        batch.reports.push_back(
            {batch.out.size(),
             ReportText(Batch::Where(item), batch.Text(item, 0))});
        continue;
      }
      const std::string_view epoch = batch.Text(item, 2);
      // Element lines are ASCII: they have been checked; an OMM epoch is
      // the ASCII text ReadOmmEpoch formed. The epoch columns of a line 1
      // are a fixed field of the line, so blanks in them are padding.
      // Widened in place: assign() from char iterators would build a
      // temporary string on the heap for every set.
      epoch16_.resize(epoch.size());
      std::copy(epoch.begin(), epoch.end(), epoch16_.begin());
      if (converter_.Convert(item.field, TrimmedText(epoch16_))) {
        format_.Begin();
        format_.Add(batch.out, "catalogue", batch.Text(item, 0));
        format_.Add(batch.out, "name", batch.Text(item, 1));
        format_.AddNotations(batch.out, &converter_);
        format_.End(batch.out, "");
        continue;
      }
      // A set whose epoch cannot be read is reported and skipped, as every
      // other unusable set is.
      const std::string message = Utf8FromUtf16(converter_.Message());
      batch.failed = true;
      batch.reports.push_back(
          {batch.out.size(),
           ReportText(Batch::Where(item),
                      QuotedWholeEscaped(epoch) + ": " + message +
                          ReasonText(converter_.FailureReason()))});
    }
  }

 private:
  HeadlessConverter converter_;
  LineFormat format_;
  std::u16string epoch16_;
};

BatchPool::BatchPool(unsigned workers, bool json, const ColumnChoice& columns) {
  for (unsigned i = 0; i < std::max(workers, 1u); ++i) {
    converters_.push_back(std::make_unique<BatchConverter>(json, columns));
  }
  // A worker that cannot be started (no memory for its stack, too many
  // threads) leaves its batches to the others, or without any worker to the
  // calling thread.
  try {
    for (unsigned i = 0; i < workers; ++i) {
      threads_.emplace_back([this, i] { Work(*converters_[i]); });
    }
  } catch (const std::system_error&) {
  }
}

BatchPool::~BatchPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_cv_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void BatchPool::Submit(Batch* batch) {
  if (threads_.empty()) {
    converters_[0]->Convert(*batch);
    batch->done = true;
    return;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(batch);
  }
  queued_cv_.notify_one();
}

void BatchPool::WaitDone(Batch* batch) {
  std::unique_lock lock(mutex_);
  awaited_ = batch;
  done_cv_.wait(lock, [batch] { return batch->done; });
  awaited_ = nullptr;
}

void BatchPool::Work(BatchConverter& converter) {
  for (;;) {
    Batch* batch;
    {
      std::unique_lock lock(mutex_);
      queued_cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      batch = queue_.front();
      queue_.pop_front();
    }
    converter.Convert(*batch);
    bool awaited;
    {
      std::lock_guard lock(mutex_);
      batch->done = true;
      awaited = awaited_ == batch;
    }
    // Waking the writer for a batch it does not wait for would only cost it
    // a switch (and the machine a wake-up call between processors).
    if (awaited) done_cv_.notify_one();
  }
}

BatchQueue::BatchQueue(Output& out, bool json, unsigned workers,
                       const ColumnChoice& columns)
    : out_(out), workers_(workers), pool_(workers_, json, columns) {
  current_ = NewBatch();
}

void BatchQueue::Drain() {
  Submit();
  while (!in_flight_.empty()) WriteOldest();
}

std::unique_ptr<Batch> BatchQueue::NewBatch() {
  if (spare_.empty()) return std::make_unique<Batch>();
  std::unique_ptr<Batch> batch = std::move(spare_.back());
  spare_.pop_back();
  batch->Clear();
  return batch;
}

void BatchQueue::Add(Batch::Item item,
                     std::initializer_list<std::string_view> texts) {
  Batch& batch = *current_;
  item.begin = batch.arena.size();
  std::size_t i = 0;
  for (const std::string_view text : texts) {
    item.lengths[i++] = text.size();
    batch.arena.append(text);
  }
  batch.items.push_back(item);
  if (batch.items.size() >= kBatchItems) Submit();
}

void BatchQueue::Submit() {
  if (current_->items.empty()) return;
  pool_.Submit(current_.get());
  in_flight_.push_back(std::move(current_));
  current_ = NewBatch();
  // Keep every worker busy and one batch more ready for each.
  if (in_flight_.size() > 2 * std::max(workers_, 1u)) WriteOldest();
}

CatalogueConversion::CatalogueConversion(Output& out, bool json,
                                         unsigned workers,
                                         const ColumnChoice& columns)
    : reader_(*this), queue_(out, json, workers, columns) {}

void CatalogueConversion::Finish() {
  reader_.Finish();
  queue_.Drain();
}

void CatalogueConversion::OnElementSet(const ElementSet& set) {
  queue_.Add({.line_number = set.line_number, .is_set = true},
             {set.catalogue_number, set.name, set.epoch});
}

void CatalogueConversion::OnError(std::int64_t line_number,
                                  std::string_view message) {
  queue_.Add({.line_number = line_number, .is_set = false}, {message});
}

void BatchQueue::WriteOldest() {
  std::unique_ptr<Batch> batch = std::move(in_flight_.front());
  in_flight_.pop_front();
  pool_.WaitDone(batch.get());
  std::size_t written = 0;
  const std::string_view out = batch->out;
  for (const Batch::Report& report : batch->reports) {
    out_.Buffer().append(out.substr(written, report.out_position - written));
    written = report.out_position;
    out_.Report(report.text);
  }
  const std::string_view rest = out.substr(written);
  // A batch's lines fill blocks of their own: written as they stand.
  if (rest.size() >= kOutputBlock) {
    out_.WriteThrough(rest);
  } else {
    out_.Buffer().append(rest);
    out_.FlushIfFull();
  }
  any_failed_ = any_failed_ || batch->failed;
  spare_.push_back(std::move(batch));
}

}  // namespace orbenta
