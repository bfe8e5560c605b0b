// orbenta-convert with the leap-second lists of tests/data/leap-seconds as
// $TZDIR: the table it lists, the notes it writes once a run, and the
// conversions a list with a later leap second moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/convert_test_support.h"

namespace orbenta {
namespace {

const std::string kLists = ORBENTA_TEST_DATA_DIR "/leap-seconds/";

std::string TzdirOf(const std::string& fixture) {
  return "TZDIR=" + kLists + fixture;
}

std::string ListPath(const std::string& fixture) {
  return kLists + fixture + "/leap-seconds.list";
}

Result RunWith(const std::string& fixture,
               const std::vector<std::string>& arguments) {
  return RunProgram(arguments, "", {TzdirOf(fixture)});
}

std::string Note(const std::string& text) {
  return "orbenta-convert: " + text + "\n";
}

const std::string kRealExpiry = Note(
    "leap seconds known until 2026-06-28; later instants assume TAI-UTC = "
    "37 s: update tzdata");

TEST(LeapSecondsTest, ListingOfEachList) {
  struct Case {
    std::string fixture;
    std::string source;
    std::string expires;
    std::string last_step;
    std::string err;
  };
  const std::string liberfa_note = "; using liberfa's table";
  const Case cases[] = {
      {"real", ListPath("real"), "2026-06-28", "2017-01-01\t37", ""},
      {"extra", ListPath("extra"), "2026-06-28", "2026-01-01\t38", ""},
      {"expired", ListPath("expired"), "2023-12-28", "2017-01-01\t37", ""},
  };
  for (const Case& c : cases) {
    const Result r = RunWith(c.fixture, {"--leap-seconds"});
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_GE(lines.size(), 4u) << c.fixture;
    EXPECT_EQ(lines[0], "source\t" + c.source) << c.fixture;
    EXPECT_EQ(lines[1], "expires\t" + c.expires) << c.fixture;
    EXPECT_EQ(lines[2], "1972-01-01\t10") << c.fixture;
    EXPECT_EQ(lines.back(), c.last_step) << c.fixture;
    EXPECT_EQ(r.err, c.err) << c.fixture;
    EXPECT_EQ(r.status, 0) << c.fixture;
  }
}

// A list that cannot be used gives liberfa's table and says why, once.
TEST(LeapSecondsTest, ListingWithoutAUsableList) {
  for (const std::string fixture : {"missing", "broken-hash"}) {
    const Result r = RunWith(fixture, {"--leap-seconds"});
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_GE(lines.size(), 4u) << fixture;
    EXPECT_EQ(lines[0].rfind("source\tliberfa ", 0), 0u) << lines[0];
    EXPECT_EQ(lines.back(), "2017-01-01\t37") << fixture;
    EXPECT_NE(r.err.find(ListPath(fixture)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; using liberfa's table"), std::string::npos)
        << r.err;
    EXPECT_EQ(SplitLines(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.status, 0) << fixture;
  }
}

TEST(LeapSecondsTest, ListingTakesNoInput) {
  const Result r = RunWith("real", {"--leap-seconds", "2455934.5"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "orbenta-convert: --leap-seconds takes no input\n"
            "Try 'orbenta-convert --help' for more information.\n");
  EXPECT_EQ(r.status, 2);
}

// TT of 2026-03-01 00:00 UTC and 2027-01-01 00:00 UTC: 32.184 s and
// TAI - UTC after the midnight, 37 s (0.00080074 day) or 38 s (0.00081231).
TEST(LeapSecondsTest, ConversionsAndNotes) {
  struct Case {
    std::string fixture;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
  };
  const std::vector<std::string> tt = {"--julian-scale", "tt", "--to",
                                       "julian"};
  const auto with = [&](std::vector<std::string> inputs) {
    std::vector<std::string> arguments = tt;
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    return arguments;
  };
  const std::string missing_note =
      Note("no leap-second list at " + ListPath("missing") +
           "; using liberfa's table");
  // clang-format off
  const Case cases[] = {
      // Within the list: no note.
      {"real", with({"2026-03-01"}), "2026-03-01\t2461100.50080074\n", ""},
      // Past its expiry: converted with the last offset, one note a run.
      {"real", with({"2027-01-01", "2028-01-01"}), "2027-01-01\t2461406.50080074\n2028-01-01\t2461771.50080074\n", kRealExpiry},
      // Read back from TT, the same.
      {"real", {"--julian-scale", "tt", "--from", "julian", "--to", "iso", "2461406.50080074"}, "2461406.50080074\t2027-01-01\n", kRealExpiry},
      // A leap second after liberfa's table moves the instants from its day
      // by one second exactly, and not those before.
      {"extra", with({"2025-12-31 23:59:59", "2026-03-01"}), "2025-12-31 23:59:59\t2461041.50078917\n2026-03-01\t2461100.50081231\n", ""},
      // An expired list: the same offsets, its own expiry told.
      {"expired", with({"2024-01-01"}), "2024-01-01\t2460310.50080074\n", Note("leap seconds known until 2023-12-28; later instants assume TAI-UTC = 37 s: update tzdata")},
      // No list: liberfa's table, said once; liberfa's expiry after it.
      {"missing", with({"2026-03-01", "2026-03-02"}), "2026-03-01\t2461100.50080074\n2026-03-02\t2461101.50080074\n", missing_note},
      {"missing", with({"2027-06-01"}), "2027-06-01\t2461557.50080074\n", missing_note + Note("leap seconds known until 2027-01-01; later instants assume TAI-UTC = 37 s: update tzdata")},
      // UTC conversions need no table and note nothing.
      {"missing", {"--to", "julian", "2030-01-01"}, "2030-01-01\t2462502.50000000\n", ""},
      {"real", {"--to", "julian,mjd", "2030-01-01"}, "2030-01-01\t2462502.50000000\t62502.00000000\n", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Result r = RunWith(c.fixture, c.arguments);
    EXPECT_EQ(r.out, c.out) << c.fixture << Joined(c.arguments);
    EXPECT_EQ(r.err, c.err) << c.fixture << Joined(c.arguments);
    EXPECT_EQ(r.status, 0) << c.fixture << Joined(c.arguments);
  }
}

// Every scale that needs TAI - UTC notes the expiry.
TEST(LeapSecondsTest, EveryScaleButUtcNotesTheExpiry) {
  for (const std::string scale : {"tai", "tt", "tdb", "gps"}) {
    const Result r =
        RunWith("real", {"--julian-scale", scale, "--to", "mjd", "2030-01-01"});
    EXPECT_EQ(r.err, kRealExpiry) << scale;
    EXPECT_EQ(r.status, 0) << scale;
  }
  // jyear, byear (TT) and gpsweek (GPS) columns too, in a UTC run; not
  // decimalyear, which is UTC.
  for (const std::string column : {"jyear", "byear", "gpsweek"}) {
    const Result r = RunWith("real", {"--to", column, "2030-01-01"});
    EXPECT_EQ(r.err, kRealExpiry) << column;
    EXPECT_EQ(r.status, 0) << column;
  }
  for (const std::string column : {"mjd", "decimalyear"}) {
    const Result r = RunWith(
        "real", {"--julian-scale", "utc", "--to", column, "2030-01-01"});
    EXPECT_EQ(r.err, "") << column;
  }
}

// Many lines past the expiry on standard input: one note for the run.
TEST(LeapSecondsTest, OneNoteForManyLines) {
  std::string input;
  for (int year = 2030; year < 2530; ++year) {
    input += std::to_string(year) + "-01-01\n";
  }
  const Result r = RunProgram({"--julian-scale", "tdb", "--to", "julian"},
                              input, {TzdirOf("real")});
  EXPECT_EQ(SplitLines(r.out).size(), 500u);
  EXPECT_EQ(r.err, kRealExpiry);
  EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace orbenta
