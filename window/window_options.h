// The command line of `orbenta`.
//
//   orbenta [--utc | --local] [--julian-scale=SCALE] [Qt options]
//   orbenta --help | --version
//
// --utc and --local choose the clock of "Current time" for this run only;
// the choice kept in the settings stays as it is. --julian-scale=SCALE (or
// --julian-scale SCALE) chooses the time scale of the Julian field for this
// run alike: utc, tai, tt, tdb or gps. Qt's own options (-style
// Fusion, -platform offscreen, ...) pass on to Qt. Anything else is a usage
// error. The command line is read before Qt starts, so that --help,
// --version and a usage error need no display.
//
//   ParseWindowOptions({"orbenta", "--utc"});    // .action = kRun,
//                                                // .clock = ClockChoice::kUtc
//   ParseWindowOptions({"orbenta", "--bogus"});  // .action = kUsageError,
//       // .message = "orbenta: unknown option '--bogus'\n"
//       //            "Try 'orbenta --help' for more information.\n"
#ifndef ORBENTA_WINDOW_WINDOW_OPTIONS_H_
#define ORBENTA_WINDOW_WINDOW_OPTIONS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/time_scale.h"
#include "window/choice_setting.h"

namespace orbenta {

struct WindowOptions {
  enum Action { kRun, kHelp, kVersion, kUsageError };
  Action action = kRun;
  // The clock of "Current time" chosen on the command line, if any.
  std::optional<ClockChoice> clock;
  // What to write: the help or version text to standard output, a usage
  // error to standard error (exit status 2).
  std::string message;
  // The time scale of the Julian field chosen on the command line, if any.
  std::optional<TimeScale> julian_scale;
};

WindowOptions ParseWindowOptions(const std::vector<std::string_view>& argv);

// The help text and the version line.
std::string WindowHelpText();
std::string WindowVersionText();  // "orbenta (Orbenta) 1.3b\n"

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_WINDOW_OPTIONS_H_
