// The leap seconds in use: tzdata's list, merged with liberfa's own table.
//
// liberfa compiles its table in (Debian 12's liberfa 2.0.0: the last step
// 2017-01-01, 37 s) and knows no later leap second until it is rebuilt;
// tzdata's list (leap_second_list.h) is renewed with every tzdata release
// and says until when it holds. The two are merged so:
//   - a list whose hash holds gives the steps, the expiry its own; where it
//     disagrees with liberfa about a step up to liberfa's last (within the
//     list's expiry), the list is trusted and the first disagreement noted;
//     its steps after liberfa's last are the leap seconds liberfa does not
//     know yet;
//   - liberfa's steps after the expiry of such a list (an old tzdata beside
//     a newer liberfa) follow the list's, and the expiry is then liberfa's;
//   - an absent, unreadable, malformed or corrupt list gives liberfa's
//     table, with a note saying why; liberfa's expiry is the first of the
//     year from which eraDat calls its table dubious (2027-01-01 for
//     liberfa 2.0.0).
// The table covers 1972 on; before 1972 TAI - UTC drifts, as ERFA gives it.
// After the last step the last offset holds; past the expiry it is an
// assumption, which ExpiryNote tells.
//
// A process reads the list once: SharedLeapTable makes the table at its
// first use from the directory SetLeapSecondDirectory named (the caller
// passes $TZDIR, or /usr/share/zoneinfo: LeapSecondDirectory). The other
// functions take their inputs as arguments.
//
//   const LeapTable table = MergeLeapTables(
//       ReadLeapSecondList("/usr/share/zoneinfo/leap-seconds.list"),
//       "/usr/share/zoneinfo/leap-seconds.list", LiberfaLeapTable());
//   TaiMinusUtcSeconds(table, 57754.0);  // 37 (2017-01-01)
//   IsPastExpiry(table, 61219.0);        // true (2026-06-28)
//   ExpiryNote(table);
//   // "leap seconds known until 2026-06-28; later instants assume
//   //  TAI-UTC = 37 s: update tzdata"
#ifndef ORBENTA_CONVERSIONS_LEAP_SECOND_TABLE_H_
#define ORBENTA_CONVERSIONS_LEAP_SECOND_TABLE_H_

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/leap_second_list.h"
#include "conversions/time_scale.h"

namespace orbenta {

// Where tzdata keeps its files when $TZDIR names no other directory.
inline constexpr std::string_view kSystemTzdataDirectory =
    "/usr/share/zoneinfo";

// liberfa's table: its steps from 1972, and the first of the year from which
// eraDat calls a date dubious (its release year plus six).
struct LiberfaSteps {
  std::vector<LeapStep> steps;
  std::chrono::sys_days trusted_until;
};

// liberfa's steps, from eraDat on the first of every month of
// kFirstLeapSecondYear to kLastLeapTableYear (time_scale.h; eraDat keeps its
// last offset after its last step).
//   LiberfaLeapTable().steps.back();      // {2017-01-01, 37} (liberfa 2.0.0)
//   LiberfaLeapTable().trusted_until;     // 2027-01-01
LiberfaSteps LiberfaLeapTable();

// Which tables the steps came from.
enum class LeapTableSource {
  kList,             // tzdata's list
  kListThenLiberfa,  // the list, then liberfa's steps after its expiry
  kLiberfa,          // liberfa's table: the list was not used
};

// The first day from which the list and liberfa disagree, with TAI - UTC
// in each from that day.
struct LeapDisagreement {
  std::chrono::sys_days day;
  int list_offset = 0;
  int liberfa_offset = 0;
  bool operator==(const LeapDisagreement&) const = default;
};

struct LeapTable {
  std::vector<LeapStep> steps;         // from 1972-01-01, in date order
  std::chrono::sys_days expires;       // no leap second known from this day
  std::chrono::sys_days list_expires;  // the list's own, when it was used
  LeapTableSource source = LeapTableSource::kLiberfa;
  std::string list_path;                         // the list tried
  LeapListStatus list_status;                    // how it read
  std::optional<LeapDisagreement> disagreement;  // of a list that parsed
  std::string liberfa_version;  // eraVersion(), for the listing
};

// The table of `list` (read from `list_path`) and `liberfa`, merged as the
// opening paragraph says.
//   MergeLeapTables(ReadLeapSecondList("/none/leap-seconds.list"),
//                   "/none/leap-seconds.list", LiberfaLeapTable()).source;
//   // LeapTableSource::kLiberfa
LeapTable MergeLeapTables(const LeapListReading& list, std::string list_path,
                          const LiberfaSteps& liberfa);

// The table from the list in the tzdata directory `directory` and liberfa's.
//   ReadLeapTable("/usr/share/zoneinfo").list_path;
//   // "/usr/share/zoneinfo/leap-seconds.list"
LeapTable ReadLeapTable(std::string_view directory);

// TAI - UTC in seconds on the UTC day that begins at the Modified Julian
// Date `mjd` (any time of that day), from 1972-01-01 (MJD 41317) on;
// nothing before.
//   TaiMinusUtcSeconds(table, 41317.0);   // 10
//   TaiMinusUtcSeconds(table, 57753.99);  // 36 (2016-12-31)
//   TaiMinusUtcSeconds(table, 41316.5);   // std::nullopt
std::optional<int> TaiMinusUtcSeconds(const LeapTable& table, double mjd);

// Whether the UTC instant at the Modified Julian Date `mjd` lies on or after
// the table's expiry: its TAI - UTC is the last known, assumed.
//   IsPastExpiry(table, 61218.999);  // false (2026-06-27, list to 06-28)
//   IsPastExpiry(table, 61219.0);    // true
bool IsPastExpiry(const LeapTable& table, double mjd);

// The note for an instant past the expiry, said once per run.
//   ExpiryNote(table);
//   // "leap seconds known until 2026-06-28; later instants assume
//   //  TAI-UTC = 37 s: update tzdata"
std::string ExpiryNote(const LeapTable& table);

// What the user should hear once about the table itself: why the list was
// not used, or where it disagrees with liberfa, or that liberfa knows leap
// seconds after the list's expiry; "" when the list was used as it is.
//   LeapTableNote(table_without_list);
//   // "no leap-second list at /x/leap-seconds.list; using liberfa's table"
//   LeapTableNote(table_of_list_disagreeing);
//   // "/x/leap-seconds.list and liberfa disagree from 2017-01-01 (36 s in
//   //  the list, 37 s in liberfa); using the list"
std::string LeapTableNote(const LeapTable& table);

// The table as orbenta-convert --leap-seconds prints it: its source, its
// expiry, then each step's date and TAI - UTC, tab-separated.
//   LeapTableListing(table);
//   // "source\t/usr/share/zoneinfo/leap-seconds.list\n"
//   // "expires\t2026-06-28\n"
//   // "1972-01-01\t10\n" ... "2017-01-01\t37\n"
std::string LeapTableListing(const LeapTable& table);

// The tzdata directory to read: `tzdir` (the value of $TZDIR, which the
// caller reads) when set and not empty, else kSystemTzdataDirectory.
//   LeapSecondDirectory(nullptr);      // "/usr/share/zoneinfo"
//   LeapSecondDirectory("/opt/tz");    // "/opt/tz"
std::string LeapSecondDirectory(const char* tzdir);

// Names the directory SharedLeapTable reads, before its first use; false,
// and nothing changed, once the table is made.
//   SetLeapSecondDirectory(LeapSecondDirectory(std::getenv("TZDIR")));
bool SetLeapSecondDirectory(std::string directory);

// The table of this process, read at the first call from the directory
// named (kSystemTzdataDirectory when none was); safe from any thread.
//   SharedLeapTable().expires;  // 2026-06-28 with tzdata 2025b
const LeapTable& SharedLeapTable();

// What the conversions of this process have asked of SharedLeapTable: the
// time scales tell each UTC day they convert at (NoteLeapTableUse, the
// Modified Julian Date of the day), the program asks at its end whether the
// table was needed at all and whether any instant lay past its expiry.
struct LeapTableUse {
  bool used = false;
  bool past_expiry = false;
  bool operator==(const LeapTableUse&) const = default;
};
//   NoteLeapTableUse(61300.0);   // a UTC day after 2026-06-28
//   LeapTableUseSoFar();         // {.used = true, .past_expiry = true}
void NoteLeapTableUse(double mjd);
LeapTableUse LeapTableUseSoFar();

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_LEAP_SECOND_TABLE_H_
