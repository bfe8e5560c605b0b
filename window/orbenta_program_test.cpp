// The command line of `orbenta` and its start without a display: the built
// program run as a user would, with DISPLAY and WAYLAND_DISPLAY unset.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <set>
#include <string>

#include "window/deferred_libraries.h"
#include "window/main_window.h"
#include "window/platform_choice.h"
#include "window/window_options.h"

namespace orbenta {
namespace {

// The defaults, a status of -1 and a crash, are what a run that never finishes returns, so every
// expectation on such a run fails.
struct ProgramRun {
  int status = -1;
  bool crashed = true;
  std::string out, err;
};

// Runs orbenta with `arguments` in an environment without any display;
// standard output goes to `output_file` when one is named.
ProgramRun RunWithoutDisplay(const QStringList& arguments,
                             const QString& output_file = QString()) {
  // The child keeps the rest of the user's environment but loses these three, so it can neither
  // reach a display nor take a platform named in QT_QPA_PLATFORM, which would count as a display
  // found.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  // Once standard output goes to a file, nothing reaches the pipe, so `out` stays empty for such
  // runs.
  if (!output_file.isEmpty()) process.setStandardOutputFile(output_file);
  process.start(QStringLiteral(ORBENTA_PROGRAM), arguments);
  ProgramRun run;
  // After 20 seconds the process is killed and waited for again, so it is reaped before `process`
  // goes out of scope, and the default run is returned.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // The exit code only means something after a normal exit, so a crash is recorded apart from it.
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// Help, version and usage errors are all settled before any display is sought: status 0 for the
// first two and 2 for an unknown option, with standard error empty on success.
TEST(OrbentaProgramTest, HelpVersionAndUsageErrorsNeedNoDisplay) {
  const ProgramRun help = RunWithoutDisplay({"--help"});
  EXPECT_FALSE(help.crashed);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, WindowHelpText());
  // Pins the first line of the help on its own, since the comparison with WindowHelpText alone
  // would follow any change to that text.
  EXPECT_TRUE(help.out.starts_with("Usage: orbenta [--utc | --local]\n"));
  EXPECT_EQ(help.err, "");

  const ProgramRun version = RunWithoutDisplay({"--version"});
  EXPECT_FALSE(version.crashed);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            std::string("orbenta (Orbenta) ") + ORBENTA_VERSION + "\n");
  EXPECT_EQ(version.err, "");

  // A valid `--utc` before the unknown option does not save the run: one bad option makes it a
  // usage error, with nothing on standard output.
  const ProgramRun unknown = RunWithoutDisplay({"--utc", "--bogus"});
  EXPECT_FALSE(unknown.crashed);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            "orbenta: unknown option '--bogus'\n"
            "Try 'orbenta --help' for more information.\n");
}

// --help and --version into a full output say the write error, as
// orbenta-convert does, and exit with status 2.
TEST(OrbentaProgramTest, HelpAndVersionReportWriteErrors) {
  // Every write to /dev/full fails with ENOSPC, so the program's output can never be written;
  // without the device the test is skipped.
  if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP();
  for (const QString& option :
       {QStringLiteral("--help"), QStringLiteral("-h"),
        QStringLiteral("--version"), QStringLiteral("-V")}) {
    const ProgramRun run =
        RunWithoutDisplay({option}, QStringLiteral("/dev/full"));
    EXPECT_FALSE(run.crashed) << option.toStdString();
    EXPECT_EQ(run.status, 2) << option.toStdString();
    // The long and short spelling of each option must report the failed write the same way, with
    // the ENOSPC text after the program name.
    EXPECT_EQ(run.err, "orbenta: write error: No space left on device\n")
        << option.toStdString();
  }
}

// None of the three argument lists stops at option parsing, not even a Qt option with its value,
// so each reaches the display check and ends with status 1 and kNoDisplayMessage as the only
// output.
TEST(OrbentaProgramTest, WithoutADisplayOneLineAndStatus1) {
  for (const QStringList& arguments :
       {QStringList{}, QStringList{"--utc"}, QStringList{"-style", "Fusion"}}) {
    const ProgramRun run = RunWithoutDisplay(arguments);
    EXPECT_FALSE(run.crashed) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(kNoDisplayMessage) + "\n");
  }
}

// ERFA and expat are no dependencies of the program (deferred_libraries.h):
// the dynamic loader, asked which library it loads for which, loads neither
// for orbenta itself, and ERFA not at all.
TEST(OrbentaProgramTest, ErfaAndExpatAreNoDependencies) {
  // LD_DEBUG=files makes the glibc loader log each library it loads, and which object needed it,
  // on standard error; `--version` lets the program exit without a display.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ORBENTA_PROGRAM), {QStringLiteral("--version")});
  ASSERT_TRUE(process.waitForFinished(20000));
  const QString loads = QString::fromLocal8Bit(process.readAllStandardError());
  // Matches the loader's line for a library that the program itself names as needed, in the
  // loader's spacing with two spaces after the semicolon.
  auto needed_by_program = [&](const char* soname) {
    return loads.contains(
        QStringLiteral("file=%1 [0];  needed by %2 ")
            .arg(QLatin1StringView(soname), QStringLiteral(ORBENTA_PROGRAM)));
  };
  // Qt Core is surely a direct dependency, so this checks that the pattern matches the log at all;
  // otherwise the checks below would pass for nothing.
  ASSERT_TRUE(needed_by_program("libQt6Core.so.6")) << loads.toStdString();
  for (const DeferredLibrary library :
       {DeferredLibrary::kErfa, DeferredLibrary::kExpat}) {
    // Neither library may be needed by the program directly.
    EXPECT_FALSE(needed_by_program(DeferredLibrarySoname(library)))
        << DeferredLibrarySoname(library);
  }
  // ERFA must not be loaded by any object at all, while expat is only checked as a direct need of
  // the program.
  EXPECT_FALSE(loads.contains(QStringLiteral("file=%1 ")
                                  .arg(QLatin1StringView(DeferredLibrarySoname(
                                      DeferredLibrary::kErfa)))));
}

// Each row's argv starts with the program name, as a real argv does; `clock` stays empty unless a
// clock option is given.
TEST(ParseWindowOptions, OptionsAndErrors) {
  struct Row {
    std::vector<std::string_view> argv;
    WindowOptions::Action action;
    std::optional<ClockChoice> clock;
    std::string message;
  };
  // Every usage error ends with this line after the first line of its message, so each expected
  // message joins the two.
  const std::string try_help = "\nTry 'orbenta --help' for more information.\n";
  const Row rows[] = {
      {{"orbenta"}, WindowOptions::kRun, std::nullopt, ""},
      {{"orbenta", "--utc"}, WindowOptions::kRun, ClockChoice::kUtc, ""},
      {{"orbenta", "--local"}, WindowOptions::kRun, ClockChoice::kLocal, ""},
      {{"orbenta", "--utc", "--local"},  // the last one counts
       WindowOptions::kRun,
       ClockChoice::kLocal,
       ""},
      // Qt's own options pass on, with one or two dashes.
      {{"orbenta", "-style", "Fusion", "--utc"},
       WindowOptions::kRun,
       ClockChoice::kUtc,
       ""},
      {{"orbenta", "--platform", "offscreen", "-reverse", "-style=Fusion"},
       WindowOptions::kRun,
       std::nullopt,
       ""},
      {{"orbenta", "--help"},
       WindowOptions::kHelp,
       std::nullopt,
       WindowHelpText()},
      {{"orbenta", "--bogus", "--help"},
       WindowOptions::kUsageError,
       std::nullopt,
       "orbenta: unknown option '--bogus'" + try_help},
      {{"orbenta", "-h"}, WindowOptions::kHelp, std::nullopt, WindowHelpText()},
      {{"orbenta", "-V"},
       WindowOptions::kVersion,
       std::nullopt,
       WindowVersionText()},
      {{"orbenta", "--utc", "--version"},
       WindowOptions::kVersion,
       std::nullopt,
       WindowVersionText()},
      {{"orbenta", "--UTC"},
       WindowOptions::kUsageError,
       std::nullopt,
       "orbenta: unknown option '--UTC'" + try_help},
      {{"orbenta", "-utc"},
       WindowOptions::kUsageError,
       std::nullopt,
       "orbenta: unknown option '-utc'" + try_help},
      {{"orbenta", "now"},
       WindowOptions::kUsageError,
       std::nullopt,
       "orbenta: unexpected argument 'now'" + try_help},
      {{"orbenta", "-style"},
       WindowOptions::kUsageError,
       std::nullopt,
       "orbenta: option '-style' needs a value" + try_help},
  };
  // `line` joins the arguments with spaces, so a failure names its row.
  for (const Row& row : rows) {
    std::string line;
    for (const std::string_view a : row.argv) line += std::string(a) + " ";
    const WindowOptions options = ParseWindowOptions(row.argv);
    EXPECT_EQ(options.action, row.action) << line;
    EXPECT_EQ(options.clock, row.clock) << line;
    EXPECT_EQ(options.message, row.message) << line;
  }
}

// `exists` answers true for these three paths only, so the result never depends on the sockets of
// the machine running the test.
TEST(DisplayFound, SocketsOfTheNamedDisplays) {
  const std::set<std::string> sockets = {
      "/tmp/.X11-unix/X0", "/run/user/1000/wayland-0", "/tmp/wayland-abs"};
  auto exists = [&](const std::string& path) { return sockets.contains(path); };
  struct Row {
    const char* qt_qpa_platform;
    const char* display;
    const char* wayland_display;
    const char* xdg_runtime_dir;
    bool found;
  };
  // ":0", ":0.0" and "unix:0" all lead to the socket X0, while ":1" finds none; a relative
  // WAYLAND_DISPLAY is looked up under XDG_RUNTIME_DIR, and an absolute one as it stands.
  const Row rows[] = {
      {"", "", "", "", false},
      {"", "", "", "/run/user/1000", false},  // WAYLAND_DISPLAY unset
      {"", ":0", "", "", true},
      {"", ":0.0", "", "", true},
      {"", "unix:0", "", "", true},
      {"", ":1", "", "", false},  // no server on display 1
      {"", ":1", "wayland-0", "/run/user/1000", true},  // Wayland answers
      {"", ":1", "wayland-1", "/run/user/1000", false},
      {"", "", "wayland-0", "/run/user/1000", true},
      {"", "", "wayland-0", "", false},
      {"", "", "/tmp/wayland-abs", "", true},
      // Another host: only Qt can tell.
      {"", "localhost:10.0", "", "", true},
      {"", "otherhost:0", "", "", true},
      // The user's platform choice stands.
      {"offscreen", "", "", "", true},
      {"xcb", ":1", "", "", true},
  };
  // The designated initializers must follow the order of the fields in DisplayFound's argument,
  // and `socket_exists` takes the lambda over the fixed set.
  for (const Row& row : rows) {
    EXPECT_EQ(DisplayFound({.qt_qpa_platform = row.qt_qpa_platform,
                            .display = row.display,
                            .wayland_display = row.wayland_display,
                            .xdg_runtime_dir = row.xdg_runtime_dir,
                            .socket_exists = exists}),
              row.found)
        << "QT_QPA_PLATFORM '" << row.qt_qpa_platform << "', DISPLAY '"
        << row.display << "', WAYLAND_DISPLAY '" << row.wayland_display
        << "', XDG_RUNTIME_DIR '" << row.xdg_runtime_dir << "'";
  }
}

}  // namespace
}  // namespace orbenta
