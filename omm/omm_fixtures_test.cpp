// The fixtures in tests/data/omm (written by make_fixtures.py): a handful of
// element sets in every encoding and both publishers' flavours. Each file
// gives back every set, and the TLE epoch, the OMM EPOCH and the Julian
// date agree exactly.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_epoch.h"
#include "omm/omm_reader.h"
#include "omm/omm_recording_sink.h"

namespace orbenta {
namespace {

const std::string kDir = ORBENTA_TEST_DATA_DIR "/omm/";

std::string ReadFile(const std::string& name) {
  std::ifstream file(kDir + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

struct Set {
  std::string catalogue_number, name, omm_epoch, norad_epoch, julian_date;
};

std::vector<Set> ReadSets() {
  std::vector<Set> sets;
  for (const std::string& line : Split(ReadFile("sets.tsv"), '\n')) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() == 5) sets.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return sets;
}

// The catalogue number of a TLE's columns 3-7, Alpha-5 letters read.
std::string TleCatalogueNumber(std::string_view field) {
  constexpr std::string_view kAlpha5 = "ABCDEFGHJKLMNPQRSTUVWXYZ";
  std::string digits(field.substr(1));
  const std::size_t letter = kAlpha5.find(field[0]);
  if (letter == std::string_view::npos) {
    digits = std::string(1, field[0]) + digits;
    return std::to_string(std::stoi(digits));
  }
  return std::to_string(10 + letter) + digits;
}

// Catalogue number to the epoch text of line 1 (columns 19-32).
std::map<std::string, std::string> ReadTleEpochs() {
  std::map<std::string, std::string> epochs;
  for (const std::string& line : Split(ReadFile("sets.tle"), '\n')) {
    if (line.size() == 69 && line.starts_with("1 ")) {
      epochs[TleCatalogueNumber(line.substr(2, 5))] = line.substr(18, 14);
    }
  }
  return epochs;
}

// The Julian date text of a NORAD epoch text, the start of its year from
// ERFA and the day counted in whole 1e-8 days.
std::string JulianOfNorad(std::string_view norad) {
  const int yy = std::stoi(std::string(norad.substr(0, 2)));
  double djm0 = 0, djm = 0;
  EXPECT_EQ(eraCal2jd(yy < 57 ? 2000 + yy : 1900 + yy, 1, 1, &djm0, &djm), 0);
  const auto twice_january_first = static_cast<std::int64_t>((djm0 + djm) * 2);
  const std::int64_t units =
      twice_january_first * 50000000 +
      (std::stoll(std::string(norad.substr(2, 3))) - 1) * 100000000 +
      std::stoll(std::string(norad.substr(6, 8)));
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64 ".%08" PRId64, units / 100000000,
                units % 100000000);
  return text;
}

TEST(OmmFixturesTest, TleEpochOmmEpochAndJulianDateAgree) {
  const std::vector<Set> sets = ReadSets();
  const std::map<std::string, std::string> tle_epochs = ReadTleEpochs();
  ASSERT_EQ(sets.size(), 6u);
  ASSERT_EQ(tle_epochs.size(), 4u);
  for (const Set& set : sets) {
    SCOPED_TRACE(set.catalogue_number);
    const std::optional<EpochEntry> entry = ReadOmmEpoch(set.omm_epoch);
    ASSERT_TRUE(entry.has_value());
    ASSERT_EQ(entry->field, EpochField::kNorad);  // all within 1957-2056
    EXPECT_EQ(JulianOfNorad(entry->text), set.julian_date);
    std::string omm;
    EXPECT_TRUE(AppendOmmEpochFromJulianText(
        omm, std::u16string(set.julian_date.begin(), set.julian_date.end())));
    EXPECT_EQ(omm, set.omm_epoch);
    const auto tle = tle_epochs.find(set.catalogue_number);
    if (set.norad_epoch == "-") {
      EXPECT_EQ(tle, tle_epochs.end());
    } else {
      EXPECT_EQ(entry->text, set.norad_epoch);
      ASSERT_NE(tle, tle_epochs.end());
      EXPECT_EQ(tle->second, set.norad_epoch);
    }
  }
}

// The recording sink's lines without their places ("25544|ISS (ZARYA)|norad
// 08264.51782528", "! message"): the fixture's table knows no lines.
std::vector<std::string> WithoutPlaces(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

std::vector<std::string> ReadOmm(const std::vector<std::string_view>& blocks,
                                 std::optional<OmmEncoding>* encoding) {
  OmmRecordingSink sink;
  OmmReader reader(sink);
  for (const std::string_view block : blocks) reader.Feed(block);
  reader.Finish();
  *encoding = reader.Encoding();
  return WithoutPlaces(sink.lines);
}

struct Fixture {
  std::string_view file;
  OmmEncoding encoding;
  std::size_t sets;  // the first this many of sets.tsv
};

// clang-format off
constexpr Fixture kFixtures[] = {
    {"celestrak.json", OmmEncoding::kJson, 6},
    {"spacetrack.json", OmmEncoding::kJson, 6},
    {"celestrak.csv", OmmEncoding::kCsv, 6},
    {"spacetrack.csv", OmmEncoding::kCsv, 6},
    {"celestrak.xml", OmmEncoding::kXml, 6},
    {"spacetrack.xml", OmmEncoding::kXml, 6},
    {"iss.xml", OmmEncoding::kXml, 1},
    {"celestrak.kvn", OmmEncoding::kKvn, 6},
};
// clang-format on

TEST(OmmFixturesTest, EveryEncodingGivesBackEverySet) {
  const std::vector<Set> sets = ReadSets();
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.file);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < fixture.sets; ++i) {
      const Set& set = sets[i];
      expected.push_back(set.catalogue_number + "|" + set.name + "|norad " +
                         ReadOmmEpoch(set.omm_epoch)->text);
    }
    const std::string text = ReadFile(std::string(fixture.file));
    std::optional<OmmEncoding> encoding;
    EXPECT_EQ(ReadOmm({text}, &encoding), expected);
    EXPECT_EQ(encoding, fixture.encoding);
    EXPECT_EQ(FirstOmmEpoch(text), ReadOmmEpoch(sets[0].omm_epoch));
  }
}

// Every fixture fed in two blocks cut at every position, and byte by byte,
// gives what it gives whole.
TEST(OmmFixturesTest, BlocksOfAnySizeGiveTheSame) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.file);
    const std::string text = ReadFile(std::string(fixture.file));
    const std::string_view view = text;
    std::optional<OmmEncoding> encoding;
    const std::vector<std::string> whole = ReadOmm({view}, &encoding);
    ASSERT_FALSE(whole.empty());
    for (std::size_t cut = 0; cut <= view.size(); ++cut) {
      ASSERT_EQ(ReadOmm({view.substr(0, cut), view.substr(cut)}, &encoding),
                whole)
          << "cut at " << cut;
    }
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < view.size(); ++i) {
      bytes.push_back(view.substr(i, 1));
    }
    EXPECT_EQ(ReadOmm(bytes, &encoding), whole);
  }
}

// python-sgp4's own OMM readers as the reference (make_sgp4_fixture.py):
// random records as CSV and XML; the catalogue numbers and names agree
// exactly, the Julian dates within 1e-8 day (half of it is the rounding
// onto the grid of an epoch written to the microsecond).
TEST(OmmFixturesTest, AgreesWithPythonSgp4) {
  struct Expected {
    std::string catalogue_number, name;
    double jd = 0, fraction = 0;
  };
  std::vector<Expected> expected;
  for (const std::string& line : Split(ReadFile("sgp4_expected.tsv"), '\n')) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, '\t');
    ASSERT_EQ(f.size(), 4u) << line;
    expected.push_back({f[0], f[1], std::stod(f[2]), std::stod(f[3])});
  }
  ASSERT_EQ(expected.size(), 400u);
  for (const std::string_view file : {"sgp4_records.csv", "sgp4_records.xml"}) {
    SCOPED_TRACE(file);
    std::vector<std::string> records;
    {
      OmmRecordingSink sink;
      OmmReader reader(sink);
      reader.Feed(ReadFile(std::string(file)));
      reader.Finish();
      records = WithoutPlaces(sink.lines);
    }
    ASSERT_EQ(records.size(), expected.size());
    int julian_texts = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::vector<std::string> got = Split(records[i], '|');
      ASSERT_EQ(got.size(), 3u) << records[i];
      const Expected& want = expected[i];
      EXPECT_EQ(got[0], want.catalogue_number) << i;
      EXPECT_EQ(got[1], want.name) << i;
      // The epoch's Julian date text: the NORAD text's through ERFA, or
      // the Julian text as it enters the chain.
      const bool norad = got[2].starts_with("norad ");
      const std::string epoch = got[2].substr(got[2].find(' ') + 1);
      const std::string julian = norad ? JulianOfNorad(epoch) : epoch;
      julian_texts += norad ? 0 : 1;
      const std::size_t point = julian.find('.');
      const double whole = std::stod(julian.substr(0, point));
      const double fraction = std::stod("0" + julian.substr(point));
      EXPECT_NEAR((whole - want.jd) + (fraction - want.fraction), 0, 1e-8)
          << i << ": " << julian;
    }
    EXPECT_GT(julian_texts, 50);  // epochs outside 1957-2056 are among them
  }
}

}  // namespace
}  // namespace orbenta
