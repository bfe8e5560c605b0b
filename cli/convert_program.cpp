#include "cli/convert_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "cli/element_sets.h"
#include "cli/headless_converter.h"
#include "cli/line_reader.h"
#include "cli/output_text.h"
#include "conversions/clipboard_shape.h"
#include "conversions/conversion_chain.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// Output is written in blocks of about this size.
constexpr std::size_t kOutputBlock = 1 << 16;
// Element sets and reports handed to a worker at once.
constexpr std::size_t kBatchItems = 1024;
constexpr unsigned kMaxWorkers = 16;

constexpr std::string_view kInvalidUtf8 = "Invalid UTF-8 text";

// The keys of the four notations, in the order of kAllFields.
constexpr std::array<std::string_view, 4> kFieldKeys = {"iso", "fractional",
                                                        "julian", "norad"};

// Writes everything to a descriptor, retrying after signals; returns 0 or
// the error number.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Whether a read of `fd` would wait: nothing is ready on a pipe or terminal.
bool ReadWouldWait(int fd) {
  pollfd p = {fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 0;
}

// "orbenta-convert: WHERE: MESSAGE\n".
std::string ReportText(std::string_view where, std::string_view message) {
  std::string text(kProgramName);
  if (!where.empty()) text.append(": ").append(where);
  text.append(": ").append(message).append("\n");
  return text;
}

std::string LineWhere(std::int64_t line_number) {
  return "line " + std::to_string(line_number);
}

// Lines of output: fields in order, as tab-separated text or as JSON.
class LineFormat {
 public:
  explicit LineFormat(bool json) : json_(json) {}

  void Begin() { first_ = true; }
  void Add(std::string& out, std::string_view key, std::string_view utf8) {
    if (json_) {
      out.append(first_ ? "{" : ", ");
      AppendJsonString(out, key);
      out.append(": ");
      AppendJsonString(out, utf8);
    } else {
      if (!first_) out.push_back('\t');
      AppendTsvField(out, utf8);
    }
    first_ = false;
  }
  void Add(std::string& out, std::string_view key, std::u16string_view text) {
    if (IsPlain(text)) {
      // The common case, digits and separators: no escapes, no UTF-8.
      if (json_) {
        out.append(first_ ? "{" : ", ");
        AppendJsonString(out, key);
        out.append(": \"");
      } else if (!first_) {
        out.push_back('\t');
      }
      const std::size_t at = out.size();
      out.resize(at + text.size());
      std::copy(text.begin(), text.end(), out.begin() + at);
      if (json_) out.push_back('"');
      first_ = false;
      return;
    }
    scratch_.clear();
    AppendUtf8(scratch_, text);
    Add(out, key, std::string_view(scratch_));
  }
  // The four notations as the converter holds them, or four empty ones.
  void AddNotations(std::string& out, const HeadlessConverter* converter) {
    for (std::size_t i = 0; i < kAllFields.size(); ++i) {
      if (converter != nullptr) {
        Add(out, kFieldKeys[i],
            std::u16string_view(converter->Text(kAllFields[i])));
      } else {
        Add(out, kFieldKeys[i], std::string_view());
      }
    }
  }
  // Whether `text` is ASCII that neither form escapes.
  static bool IsPlain(std::u16string_view text) {
    for (const char16_t c : text) {
      if (c < 0x20 || c >= 0x7F || c == u'"' || c == u'\\') return false;
    }
    return true;
  }

  void End(std::string& out, std::string_view error) {
    if (json_) {
      if (!error.empty()) {
        out.append(", ");
        AppendJsonString(out, "error");
        out.append(": ");
        AppendJsonString(out, error);
      }
      out.push_back('}');
    }
    out.push_back('\n');
  }

 private:
  bool json_;
  bool first_ = true;
  std::string scratch_;
};

// Standard output, buffered in large blocks. After the first write error
// nothing more is written and the error is kept for the exit status.
class Output {
 public:
  Output() { buffer_.reserve(2 * kOutputBlock); }
  std::string& Buffer() { return buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kOutputBlock) Flush();
  }
  void Flush() {
    if (error_ == 0) error_ = WriteAll(STDOUT_FILENO, buffer_);
    buffer_.clear();
  }
  // Writes a message to standard error after the output so far, so that
  // both keep their order where they meet.
  void Report(std::string_view text) {
    Flush();
    WriteAll(STDERR_FILENO, text);
  }
  int Error() const { return error_; }

 private:
  std::string buffer_;
  int error_ = 0;
};

// --- Catalogues --------------------------------------------------------------

// A stretch of a catalogue: its element sets and the reports about its
// unusable lines, in the catalogue's order, then what converting them
// gives.
struct Batch {
  struct Item {
    std::int64_t line_number;
    bool is_set;  // an element set, else a report
    // Texts in `arena`: catalogue number, name and epoch of a set, or the
    // report's message.
    std::size_t begin;
    std::size_t lengths[3];
  };
  struct Report {
    std::size_t out_position;  // the output written before it
    std::string text;
  };

  void Clear() {
    arena.clear();
    items.clear();
    out.clear();
    reports.clear();
    failed = false;
    done = false;
  }
  std::string_view Text(const Item& item, int piece) const {
    std::size_t from = item.begin;
    for (int i = 0; i < piece; ++i) from += item.lengths[i];
    return std::string_view(arena).substr(from, item.lengths[piece]);
  }

  std::string arena;
  std::vector<Item> items;
  std::string out;
  std::vector<Report> reports;
  bool failed = false;
  bool done = false;  // guarded by the pool's mutex
};

// Converts the element sets of batches; one per worker thread.
class BatchConverter {
 public:
  explicit BatchConverter(bool json) : format_(json) {}

  void Convert(Batch& batch) {
    for (const Batch::Item& item : batch.items) {
      if (!item.is_set) {
        batch.failed = true;
        batch.reports.push_back(
            {batch.out.size(),
             ReportText(LineWhere(item.line_number), batch.Text(item, 0))});
        continue;
      }
      const std::string_view epoch = batch.Text(item, 2);
      // Element lines are ASCII: they have been checked. The epoch columns
      // are a fixed field of the line, so blanks in them are padding.
      epoch16_.assign(epoch.begin(), epoch.end());
      const bool converted =
          converter_.Convert(Field::NoradDate, TrimmedText(epoch16_));
      format_.Begin();
      format_.Add(batch.out, "catalogue", batch.Text(item, 0));
      format_.Add(batch.out, "name", batch.Text(item, 1));
      format_.AddNotations(batch.out, converted ? &converter_ : nullptr);
      if (converted) {
        format_.End(batch.out, "");
        continue;
      }
      const std::string message = Utf8FromUtf16(converter_.Message());
      format_.End(batch.out, message);
      batch.failed = true;
      batch.reports.push_back(
          {batch.out.size(),
           ReportText(LineWhere(item.line_number),
                      QuotedForMessage(epoch) + ": " + message)});
    }
  }

 private:
  HeadlessConverter converter_;
  LineFormat format_;
  std::u16string epoch16_;
};

// Worker threads that convert batches; each batch is marked done when it is.
// Without workers the batches are converted at once, on the calling thread.
class BatchPool {
 public:
  BatchPool(unsigned workers, bool json) {
    for (unsigned i = 0; i < std::max(workers, 1u); ++i) {
      converters_.push_back(std::make_unique<BatchConverter>(json));
    }
    for (unsigned i = 0; i < workers; ++i) {
      threads_.emplace_back([this, i] { Work(*converters_[i]); });
    }
  }
  ~BatchPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    queued_cv_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Submit(Batch* batch) {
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

  void WaitDone(Batch* batch) {
    std::unique_lock lock(mutex_);
    done_cv_.wait(lock, [batch] { return batch->done; });
  }

 private:
  void Work(BatchConverter& converter) {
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
      {
        std::lock_guard lock(mutex_);
        batch->done = true;
      }
      done_cv_.notify_all();
    }
  }

  std::vector<std::unique_ptr<BatchConverter>> converters_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable queued_cv_;
  std::condition_variable done_cv_;
  std::deque<Batch*> queue_;
  bool stopping_ = false;
};

// Reads a catalogue's element sets into batches, has them converted in
// parallel and writes the results in the catalogue's order.
class CatalogueConversion : private ElementSetSink {
 public:
  CatalogueConversion(Output& out, bool json)
      : out_(out),
        workers_(WorkerCount()),
        reader_(*this),
        pool_(workers_, json) {
    current_ = NewBatch();
  }

  void AddLine(std::string_view line) {
    reader_.AddLine(line);
    if (current_->items.size() >= kBatchItems) Submit();
  }
  // Writes out everything read so far.
  void Drain() {
    Submit();
    while (!in_flight_.empty()) WriteOldest();
  }
  void Finish() {
    reader_.Finish();
    Drain();
  }
  bool AnyFailed() const { return any_failed_; }

 private:
  // One worker for each processor the program may run on; none when that is
  // only one.
  static unsigned WorkerCount() {
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
      cores = static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    return cores >= 2 ? std::min(cores, kMaxWorkers) : 0;
  }

  std::unique_ptr<Batch> NewBatch() {
    if (spare_.empty()) return std::make_unique<Batch>();
    std::unique_ptr<Batch> batch = std::move(spare_.back());
    spare_.pop_back();
    batch->Clear();
    return batch;
  }

  void AddItem(std::int64_t line_number, bool is_set,
               std::initializer_list<std::string_view> texts) {
    Batch& batch = *current_;
    Batch::Item item = {line_number, is_set, batch.arena.size(), {0, 0, 0}};
    int i = 0;
    for (const std::string_view text : texts) {
      item.lengths[i++] = text.size();
      batch.arena.append(text);
    }
    batch.items.push_back(item);
  }

  void OnElementSet(const ElementSet& set) override {
    AddItem(set.line_number, true, {set.catalogue_number, set.name, set.epoch});
  }
  void OnError(std::int64_t line_number, std::string_view message) override {
    AddItem(line_number, false, {message});
  }

  void Submit() {
    if (current_->items.empty()) return;
    pool_.Submit(current_.get());
    in_flight_.push_back(std::move(current_));
    current_ = NewBatch();
    // Keep every worker busy and one batch more ready for each.
    if (in_flight_.size() > 2 * std::max(workers_, 1u)) WriteOldest();
  }

  void WriteOldest() {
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
    out_.Buffer().append(out.substr(written));
    out_.FlushIfFull();
    any_failed_ = any_failed_ || batch->failed;
    spare_.push_back(std::move(batch));
  }

  Output& out_;
  const unsigned workers_;
  ElementSetReader reader_;
  std::unique_ptr<Batch> current_;
  std::deque<std::unique_ptr<Batch>> in_flight_;
  std::vector<std::unique_ptr<Batch>> spare_;
  bool any_failed_ = false;
  // Last, so that its workers have stopped before the batches go.
  BatchPool pool_;
};

// --- The program -------------------------------------------------------------

class ConvertProgram {
 public:
  explicit ConvertProgram(const ConvertOptions& options)
      : options_(options), format_(options.json) {}

  int Run();

 private:
  void WriteHeader();
  // Converts one input; `source` and `number` name it in messages
  // ("line 3", "argument 1").
  void ConvertText(std::string_view source, std::int64_t number,
                   std::string_view text);
  void ConvertNow();
  void ConvertTexts();
  // Reads the lines of `fd` (called `name` in messages) into `handle`;
  // before a read that would wait, runs `before_wait`. False when reading
  // failed.
  template <typename Handle, typename BeforeWait>
  bool ReadLines(int fd, std::string_view name, Handle handle,
                 BeforeWait before_wait);
  int ConvertCatalogue();

  const ConvertOptions& options_;
  std::optional<HeadlessConverter> converter_;
  LineFormat format_;
  Output out_;
  bool any_failed_ = false;
  std::u16string text16_;
};

void ConvertProgram::WriteHeader() {
  if (!options_.header || options_.json) return;
  out_.Buffer().append(options_.tle_file ? "catalogue\tname\t" : "input\t");
  out_.Buffer().append("iso\tfractional\tjulian\tnorad\n");
}

void ConvertProgram::ConvertText(std::string_view source, std::int64_t number,
                                 std::string_view text) {
  bool valid = true;
  std::string repaired;
  if (IsAscii(text)) {
    text16_.assign(text.begin(), text.end());
  } else {
    text16_ = Utf16FromUtf8(text, &valid);
    if (!valid) {
      repaired = Utf8FromUtf16(text16_);
      text = repaired;  // the input as written out, U+FFFD for bad bytes
    }
  }
  std::string error;
  if (!valid) {
    error = kInvalidUtf8;
  } else {
    // FieldForText judges the shape of the text without surrounding blanks,
    // but the field receives the input as given, as the window's field
    // receives a pasted or typed text: the program and the window convert
    // alike.
    const std::optional<Field> field =
        options_.from ? options_.from : FieldForText(text16_);
    if (!field) {
      error = Utf8FromUtf16(kInvalidDateFormat);
    } else if (!converter_->Convert(*field, text16_)) {
      error = Utf8FromUtf16(converter_->Message());
    }
  }
  std::string& out = out_.Buffer();
  format_.Begin();
  format_.Add(out, "input", text);
  format_.AddNotations(out, error.empty() ? &*converter_ : nullptr);
  format_.End(out, error);
  out_.FlushIfFull();
  if (!error.empty()) {
    any_failed_ = true;
    out_.Report(ReportText(std::string(source) + " " + std::to_string(number),
                           QuotedForMessage(text) + ": " + error));
  }
}

void ConvertProgram::ConvertNow() {
  const bool converted = converter_->ConvertNow();
  const std::string error =
      converted ? "" : Utf8FromUtf16(converter_->Message());
  std::string& out = out_.Buffer();
  format_.Begin();
  format_.Add(out, "input",
              std::u16string_view(converter_->Text(Field::DateTime)));
  format_.AddNotations(out, converted ? &*converter_ : nullptr);
  format_.End(out, error);
  if (!converted) {
    any_failed_ = true;
    out_.Report(ReportText("now", error));
  }
}

void ConvertProgram::ConvertTexts() {
  for (std::size_t i = 0; i < options_.texts.size() && out_.Error() == 0; ++i) {
    ConvertText("argument", static_cast<std::int64_t>(i + 1),
                options_.texts[i]);
  }
}

template <typename Handle, typename BeforeWait>
bool ConvertProgram::ReadLines(int fd, std::string_view name, Handle handle,
                               BeforeWait before_wait) {
  LineReader reader(fd);
  // Answer what has been read before waiting for more: an interactive
  // session or a co-process sees each answer at once.
  reader.SetBeforeRead([fd, &before_wait] {
    if (ReadWouldWait(fd)) before_wait();
  });
  std::string_view line;
  try {
    while (out_.Error() == 0 && reader.Next(line)) handle(line);
  } catch (const std::system_error& e) {
    before_wait();  // what was read is written out first
    out_.Report(ReportText("", "cannot read " + std::string(name) + ": " +
                                   std::strerror(e.code().value())));
    return false;
  }
  return true;
}

int ConvertProgram::ConvertCatalogue() {
  const std::string& file = *options_.tle_file;
  int fd = STDIN_FILENO;
  std::string name = "standard input";
  if (file != "-") {
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    name = QuotedForMessage(file);
    if (fd < 0) {
      out_.Report(
          ReportText("", "cannot open " + name + ": " + std::strerror(errno)));
      return kExitTrouble;
    }
  }
  CatalogueConversion catalogue(out_, options_.json);
  const bool read = ReadLines(
      fd, name,
      [&catalogue](std::string_view line) { catalogue.AddLine(line); },
      [this, &catalogue] {
        catalogue.Drain();
        out_.Flush();
      });
  if (fd != STDIN_FILENO) ::close(fd);
  if (read) catalogue.Finish();
  any_failed_ = catalogue.AnyFailed();
  return read ? kExitSuccess : kExitTrouble;
}

int ConvertProgram::Run() {
  WriteHeader();
  int status = kExitSuccess;
  if (options_.tle_file) {
    status = ConvertCatalogue();
  } else {
    converter_.emplace();
    if (options_.now) {
      ConvertNow();
    } else if (!options_.texts.empty()) {
      ConvertTexts();
    } else {
      std::int64_t line_number = 0;
      const bool read = ReadLines(
          STDIN_FILENO, "standard input",
          [this, &line_number](std::string_view line) {
            ConvertText("line", ++line_number, line);
          },
          [this] { out_.Flush(); });
      if (!read) status = kExitTrouble;
    }
  }
  out_.Flush();
  if (out_.Error() != 0) {
    WriteAll(STDERR_FILENO, ReportText("", std::string("write error: ") +
                                               std::strerror(out_.Error())));
    return kExitTrouble;
  }
  if (status != kExitSuccess) return status;
  return any_failed_ ? kExitSomeInputFailed : kExitSuccess;
}

}  // namespace

int RunConvertProgram(const std::vector<std::string>& arguments) {
  const CommandLine command_line = ParseCommandLine(arguments);
  if (!command_line.usage_error.empty()) {
    const std::string name(kProgramName);
    WriteAll(STDERR_FILENO, name + ": " + command_line.usage_error + "\nTry '" +
                                name + " --help' for more information.\n");
    return kExitTrouble;
  }
  const ConvertOptions& options = command_line.options;
  if (options.help || options.version) {
    const std::string text = options.help ? HelpText() : VersionText();
    return WriteAll(STDOUT_FILENO, text) == 0 ? kExitSuccess : kExitTrouble;
  }
  UseMachineReadableProgramFormat();
  ConvertProgram program(options);
  return program.Run();
}

}  // namespace orbenta
