// tzdata's leap-second list merged with liberfa's table, the lookups the
// time scales make in it, and the one table of the process.
#include "conversions/leap_second_table.h"

#include <erfa.h>
#include <erfaextra.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <mutex>

#include "calendar/julian.h"

namespace orbenta {
namespace {

namespace chr = std::chrono;

// The Modified Julian Date of 1970-01-01, the zero of sys_days.
constexpr double kMjdOfUnixEpoch =
    kJulianDayNumberOfUnixZero - kJulianDayNumberOfMjdZero;

// Adds the day count since 1970-01-01 to the epoch's MJD; with the epoch at MJD 40587, day 17167
// (2017-01-01) gives 57754.
double MjdOf(chr::sys_days day) {
  return kMjdOfUnixEpoch + static_cast<double>(day.time_since_epoch().count());
}

// The buffer holds "YYYY-MM-DD" and its terminator; snprintf cuts off rather than overrun if a
// year needs more digits.
std::string DateText(chr::sys_days day) {
  const chr::year_month_day date{day};
  char text[16];
  std::snprintf(
      text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// TAI - UTC on `day` by `steps` (not empty, day not before the first).
int OffsetOn(const std::vector<LeapStep>& steps, chr::sys_days day) {
  // upper_bound finds the first step strictly after `day`, so the step before it is the last one
  // on or before `day`. For 2016-12-31, `after` is the 2017-01-01 step and the 2015-07-01 step
  // gives 36.
  const auto after = std::upper_bound(
      steps.begin(), steps.end(), day,
      [](chr::sys_days d, const LeapStep& step) { return d < step.day; });
  return std::prev(after)->tai_minus_utc;
}

// The first day, up to liberfa's last step and before the list's expiry,
// on which the two give different offsets. Both begin on 1972-01-01.
std::optional<LeapDisagreement> FirstDisagreement(const LeapList& list,
                                                  const LiberfaSteps& liberfa) {
  // With either table empty there is nothing to compare.
  if (list.steps.empty() || liberfa.steps.empty()) return std::nullopt;
  // Compares no later than liberfa's last step or the day before the list expires. A list expiring
  // 2016-12-28 stops at 2016-12-27, so liberfa's 2017-01-01 step is not held against it.
  const chr::sys_days last =
      std::min(liberfa.steps.back().day, list.expires - chr::days{1});
  std::vector<chr::sys_days> days;
  // Offsets change only on step days, so checking each step day of either table finds the first
  // difference; a day in both tables is checked twice, which does no harm.
  for (const auto* steps : {&list.steps, &liberfa.steps}) {
    for (const LeapStep& step : *steps) {
      if (step.day <= last) days.push_back(step.day);
    }
  }
  // Sorting makes the first mismatch found the earliest one.
  std::sort(days.begin(), days.end());
  for (const chr::sys_days day : days) {
    // Both tables start on 1972-01-01 and `day` is a step day of one of them, so OffsetOn's
    // precondition holds.
    const int in_list = OffsetOn(list.steps, day);
    const int in_liberfa = OffsetOn(liberfa.steps, day);
    if (in_list != in_liberfa) {
      return LeapDisagreement{day, in_list, in_liberfa};
    }
  }
  return std::nullopt;
}

std::string DisagreementText(const LeapDisagreement& d) {
  return "from " + DateText(d.day) + " (" + std::to_string(d.list_offset) +
         " s in the list, " + std::to_string(d.liberfa_offset) +
         " s in liberfa)";
}

// Where SharedLeapTable reads, and whether it has.
struct SharedDirectory {
  // Guards `directory` and `taken` together between SetLeapSecondDirectory and SharedLeapTable.
  std::mutex mutex;
  std::string directory{kSystemTzdataDirectory};
  // Set once SharedLeapTable has copied the directory; later changes are refused.
  bool taken = false;
};

// What NoteLeapTableUse was told; read far more than written, so each flag
// is stored once only.
std::atomic<bool> table_used{false};
std::atomic<bool> past_expiry_seen{false};

// A function-local static is built at its first call, and C++ makes that initialization
// thread-safe.
SharedDirectory& Shared() {
  static SharedDirectory shared;
  return shared;
}

}  // namespace

LiberfaSteps LiberfaLeapTable() {
  LiberfaSteps table;
  // If eraDat never reports a year as dubious, trust runs to the end of the last year scanned.
  table.trusted_until = chr::year{kLastLeapTableYear + 1} / chr::January / 1;
  bool dubious_seen = false;
  for (int year = kFirstLeapSecondYear; year <= kLastLeapTableYear; ++year) {
    for (unsigned month = 1; month <= 12; ++month) {
      double offset;
      const int status = eraDat(year, static_cast<int>(month), 1, 0.0, &offset);
      // A negative status is an eraDat error for that date; the month is skipped.
      if (status < 0) continue;
      const chr::sys_days day = chr::year{year} / chr::month{month} / 1;
      // Status +1: a year so long after liberfa's release that its table
      // may have missed leap seconds.
      if (status == 1 && !dubious_seen) {
        // Months are scanned from January, so the first dubious month is January of that year.
        table.trusted_until = day;
        dubious_seen = true;
      }
      // Offsets from 1972 on are whole seconds; lround removes floating-point noise before
      // comparing.
      const int seconds = static_cast<int>(std::lround(offset));
      // A step is recorded only when the offset changes, so twelve months at 10 s give one entry.
      if (table.steps.empty() || table.steps.back().tai_minus_utc != seconds) {
        table.steps.push_back({day, seconds});
      }
    }
  }
  return table;
}

LeapTable MergeLeapTables(const LeapListReading& list, std::string list_path,
                          const LiberfaSteps& liberfa) {
  LeapTable table;
  table.list_path = std::move(list_path);
  table.list_status = list.status;
  table.liberfa_version = eraVersion();
  const LeapListProblem problem = list.status.problem;
  // A list with a bad hash still parsed, so its disagreement is worth reporting even though it is
  // not used.
  if (problem == LeapListProblem::kNone ||
      problem == LeapListProblem::kBadHash) {
    table.disagreement = FirstDisagreement(list.list, liberfa);
  }
  // Any problem at all falls back to liberfa's steps and expiry alone.
  if (problem != LeapListProblem::kNone) {
    table.steps = liberfa.steps;
    table.expires = liberfa.trusted_until;
    table.source = LeapTableSource::kLiberfa;
    return table;
  }
  table.steps = list.list.steps;
  table.expires = list.list.expires;
  table.list_expires = list.list.expires;
  table.source = LeapTableSource::kList;
  for (const LeapStep& step : liberfa.steps) {
    // Only liberfa steps on or after the list's expiry are appended. A list expiring 2016-12-28
    // gains liberfa's 2017-01-01 step.
    if (step.day < list.list.expires) continue;
    table.steps.push_back(step);
    table.source = LeapTableSource::kListThenLiberfa;
  }
  if (table.source == LeapTableSource::kListThenLiberfa) {
    // The table is then known up to whichever of the two expiries is later.
    table.expires = std::max(table.expires, liberfa.trusted_until);
  }
  return table;
}

LeapTable ReadLeapTable(std::string_view directory) {
  std::string path = LeapSecondListPath(directory);
  const LeapListReading list = ReadLeapSecondList(path);
  return MergeLeapTables(list, std::move(path), LiberfaLeapTable());
}

std::optional<int> TaiMinusUtcSeconds(const LeapTable& table, double mjd) {
  // Written as !(mjd >= first) so that NaN, for which every comparison is false, also returns
  // nothing.
  if (table.steps.empty() || !(mjd >= MjdOf(table.steps.front().day))) {
    return std::nullopt;  // before 1972, or not a number
  }
  // This also keeps a huge mjd such as 1e9 out of the int conversion below.
  if (mjd >= MjdOf(table.steps.back().day)) {
    return table.steps.back().tai_minus_utc;
  }
  // The floor picks the UTC day. For 57753.99 it gives day 17166, which is 2016-12-31, so the
  // result is 36.
  const chr::sys_days day{
      chr::days{static_cast<int>(std::floor(mjd - kMjdOfUnixEpoch))}};
  return OffsetOn(table.steps, day);
}

bool IsPastExpiry(const LeapTable& table, double mjd) {
  // Midnight of the expiry day already counts as past it.
  return mjd >= MjdOf(table.expires);
}

std::string ExpiryNote(const LeapTable& table) {
  const int last = table.steps.empty() ? 0 : table.steps.back().tai_minus_utc;
  return "leap seconds known until " + DateText(table.expires) +
         "; later instants assume TAI-UTC = " + std::to_string(last) +
         " s: update tzdata";
}

std::string LeapTableNote(const LeapTable& table) {
  std::string note;
  switch (table.source) {
    case LeapTableSource::kList:
      // For a list in use, the disagreement is the whole note, so this case returns early instead
      // of taking the suffix added below.
      if (table.disagreement) {
        note = table.list_path + " and liberfa disagree " +
               DisagreementText(*table.disagreement) + "; using the list";
      }
      return note;
    case LeapTableSource::kListThenLiberfa:
      note = table.list_path + " expired on " + DateText(table.list_expires) +
             "; later leap seconds from liberfa's table";
      break;
    case LeapTableSource::kLiberfa:
      note = LeapListProblemText(table.list_status, table.list_path) +
             "; using liberfa's table";
      break;
  }
  if (table.disagreement) {
    note += "; the list disagrees with liberfa " +
            DisagreementText(*table.disagreement);
  }
  return note;
}

std::string LeapTableListing(const LeapTable& table) {
  const std::string liberfa = "liberfa " + table.liberfa_version;
  std::string text = "source\t";
  switch (table.source) {
    case LeapTableSource::kList:
      text += table.list_path;
      break;
    case LeapTableSource::kListThenLiberfa:
      text += table.list_path + ", then " + liberfa;
      break;
    case LeapTableSource::kLiberfa:
      text += liberfa;
      break;
  }
  text += "\nexpires\t" + DateText(table.expires) + "\n";
  for (const LeapStep& step : table.steps) {
    text +=
        DateText(step.day) + "\t" + std::to_string(step.tai_minus_utc) + "\n";
  }
  return text;
}

std::string LeapSecondDirectory(const char* tzdir) {
  // An empty $TZDIR counts as unset.
  if (tzdir != nullptr && *tzdir != '\0') return tzdir;
  return std::string(kSystemTzdataDirectory);
}

bool SetLeapSecondDirectory(std::string directory) {
  SharedDirectory& shared = Shared();
  const std::lock_guard<std::mutex> lock(shared.mutex);
  // Refused once the table exists, so the table always matches the directory it was read from.
  if (shared.taken) return false;
  shared.directory = std::move(directory);
  return true;
}

const LeapTable& SharedLeapTable() {
  // The static is initialized once; concurrent first callers wait for this lambda to finish.
  static const LeapTable table = [] {
    SharedDirectory& shared = Shared();
    std::string directory;
    {
      // `taken` is set under the same lock as the copy, so a concurrent SetLeapSecondDirectory
      // either lands before the copy or fails. The file is read after the lock is released.
      const std::lock_guard<std::mutex> lock(shared.mutex);
      shared.taken = true;
      directory = shared.directory;
    }
    return ReadLeapTable(directory);
  }();
  return table;
}

void NoteLeapTableUse(double mjd) {
  // Loading before storing avoids a write to the shared flag on every call.
  if (!table_used.load(std::memory_order_relaxed)) {
    table_used.store(true, std::memory_order_relaxed);
  }
  // Once the flag is set, the short-circuit skips SharedLeapTable; the first call, though, builds
  // the table and fixes its directory.
  if (!past_expiry_seen.load(std::memory_order_relaxed) &&
      IsPastExpiry(SharedLeapTable(), mjd)) {
    past_expiry_seen.store(true, std::memory_order_relaxed);
  }
}

LeapTableUse LeapTableUseSoFar() {
  // Relaxed loads are enough: the flags order no other data.
  return {.used = table_used.load(std::memory_order_relaxed),
          .past_expiry = past_expiry_seen.load(std::memory_order_relaxed)};
}

}  // namespace orbenta
