/*
 * Tests that element lines read into ElementSetFields and written back by AppendElementSetLines
 * keep every column's digits, and that faults give the expected messages. kPublishedSets supplies
 * real sets in several publishers' layouts. Read followed by write must reproduce each set's lines
 * byte for byte. Older layouts are also read, then rewritten canonically. Broken lines and fields
 * with no two-line form must be refused with a precise message. Alpha-5 catalogue numbers and
 * FitElementValue's rounding are checked on their own.
 */
#include "conversions/element_set_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "conversions/element_set_writer.h"

namespace orbenta {

// Declared directly in orbenta rather than in the unnamed namespace so that argument-dependent
// lookup finds it. Without it, gtest would print failed DecimalValue comparisons as raw bytes. The
// output is the sign, the digits, then "e" and the exponent; for example, BSTAR 0.0002731 prints
// as 2731e-7.
inline void PrintTo(const DecimalValue& v, std::ostream* os) {
  *os << (v.negative ? "-" : "") << v.digits << "e" << v.exponent;
}

namespace {

// Text that does not parse gives a fixed fallback instead of an empty optional. A mistyped
// expectation then fails as a visible mismatch rather than aborting on value().
DecimalValue Value(std::string_view text) {
  return ParseDecimal(text).value_or(DecimalValue{999, 999, true});
}

// `source` names the publisher layout and the feature the pair covers; the tests use it only in
// failure messages.
struct LinePair {
  std::string_view source;
  std::string_view line1;
  std::string_view line2;
};

// Sets as the publishers wrote them, each in its publisher's layout.
// clang-format off
constexpr LinePair kPublishedSets[] = {
  {"ISS, CelesTrak 2024-05-06",
   "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995",
   "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123"},
  {"ISS, Space-Track 2020-12-13",
   "1 25544U 98067A   20348.69171878  .00000888  00000-0  24124-4 0  9995",
   "2 25544  51.6444 180.2777 0001779 128.5985 350.1361 15.49181153259845"},
  {"VANGUARD 1, CelesTrak 2020-10-13: negative BSTAR and derivative",
   "1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998",
   "2 00005  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164218149"},
  {"STARLINK-30, Space-Track 2020-10-13: a second derivative",
   "1 44244U 19029K   20287.12291165  .47180237  12426-4  22139-2 0  9995",
   "2 44244  52.9708 332.0356 0003711 120.7278 242.0157 16.43170483 77756"},
  {"STARLINK-37650, Space-Track 2026-07-25: Alpha-5, no designator",
   "1 A0056U          26206.56324628  .00298392  00000-0  14581-2 0  9997",
   "2 A0056  53.1583 269.3183 0002726  55.9649 304.1633 15.80955512  1793"},
  {"analyst object 270000, Space-Track 2020",
   "1 T0000U          20341.14572529  .00000446  00000-0  15605-2 0  9998",
   "2 T0000  90.2902 300.0888 0031941  22.1325 338.1165 12.95152933 48676"},
  {"SAKURA 1A, Space-Track 2026-09-13: both zero signs in one line",
   "1 10516U 77118A   26256.92890943 -.00000248  00000-0  00000+0 0  9996",
   "2 10516   7.1792 296.3979 0001179 250.2239 117.0673  0.98916938136476"},
  {"16925, deep space, negative second derivative (SGP4-VER.TLE)",
   "1 16925U 86065D   06151.67415771  .02550794 -30915-6  18784-3 0  4486",
   "2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616"},
  {"MOLNIYA 1-83, deep space, negative BSTAR (SGP4-VER.TLE)",
   "1 21897U 92011A   06176.02341244 -.00001273  00000-0 -13525-3 0  3044",
   "2 21897  62.1749 198.0096 7421690 253.0462  20.1561  2.01269994104880"},
};
// clang-format on

std::string Written(const ElementSetFields& fields) {
  std::string out;
  // A non-empty return is the writer's refusal message. The EXPECT fails the calling test but
  // still returns whatever was appended, so the comparison that follows also reports.
  const std::string problem = AppendElementSetLines(out, fields);
  EXPECT_EQ(problem, "");
  return out;
}

// Byte-for-byte equality holds only because the fields keep each line's own zero-exponent sign
// ('+' or '-') along with the digits. ASSERT ends the whole test at the first set that fails to
// read.
TEST(ElementSetFieldsTest, EveryPublishedSetGivesBackItsOwnLines) {
  for (const LinePair& set : kPublishedSets) {
    ElementSetFields fields;
    ASSERT_EQ(ReadElementSetFields("", set.line1, set.line2, fields), "")
        << set.source;
    EXPECT_EQ(Written(fields),
              std::string(set.line1) + "\n" + std::string(set.line2) + "\n")
        << set.source;
  }
}

TEST(ElementSetFieldsTest, ReadsEveryFieldAsItsDigits) {
  // `f` is reused for three sets; each read overwrites every field checked after it.
  ElementSetFields f;
  ASSERT_EQ(ReadElementSetFields("ISS (ZARYA)", kPublishedSets[0].line1,
                                 kPublishedSets[0].line2, f),
            "");
  EXPECT_EQ(f.name, "ISS (ZARYA)");
  EXPECT_EQ(f.catalogue_number, 25544u);
  EXPECT_EQ(f.classification, 'U');
  EXPECT_EQ(f.designator, "98067A");
  EXPECT_EQ(f.epoch, "24127.82853009");
  EXPECT_EQ(f.mean_motion_dot, Value("0.00015698"));
  // " 00000+0" reads as a zero value equal to a default DecimalValue. The '+' survives only in the
  // zero-sign field checked next.
  EXPECT_EQ(f.mean_motion_ddot, DecimalValue{});
  EXPECT_EQ(f.mean_motion_ddot_zero_sign, '+');
  EXPECT_EQ(f.bstar, Value("0.0002731"));
  EXPECT_EQ(f.ephemeris_type, 0);
  // Columns 65-68 of "0  9995" are " 999", so the number is 999 and the final 5 is the checksum.
  EXPECT_EQ(f.element_set_number, 999u);
  EXPECT_EQ(f.inclination, Value("51.6393"));
  EXPECT_EQ(f.right_ascension, Value("160.4574"));
  EXPECT_EQ(f.eccentricity, Value("0.000358"));
  EXPECT_EQ(f.argument_of_perigee, Value("140.6673"));
  // The column holds 205.7250, yet it compares equal to 205.725; eccentricity 0003580 likewise
  // equals 0.000358.
  EXPECT_EQ(f.mean_anomaly, Value("205.725"));
  EXPECT_EQ(f.mean_motion, Value("15.50957674"));
  // Columns 64-68 of "...674452123" are "45212"; the trailing 3 is the checksum.
  EXPECT_EQ(f.revolution_number, 45212u);

  // The mantissa-exponent fields hold the value 0.ddddd × 10^e as it
  // stands: the second derivative divided by six already.
  ASSERT_EQ(ReadElementSetFields("", kPublishedSets[3].line1,
                                 kPublishedSets[3].line2, f),
            "");
  EXPECT_EQ(f.mean_motion_dot, Value("0.47180237"));
  // " 12426-4" is 0.12426e-4 = 0.000012426, which is already nddot divided by six.
  EXPECT_EQ(f.mean_motion_ddot, Value("0.000012426"));
  EXPECT_EQ(f.bstar, Value("0.0022139"));
  ASSERT_EQ(ReadElementSetFields("", kPublishedSets[7].line1,
                                 kPublishedSets[7].line2, f),
            "");
  // "-30915-6" is -0.30915e-6 = -3.0915e-7, a negative mantissa read from column 45.
  EXPECT_EQ(f.mean_motion_ddot, Value("-3.0915e-7"));
  EXPECT_EQ(f.eccentricity, Value("0.5596327"));
  EXPECT_EQ(f.mean_motion, Value("4.88511875"));
}

TEST(ElementSetFieldsTest, OlderLayoutsAreReadAndRewrittenCanonically) {
  // Space-Track's tle class of 2020: the catalogue number padded with a
  // blank, '+' before the mantissas, zeros before the angles. No sign
  // counts in the checksum but '-', so both checksums stay.
  ElementSetFields f;
  ASSERT_EQ(ReadElementSetFields(
                "",
                "1  7659U 75010E   20006.89609018 -.00000112 +00000-0 "
                "+23112-4 0  9997",
                "2  7659 049.8147 183.0634 0188492 336.4370 022.7977 "
                "13.92283035277337",
                f),
            "");
  EXPECT_EQ(Written(f),
            "1 07659U 75010E   20006.89609018 -.00000112  00000-0  23112-4 0  "
            "9997\n"
            "2 07659  49.8147 183.0634 0188492 336.4370  22.7977 "
            "13.92283035277337\n");
  // A year written " 8" is 2008; an ephemeris type left blank is 0.
  ASSERT_EQ(ReadElementSetFields(
                "",
                "1 25544U 98067A    8264.51782528 -.00002182  00000-0 "
                "-11606-4    2927",
                "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 "
                "15.72125391563537",
                f),
            "");
  // The year's blank becomes '0', so columns 19-32 " 8264.51782528" give an epoch that starts
  // "08".
  EXPECT_EQ(f.epoch, "08264.51782528");
  EXPECT_EQ(f.ephemeris_type, 0);
}

struct BrokenSet {
  std::string_view line1;
  std::string_view line2;
  std::string_view problem;
};

// Each case changes one thing in a valid set, with the checksum recomputed where needed, so the
// message names the intended fault. The checksum sums digits and counts '-' as 1; every other
// character counts 0.
TEST(ElementSetFieldsTest, SaysWhyLinesAreNoSet) {
  // clang-format off
  const BrokenSet kCases[] = {
    {"1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9996",
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123",
     "line 1 is not 69 characters beginning with 1 and ending in its checksum"},
    {"1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995",
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.5095767445212",
     "line 2 is not 69 characters beginning with 2 and ending in its checksum"},
    {"1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995",
     "2 25545  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452124",
     "the catalogue numbers of line 1 and line 2 differ"},
    // A column shifted by one: a field runs into the blank after it.
    {"1 25544U 98067A   24127.828530090 .00015698  00000+0  27310-3 0  9995",
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123",
     "line 1: column 33 is not blank"},
    {"1 I5544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9993",
     "2 I5544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452121",
     "line 1 columns 3-7: no catalogue number"},
    // Day 651 of 2010, and day 000: no day of the year.
    {"1 16925U 86065D   10651.67415771  .02550794 -30915-6  18784-3 0  4486",
     "2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616",
     "line 1 columns 19-32: no epoch yyddd.dddddddd"},
    {"1 16925U 86065D   06000.67415771  .02550794 -30915-6  18784-3 0  4489",
     "2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616",
     "line 1 columns 19-32: no epoch yyddd.dddddddd"},
    {"1 25544U 98-67A   24127.82853009  .00015698  00000+0  27310-3 0  9996",
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123",
     "line 1 columns 10-17: no international designator"},
    {"1 25544U 98067A   24127.82853009  .00015698  0000a+0  27310-3 0  9995",
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123",
     "line 1 columns 45-52: no second derivative of mean motion in the "
     "column's form"},
    {"1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995",
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 1.5e1957674452129",
     "line 2 columns 53-63: no mean motion in the column's form"},
    {"1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995",
     "2 25544 -51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452124",
     "line 2 columns 9-16: inclination -51.6393 outside its column "
     "(0 to below 1000)"},
    {"1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0     8",
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123",
     "line 1 columns 65-68: no element set number"},
  };
  // clang-format on
  for (const BrokenSet& c : kCases) {
    // A fresh ElementSetFields per case, since a failed read leaves `fields` partly filled.
    ElementSetFields fields;
    EXPECT_EQ(ReadElementSetFields("", c.line1, c.line2, fields), c.problem)
        << c.line1 << "\n"
        << c.line2;
  }
}

// The pairs on each side of a skipped letter are checked: H9999 = 179999 is followed by J0000 =
// 180000, and N9999 by P0000.
TEST(CatalogueNumberTest, ReadsAndWritesAlpha5) {
  struct Case {
    std::string_view columns;
    std::uint32_t number;
  };
  const Case kCases[] = {
      {"00005", 5},      {"25544", 25544},  {"99999", 99999},
      {"A0000", 100000}, {"H9999", 179999}, {"J0000", 180000},
      {"N9999", 229999}, {"P0000", 230000}, {"T0009", 270009},
      {"Z9999", 339999},
  };
  // Each case goes both ways: columns to number, then the number back to the same five characters.
  for (const Case& c : kCases) {
    EXPECT_EQ(ReadCatalogueNumber(c.columns), c.number) << c.columns;
    std::string out;
    EXPECT_TRUE(AppendCatalogueNumber(out, c.number));
    EXPECT_EQ(out, c.columns);
  }
  // Leading blanks are accepted on reading, but the writer pads with zeros, so "    5" cannot sit
  // in the round-trip table above.
  EXPECT_EQ(ReadCatalogueNumber("    5"), 5u);
  // Refused inputs: a skipped letter, a lowercase letter, an inner blank, a sign, all blanks, and
  // four characters instead of five.
  const std::string_view kRefused[] = {"I0000", "O1234", "a1234", "A 123",
                                       "12 45", "-1234", "     ", "1234"};
  for (std::string_view columns : kRefused) {
    EXPECT_EQ(ReadCatalogueNumber(columns), std::nullopt) << columns;
  }
  std::string out;
  EXPECT_FALSE(AppendCatalogueNumber(out, 340000));
  EXPECT_EQ(out, "");
}

// Every number up to 339999 goes into five columns and back.
TEST(CatalogueNumberTest, EveryNumberReadsBackAsItself) {
  // `out` is cleared on each pass because AppendCatalogueNumber appends. The loop runs 340000
  // times.
  std::string out;
  for (std::uint32_t n = 0; n <= kMaxElementSetCatalogueNumber; ++n) {
    out.clear();
    ASSERT_TRUE(AppendCatalogueNumber(out, n)) << n;
    ASSERT_EQ(ReadCatalogueNumber(out), n) << out;
  }
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions returning
// void.
ElementSetFields Iss() {
  ElementSetFields f;
  EXPECT_EQ(ReadElementSetFields("ISS (ZARYA)", kPublishedSets[0].line1,
                                 kPublishedSets[0].line2, f),
            "");
  return f;
}

TEST(ElementSetWriterTest, WritesTheNameLineThatReadsBack) {
  EXPECT_EQ(Written(Iss()), "ISS (ZARYA)\n" +
                                std::string(kPublishedSets[0].line1) + "\n" +
                                std::string(kPublishedSets[0].line2) + "\n");
  // Names a reader would take for an element line, or strip "0 " off.
  for (const std::string_view name : {"1 TEST", "2 X", "0 ZERO"}) {
    ElementSetFields f = Iss();
    f.name = name;
    EXPECT_EQ(Written(f).substr(0, name.size() + 3),
              "0 " + std::string(name) + "\n");
  }
  ElementSetFields f = Iss();
  f.catalogue_number = 270009;
  EXPECT_EQ(Written(f).substr(12, 8), "1 T0009U");
}

struct Refusal {
  // Each case is a captureless lambda, which converts to this plain function pointer.
  void (*change)(ElementSetFields&);
  std::string_view problem;
};

TEST(ElementSetWriterTest, RefusesWhatHasNoTwoLineForm) {
  // clang-format off
  const Refusal kCases[] = {
    {[](ElementSetFields& f) { f.catalogue_number = 412345; },
     "catalogue number 412345 has no two-line form (above 339999)"},
    {[](ElementSetFields& f) { f.mean_motion = Value("100"); },
     "mean motion 100 outside its column (0 to below 100)"},
    {[](ElementSetFields& f) { f.eccentricity = Value("1"); },
     "eccentricity 1 outside its column (0 to below 1)"},
    {[](ElementSetFields& f) { f.bstar = Value("1e-11"); },
     "BSTAR 1.0e-11 outside its column (exponent beyond one digit)"},
    {[](ElementSetFields& f) { f.mean_motion_ddot = Value("-2e10"); },
     "second derivative of mean motion -20000000000 outside its column "
     "(exponent beyond one digit)"},
    {[](ElementSetFields& f) { f.mean_motion_dot = Value("-1.5"); },
     "first derivative of mean motion -1.5 outside its column "
     "(below 1 in magnitude)"},
    {[](ElementSetFields& f) { f.mean_anomaly = Value("-0.0001"); },
     "mean anomaly -0.0001 outside its column (0 to below 1000)"},
    {[](ElementSetFields& f) { f.inclination = Value("51.63935"); },
     "inclination has more digits than its column holds"},
    {[](ElementSetFields& f) { f.element_set_number = 10000; },
     "element set number 10000 has no two-line form (above 9999)"},
    {[](ElementSetFields& f) { f.revolution_number = 100000; },
     "revolution number 100000 has no two-line form (above 99999)"},
    {[](ElementSetFields& f) { f.ephemeris_type = 10; },
     "ephemeris type 10 has no two-line form (one digit)"},
    {[](ElementSetFields& f) { f.name = "ISS\nZARYA"; },
     "the name holds a control character"},
    {[](ElementSetFields& f) { f.designator = "98067ABCD"; },
     "the international designator is not yynnnppp"},
    {[](ElementSetFields& f) { f.epoch = "24127.8285300"; },
     "the epoch is not yyddd.dddddddd with a day of its year"},
    {[](ElementSetFields& f) { f.epoch = "23366.82853009"; },
     "the epoch is not yyddd.dddddddd with a day of its year"},
    {[](ElementSetFields& f) { f.classification = ' '; },
     "the classification is no letter"},
  };
  // clang-format on
  for (const Refusal& c : kCases) {
    // Each change is applied to a fresh copy of a valid set, so only that one field can be at
    // fault.
    ElementSetFields f = Iss();
    c.change(f);
    // `out` is seeded with "kept" to prove a refused set appends nothing, not even a partial line.
    std::string out = "kept";
    EXPECT_EQ(AppendElementSetLines(out, f), c.problem);
    EXPECT_EQ(out, "kept") << c.problem;
  }
}

// Rounding is half to even. 51.63925 goes to 51.6392 because 2 is even, and 0.000069035 goes up to
// 0.00006904 because 3 is odd. 359.99995 carries up to 360. 99.999999995 would round to 100 and
// 0.99999995 to 1, so both fall outside their columns.
TEST(FitElementValueTest, RoundsToTheColumnOrRefuses) {
  struct Case {
    ElementValue which;
    std::string_view text;
    DecimalFit fit;
    std::string_view fitted;
  };
  // clang-format off
  const Case kCases[] = {
    {ElementValue::kEccentricity, "0.00049233", DecimalFit::kRounded,
     "0.0004923"},
    {ElementValue::kEccentricity, "0.99999995", DecimalFit::kOutside, ""},
    {ElementValue::kEccentricity, "-0.00000004", DecimalFit::kRounded, "0"},
    {ElementValue::kMeanMotion, "99.999999994", DecimalFit::kRounded,
     "99.99999999"},
    {ElementValue::kMeanMotion, "99.999999995", DecimalFit::kOutside, ""},
    {ElementValue::kInclination, "51.63925", DecimalFit::kRounded, "51.6392"},
    {ElementValue::kRightAscension, "359.99995", DecimalFit::kRounded, "360"},
    {ElementValue::kBstar, "0.00012172288", DecimalFit::kRounded,
     "0.00012172"},
    {ElementValue::kBstar, "-0.000011606", DecimalFit::kExact,
     "-0.000011606"},
    {ElementValue::kMeanMotionDdot, "0", DecimalFit::kExact, "0"},
    {ElementValue::kMeanMotionDot, "0.000069035", DecimalFit::kRounded,
     "0.00006904"},
    {ElementValue::kMeanMotionDot, "0.999999995", DecimalFit::kOutside, ""},
  };
  // clang-format on
  for (const Case& c : kCases) {
    DecimalValue value = Value(c.text);
    EXPECT_EQ(FitElementValue(c.which, value), c.fit) << c.text;
    // On kOutside the value must come back unchanged, which the else branch checks against the
    // original text.
    if (c.fit != DecimalFit::kOutside) {
      EXPECT_EQ(value, Value(c.fitted)) << c.text;
    } else {
      EXPECT_EQ(value, Value(c.text)) << c.text;
    }
  }
}

}  // namespace
}  // namespace orbenta
