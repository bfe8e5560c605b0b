/*
 * Checks the reading of leap-second lists: the real list and generated fixture folders, paths that
 * are absent, folders and too-long files, layouts that keep the hash valid and changed digits that
 * break it, each malformed case with its fault and line, the problem texts, and the list's path in
 * a folder. Fixtures are read from disk through ReadLeapSecondList; built texts go through
 * ParseLeapSecondList, so both entry points are covered.
 */
#include "conversions/leap_second_list.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace orbenta {
namespace {

using namespace std::chrono;

// String-literal concatenation, so ORBENTA_TEST_DATA_DIR has to expand to a string literal.
const std::string kLists = ORBENTA_TEST_DATA_DIR "/leap-seconds/";

// Binary mode keeps each '\r' and the final newline as stored, which the layout cases rely on.
std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // EXPECT and not ASSERT, because gtest's ASSERT only works in functions that return void.
  EXPECT_TRUE(file) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Only the first occurrence is replaced. A `from` that is not found is reported, so a changed
// fixture cannot turn a case into a silent test of the unchanged text.
std::string Replaced(std::string text, const std::string& from,
                     const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The IERS list of tzdata 2025b: every step from 1972 to 2017, its dates.
TEST(LeapSecondListTest, ReadsTheRealList) {
  const LeapListReading reading =
      ReadLeapSecondList(kLists + "real/leap-seconds.list");
  ASSERT_EQ(reading.status.problem, LeapListProblem::kNone);
  const LeapList& list = reading.list;
  ASSERT_EQ(list.steps.size(), 28u);
  EXPECT_EQ(list.steps.front(), (LeapStep{sys_days{1972y / January / 1}, 10}));
  EXPECT_EQ(list.steps[1], (LeapStep{sys_days{1972y / July / 1}, 11}));
  EXPECT_EQ(list.steps[13], (LeapStep{sys_days{1985y / July / 1}, 23}));
  EXPECT_EQ(list.steps.back(), (LeapStep{sys_days{2017y / January / 1}, 37}));
  // One second a step, always up.
  for (std::size_t i = 1; i < list.steps.size(); ++i) {
    EXPECT_EQ(list.steps[i].tai_minus_utc, list.steps[i - 1].tai_minus_utc + 1);
  }
  // The update 3960835200 / 86400 = 45843 days after 1900-01-01, which is 2025-07-07; the expiry
  // 3991593600 is 356 days later, 2026-06-28.
  EXPECT_EQ(list.updated, sys_days{2025y / July / 7});
  EXPECT_EQ(list.expires, sys_days{2026y / June / 28});
}

// Each list the fixtures' script wrote, read from its folder.
TEST(LeapSecondListTest, ReadsTheFixtures) {
  struct Case {
    std::string folder;
    LeapListProblem problem;
    std::size_t steps;
    LeapStep last;
    sys_days expires;
  };
  // A kBadHash case still lists its steps and expiry: the list is read whole even though the hash
  // fails.
  const Case cases[] = {
      {"extra",
       LeapListProblem::kNone,
       29,
       {sys_days{2026y / January / 1}, 38},
       sys_days{2026y / June / 28}},
      {"expired",
       LeapListProblem::kNone,
       28,
       {sys_days{2017y / January / 1}, 37},
       sys_days{2023y / December / 28}},
      {"disagreeing",
       LeapListProblem::kNone,
       28,
       {sys_days{2016y / July / 1}, 37},
       sys_days{2026y / June / 28}},
      // Read whole, but not to be trusted.
      {"broken-hash",
       LeapListProblem::kBadHash,
       28,
       {sys_days{2017y / January / 1}, 36},
       sys_days{2026y / June / 28}},
  };
  for (const Case& c : cases) {
    // Names the folder in any failure reported inside the loop.
    SCOPED_TRACE("folder: " + c.folder);
    const LeapListReading reading =
        ReadLeapSecondList(LeapSecondListPath(kLists + c.folder));
    EXPECT_EQ(reading.status.problem, c.problem);
    // ASSERT, so back() is never called on an empty step list.
    ASSERT_EQ(reading.list.steps.size(), c.steps);
    EXPECT_EQ(reading.list.steps.back(), c.last);
    EXPECT_EQ(reading.list.expires, c.expires);
  }
}

TEST(LeapSecondListTest, FilesThatCannotBeRead) {
  const LeapListReading missing =
      ReadLeapSecondList(LeapSecondListPath(kLists + "missing"));
  EXPECT_EQ(missing.status.problem, LeapListProblem::kAbsent);
  EXPECT_EQ(missing.status.error_number, ENOENT);
  EXPECT_TRUE(missing.list.steps.empty());
  // A file where a folder should be.
  EXPECT_EQ(
      ReadLeapSecondList(LeapSecondListPath(kLists + "real/leap-seconds.list"))
          .status.problem,
      LeapListProblem::kAbsent);
  // Opening a folder gives EISDIR, and the reader reports it as unreadable and not as absent.
  const LeapListReading folder = ReadLeapSecondList(kLists + "real");
  EXPECT_EQ(folder.status.problem, LeapListProblem::kUnreadable);
  EXPECT_EQ(folder.status.error_number, EISDIR);
}

TEST(LeapSecondListTest, RefusesAListOverTheLimit) {
  const std::string path = testing::TempDir() + "long-leap-seconds.list";
  {
    std::ofstream file(path, std::ios::binary);
    // kMaxLeapListBytes of '#' plus a newline is one byte over the limit. The text is a single
    // comment line that would otherwise parse, so only the size can refuse it.
    const std::string comments(kMaxLeapListBytes, '#');
    file << comments << "\n";
  }
  const LeapListReading reading = ReadLeapSecondList(path);
  EXPECT_EQ(reading.status.problem, LeapListProblem::kMalformed);
  EXPECT_EQ(reading.status.fault, LeapListFault::kTooLong);
  std::remove(path.c_str());
}

// Spellings the hash still holds for: the digits are what is hashed.
TEST(LeapSecondListTest, HashHoldsAcrossLayout) {
  const std::string real = Contents(kLists + "real/leap-seconds.list");
  const std::string expired = Contents(kLists + "expired/leap-seconds.list");
  // Puts '\r' before every '\n'; the parser skips it as a blank at each line's end.
  std::string crlf;
  for (const char c : real) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // Each text changes only blanks, comments, line endings or the case or leading zeros of the hash
  // words, never a hashed digit, so every one must still match.
  const std::string texts[] = {
      real,
      crlf,
      real.substr(0, real.size() - 1),  // no newline at the end
      Replaced(real, "#\tNTP timestamp", "\n\n  \t\n#\tNTP timestamp"),
      Replaced(real, "3692217600      37      # 1 Jan 2017", "3692217600\t37"),
      // Upper-case hex digits.
      Replaced(real, "49db2447 571e5e1b", "49DB2447 571E5E1B"),
      // A word with its leading zero left out, as IERS has published.
      Replaced(expired, "08b9143d", "8b9143d"),
  };
  for (const std::string& text : texts) {
    const LeapListReading reading = ParseLeapSecondList(text);
    EXPECT_EQ(reading.status.problem, LeapListProblem::kNone)
        << "fault " << static_cast<int>(reading.status.fault) << " line "
        << reading.status.line;
    EXPECT_EQ(reading.list.steps.size(), 28u);
  }
  // A changed digit anywhere that is hashed breaks it.
  const std::string broken[] = {
      Replaced(real, "#$\t3960835200", "#$\t3960835201"),
      Replaced(real, "#@\t3991593600", "#@\t3991680000"),
      Replaced(real, "3124137600      32", "3124137600      33"),
      Replaced(real, "49db2447 571e5e1b", "49db2447 571e5e1c"),
  };
  // Each text changes one hashed digit or one hash word. The expiry moves by 86400 s, one day, and
  // the changed offset keeps its step in order, so no earlier check catches them and the reading
  // reaches the hash comparison.
  for (const std::string& text : broken) {
    EXPECT_EQ(ParseLeapSecondList(text).status.problem,
              LeapListProblem::kBadHash);
  }
}

TEST(LeapSecondListTest, MalformedLists) {
  // The lines of a list around the one at fault.
  const std::string head = "#$ 3960835200\n#@ 3991593600\n";
  // 2272060800 / 86400 = 26297 days after 1900-01-01, which is 1972-01-01, the only day a first
  // step may fall on.
  const std::string first = "2272060800 10 # 1 Jan 1972\n";
  // A well-formed but wrong hash line; each case fails on a line or a missing part first, so the
  // hash is never compared.
  const std::string hash = "#h 1 2 3 4 5\n";
  struct Case {
    std::string text;
    LeapListFault fault;
    int line;
  };
  // Worked values: 1234567890123 has 13 digits, past kMaxNtpDigits; 2287785600 is 182 days after
  // the first step, 1972-07-01, and 2271974400 is one day before it; 2303683200 is 366 days after
  // it, 1973-01-01, so the 1972-07-01 step that follows it is out of order.
  const Case cases[] = {
      // Data lines.
      {head + "2272060800 ten\n" + hash, LeapListFault::kDataLine, 3},
      {head + "2272060800\n" + hash, LeapListFault::kDataLine, 3},
      {head + "2272060800 10 1 Jan 1972\n" + hash, LeapListFault::kDataLine, 3},
      {head + "2272060800 10# 1 Jan 1972\n" + hash, LeapListFault::kDataLine,
       3},
      {head + "-2272060800 10\n" + hash, LeapListFault::kDataLine, 3},
      {head + "2272060800 10\n1234567890123 11\n" + hash,
       LeapListFault::kDataLine, 4},
      {head + "2272060800 12345\n" + hash, LeapListFault::kDataLine, 3},
      // Steps.
      {head + "2272060801 10\n" + hash, LeapListFault::kNotMidnight, 3},
      {head + first + "2272060800 11\n" + hash, LeapListFault::kOutOfOrder, 4},
      {head + first + "2303683200 12\n2287785600 11\n" + hash,
       LeapListFault::kOutOfOrder, 5},
      {head + "2287785600 11\n" + hash, LeapListFault::kFirstStep, 3},
      {head + "2271974400 10\n" + hash, LeapListFault::kFirstStep, 3},
      // The '#' lines.
      {"#$ x\n#@ 3991593600\n" + first + hash, LeapListFault::kDateLine, 1},
      {"#$\n#@ 3991593600\n" + first + hash, LeapListFault::kDateLine, 1},
      {"#$ 3960835200\n#@ 1 2\n" + first + hash, LeapListFault::kDateLine, 2},
      {head + first + "#h 1 2 3 4\n", LeapListFault::kHashLine, 4},
      {head + first + "#h 1 2 3 4 5 6\n", LeapListFault::kHashLine, 4},
      {head + first + "#h 123456789 2 3 4 5\n", LeapListFault::kHashLine, 4},
      {head + first + "#h g 2 3 4 5\n", LeapListFault::kHashLine, 4},
      {head + "#@ 3991593600\n" + first + hash, LeapListFault::kRepeated, 3},
      {head + first + hash + hash, LeapListFault::kRepeated, 5},
      // What is missing, said for the whole list.
      {"#@ 3991593600\n" + first + hash, LeapListFault::kNoUpdate, 0},
      {"#$ 3960835200\n" + first + hash, LeapListFault::kNoExpiry, 0},
      {head + first, LeapListFault::kNoHash, 0},
      {head + hash, LeapListFault::kNoSteps, 0},
      {"", LeapListFault::kNoUpdate, 0},
  };
  // Each case is checked for its fault, its line and an empty step list, so no partial list
  // survives a malformed reading.
  for (const Case& c : cases) {
    const LeapListReading reading = ParseLeapSecondList(c.text);
    EXPECT_EQ(reading.status.problem, LeapListProblem::kMalformed) << "text:\n"
                                                                   << c.text;
    EXPECT_EQ(reading.status.fault, c.fault) << "text:\n" << c.text;
    EXPECT_EQ(reading.status.line, c.line) << "text:\n" << c.text;
    EXPECT_TRUE(reading.list.steps.empty());
  }
}

TEST(LeapSecondListTest, ProblemTexts) {
  const std::string path = "/x/leap-seconds.list";
  struct Case {
    LeapListStatus status;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},
      {{LeapListProblem::kAbsent, LeapListFault::kNone, 0, ENOENT},
       "no leap-second list at /x/leap-seconds.list"},
      {{LeapListProblem::kUnreadable, LeapListFault::kNone, 0, EACCES},
       "cannot read /x/leap-seconds.list: Permission denied"},
      {{LeapListProblem::kMalformed, LeapListFault::kDataLine, 12, 0},
       "/x/leap-seconds.list line 12: not 'NTP-seconds TAI-UTC', with an "
       "optional '#' comment"},
      {{LeapListProblem::kMalformed, LeapListFault::kNoHash, 0, 0},
       "/x/leap-seconds.list: no '#h' line (hash)"},
      {{LeapListProblem::kMalformed, LeapListFault::kTooLong, 0, 0},
       "/x/leap-seconds.list: longer than 1 MiB"},
      {{LeapListProblem::kBadHash, LeapListFault::kNone, 0, 0},
       "/x/leap-seconds.list: its hash line does not match its contents"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeapListProblemText(c.status, path), c.text);
  }
}

TEST(LeapSecondListTest, PathInAFolder) {
  // With or without a trailing '/', the path gets exactly one separator.
  EXPECT_EQ(LeapSecondListPath("/usr/share/zoneinfo"),
            "/usr/share/zoneinfo/leap-seconds.list");
  EXPECT_EQ(LeapSecondListPath("/opt/tz/"), "/opt/tz/leap-seconds.list");
}

}  // namespace
}  // namespace orbenta
