// tzdata's leap-second list: its lines read one by one, the hashed digits
// gathered on the way, the hash compared at the end.
#include "conversions/leap_second_list.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "calendar/characters.h"
#include "conversions/sha1.h"

namespace orbenta {
namespace {

namespace chr = std::chrono;

// NTP seconds count from 1900-01-01 00:00 UTC, 86,400 to a day.
constexpr chr::sys_days kNtpEpoch = chr::year{1900} / chr::January / 1;
constexpr std::int64_t kSecondsPerDay = 86'400;
// Digits of an NTP time (12 reach past the year 30000) and of TAI - UTC.
constexpr std::size_t kMaxNtpDigits = 12;
// Four digits at most, so an offset such as 12345 makes the line a kDataLine fault.
constexpr std::size_t kMaxOffsetDigits = 4;
// The hash line: SHA-1's five words, each of up to eight hex digits.
constexpr std::size_t kHashWords = 5;
// Eight hex digits are 32 bits, so the shift in HexWord never pushes a digit out of a uint32.
constexpr std::size_t kMaxHashWordDigits = 8;

// '\r' counts as a blank, so on a CRLF list the '\r' left at each line's end is skipped like a
// trailing space; '\n' is not needed here because lines are split at it first.
bool IsListBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next word of `rest` (blanks before it skipped), taken off `rest`;
// empty at the end of the line.
std::string_view NextWord(std::string_view& rest) {
  // For rest = "  12 34" the two blanks are skipped, the word is "12" and rest becomes " 34"; when
  // only blanks are left, the word is empty and rest is emptied.
  std::size_t start = 0;
  while (start < rest.size() && IsListBlank(rest[start])) ++start;
  std::size_t end = start;
  while (end < rest.size() && !IsListBlank(rest[end])) ++end;
  const std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

// The whole number a word of 1 to `max_digits` digits writes.
std::optional<std::int64_t> WholeNumber(std::string_view word,
                                        std::size_t max_digits) {
  // No sign is taken, so "-2272060800" fails; with at most 12 digits the value stays below 10^12
  // and cannot overflow int64.
  if (word.empty() || word.size() > max_digits) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : word) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The value of a word of 1 to 8 hex digits.
std::optional<std::uint32_t> HexWord(std::string_view word) {
  // A word is read as a number, so "0a" and "a" both give 10; this lets a hash word match whether
  // or not its leading zeros were written.
  if (word.empty() || word.size() > kMaxHashWordDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : word) {
    int digit;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // Each digit adds four bits at the low end; for "1f", 0x1 becomes 0x10 | 0xf = 0x1f.
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The seconds are never negative here, so the division rounds down to the whole day: 2272060800 /
// 86400 = 26297 days after 1900-01-01, which is 1972-01-01.
chr::sys_days DayOfNtp(std::int64_t seconds) {
  return kNtpEpoch + chr::days{seconds / kSecondsPerDay};
}

// A line's '#$' or '#@' time: its digits (as hashed) and its day.
struct DateLine {
  // Set by the first line of its kind, so Date can refuse a second one.
  bool seen = false;
  // The digits are kept exactly as written, leading zeros included, because the hash covers the
  // text of the number and not its value.
  std::string digits;
  chr::sys_days day;
};

// Reads a list line by line; Fail keeps the first fault.
class ListParser {
 public:
  // Returns false at the first fault, and ParseLeapSecondList stops reading there; Finish is
  // called once, after the last line.
  bool Line(std::string_view line, int number);
  LeapListReading Finish();

 private:
  bool Fail(LeapListFault fault, int number) {
    if (reading_.status.problem == LeapListProblem::kNone) {
      reading_.status = {LeapListProblem::kMalformed, fault, number, 0};
    }
    return false;
  }
  bool Date(std::string_view rest, DateLine& date, int number);
  bool Hash(std::string_view rest, int number);
  bool Step(std::string_view line, int number);

  LeapListReading reading_;
  DateLine update_, expiry_;
  // Stays empty until a '#h' line parses, so it also marks whether one was seen.
  std::optional<Sha1Digest> hash_;
  std::string step_digits_;  // each data line's two numbers, as hashed
};

bool ListParser::Date(std::string_view rest, DateLine& date, int number) {
  // The repeat is checked before the number is read, so a second '#$' line is kRepeated even when
  // its number is malformed.
  if (date.seen) return Fail(LeapListFault::kRepeated, number);
  const std::string_view word = NextWord(rest);
  const std::optional<std::int64_t> seconds = WholeNumber(word, kMaxNtpDigits);
  // A date line takes exactly one number: nothing may follow it, not even a '#' comment, so "#@ 1
  // 2" is a kDateLine fault.
  if (!seconds || !NextWord(rest).empty()) {
    return Fail(LeapListFault::kDateLine, number);
  }
  date = {true, std::string(word), DayOfNtp(*seconds)};
  return true;
}

bool ListParser::Hash(std::string_view rest, int number) {
  if (hash_) return Fail(LeapListFault::kRepeated, number);
  Sha1Digest words{};
  for (std::size_t i = 0; i < kHashWords; ++i) {
    const std::optional<std::uint32_t> word = HexWord(NextWord(rest));
    if (!word) return Fail(LeapListFault::kHashLine, number);
    words[i] = *word;
  }
  // A sixth word after the five makes the line a kHashLine fault.
  if (!NextWord(rest).empty()) return Fail(LeapListFault::kHashLine, number);
  // The hash is stored only after all five words parse, so a failed '#h' line leaves hash_ empty.
  hash_ = words;
  return true;
}

bool ListParser::Step(std::string_view line, int number) {
  std::string_view rest = line;
  const std::string_view ntp_word = NextWord(rest);
  const std::string_view offset_word = NextWord(rest);
  const std::optional<std::int64_t> ntp = WholeNumber(ntp_word, kMaxNtpDigits);
  const std::optional<std::int64_t> offset =
      WholeNumber(offset_word, kMaxOffsetDigits);
  // A trailing word must begin with '#'. In "10# 1 Jan" the '#' joins the offset word, so that
  // word fails as digits and the comment needs a blank before it.
  const std::string_view after = NextWord(rest);
  if (!ntp || !offset || (!after.empty() && after.front() != '#')) {
    return Fail(LeapListFault::kDataLine, number);
  }
  // 2272060801 leaves a remainder of 1 and is refused; a step has to fall on a midnight.
  if (*ntp % kSecondsPerDay != 0) {
    return Fail(LeapListFault::kNotMidnight, number);
  }
  std::vector<LeapStep>& steps = reading_.list.steps;
  // The cast to int is exact because the offset has at most four digits.
  const LeapStep step{DayOfNtp(*ntp), static_cast<int>(*offset)};
  if (steps.empty() && step.day != kFirstLeapStepDay) {
    return Fail(LeapListFault::kFirstStep, number);
  }
  // A step on the same day as the one before is refused as well: days must strictly increase.
  if (!steps.empty() && step.day <= steps.back().day) {
    return Fail(LeapListFault::kOutOfOrder, number);
  }
  steps.push_back(step);
  // Digits are appended only after every check passes, in line order and with no separator, which
  // is the order the hash covers.
  step_digits_.append(ntp_word).append(offset_word);
  return true;
}

bool ListParser::Line(std::string_view line, int number) {
  // The three hash-covered prefixes are tested before the plain '#' test below; otherwise they
  // would be skipped as comments. Each prefix must start the line.
  if (line.starts_with("#$")) return Date(line.substr(2), update_, number);
  if (line.starts_with("#@")) return Date(line.substr(2), expiry_, number);
  if (line.starts_with("#h")) return Hash(line.substr(2), number);
  if (line.starts_with('#')) return true;
  std::string_view rest = line;
  // Also a line of only spaces, tabs or a lone '\r'.
  if (NextWord(rest).empty()) return true;  // a blank line
  return Step(line, number);
}

LeapListReading ListParser::Finish() {
  // Steps read before a faulty line are discarded, so a malformed reading carries an empty list.
  if (reading_.status.problem != LeapListProblem::kNone) {
    reading_.list = {};
    return reading_;
  }
  // All four checks run, but Fail keeps only the first, so an empty text reports kNoUpdate ahead
  // of the other missing parts.
  if (!update_.seen) Fail(LeapListFault::kNoUpdate, 0);
  if (!expiry_.seen) Fail(LeapListFault::kNoExpiry, 0);
  if (!hash_) Fail(LeapListFault::kNoHash, 0);
  if (reading_.list.steps.empty()) Fail(LeapListFault::kNoSteps, 0);
  if (reading_.status.problem != LeapListProblem::kNone) {
    reading_.list = {};
    return reading_;
  }
  // The dates are filled in before the hash is compared, so a kBadHash reading still carries the
  // whole list.
  reading_.list.updated = update_.day;
  reading_.list.expires = expiry_.day;
  // The update digits, the expiry digits and each step's two numbers are joined and hashed, then
  // compared with the five numbers read from the '#h' line.
  if (Sha1Words(update_.digits + expiry_.digits + step_digits_) != *hash_) {
    // The fault stays kNone, because every line was well formed.
    reading_.status.problem = LeapListProblem::kBadHash;
  }
  return reading_;
}

// The return after the switch covers a value outside the listed enumerators.
std::string_view FaultText(LeapListFault fault) {
  switch (fault) {
    case LeapListFault::kNone:
      return "";
    case LeapListFault::kTooLong:
      return "longer than 1 MiB";
    case LeapListFault::kDataLine:
      return "not 'NTP-seconds TAI-UTC', with an optional '#' comment";
    case LeapListFault::kDateLine:
      return "'#$' or '#@' not followed by NTP seconds";
    case LeapListFault::kHashLine:
      return "'#h' not followed by five words of hexadecimal digits";
    case LeapListFault::kRepeated:
      return "a second '#$', '#@' or '#h' line";
    case LeapListFault::kNotMidnight:
      return "a leap second not at midnight";
    case LeapListFault::kOutOfOrder:
      return "a leap second not after the one before";
    case LeapListFault::kFirstStep:
      return "the first leap second is not on 1972-01-01";
    case LeapListFault::kNoUpdate:
      return "no '#$' line (last update)";
    case LeapListFault::kNoExpiry:
      return "no '#@' line (expiry)";
    case LeapListFault::kNoHash:
      return "no '#h' line (hash)";
    case LeapListFault::kNoSteps:
      return "no leap seconds";
  }
  return "";
}

struct FileCloser {
  // unique_ptr does not call its deleter on a null pointer, so fclose is only reached for a file
  // that opened.
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Ties the "1 MiB" of FaultText to the limit: changing kMaxLeapListBytes stops the build until the
// text is changed too.
static_assert(kMaxLeapListBytes == std::size_t{1} << 20,
              "FaultText says 1 MiB");

LeapListReading ParseLeapSecondList(std::string_view contents) {
  ListParser parser;
  int number = 1;
  while (!contents.empty()) {
    // With no '\n' left, find returns npos and substr takes the rest, so a last line without a
    // newline is still read.
    const std::size_t end = contents.find('\n');
    if (!parser.Line(contents.substr(0, end), number)) break;
    // A list that ends in '\n' leaves contents empty, so the loop ends without an extra empty
    // line.
    if (end == std::string_view::npos) break;
    contents.remove_prefix(end + 1);
    ++number;
  }
  return parser.Finish();
}

LeapListReading ReadLeapSecondList(const std::string& path) {
  LeapListReading reading;
  // errno is cleared so that the value stored below comes from this fopen.
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(
      std::fopen(path.c_str(), "rb"));
  if (!file) {
    // ENOTDIR means some part of the path is a file and not a folder; like ENOENT, it means there
    // is no list at that path.
    const bool absent = errno == ENOENT || errno == ENOTDIR;
    reading.status = {
        absent ? LeapListProblem::kAbsent : LeapListProblem::kUnreadable,
        LeapListFault::kNone, 0, errno};
    return reading;
  }
  std::string contents;
  char block[4096];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, file.get())) > 0) {
    contents.append(block, n);
    if (contents.size() > kMaxLeapListBytes) {
      reading.status = {LeapListProblem::kMalformed, LeapListFault::kTooLong, 0,
                        0};
      return reading;
    }
  }
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart, and
  // errno is kept as the failed read left it.
  if (std::ferror(file.get())) {
    reading.status = {LeapListProblem::kUnreadable, LeapListFault::kNone, 0,
                      errno};
    return reading;
  }
  return ParseLeapSecondList(contents);
}

std::string LeapSecondListPath(std::string_view directory) {
  std::string path(directory);
  // A '/' is added only when missing, so "/opt/tz/" and "/opt/tz" give the same path; an empty
  // directory gives "/leap-seconds.list".
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path.append(kLeapSecondListName);
}

std::string LeapListProblemText(const LeapListStatus& status,
                                std::string_view path) {
  const std::string at(path);
  switch (status.problem) {
    case LeapListProblem::kNone:
      return "";
    case LeapListProblem::kAbsent:
      return "no leap-second list at " + at;
    case LeapListProblem::kUnreadable:
      // The errno text comes from the generic category; EACCES, for instance, gives "Permission
      // denied".
      return "cannot read " + at + ": " +
             std::generic_category().message(status.error_number);
    case LeapListProblem::kMalformed:
      return at +
             (status.line > 0 ? " line " + std::to_string(status.line) : "") +
             ": " + std::string(FaultText(status.fault));
    case LeapListProblem::kBadHash:
      return at + ": its hash line does not match its contents";
  }
  return "";
}

}  // namespace orbenta
