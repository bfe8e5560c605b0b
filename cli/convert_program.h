// orbenta-convert: the conversions of the Orbenta window for scripts and
// whole element-set catalogues.
//
// Each TEXT operand, or else each line of standard input (without its line
// end), is one instant in one of the four notations, recognised by the shapes
// of the clipboard watcher on the text without surrounding blanks, or named
// with --from. It goes into its field as given, blanks included, as a pasted
// or typed text goes into the window's field, and runs through the window's
// conversion chain (HeadlessConverter); it gives one output line: the input,
// then the ISO, fractional-day, Julian and NORAD texts as the window's fields
// would hold them, tab-separated or as JSON Lines. --tle reads a catalogue and
// converts the epoch of every element set; the sets are converted in batches by
// one worker thread per processor, and written in the catalogue's order. An
// input that does not convert is reported on standard error and keeps its
// output line with the four texts empty; unusable element sets are reported
// with their line number and skipped. Output is written in large blocks, and
// before the program waits for more input, so that an interactive session or
// a co-process sees each answer at once.
//
//   $ orbenta-convert 2455934.5 12007.50000000
//   2455934.5  2012-01-08  20120108.000  2455934.5  12008.00000000
//   12007.50000000  2012-01-07 12:00:00  20120107.500  2455934.00000000
//   12007.50000000
//
// Exit status: 0 when every input converted, 1 when any failed, 2 for a
// usage error or a file that cannot be read or written.
//
// This room reads the command line, writes the header line and turns the
// run's outcome into the exit status; the modes that convert are in
// convert_modes.h.
#ifndef ORBENTA_CLI_CONVERT_PROGRAM_H_
#define ORBENTA_CLI_CONVERT_PROGRAM_H_

#include <string>
#include <vector>

namespace orbenta {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitSomeInputFailed = 1;
inline constexpr int kExitTrouble = 2;

// Runs the program on the standard descriptors with the arguments that
// follow the program name; returns the exit status.
//   RunConvertProgram({"--version"});  // writes "orbenta-convert (Orbenta)
//                                      // 1.3b", returns 0
int RunConvertProgram(const std::vector<std::string>& arguments);

}  // namespace orbenta

#endif  // ORBENTA_CLI_CONVERT_PROGRAM_H_
