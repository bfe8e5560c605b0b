// Helpers of the tests that run the built orbenta-convert as a user would:
// with arguments, an environment and standard input, capturing its exit
// status, standard output and standard error; as a co-process over pipes;
// on one processor. The program is the one named by ORBENTA_CONVERT_PROGRAM
// at build time.
//
//   const Result r = RunProgram({"--from", "julian"}, "2455934.5\n");
//   r.status;  // 0
//   SplitTabs(SplitLines(r.out)[0])[1];  // "2012-01-08"
#ifndef ORBENTA_CLI_CONVERT_TEST_SUPPORT_H_
#define ORBENTA_CLI_CONVERT_TEST_SUPPORT_H_

#include <sched.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace orbenta {

// What a run of the program gave.
struct Result {
  int status = -1;  // the exit status; -1 when the program did not exit
  std::string out;
  std::string err;
};

// A path in the test's temporary directory, unique to this test process.
std::string TempPath(const std::string& name);
// Writes `content` to the file `path`, replacing it.
void WriteFile(const std::string& path, const std::string& content);

// Runs the program with `arguments`, `input` on standard input and the
// environment changed by `environment` ("NAME=value"). With `merged`,
// standard error goes where standard output goes (into Result::out), as
// with 2>&1.
Result RunProgram(const std::vector<std::string>& arguments,
                  const std::string& input = "",
                  const std::vector<std::string>& environment = {},
                  bool merged = false);

// Runs `command` with /bin/sh -c, where "$PROGRAM" names the program, and
// captures its standard output and standard error: for inputs made by other
// programs (head -c 2G /dev/zero | "$PROGRAM") and limits set by ulimit.
//   RunShell("printf '2455934.5\\n' | \"$PROGRAM\" --json").status;  // 0
Result RunShell(const std::string& command);

// Standard output that cannot be written: the full device, or closed.
enum class BrokenOutput { kFull, kClosed };
// Runs the program with `arguments` and its standard output broken; the
// run's `out` stays empty.
//   RunWithBrokenOutput({"--help"}, BrokenOutput::kClosed).err;
//   // "orbenta-convert: write error: Bad file descriptor\n"
Result RunWithBrokenOutput(const std::vector<std::string>& arguments,
                           BrokenOutput output);

// A run of the program with arguments alone, and what it must give.
struct ProgramExample {
  std::vector<std::string> arguments;
  std::string out;
  std::string err = "";
  int status = 0;
};
// Runs each example and checks its output, messages and exit status.
//   ExpectExamples({{{"--to", "julian", "2012-01-07 12:00:00"},
//                    "2012-01-07 12:00:00\t2455934.00000000\n"}});
void ExpectExamples(const std::vector<ProgramExample>& examples);

// The program with pipes for standard input and output, as a co-process.
class CoProcess {
 public:
  explicit CoProcess(const std::vector<std::string>& arguments);
  CoProcess(const CoProcess&) = delete;
  CoProcess& operator=(const CoProcess&) = delete;
  ~CoProcess();

  void Write(const std::string& text);
  void CloseInput();
  // The next line of output, waiting up to 20 seconds; "" when none came.
  std::string ReadLine();

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  std::string pending_;
};

// Runs the test process, and the programs it starts, on one processor only
// while it lives.
class OnOneProcessor {
 public:
  OnOneProcessor();
  OnOneProcessor(const OnOneProcessor&) = delete;
  OnOneProcessor& operator=(const OnOneProcessor&) = delete;
  ~OnOneProcessor();

 private:
  cpu_set_t saved_;
  bool saved_ok_ = false;
};

// Two element sets the tests read: the ISS (ZARYA) and VANGUARD 1.
inline constexpr const char* kIss1 =
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
inline constexpr const char* kIss2 =
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
inline constexpr const char* kVanguard1 =
    "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
inline constexpr const char* kVanguard2 =
    "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";

// A row of tests/data/tle_epochs.tsv: a NORAD epoch and its exact Julian
// date.
struct EpochRow {
  std::string epoch;
  std::string exact_julian_date;
};
// The rows of tests/data/tle_epochs.tsv, in its order.
std::vector<EpochRow> ReadEpochTable();

// The lines of `text`, without their line feeds.
//   SplitLines("a\nb\n");  // {"a", "b"}
std::vector<std::string> SplitLines(const std::string& text);
// The tab-separated fields of `line`.
//   SplitTabs("a\t\tb");  // {"a", "", "b"}
std::vector<std::string> SplitTabs(const std::string& line);
// A tab-separated line of `fields`, with its line feed.
//   Tsv({"a", "b"});  // "a\tb\n"
std::string Tsv(const std::vector<std::string>& fields);
// Arguments for failure messages.
//   Joined({"-f", "iso"});  // "[-f][iso]"
std::string Joined(const std::vector<std::string>& arguments);

}  // namespace orbenta

#endif  // ORBENTA_CLI_CONVERT_TEST_SUPPORT_H_
