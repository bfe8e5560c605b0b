/*
 * Runs the built program in child processes with posix_spawn and hands back what they wrote, for
 * the tests' checks. RunProgram, RunShell and RunWithBrokenOutput point the child's descriptors at
 * files, at /dev/null, at /dev/full or at nothing through file actions, wait for the child, then
 * read and remove the files. Spawn and ExitStatus serve these and CoProcess, which instead keeps
 * pipes to a child that goes on running. OnOneProcessor narrows the calling thread's processor
 * affinity, which children started later inherit, and the splitting and joining helpers take apart
 * and build the tab-separated lines the program prints.
 */
#include "cli/convert_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

// POSIX leaves programs to declare this themselves; it is the environment that ChangedEnvironment
// starts from, and the one RunWithBrokenOutput and CoProcess pass on unchanged.
extern char** environ;

namespace orbenta {
namespace {

// A path, not a bare name: posix_spawn, unlike posix_spawnp, does not search PATH.
constexpr const char* kProgram = ORBENTA_CONVERT_PROGRAM;

// A file that cannot be opened reads as the empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// The program's arguments, its own path first, for posix_spawn.
struct Arguments {
  // The pointers are taken only after every text is in place, since growing `texts` could move the
  // characters of short strings; the list ends with the null pointer posix_spawn needs.
  explicit Arguments(const std::vector<std::string>& arguments) {
    texts.push_back(kProgram);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    for (std::string& a : texts) pointers.push_back(a.data());
    pointers.push_back(nullptr);
  }
  std::vector<std::string> texts;
  std::vector<char*> pointers;
};

// This process's environment with the entries of `changes` ("NAME=value")
// in place of those of the same names, ordered by name.
std::vector<std::string> ChangedEnvironment(
    const std::vector<std::string>& changes) {
  std::map<std::string, std::string> env;
  // Each entry is keyed by the text before its first '='; an entry with no '=' is keyed by its
  // whole text.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    env[entry.substr(0, entry.find('='))] = entry;
  }
  // Writing into the same map makes a change replace the inherited entry of that name, and the
  // map's order gives the result sorted by name.
  for (const std::string& entry : changes) {
    env[entry.substr(0, entry.find('='))] = entry;
  }
  std::vector<std::string> entries;
  for (const auto& [name, entry] : env) entries.push_back(entry);
  return entries;
}

// Starts the program with `arguments`, its descriptors as `actions` set
// them, and the environment `envp`; its process id, or -1 when it could not
// be started (a test failure).
pid_t Spawn(const std::vector<std::string>& arguments,
            const posix_spawn_file_actions_t& actions, char* const* envp) {
  Arguments argv(arguments);
  pid_t pid;
  // posix_spawn returns an error number instead of setting errno; the child's descriptors are set
  // up by `actions` before the program starts.
  const int spawned = posix_spawn(&pid, kProgram, &actions, nullptr,
                                  argv.pointers.data(), envp);
  EXPECT_EQ(spawned, 0) << "cannot start " << kProgram;
  return spawned == 0 ? pid : -1;
}

// Waits for the program to end; its exit status, or -1 when it did not
// exit.
int ExitStatus(pid_t pid) {
  int wait_status = 0;
  ::waitpid(pid, &wait_status, 0);
  // A child ended by a signal has no exit code, so it counts as -1, like a run that never started.
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

}  // namespace

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "orbenta_convert_test_" +
         std::to_string(::getpid()) + "_" + name;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary);
  file << content;
}

Result RunProgram(const std::vector<std::string>& arguments,
                  const std::string& input,
                  const std::vector<std::string>& environment, bool merged) {
  // Standard input comes from a file rather than a pipe, so the child reads all of `input` without
  // the test writing to it while it runs.
  const std::string in_path = TempPath("in"), out_path = TempPath("out"),
                    err_path = TempPath("err");
  WriteFile(in_path, input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in order, so descriptor 1 is already open on the output file when it is
  // duplicated onto 2, and both streams share one file and one offset.
  if (merged) {
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  // These strings must outlive the spawn, since `envp` points into them.
  std::vector<std::string> env_entries = ChangedEnvironment(environment);
  std::vector<char*> envp;
  for (std::string& e : env_entries) envp.push_back(e.data());
  envp.push_back(nullptr);

  Result result;
  const pid_t pid = Spawn(arguments, actions, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // A child that did not start leaves the Result with status -1 and both texts empty.
  if (pid < 0) return result;
  result.status = ExitStatus(pid);
  result.out = ReadFile(out_path);
  if (!merged) result.err = ReadFile(err_path);
  ::unlink(in_path.c_str());
  ::unlink(out_path.c_str());
  ::unlink(err_path.c_str());
  return result;
}

Result RunShell(const std::string& command) {
  const std::string out_path = TempPath("shell_out"),
                    err_path = TempPath("shell_err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is /dev/null, so a command that reads it meets end of input at once instead of
  // reading the test's own input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The path goes into the environment, not into the command text, so commands use it as
  // "$PROGRAM" whatever characters it holds.
  std::vector<std::string> env_entries =
      ChangedEnvironment({std::string("PROGRAM=") + kProgram});
  std::vector<char*> envp;
  for (std::string& e : env_entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string shell = "/bin/sh", dash_c = "-c", text = command;
  char* argv[] = {shell.data(), dash_c.data(), text.data(), nullptr};
  Result result;
  pid_t pid;
  const int spawned =
      posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << "cannot start /bin/sh";
  if (spawned != 0) return result;
  result.status = ExitStatus(pid);
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  ::unlink(out_path.c_str());
  ::unlink(err_path.c_str());
  return result;
}

Result RunWithBrokenOutput(const std::vector<std::string>& arguments,
                           BrokenOutput output) {
  const std::string err_path = TempPath("broken_err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With descriptor 1 closed every write fails with EBADF; /dev/full opens but fails every write
  // with ENOSPC. Standard input is inherited from the test.
  if (output == BrokenOutput::kClosed) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Result result;
  const pid_t pid = Spawn(arguments, actions, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pid < 0) return result;
  result.status = ExitStatus(pid);
  result.err = ReadFile(err_path);
  ::unlink(err_path.c_str());
  return result;
}

CoProcess::CoProcess(const std::vector<std::string>& arguments) {
  // `in` carries the test's writes to the child's standard input, `out` brings the child's
  // standard output back.
  int in[2], out[2];
  EXPECT_EQ(::pipe(in), 0);
  EXPECT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The child closes its copies of the parent's ends: a write end of `in` left open in the child
  // would keep it from ever seeing end of input after CloseInput.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_ = Spawn(arguments, actions, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  to_ = in[1];
  from_ = out[0];
}

CoProcess::~CoProcess() {
  // Input is closed before the wait: a child that reads until end of input would otherwise never
  // exit, and the wait would not return.
  CloseInput();
  ::close(from_);
  if (pid_ > 0) ExitStatus(pid_);
}

void CoProcess::Write(const std::string& text) {
  // A short or failed write counts as a test failure; nothing is resent.
  EXPECT_EQ(::write(to_, text.data(), text.size()),
            static_cast<ssize_t>(text.size()));
}

void CoProcess::CloseInput() {
  // `to_` becomes -1 so that a second call, and the destructor's, closes nothing.
  if (to_ >= 0) ::close(to_);
  to_ = -1;
}

std::string CoProcess::ReadLine() {
  for (;;) {
    // Lines already received are handed out before reading more, since one read can bring several
    // lines.
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd p = {from_, POLLIN, 0};
    // Timeout, error and end of file all give the empty text; a partial line stays in `pending_`.
    if (::poll(&p, 1, 20000) != 1) return "";
    char buffer[4096];
    const ssize_t n = ::read(from_, buffer, sizeof buffer);
    if (n <= 0) return "";
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

OnOneProcessor::OnOneProcessor() {
  // Pid 0 names the calling thread; processes spawned after this inherit its affinity.
  saved_ok_ = ::sched_getaffinity(0, sizeof saved_, &saved_) == 0;
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the lowest-numbered processor the thread may already run on; when the current set could
  // not be read, `one` stays empty, the kernel refuses it, and the expectation below reports that.
  for (std::size_t cpu = 0; cpu < std::size_t{CPU_SETSIZE}; ++cpu) {
    if (saved_ok_ && CPU_ISSET(cpu, &saved_)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  EXPECT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
}

OnOneProcessor::~OnOneProcessor() {
  if (saved_ok_) ::sched_setaffinity(0, sizeof saved_, &saved_);
}

std::vector<EpochRow> ReadEpochTable() {
  // A missing file reads as no rows.
  std::ifstream file(std::string(ORBENTA_TEST_DATA_DIR) + "/tle_epochs.tsv");
  std::vector<EpochRow> rows;
  std::string line;
  while (std::getline(file, line)) {
    // Blank lines and lines starting with '#' are skipped; fields past the second are ignored, and
    // a row with fewer than two makes at() throw std::out_of_range.
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = SplitTabs(line);
    rows.push_back({fields.at(0), fields.at(1)});
  }
  return rows;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // A final line feed ends the last line instead of starting an empty one, while inner empty lines
  // are kept: "a\n\nb" gives {"a", "", "b"}.
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    // When no tab is left, npos - from still reaches past the end, so substr takes the rest; an
    // empty line gives one empty field.
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab - from));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

std::string Tsv(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Tabs go only between fields, so an empty list gives the line feed alone.
    if (i > 0) line += '\t';
    line += fields[i];
  }
  return line + "\n";
}

std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  // The brackets make empty arguments and leading or trailing blanks visible.
  for (const std::string& a : arguments) text += "[" + a + "]";
  return text;
}

void ExpectExamples(const std::vector<ProgramExample>& examples) {
  for (const ProgramExample& example : examples) {
    // Each example runs with empty input and the unchanged environment; every check names its
    // arguments so that a failure points to its example.
    const Result r = RunProgram(example.arguments);
    EXPECT_EQ(r.out, example.out) << Joined(example.arguments);
    EXPECT_EQ(r.err, example.err) << Joined(example.arguments);
    EXPECT_EQ(r.status, example.status) << Joined(example.arguments);
  }
}

}  // namespace orbenta
