#include "conversions/leap_second_table.h"

#include <erfa.h>
#include <erfaextra.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace orbenta {
namespace {

using namespace std::chrono;

const std::string kLists = ORBENTA_TEST_DATA_DIR "/leap-seconds/";

// The Modified Julian Date of a day's midnight.
double Mjd(sys_days day) {
  return 40'587.0 + static_cast<double>(day.time_since_epoch().count());
}

// liberfa's table against IERS's list: the two sources agree on every step,
// and the bound from which eraDat calls a year dubious is where it says.
TEST(LeapSecondTableTest, LiberfaTable) {
  const LiberfaSteps liberfa = LiberfaLeapTable();
  const LeapListReading real =
      ReadLeapSecondList(kLists + "real/leap-seconds.list");
  EXPECT_EQ(liberfa.steps, real.list.steps);
  const year_month_day bound{liberfa.trusted_until};
  EXPECT_EQ(bound.month(), January);
  EXPECT_EQ(bound.day(), day{1});
  EXPECT_GT(liberfa.trusted_until, liberfa.steps.back().day);
  const int y = static_cast<int>(bound.year());
  double offset;
  EXPECT_EQ(eraDat(y - 1, 12, 31, 0.0, &offset), 0);
  EXPECT_EQ(eraDat(y, 1, 1, 0.0, &offset), 1);
}

// Each fixture's list merged with liberfa's table: the steps used, the
// expiry, the disagreement and the note.
TEST(LeapSecondTableTest, MergesEachFixture) {
  const LiberfaSteps liberfa = LiberfaLeapTable();
  const std::string liberfa_until = [&] {
    const year_month_day d{liberfa.trusted_until};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u",
                  static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return std::string(text);
  }();
  struct Case {
    std::string folder;
    LeapTableSource source;
    LeapStep last;
    std::optional<sys_days> expires;  // nothing: liberfa's bound
    std::optional<LeapDisagreement> disagreement;
    std::string note;  // after the list's path, or whole when it has none
  };
  const Case cases[] = {
      {"real",
       LeapTableSource::kList,
       {sys_days{2017y / January / 1}, 37},
       sys_days{2026y / June / 28},
       std::nullopt,
       ""},
      // A leap second liberfa does not know yet.
      {"extra",
       LeapTableSource::kList,
       {sys_days{2026y / January / 1}, 38},
       sys_days{2026y / June / 28},
       std::nullopt,
       ""},
      {"expired",
       LeapTableSource::kList,
       {sys_days{2017y / January / 1}, 37},
       sys_days{2023y / December / 28},
       std::nullopt,
       ""},
      // A valid list is trusted over liberfa, and the difference said.
      {"disagreeing",
       LeapTableSource::kList,
       {sys_days{2016y / July / 1}, 37},
       sys_days{2026y / June / 28},
       LeapDisagreement{sys_days{2016y / July / 1}, 37, 36},
       " and liberfa disagree from 2016-07-01 (37 s in the list, 36 s in "
       "liberfa); using the list"},
      // A corrupt one is not.
      {"broken-hash",
       LeapTableSource::kLiberfa,
       {sys_days{2017y / January / 1}, 37},
       std::nullopt,
       LeapDisagreement{sys_days{2017y / January / 1}, 36, 37},
       ": its hash line does not match its contents; using liberfa's table; "
       "the list disagrees with liberfa from 2017-01-01 (36 s in the list, "
       "37 s in liberfa)"},
      {"missing",
       LeapTableSource::kLiberfa,
       {sys_days{2017y / January / 1}, 37},
       std::nullopt,
       std::nullopt,
       "no leap-second list at " + kLists +
           "missing/leap-seconds.list; using liberfa's table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("folder: " + c.folder);
    const LeapTable table = ReadLeapTable(kLists + c.folder);
    const std::string path = kLists + c.folder + "/leap-seconds.list";
    EXPECT_EQ(table.list_path, path);
    EXPECT_EQ(table.source, c.source);
    ASSERT_FALSE(table.steps.empty());
    EXPECT_EQ(table.steps.front(),
              (LeapStep{sys_days{1972y / January / 1}, 10}));
    EXPECT_EQ(table.steps.back(), c.last);
    EXPECT_EQ(table.expires, c.expires.value_or(liberfa.trusted_until));
    EXPECT_EQ(table.disagreement, c.disagreement);
    const std::string note =
        c.note.empty() || c.note.starts_with("no ") ? c.note : path + c.note;
    EXPECT_EQ(LeapTableNote(table), note);
    if (c.source == LeapTableSource::kLiberfa) {
      EXPECT_EQ(table.steps, liberfa.steps);
      EXPECT_EQ(ExpiryNote(table),
                "leap seconds known until " + liberfa_until +
                    "; later instants assume TAI-UTC = 37 s: update tzdata");
    }
  }
}

// The leap second only the list knows moves TAI - UTC from its day on.
TEST(LeapSecondTableTest, ExtraLeapSecondFromItsDay) {
  const LeapTable table = ReadLeapTable(kLists + "extra");
  const double day = Mjd(sys_days{2026y / January / 1});
  EXPECT_EQ(TaiMinusUtcSeconds(table, day - 1.0), 37);
  EXPECT_EQ(TaiMinusUtcSeconds(table, day - 1e-6), 37);
  EXPECT_EQ(TaiMinusUtcSeconds(table, day), 38);
  EXPECT_EQ(TaiMinusUtcSeconds(table, day + 10000.0), 38);
}

TEST(LeapSecondTableTest, TaiMinusUtcAcrossTheTable) {
  const LeapTable table = ReadLeapTable(kLists + "real");
  struct Case {
    double mjd;
    std::optional<int> offset;
  };
  const Case cases[] = {
      {41317.0, 10},  // 1972-01-01
      {41317.999, 10},
      {41499.0, 11},  // 1972-07-01
      {41498.5, 10},
      {57753.99, 36},             // 2016-12-31
      {57754.0, 37},              // 2017-01-01
      {1e9, 37},                  // far after: the last offset holds
      {41316.999, std::nullopt},  // before 1972: ERFA's drift, not the table
      {-1e9, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TaiMinusUtcSeconds(table, c.mjd), c.offset) << "mjd: " << c.mjd;
  }
}

TEST(LeapSecondTableTest, PastTheExpiry) {
  const LeapTable table = ReadLeapTable(kLists + "expired");
  const double expiry = Mjd(sys_days{2023y / December / 28});
  EXPECT_FALSE(IsPastExpiry(table, expiry - 1e-8));
  EXPECT_TRUE(IsPastExpiry(table, expiry));
  EXPECT_TRUE(IsPastExpiry(table, expiry + 3650.0));
  EXPECT_FALSE(IsPastExpiry(table, Mjd(sys_days{1990y / January / 1})));
  EXPECT_EQ(ExpiryNote(table),
            "leap seconds known until 2023-12-28; later instants assume "
            "TAI-UTC = 37 s: update tzdata");
}

// Lists that differ from liberfa in time rather than in content, merged in
// memory.
TEST(LeapSecondTableTest, MergesListsOlderThanLiberfa) {
  const LiberfaSteps liberfa = LiberfaLeapTable();
  LeapListReading old = ReadLeapSecondList(kLists + "real/leap-seconds.list");
  ASSERT_EQ(old.list.steps.back().day, sys_days{2017y / January / 1});
  old.list.steps.pop_back();  // as tzdata had it before 2016-07
  // Expired before liberfa's step of 2017-01-01: liberfa's step follows.
  old.list.expires = sys_days{2016y / December / 28};
  const LeapTable older =
      MergeLeapTables(old, "/old/leap-seconds.list", liberfa);
  EXPECT_EQ(older.source, LeapTableSource::kListThenLiberfa);
  EXPECT_EQ(older.steps, liberfa.steps);
  EXPECT_EQ(older.expires, liberfa.trusted_until);
  EXPECT_EQ(older.disagreement, std::nullopt);
  EXPECT_EQ(LeapTableNote(older),
            "/old/leap-seconds.list expired on 2016-12-28; later leap seconds "
            "from liberfa's table");
  // Valid past 2017-01-01, the list says there was no step there: trusted,
  // and the disagreement said.
  old.list.expires = sys_days{2017y / June / 28};
  const LeapTable denying =
      MergeLeapTables(old, "/old/leap-seconds.list", liberfa);
  EXPECT_EQ(denying.source, LeapTableSource::kList);
  EXPECT_EQ(denying.steps.back(), (LeapStep{sys_days{2015y / July / 1}, 36}));
  EXPECT_EQ(denying.disagreement,
            (LeapDisagreement{sys_days{2017y / January / 1}, 36, 37}));
}

TEST(LeapSecondTableTest, Listing) {
  const LeapTable real = ReadLeapTable(kLists + "real");
  const std::string listing = LeapTableListing(real);
  EXPECT_TRUE(listing.starts_with("source\t" + kLists +
                                  "real/leap-seconds.list\n"
                                  "expires\t2026-06-28\n"
                                  "1972-01-01\t10\n"
                                  "1972-07-01\t11\n"))
      << listing;
  EXPECT_TRUE(listing.ends_with("\n2015-07-01\t36\n2017-01-01\t37\n"))
      << listing;
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 2 + 28);
  const std::string fallback =
      LeapTableListing(ReadLeapTable(kLists + "missing"));
  EXPECT_TRUE(fallback.starts_with(std::string("source\tliberfa ") +
                                   eraVersion() + "\n"))
      << fallback;
}

TEST(LeapSecondTableTest, DirectoryFromTzdir) {
  EXPECT_EQ(LeapSecondDirectory(nullptr), "/usr/share/zoneinfo");
  EXPECT_EQ(LeapSecondDirectory(""), "/usr/share/zoneinfo");
  EXPECT_EQ(LeapSecondDirectory("/opt/tz"), "/opt/tz");
}

// The one table of the process: read once, from the directory named before.
TEST(LeapSecondTableTest, SharedTableReadOnce) {
  ASSERT_TRUE(SetLeapSecondDirectory(kLists + "extra"));
  const LeapTable& table = SharedLeapTable();
  EXPECT_EQ(table.steps.back(), (LeapStep{sys_days{2026y / January / 1}, 38}));
  EXPECT_EQ(&SharedLeapTable(), &table);
  EXPECT_FALSE(SetLeapSecondDirectory(kLists + "real"));
  EXPECT_EQ(SharedLeapTable().steps.back().tai_minus_utc, 38);
}

}  // namespace
}  // namespace orbenta
