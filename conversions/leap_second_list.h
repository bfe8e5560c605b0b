// tzdata's leap-second list, read and checked.
//
// IERS publishes TAI - UTC since 1972 as the file leap-seconds.list, which
// tzdata ships (/usr/share/zoneinfo/leap-seconds.list on Debian) and renews
// with every release. Its lines, times in NTP seconds (seconds since
// 1900-01-01 00:00 UTC, 86,400 to a day):
//   #$   3960835200              the last update of the list
//   #@   3991593600              its expiry: it says nothing of later dates
//   2272060800   10   # 1 Jan 1972
//                                from this midnight on, TAI - UTC is 10 s
//   #h   49db2447 571e5e1b 2f002a53 9c8da8e4 39b8e49e
//                                SHA-1 of the list's numbers, as its header
//                                describes: the digits of the '#$' line, of
//                                the '#@' line and of each data line's two
//                                numbers, in that order, blanks and comments
//                                left out
//   # any other comment
// Blanks are spaces and tabs; a line may end in '\r'. IERS has published
// hash lines with a word's leading zeros left out ('9153e2b'), so each word
// is compared as a number.
//
// The list read is complete or refused: the first line at fault, a missing
// '#$', '#@' or '#h' line, steps out of date order or not on a midnight, or
// a first step other than 1972-01-01 (where UTC's leap seconds begin) make
// it malformed; a hash that does not match makes it corrupt, though every
// line was read. The reason is a LeapListProblem and, for a malformed list,
// a LeapListFault with the line; LeapListProblemText words it.
//
//   ParseLeapSecondList(contents_of_debian_list);
//   // status.problem == kNone; list.steps: 28 steps, {1972-01-01, 10} to
//   // {2017-01-01, 37}; list.expires == 2026-06-28
//   ReadLeapSecondList("/nowhere").status.problem;  // kAbsent
#ifndef ORBENTA_CONVERSIONS_LEAP_SECOND_LIST_H_
#define ORBENTA_CONVERSIONS_LEAP_SECOND_LIST_H_

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/time_scale.h"

namespace orbenta {

// The list's name in a tzdata directory.
inline constexpr std::string_view kLeapSecondListName = "leap-seconds.list";
// The longest list read: IERS's is some 5 KiB.
inline constexpr std::size_t kMaxLeapListBytes = std::size_t{1} << 20;
// The day of the first leap-second step, where UTC's whole seconds begin.
inline constexpr std::chrono::sys_days kFirstLeapStepDay =
    std::chrono::year{kFirstLeapSecondYear} / std::chrono::January / 1;

// From the midnight that begins `day`, TAI - UTC is `tai_minus_utc` seconds.
struct LeapStep {
  std::chrono::sys_days day;
  int tai_minus_utc = 0;
  bool operator==(const LeapStep&) const = default;
};

// What a list says: its steps in date order, its last update and its
// expiry (each the day of its NTP time).
struct LeapList {
  std::vector<LeapStep> steps;
  std::chrono::sys_days updated;
  std::chrono::sys_days expires;
};

enum class LeapListProblem {
  kNone,
  kAbsent,      // no file at the path
  kUnreadable,  // a file that cannot be read: permissions, a folder, I/O
  kMalformed,   // a line or a part of the list at fault: LeapListFault
  kBadHash,     // read whole, but its hash line does not match
};

enum class LeapListFault {
  kNone,
  kTooLong,      // longer than kMaxLeapListBytes
  kDataLine,     // neither a comment nor 'NTP-seconds TAI-UTC [# ...]'
  kDateLine,     // '#$' or '#@' not followed by NTP seconds
  kHashLine,     // '#h' not followed by five words of 1 to 8 hex digits
  kRepeated,     // a second '#$', '#@' or '#h' line
  kNotMidnight,  // a step's NTP time not a whole day
  kOutOfOrder,   // a step not after the one before
  kFirstStep,    // the first step not on 1972-01-01
  kNoUpdate,     // no '#$' line
  kNoExpiry,     // no '#@' line
  kNoHash,       // no '#h' line
  kNoSteps,      // no data line
};

// How a list read: the problem, and for kMalformed the fault and its line
// (from 1; 0 for the list as a whole); for kAbsent and kUnreadable the
// errno of the failed call.
struct LeapListStatus {
  LeapListProblem problem = LeapListProblem::kNone;
  LeapListFault fault = LeapListFault::kNone;
  int line = 0;
  int error_number = 0;
};

struct LeapListReading {
  LeapListStatus status;
  LeapList list;  // whole with kNone and kBadHash, else empty
};

// The list in `contents`, checked.
//   ParseLeapSecondList("#$ 1\n#@ 2\n2272060800 10\n#h 1 2 3 4 5\n")
//   // status {kBadHash}; list.steps {{1972-01-01, 10}}
//   ParseLeapSecondList("#$ 1\n#@ 2\n2272060800 ten\n").status
//   // {kMalformed, kDataLine, line 3}
LeapListReading ParseLeapSecondList(std::string_view contents);

// The list in the file at `path` (at most kMaxLeapListBytes), checked.
//   ReadLeapSecondList("/usr/share/zoneinfo/leap-seconds.list");
//   ReadLeapSecondList("/etc").status;  // {kUnreadable, error_number EISDIR}
LeapListReading ReadLeapSecondList(const std::string& path);

// The path of the list in the tzdata directory `directory`.
//   LeapSecondListPath("/usr/share/zoneinfo");
//   // "/usr/share/zoneinfo/leap-seconds.list"
std::string LeapSecondListPath(std::string_view directory);

// Why the list at `path` was refused, for a message; "" when it was not.
//   LeapListProblemText({kAbsent, ...}, "/x/leap-seconds.list");
//   // "no leap-second list at /x/leap-seconds.list"
//   LeapListProblemText({kMalformed, kDataLine, 12}, "/x/leap-seconds.list");
//   // "/x/leap-seconds.list line 12: not 'NTP-seconds TAI-UTC', with an
//   //  optional '#' comment"
//   LeapListProblemText({kBadHash}, "/x/leap-seconds.list");
//   // "/x/leap-seconds.list: its hash line does not match its contents"
std::string LeapListProblemText(const LeapListStatus& status,
                                std::string_view path);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_LEAP_SECOND_LIST_H_
