#include "cli/convert_program.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/batch_pool.h"
#include "cli/command_line.h"
#include "cli/headless_converter.h"
#include "cli/help_text.h"
#include "cli/line_format.h"
#include "cli/line_reader.h"
#include "cli/omm_records.h"
#include "cli/output_text.h"
#include "cli/program_output.h"
#include "conversions/conversion_chain.h"
#include "conversions/extra_notations.h"
#include "conversions/text_classifier.h"
#include "omm/omm_epoch.h"
#include "omm/omm_reader.h"
#include "textforms/float_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

constexpr std::string_view kInvalidUtf8 = "Invalid UTF-8 text";
constexpr std::string_view kNoMemory = "not enough memory for this line";

// Why the line reader passed a line over.
std::string SkippedLineMessage(LineReader::Skip why) {
  if (why == LineReader::Skip::kNoMemory) {
    return "line too long for the memory available; skipped";
  }
  return "line longer than 1 GiB (" +
         std::to_string(LineReader::kMaxLineLength) + " bytes); skipped";
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The columns to write; the clock is read once, so that every element set's
// age is counted to the same instant.
ColumnChoice ChosenColumns(const ConvertOptions& options) {
  ColumnChoice choice{.columns = options.to,
                      .julian_scale = options.julian_scale};
  for (const Notation notation : options.to) {
    if (notation == Notation::kAge) {
      choice.now_unix_ms = UnixMillisecondsOf(CurrentUtcDateTime());
    }
  }
  return choice;
}

// The text that an input in mjd, unix or yday puts into its entry field:
// the Julian or ISO text it denotes, or nothing when it does not read. The
// empty text for the other notations, whose inputs go in as they are.
std::optional<std::string> EntryText(Notation notation, std::string_view text) {
  switch (notation) {
    case Notation::kMjd:
      return JulianTextFromMjd(text);
    case Notation::kUnix:
      return JulianTextFromUnix(text);
    case Notation::kYday:
      return IsoTextFromYday(text);
    default:
      return std::string();
  }
}

// The bytes of a line widened between two calls of WidenAscii's `widened`.
constexpr std::size_t kWidenedBlock = std::size_t{1} << 20;

// `ascii` widened to UTF-16 in `out`, through a small buffer: neither a
// temporary string (as assign() from char iterators builds) nor the zero
// fill of resize() touches a long text's memory twice. After each
// kWidenedBlock bytes, `widened(n)` is told that the first n bytes have
// been copied.
template <typename Widened>
void WidenAscii(std::string_view ascii, std::u16string& out, Widened widened) {
  out.clear();
  out.reserve(ascii.size());
  constexpr std::size_t kPiece = 256;
  char16_t piece[kPiece];
  std::size_t done = 0;
  std::size_t next_report = kWidenedBlock;
  while (done < ascii.size()) {
    const std::size_t n = std::min(ascii.size() - done, kPiece);
    std::copy_n(ascii.begin() + static_cast<std::ptrdiff_t>(done), n, piece);
    out.append(piece, n);
    done += n;
    if (done >= next_report) {
      widened(done);
      next_report = done + kWidenedBlock;
    }
  }
}

// The bytes of an OMM file read at once: a few records of XML, a few
// hundred of CSV.
constexpr std::size_t kOmmReadBlock = std::size_t{1} << 16;

// Whether a read of `fd` would wait: nothing is ready on a pipe or terminal.
bool ReadWouldWait(int fd) {
  pollfd p = {fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 0;
}

class ConvertProgram {
 public:
  explicit ConvertProgram(const ConvertOptions& options)
      : options_(options),
        columns_(ChosenColumns(options)),
        format_(options.json, columns_) {}

  int Run();

 private:
  // One input on its way through ConvertText.
  struct Input {
    // Its UTF-8 bytes: as read, or `repaired`; empty once a long line's
    // bytes have been given back.
    std::string_view text;
    bool ascii = true;
    bool valid = true;  // false for invalid UTF-8
    std::string repaired;
    // The message's quotation, taken before the bytes were given back.
    std::string quoted;
  };

  void WriteHeader();
  // Converts one input; `source` and `number` name it in messages
  // ("line 3", "argument 1"). A line of `reader` gives its bytes' memory
  // back once they are copied.
  void ConvertText(std::string_view source, std::int64_t number,
                   std::string_view text, LineReader* reader = nullptr);
  // The steps of ConvertText, in order.
  void RepairInput(std::string_view text, Input& input);
  void EchoInput(const Input& input);
  void WidenInput(Input& input, LineReader* reader);
  std::string ConversionError(const Input& input);
  std::optional<ClassifiedText> ChosenField();
  bool EnterAsDenoted(std::string_view bytes, ClassifiedText& chosen);
  std::string ConvertChosen(const ClassifiedText& chosen);
  void WriteNotations(std::string_view error);
  void ReportFailure(std::string_view source, std::int64_t number,
                     const Input& input, std::string_view error);
  void ConvertNow();
  void ConvertTexts();
  // Reads the lines of `fd` (called `name` in messages) into
  // `handle(line, reader)`; before a read that would wait, runs
  // `before_wait`. False when reading failed.
  template <typename Handle, typename BeforeWait>
  bool ReadLines(int fd, std::string_view name, Handle handle,
                 BeforeWait before_wait);
  // Opens the file of --tle or --omm ("-" is standard input) and names it
  // for messages; -1 (reported) when it cannot be opened.
  int OpenInput(const std::string& file, std::string& name);
  // --tle: says once that an OMM file is one, rather than reporting its
  // every line (TleFileLookout).
  int ConvertCatalogue();
  int ConvertOmm();

  const ConvertOptions& options_;
  const ColumnChoice columns_;
  std::optional<HeadlessConverter> converter_;
  LineFormat format_;
  Output out_;
  bool any_failed_ = false;
  // Whether the input last converted failed for its range alone.
  std::u16string text16_;
  // Set to end ReadLines' loop after the line it handles.
  bool stop_reading_ = false;
  // Why the last input failed, when the chain's message cannot tell.
  std::string reason_;
};

void ConvertProgram::WriteHeader() {
  if (!options_.header || options_.json) return;
  const bool records = options_.tle_file || options_.omm_file;
  out_.Buffer().append(HeaderLine(records, options_.to));
}

void ConvertProgram::ConvertText(std::string_view source, std::int64_t number,
                                 std::string_view text, LineReader* reader) {
  // A line within the reader's limit may still need more memory than the
  // system grants (under ulimit -v): it fails alone, and the run goes on.
  Input input;
  std::string error;
  reason_.clear();
  try {
    RepairInput(text, input);
  } catch (const std::bad_alloc&) {
    input.text = std::string_view();  // echoed empty
    input.valid = true;
    error = kNoMemory;
  }
  EchoInput(input);
  if (error.empty()) {
    try {
      WidenInput(input, reader);
      error = ConversionError(input);
    } catch (const std::bad_alloc&) {
      std::u16string().swap(text16_);
      error = kNoMemory;
    }
  }
  WriteNotations(error);
  if (!error.empty()) ReportFailure(source, number, input, error);
}

// The input checked for UTF-8; text other than ASCII is widened to text16_
// here, and invalid UTF-8 is written out with U+FFFD for its bad bytes.
// Filled in place: `text` may view `repaired`.
void ConvertProgram::RepairInput(std::string_view text, Input& input) {
  input.text = text;
  input.ascii = IsAscii(text);
  if (!input.ascii) {
    text16_ = Utf16FromUtf8(text, &input.valid);
    if (!input.valid) {
      input.repaired = Utf8FromUtf16(text16_);
      input.text = input.repaired;
    }
  }
}

// Starts the output line with the input, echoed from the bytes read, block
// by block, before the conversion: a long line then need not keep its bytes
// beside its UTF-16 text.
void ConvertProgram::EchoInput(const Input& input) {
  format_.Begin();
  format_.AddInPieces(out_, "input", input.text);
}

// Widens an ASCII input to text16_. The bytes of a long line are given back
// as they are widened when nothing reads them afterwards (mjd, unix and yday
// read the bytes); the message's quotation is taken first.
void ConvertProgram::WidenInput(Input& input, LineReader* reader) {
  if (!input.ascii) return;
  if (reader != nullptr && !options_.from_notation &&
      input.text.size() >= kWidenedBlock) {
    input.quoted = QuotedInputForMessage(input.text);
    WidenAscii(input.text, text16_,
               [reader](std::size_t n) { reader->ReleaseLineStart(n); });
    input.text = std::string_view();
  } else {
    WidenAscii(input.text, text16_, [](std::size_t) {});
  }
}

// Converts the input; the message of its failure, or "".
std::string ConvertProgram::ConversionError(const Input& input) {
  reason_.clear();
  if (!input.valid) return std::string(kInvalidUtf8);
  std::optional<ClassifiedText> chosen = ChosenField();
  if (!chosen || !EnterAsDenoted(input.text, *chosen)) {
    return Utf8FromUtf16(kInvalidDateFormat);
  }
  return ConvertChosen(*chosen);
}

// The field of --from, with the whole input, or else the field and part of
// the input that ClassifyText finds; nothing when the input is of no shape.
// The shape is judged without surrounding blanks, but the field receives the
// input as given, as the window's field receives a pasted or typed text: the
// program and the window convert alike. A line 1 of an element set converts
// its epoch; the input column keeps the whole line.
// The fractional field is the exception: it keeps only 12 characters, so
// it receives the input without its surrounding blanks, as the window's
// clipboard watcher pastes it, and no blank takes a digit's place.
std::optional<ClassifiedText> ConvertProgram::ChosenField() {
  std::optional<ClassifiedText> chosen =
      options_.from ? ClassifiedText{*options_.from, text16_}
                    : ClassifyText(text16_);
  if (chosen && chosen->field == Field::DateTimeFract) {
    chosen->text = TrimmedText(chosen->text);
  }
  return chosen;
}

// An input in mjd, unix, yday or omm enters the chain as the Julian, ISO or
// NORAD text it denotes, which replaces text16_; false when it does not read.
bool ConvertProgram::EnterAsDenoted(std::string_view bytes,
                                    ClassifiedText& chosen) {
  if (!options_.from_notation) return true;
  if (*options_.from_notation == Notation::kOmm) {
    // Enters as an OMM file's record does: the field its epoch names.
    const std::optional<EpochEntry> epoch = ReadOmmEpoch(Trimmed(bytes));
    if (!epoch) return false;
    chosen.field = FieldOfEpoch(epoch->field);
    text16_.assign(epoch->text.begin(), epoch->text.end());
    chosen.text = text16_;
    return true;
  }
  const std::optional<std::string> entry =
      EntryText(*options_.from_notation, bytes);
  if (!entry) {
    // A number these notations read but for its size lies far outside.
    if (*options_.from_notation != Notation::kYday &&
        IsDecimalNumberText(bytes)) {
      reason_ = kOutOfRangeReason;
    }
    return false;
  }
  if (!entry->empty()) {
    text16_.assign(entry->begin(), entry->end());
    chosen.text = text16_;
  }
  return true;
}

// Runs the chain from the chosen field; the chain's message, or "".
std::string ConvertProgram::ConvertChosen(const ClassifiedText& chosen) {
  // Unix time is UTC: in another Julian scale it enters as its UTC instant
  // rather than as a Julian text of that scale.
  if (options_.from_notation == Notation::kUnix &&
      options_.julian_scale != TimeScale::kUtc) {
    const JulianDate utc_jd(StoreAsDouble(ParseFloatText(chosen.text, u".")));
    if (converter_->ConvertUtcJulian(utc_jd)) return std::string();
    reason_ = converter_->FailureReason();
    return Utf8FromUtf16(converter_->Message());
  }
  // The whole text goes into the field without a copy: a long input line is
  // held once in UTF-16.
  const bool whole = chosen.text.data() == text16_.data() &&
                     chosen.text.size() == text16_.size();
  const bool done = whole ? converter_->ConvertTaking(chosen.field, text16_)
                          : converter_->Convert(chosen.field, chosen.text);
  if (done) return std::string();
  reason_ = converter_->FailureReason();
  return Utf8FromUtf16(converter_->Message());
}

// Ends the output line: the notations, empty after a failure (`error` not
// empty).
void ConvertProgram::WriteNotations(std::string_view error) {
  std::string& out = out_.Buffer();
  format_.AddNotations(out, error.empty() ? &*converter_ : nullptr);
  format_.End(out, error);
  out_.FlushIfFull();
}

// Reports an input that did not convert on standard error.
void ConvertProgram::ReportFailure(std::string_view source, std::int64_t number,
                                   const Input& input, std::string_view error) {
  any_failed_ = true;
  const std::string quoted =
      input.quoted.empty() ? QuotedInputForMessage(input.text) : input.quoted;
  out_.Report(
      ReportText(std::string(source) + " " + std::to_string(number),
                 quoted + ": " + std::string(error) + ReasonText(reason_)));
}

void ConvertProgram::ConvertNow() {
  const bool converted = converter_->ConvertNow();
  const std::string error =
      converted ? "" : Utf8FromUtf16(converter_->Message());
  format_.Begin();
  format_.Add(out_.Buffer(), "input", converter_->Text(Field::DateTime));
  WriteNotations(error);
  if (!converted) {
    any_failed_ = true;
    out_.Report(
        ReportText("now", error + ReasonText(converter_->FailureReason())));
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
    while (out_.Error() == 0 && !stop_reading_ && reader.Next(line)) {
      handle(line, reader);
    }
  } catch (const std::system_error& e) {
    before_wait();  // what was read is written out first
    out_.Report(ReportText("", "cannot read " + std::string(name) + ": " +
                                   std::strerror(e.code().value())));
    return false;
  }
  return true;
}

int ConvertProgram::OpenInput(const std::string& file, std::string& name) {
  name = "standard input";
  if (file == "-") return STDIN_FILENO;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  name = QuotedWholeEscaped(file);
  if (fd < 0) {
    out_.Report(
        ReportText("", "cannot open " + name + ": " + std::strerror(errno)));
  }
  return fd;
}

int ConvertProgram::ConvertCatalogue() {
  std::string name;
  const int fd = OpenInput(*options_.tle_file, name);
  if (fd < 0) return kExitTrouble;
  CatalogueConversion catalogue(out_, options_.json, CatalogueWorkerCount(),
                                columns_);
  TleFileLookout lookout;
  bool omm = false;
  const bool read = ReadLines(
      fd, name,
      [&](std::string_view line, LineReader& reader) {
        if (reader.Skipped() != LineReader::Skip::kNone) {
          // A line too long to read is no start of OMM content.
          if (const std::optional<std::string_view> held = lookout.Settle()) {
            catalogue.AddLine(*held);
          }
          catalogue.SkipLine(SkippedLineMessage(reader.Skipped()));
          return;
        }
        switch (lookout.Look(line)) {
          case TleFileLookout::Step::kPassBoth:
            catalogue.AddLine(lookout.Held());
            [[fallthrough]];
          case TleFileLookout::Step::kPass:
            catalogue.AddLine(line);
            return;
          case TleFileLookout::Step::kHold:
            return;
          case TleFileLookout::Step::kOmm:
            out_.Report(
                ReportText("", TleFileLookout::Message(lookout.Encoding())));
            omm = true;
            stop_reading_ = true;
            return;
        }
      },
      [this, &catalogue] {
        catalogue.Drain();
        out_.Flush();
      });
  if (fd != STDIN_FILENO) ::close(fd);
  if (read && !omm) {
    if (const std::optional<OmmEncoding> encoding = lookout.AtEnd()) {
      out_.Report(ReportText("", TleFileLookout::Message(*encoding)));
      omm = true;
    }
  }
  if (read && !omm) catalogue.Finish();
  any_failed_ = omm || catalogue.AnyFailed();
  return read ? kExitSuccess : kExitTrouble;
}

int ConvertProgram::ConvertOmm() {
  std::string name;
  const int fd = OpenInput(*options_.omm_file, name);
  if (fd < 0) return kExitTrouble;
  OmmConversion omm(out_, options_.json, CatalogueWorkerCount(), columns_);
  std::vector<char> block(kOmmReadBlock);
  bool read = true;
  while (out_.Error() == 0) {
    // Answer what has been read before waiting for more.
    if (ReadWouldWait(fd)) {
      omm.Drain();
      out_.Flush();
    }
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      omm.Drain();
      out_.Report(
          ReportText("", "cannot read " + name + ": " + std::strerror(errno)));
      read = false;
      break;
    }
    if (n == 0) break;
    omm.Feed(std::string_view(block.data(), static_cast<std::size_t>(n)));
  }
  if (fd != STDIN_FILENO) ::close(fd);
  if (read) omm.Finish();
  any_failed_ = omm.AnyFailed();
  return read ? kExitSuccess : kExitTrouble;
}

int ConvertProgram::Run() {
  WriteHeader();
  int status = kExitSuccess;
  if (options_.tle_file) {
    status = ConvertCatalogue();
  } else if (options_.omm_file) {
    status = ConvertOmm();
  } else {
    if (options_.utc) {
      converter_.emplace(CurrentUtcDateTime);
    } else {
      converter_.emplace();
    }
    converter_->SetJulianScale(options_.julian_scale);
    if (options_.now) {
      ConvertNow();
    } else if (!options_.texts.empty()) {
      ConvertTexts();
    } else {
      std::int64_t line_number = 0;
      const bool read = ReadLines(
          STDIN_FILENO, "standard input",
          [this, &line_number](std::string_view line, LineReader& reader) {
            ++line_number;
            if (reader.Skipped() != LineReader::Skip::kNone) {
              any_failed_ = true;
              out_.Report(ReportText(LineWhere(line_number),
                                     SkippedLineMessage(reader.Skipped())));
            } else {
              ConvertText("line", line_number, line, &reader);
            }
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
    const int error = WriteAll(STDOUT_FILENO, text);
    if (error == 0) return kExitSuccess;
    WriteAll(STDERR_FILENO, ReportText("", std::string("write error: ") +
                                               std::strerror(error)));
    return kExitTrouble;
  }
  UseMachineReadableProgramFormat();
  ConvertProgram program(options);
  return program.Run();
}

}  // namespace orbenta
