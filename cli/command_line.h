// The command line of orbenta-convert, read the GNU way.
//
// Options and TEXT operands may come in any order; "--" ends the options.
// Long options take their value as "--from=iso" or "--from iso" and may be
// shortened to any unambiguous prefix ("--fr iso"); short options take theirs
// as "-f iso" or "-fiso" and can be bundled ("-jH"). A lone "-" is an
// operand. --help and --version end the reading: whatever follows them is not
// looked at. The reading is glibc's getopt_long, in argument order whatever
// POSIXLY_CORRECT says, with the messages written here; a lock guards its
// global state, so any thread may read a command line.
//
//   CommandLine c = ParseCommandLine({"--from", "julian", "2455934.5"});
//   c.options.from;   // Field::JulianDate
//   c.options.texts;  // {"2455934.5"}
//   ParseCommandLine({"--from=year"}).usage_error;
//   // "invalid argument 'year' for '--from' (valid: iso, fractional, julian,
//   //  norad, mjd, yday, unix, omm, jyear, byear, decimalyear, gpsweek)"
#ifndef ORBENTA_CLI_COMMAND_LINE_H_
#define ORBENTA_CLI_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/notations.h"
#include "conversions/conversion_chain.h"
#include "conversions/element_set_output.h"
#include "conversions/time_scale.h"

namespace orbenta {

inline constexpr std::string_view kProgramName = "orbenta-convert";

struct ConvertOptions {
  bool help = false;
  bool version = false;
  // Print the leap-second table in use (--leap-seconds).
  bool leap_seconds = false;
  // The notation of every input, instead of recognising it by its shape:
  // the field it enters the chain through, and for mjd, yday, unix and omm
  // (whose texts enter as the Julian, ISO or NORAD text they denote) the
  // notation itself.
  std::optional<Field> from{};
  std::optional<Notation> from_notation{};
  // The notations written, in order (--to).
  std::vector<Notation> to = ColumnChoice{}.columns;
  bool json = false;
  bool header = false;
  // Convert the current local time, or with --utc the current UTC time.
  bool now = false;
  bool utc = false;
  // The time scale of julian and mjd, read and written (--julian-scale);
  // every other notation is UTC.
  TimeScale julian_scale = TimeScale::kUtc;
  // The element-set catalogue to read; "-" is standard input.
  std::optional<std::string> tle_file{};
  // The OMM file to read (JSON, CSV, XML or KVN); "-" is standard input.
  std::optional<std::string> omm_file{};
  // The TEXT operands; none means: read standard input, one input a line.
  std::vector<std::string> texts{};
  // The form the element sets of --tle or --omm are written in (--as),
  // instead of their epochs' notations.
  std::optional<ElementSetForm> as{};
  // Whether --to was given (its columns may equal the default).
  bool to_given = false;
};

struct CommandLine {
  ConvertOptions options;
  // Empty, or what is wrong with the command line (exit status 2).
  std::string usage_error;
};

// Reads the arguments that follow the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace orbenta

#endif  // ORBENTA_CLI_COMMAND_LINE_H_
