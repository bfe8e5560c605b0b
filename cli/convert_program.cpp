#include "cli/convert_program.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/clock.h"
#include "cli/command_line.h"
#include "cli/convert_modes.h"
#include "cli/headless_converter.h"
#include "cli/help_text.h"
#include "cli/line_format.h"
#include "cli/output_text.h"
#include "cli/program_output.h"
#include "conversions/extra_notations.h"
#include "conversions/leap_second_table.h"

namespace orbenta {
namespace {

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

// The notes on the leap-second table, once a run and only when a conversion
// needed it: why tzdata's list was not used as it is, and that instants lay
// past its expiry. UTC conversions never need it.
void WriteLeapSecondNotes() {
  const LeapTableUse use = LeapTableUseSoFar();
  if (!use.used) return;
  const LeapTable& table = SharedLeapTable();
  std::string notes;
  if (const std::string note = LeapTableNote(table); !note.empty()) {
    notes += ReportText("", note);
  }
  if (use.past_expiry) notes += ReportText("", ExpiryNote(table));
  if (!notes.empty()) WriteAll(STDERR_FILENO, notes);
}

// Reports a failed write of standard output (errno `error`).
void ReportWriteError(int error) {
  WriteAll(STDERR_FILENO,
           ReportText("", std::string("write error: ") + std::strerror(error)));
}

// Writes `text` to standard output; the exit status.
int WriteToStandardOutput(const std::string& text) {
  const int error = WriteAll(STDOUT_FILENO, text);
  if (error == 0) return kExitSuccess;
  ReportWriteError(error);
  return kExitTrouble;
}

// --leap-seconds: the table in use on standard output, the note on the table
// itself on standard error.
int ListLeapSeconds() {
  const LeapTable& table = SharedLeapTable();
  if (const std::string note = LeapTableNote(table); !note.empty()) {
    WriteAll(STDERR_FILENO, ReportText("", note));
  }
  return WriteToStandardOutput(LeapTableListing(table));
}

// Ends a run: the output written, the notes said; the exit status.
int Finish(const ModeOutcome& outcome, Output& out) {
  out.Flush();
  WriteLeapSecondNotes();
  if (out.Error() != 0) {
    ReportWriteError(out.Error());
    return kExitTrouble;
  }
  if (outcome.trouble) return kExitTrouble;
  return outcome.any_failed ? kExitSomeInputFailed : kExitSuccess;
}

// The header of the OMM messages --as writes: CREATION_DATE the instant
// `source_date_epoch` names (seconds since 1970 UTC, for runs that must be
// reproduced byte for byte) or else now; nothing when the instant has no
// CREATION_DATE. The ORIGINATOR of records that bring none names this
// program.
std::optional<OmmHeader> ElementSetHeader(const char* source_date_epoch) {
  using std::chrono::seconds;
  std::chrono::sys_seconds instant =
      std::chrono::floor<seconds>(std::chrono::system_clock::now());
  if (source_date_epoch != nullptr) {
    const std::string_view text(source_date_epoch);
    std::int64_t count = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() ||
        end != text.data() + text.size() || count < 0) {
      return std::nullopt;
    }
    instant = std::chrono::sys_seconds(seconds(count));
  }
  std::optional<std::string> creation_date = OmmCreationDate(instant);
  if (!creation_date) return std::nullopt;
  return OmmHeader{std::move(*creation_date), std::string(kProgramName)};
}

// Writes what the options ask for to standard output; the exit status.
int Convert(const ConvertOptions& options) {
  Output out;
  if (options.as) {
    const char* source_date_epoch = std::getenv("SOURCE_DATE_EPOCH");
    const std::optional<OmmHeader> header = ElementSetHeader(source_date_epoch);
    if (!header) {
      WriteAll(STDERR_FILENO,
               ReportText("", "SOURCE_DATE_EPOCH " +
                                  QuotedWholeEscaped(source_date_epoch) +
                                  " is not a count of seconds since 1970 "
                                  "up to the year 9999"));
      return kExitTrouble;
    }
    return Finish(WriteElementSets(options, *header, out), out);
  }
  const ColumnChoice columns = ChosenColumns(options);
  if (options.header && !options.json) {
    const bool records = options.tle_file || options.omm_file;
    out.Buffer().append(HeaderLine(records, options.to));
  }
  ModeOutcome outcome;
  if (options.tle_file) {
    outcome = ConvertCatalogueFile(options, columns, out);
  } else if (options.omm_file) {
    outcome = ConvertOmmFile(options, columns, out);
  } else {
    outcome = ConvertTexts(options, columns, out);
  }
  return Finish(outcome, out);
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
    return WriteToStandardOutput(options.help ? HelpText() : VersionText());
  }
  if (options.leap_seconds) return ListLeapSeconds();
  UseMachineReadableProgramFormat();
  return Convert(options);
}

}  // namespace orbenta
