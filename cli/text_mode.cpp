// The mode of single instants: --now, the TEXT operands, or the lines of
// standard input (convert_modes.h).
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/clock.h"
#include "cli/block_reading.h"
#include "cli/convert_modes.h"
#include "cli/headless_converter.h"
#include "cli/input_text.h"
#include "cli/line_format.h"
#include "cli/line_reader.h"
#include "cli/notation_entry.h"
#include "conversions/conversion_chain.h"
#include "textforms/float_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

constexpr std::string_view kInvalidUtf8 = "Invalid UTF-8 text";
constexpr std::string_view kNoMemory = "not enough memory for this line";

class TextConversion {
 public:
  TextConversion(const ConvertOptions& options, const ColumnChoice& columns,
                 Output& out);

  ModeOutcome Run();

 private:
  // Converts one input; `source` and `number` name it in messages
  // ("line 3", "argument 1"). A line of `reader` gives its bytes' memory
  // back once they are copied.
  void ConvertText(std::string_view source, std::int64_t number,
                   std::string_view text, LineReader* reader = nullptr);
  // The steps of ConvertText after the echo, in order.
  std::string ConversionError(const InputText& input);
  std::string ConvertEntered(const ClassifiedText& chosen);
  void WriteNotations(std::string_view error);
  void ReportFailure(std::string_view source, std::int64_t number,
                     const InputText& input, std::string_view error);
  void ConvertNow();
  void ConvertArguments();
  // False when standard input could not be read.
  bool ConvertLines();

  const ConvertOptions& options_;
  const NotationEntry entry_;
  HeadlessConverter converter_;
  LineFormat format_;
  Output& out_;
  bool any_failed_ = false;
  // The UTF-16 text of the input being converted, its memory kept from
  // input to input.
  std::u16string text16_;
  // Why the last input failed, when the chain's message cannot tell.
  std::string reason_;
};

TextConversion::TextConversion(const ConvertOptions& options,
                               const ColumnChoice& columns, Output& out)
    : options_(options),
      entry_(options.from, options.from_notation),
      converter_(options.utc ? ConversionChain::Clock(CurrentUtcDateTime)
                             : ConversionChain::Clock(RecentDateTime())),
      format_(options.json, columns),
      out_(out) {
  converter_.SetJulianScale(options.julian_scale);
}

ModeOutcome TextConversion::Run() {
  bool read = true;
  if (options_.now) {
    ConvertNow();
  } else if (!options_.texts.empty()) {
    ConvertArguments();
  } else {
    read = ConvertLines();
  }
  return {.trouble = !read, .any_failed = any_failed_};
}

void TextConversion::ConvertText(std::string_view source, std::int64_t number,
                                 std::string_view text, LineReader* reader) {
  // A line within the reader's limit may still need more memory than the
  // system grants (under ulimit -v): it fails alone, and the run goes on.
  InputText input(text16_);
  std::string error;
  reason_.clear();
  try {
    input.Take(text);
  } catch (const std::bad_alloc&) {
    input.Forget();  // echoed empty
    error = kNoMemory;
  }
  // The output line starts with the input, echoed block by block before
  // the conversion: a long line then need not keep its bytes beside its
  // UTF-16 text.
  format_.Begin();
  format_.AddInPieces(out_, "input", input.Bytes());
  if (error.empty()) {
    try {
      // mjd, unix, yday and omm read the bytes after the widening.
      input.Widen(entry_.ReadsBytes() ? nullptr : reader);
      error = ConversionError(input);
    } catch (const std::bad_alloc&) {
      std::u16string().swap(text16_);
      error = kNoMemory;
    }
  }
  WriteNotations(error);
  if (!error.empty()) ReportFailure(source, number, input, error);
}

// Converts the input; the message of its failure, or "".
std::string TextConversion::ConversionError(const InputText& input) {
  if (!input.Valid()) return std::string(kInvalidUtf8);
  const std::optional<ClassifiedText> chosen =
      entry_.Enter(input.Bytes(), text16_, reason_);
  if (!chosen) return Utf8FromUtf16(kInvalidDateFormat);
  return ConvertEntered(*chosen);
}

// Runs the chain from the chosen field; the chain's message, or "".
std::string TextConversion::ConvertEntered(const ClassifiedText& chosen) {
  // Unix time, the epoch years and GPS weeks denote UTC instants: in another
  // Julian scale they enter as such rather than as a Julian text of that
  // scale.
  if (options_.from_notation && EntersAsUtcInstant(*options_.from_notation) &&
      options_.julian_scale != TimeScale::kUtc) {
    const JulianDate utc_jd(StoreAsDouble(ParseFloatText(chosen.text, u".")));
    if (converter_.ConvertUtcJulian(utc_jd)) return std::string();
    reason_ = converter_.FailureReason();
    return Utf8FromUtf16(converter_.Message());
  }
  // The whole text goes into the field without a copy: a long input line is
  // held once in UTF-16.
  const bool whole = chosen.text.data() == text16_.data() &&
                     chosen.text.size() == text16_.size();
  const bool done = whole ? converter_.ConvertTaking(chosen.field, text16_)
                          : converter_.Convert(chosen.field, chosen.text);
  if (done) return std::string();
  reason_ = converter_.FailureReason();
  return Utf8FromUtf16(converter_.Message());
}

// Ends the output line: the notations, empty after a failure (`error` not
// empty).
void TextConversion::WriteNotations(std::string_view error) {
  std::string& out = out_.Buffer();
  format_.AddNotations(out, error.empty() ? &converter_ : nullptr);
  format_.End(out, error);
  out_.FlushIfFull();
}

// Reports an input that did not convert on standard error.
void TextConversion::ReportFailure(std::string_view source, std::int64_t number,
                                   const InputText& input,
                                   std::string_view error) {
  any_failed_ = true;
  out_.Report(ReportText(
      std::string(source) + " " + std::to_string(number),
      input.Quoted() + ": " + std::string(error) + ReasonText(reason_)));
}

void TextConversion::ConvertNow() {
  const bool converted = converter_.ConvertNow();
  const std::string error =
      converted ? "" : Utf8FromUtf16(converter_.Message());
  format_.Begin();
  format_.Add(out_.Buffer(), "input", converter_.Text(Field::DateTime));
  WriteNotations(error);
  if (!converted) {
    any_failed_ = true;
    out_.Report(
        ReportText("now", error + ReasonText(converter_.FailureReason())));
  }
}

void TextConversion::ConvertArguments() {
  for (std::size_t i = 0; i < options_.texts.size() && out_.Error() == 0; ++i) {
    ConvertText("argument", static_cast<std::int64_t>(i + 1),
                options_.texts[i]);
  }
}

bool TextConversion::ConvertLines() {
  const InputFile input("-", out_);
  LineReader reader(input.Descriptor());
  std::int64_t line_number = 0;
  return ReadEach(
      reader, input, out_,
      [this, &reader, &line_number](std::string_view line) {
        ++line_number;
        if (reader.Skipped() != LineReader::Skip::kNone) {
          any_failed_ = true;
          out_.Report(ReportText(LineWhere(line_number),
                                 SkippedLineMessage(reader.Skipped())));
        } else {
          ConvertText("line", line_number, line, &reader);
        }
        return true;
      },
      [this] { out_.Flush(); });
}

}  // namespace

ModeOutcome ConvertTexts(const ConvertOptions& options,
                         const ColumnChoice& columns, Output& out) {
  TextConversion conversion(options, columns, out);
  return conversion.Run();
}

}  // namespace orbenta
