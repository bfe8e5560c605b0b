/*
 * Tests the conversions between two-line sets and OMM values, both against tables and against
 * hand-made cases. Each published.tsv row goes three ways: lines to fields and back to lines,
 * values to fields to lines, and fields to texts in the publisher's style. Each sgp4_sets.tsv row
 * is checked against the values python-sgp4 reads from the same lines. The hand-made cases start
 * from IssTexts and change one value each, checking the refusal message, the rounding count, the
 * wrap flag or the line written. Lines and StyleOf serve all of them.
 */
#include "conversions/element_set_omm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversions/element_set_test_support.h"
#include "conversions/element_set_writer.h"
#include "omm/omm_epoch.h"

namespace orbenta {

// gtest finds PrintTo by argument-dependent lookup in the namespace of DecimalValue. That is why
// it sits in orbenta and not in the unnamed namespace, whose functions that lookup would not see.
inline void PrintTo(const DecimalValue& v, std::ostream* os) {
  *os << (v.negative ? "-" : "") << v.digits << "e" << v.exponent;
}

namespace {

// A writer problem fails the test without stopping it. The text written so far is still returned,
// so the caller's comparison shows what came out.
std::string Lines(const ElementSetFields& fields) {
  std::string out;
  EXPECT_EQ(AppendElementSetLines(out, fields), "");
  return out;
}

// Only the forms whose publisher style we write get a style. For any other form the caller writes
// JSON texts and compares the numbers by value, not by text.
std::optional<OmmNumberStyle> StyleOf(std::string_view form) {
  if (form == "celestrak-json") return OmmNumberStyle::kCelesTrakJson;
  if (form == "celestrak-text") return OmmNumberStyle::kCelesTrakText;
  if (form == "spacetrack") return OmmNumberStyle::kSpaceTrack;
  return std::nullopt;
}

TEST(PublishedSetsTest, EachFormGivesTheOther) {
  const auto rows = Rows("published.tsv");
  ASSERT_FALSE(rows.empty());
  for (const auto& cells : rows) {
    const PublishedRow row(cells);
    SCOPED_TRACE(row.id + ": " + row.line1);
    ElementSetFields from_lines;
    // Rows marked derived skip reading the published lines; their fields come only from the
    // values.
    if (!row.Derived()) {
      // The lines as published give back themselves.
      ASSERT_EQ(
          ReadElementSetFields(row.name, row.line1, row.line2, from_lines), "");
      EXPECT_EQ(Lines(from_lines), row.Expected());
    }
    // A row without values tests the lines alone.
    if (!row.values) continue;
    // The values give the lines, rounded where the columns hold fewer
    // digits; the publisher's sign of an exponent 0 taken from its lines.
    ElementSetFields from_values;
    ElementSetAdjustments adjustments;
    ASSERT_EQ(FieldsFromMeanElements(*row.values, from_values, adjustments),
              "");
    // The table records how many values each row's columns had to round. No published revolution
    // number here exceeds 99999, so nothing may wrap.
    EXPECT_EQ(adjustments.rounded, row.rounded);
    EXPECT_FALSE(adjustments.revolution_wrapped);
    if (!row.Derived()) {
      // A zero written with an exponent carries a sign in the lines ("00000+0") that a value text
      // cannot hold, so the lines' sign is copied before comparing. Derived rows have no lines to
      // copy it from.
      from_values.mean_motion_ddot_zero_sign =
          from_lines.mean_motion_ddot_zero_sign;
      from_values.bstar_zero_sign = from_lines.bstar_zero_sign;
    }
    EXPECT_EQ(Lines(from_values), row.Expected());
    if (row.Derived()) continue;
    // The lines give the values: as the publisher wrote them, text for
    // text, where we write the publisher's style; else number for number.
    MeanElementTexts texts;
    const std::optional<OmmNumberStyle> style = StyleOf(row.form);
    MeanElementTextsFromFields(
        from_lines, style.value_or(OmmNumberStyle::kCelesTrakJson), texts);
    for (std::size_t i = 0; i < kMeanElementCount; ++i) {
      const std::string_view published = (*row.values)[i].value_or("");
      SCOPED_TRACE(kMeanElementKeys[i]);
      // The name, designator, epoch and classification are not numbers, so their texts must match
      // in every form. The other values from an unsupported style pass when they parse to the same
      // decimal, however they are written.
      if (style || i == Index(MeanElement::kObjectName) ||
          i == Index(MeanElement::kObjectId) ||
          i == Index(MeanElement::kEpoch) ||
          i == Index(MeanElement::kClassificationType)) {
        EXPECT_EQ(texts[i], published);
      } else {
        EXPECT_EQ(ParseDecimal(texts[i]), ParseDecimal(published));
      }
    }
  }
}

TEST(Sgp4SetsTest, ColumnsAgreeWithPythonSgp4) {
  const auto rows = Rows("sgp4_sets.tsv");
  ASSERT_FALSE(rows.empty());
  for (const auto& cells : rows) {
    // Columns 0 and 1 hold the lines, 2 and 3 either kAbsent or a second pair of lines that must
    // equal the first, and the values start at column 4.
    const std::string& line1 = cells.at(0);
    const std::string& line2 = cells.at(1);
    SCOPED_TRACE(line1 + "\n" + line2);
    ElementSetFields fields;
    ASSERT_EQ(ReadElementSetFields("", line1, line2, fields), "");
    const std::string lines = line1 + "\n" + line2 + "\n";
    EXPECT_EQ(Lines(fields), lines);
    if (cells.at(2) != kAbsent) {
      EXPECT_EQ(lines, cells.at(2) + "\n" + cells.at(3) + "\n");
    }
    const MeanElementViews python = Views(cells, 4);
    // python-sgp4's doubles agree with the columns to the columns' digits.
    for (const auto& [element, which] : kNumberColumns) {
      SCOPED_TRACE(MeanElementKey(element));
      std::optional<DecimalValue> value =
          ParseDecimal(python[Index(element)].value_or(""));
      ASSERT_TRUE(value.has_value());
      // The library's value must first lie inside the column's range. It must then equal the
      // column's value exactly, since both come from the same digits.
      ASSERT_NE(FitElementValue(which, *value), DecimalFit::kOutside);
      EXPECT_EQ(*value, ValueOf(fields, which));
    }
    MeanElementTexts ours;
    MeanElementTextsFromFields(fields, OmmNumberStyle::kCelesTrakJson, ours);
    // Only the whole numbers and the two letters or ids are compared as texts. The fractional
    // numbers were compared above, and the epoch follows below.
    for (const std::size_t i :
         {Index(MeanElement::kObjectId), Index(MeanElement::kEphemerisType),
          Index(MeanElement::kClassificationType),
          Index(MeanElement::kNoradCatId), Index(MeanElement::kElementSetNo),
          Index(MeanElement::kRevAtEpoch)}) {
      // A value python-sgp4 does not give is skipped.
      if (python[i]) {
        EXPECT_EQ(ours[i], *python[i]) << kMeanElementKeys[i];
      }
    }
    // Its epoch lies within a microsecond of the grid point.
    const std::optional<EpochEntry> epoch =
        ReadOmmEpoch(*python[Index(MeanElement::kEpoch)]);
    ASSERT_TRUE(epoch.has_value());
    // The epoch read back must land on the very two-line epoch text the lines hold.
    EXPECT_EQ(epoch->text, fields.epoch);
    // Read back, python-sgp4's values give the lines: each rounded to its
    // column is the column's value.
    ElementSetFields from_python;
    ElementSetAdjustments adjustments;
    ASSERT_EQ(FieldsFromMeanElements(python, from_python, adjustments), "");
    // The lines were read with an empty name, so any name read back is dropped; otherwise a name
    // line would be written. The zero signs are copied for the same reason as in the published
    // test.
    from_python.name.clear();
    from_python.mean_motion_ddot_zero_sign = fields.mean_motion_ddot_zero_sign;
    from_python.bstar_zero_sign = fields.bstar_zero_sign;
    EXPECT_EQ(Lines(from_python), lines);
  }
}

// A two-line epoch and the OMM EPOCH it must give.
struct EpochCase {
  std::string_view norad;
  std::string_view iso;
};

// Worked example: day fraction .82853009 × 86400 = 71584.999776 s, which is 19:53:04.999776.
// 56366.99999999 is the last grid point, 0.000864 s before the year ends. 2023 has 365 days, so
// day 366.5 runs into 2024-01-01 at noon.
TEST(OmmEpochFromNoradEpochTest, WritesTheExactInstant) {
  // clang-format off
  const EpochCase kCases[] = {
    {"24127.82853009", "2024-05-06T19:53:04.999776"},  // CelesTrak's ISS
    {"20348.69171878", "2020-12-13T16:36:04.502592"},  // Space-Track's ISS
    {"20287.12291165", "2020-10-13T02:56:59.566560"},
    {"08264.51782528", "2008-09-20T12:25:40.104192"},
    {"57001.00000000", "1957-01-01T00:00:00.000000"},
    {"56366.99999999", "2056-12-31T23:59:59.999136"},
    {"23366.50000000", "2024-01-01T12:00:00.000000"},  // past the year's end
  };
  // clang-format on
  for (const EpochCase& c : kCases) {
    // The leading "=" shows the epoch is appended after what the string already held.
    std::string out = "=";
    EXPECT_TRUE(AppendOmmEpochFromNoradEpoch(out, c.norad)) << c.norad;
    EXPECT_EQ(out, "=" + std::string(c.iso));
  }
  // Refused texts: four digits before the point, a comma, a letter, an empty text, and nine
  // decimals. Each must leave the string as it was.
  for (const std::string_view text :
       {"2412.82853009", "24127,82853009", "24127.8285300x", "",
        "24127.828530090"}) {
    std::string out = "=";
    EXPECT_FALSE(AppendOmmEpochFromNoradEpoch(out, text)) << text;
    EXPECT_EQ(out, "=");
  }
}

// CelesTrak's ISS of 2024-05-06 as its JSON writes it.
MeanElementTexts IssTexts() {
  // Values in MeanElement order, as CelesTrak's JSON writes them: the shortest texts, so "205.725"
  // stands for the column's 205.7250 and "0" for the zero second derivative.
  return {"ISS (ZARYA)", "1998-067A", "2024-05-06T19:53:04.999776",
          "15.50957674", "0.000358",  "51.6393",
          "160.4574",    "140.6673",  "205.725",
          "0",           "U",         "25544",
          "999",         "45212",     "0.0002731",
          "0.00015698",  "0"};
}

constexpr std::string_view kIssLines =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995\n"
    "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123\n";

// One value replaced in IssTexts and the message expected for it; a text of nullopt leaves the key
// out altogether.
struct Changed {
  MeanElement element;
  std::optional<std::string_view> text;  // nothing: the key is left out
  std::string_view problem;
};

// UNKNOWN, what the CCSDS forms write for a set without a name or
// designator, gives a set without them, so that such a set comes back
// through XML and KVN unchanged.
TEST(FieldsFromMeanElementsTest, UnknownIsNoNameOrDesignator) {
  const MeanElementTexts iss = IssTexts();
  MeanElementViews views = Views(iss);
  views[Index(MeanElement::kObjectName)] = "UNKNOWN";
  views[Index(MeanElement::kObjectId)] = "UNKNOWN";
  ElementSetFields fields;
  ElementSetAdjustments adjustments;
  ASSERT_EQ(FieldsFromMeanElements(views, fields, adjustments), "");
  EXPECT_EQ(fields.name, "");
  EXPECT_EQ(fields.designator, "");
}

// "99.999999995" rounds half to even at eight decimals to 100.00000000, which the column cannot
// hold. BSTAR 1e-11 needs the mantissa .10000 with exponent -10, and 2.5e9 needs .25000 with
// exponent +10, both two exponent digits.
TEST(FieldsFromMeanElementsTest, RefusesWhatHasNoTwoLineForm) {
  using E = MeanElement;
  // clang-format off
  const Changed kCases[] = {
    {E::kNoradCatId, "412345",
     "catalogue number 412345 has no two-line form (above 339999)"},
    {E::kNoradCatId, "800123456",
     "catalogue number 800123456 has no two-line form (above 339999)"},
    {E::kNoradCatId, "25544.5", "NORAD_CAT_ID is not a whole number"},
    {E::kElementSetNo, "10000",
     "element set number 10000 has no two-line form (above 9999)"},
    {E::kEphemerisType, "10",
     "ephemeris type 10 has no two-line form (above 9)"},
    {E::kMeanMotion, "100", "mean motion 100 outside its column "
                            "(0 to below 100)"},
    {E::kMeanMotion, "99.999999995", "mean motion 99.999999995 outside its "
                                     "column (0 to below 100)"},
    {E::kEccentricity, "1.0", "eccentricity 1 outside its column "
                              "(0 to below 1)"},
    {E::kBstar, "1e-11", "BSTAR 1.0e-11 outside its column "
                         "(exponent beyond one digit)"},
    {E::kMeanMotionDdot, "2.5e9", "second derivative of mean motion "
                                  "2500000000 outside its column "
                                  "(exponent beyond one digit)"},
    {E::kMeanMotionDot, "0.00015698x", "MEAN_MOTION_DOT is no number"},
    {E::kEpoch, "2057-01-01T00:00:00", "EPOCH 2057-01-01T00:00:00 has no "
                                       "two-line form (outside 1957-2056)"},
    {E::kEpoch, "2024-02-30T00:00:00", "no such day: 2024-02-30"},
    {E::kObjectId, "2057-001A", "OBJECT_ID 2057-001A has no two-line form "
                                "(launch year outside 1957-2056)"},
    {E::kObjectId, "1998-67A", "OBJECT_ID is not yyyy-nnnp (year, launch, "
                               "piece)"},
    {E::kClassificationType, "UU", "CLASSIFICATION_TYPE is not one letter"},
    {E::kRevAtEpoch, "-1", "REV_AT_EPOCH is not a whole number"},
    {E::kBstar, std::nullopt, "no BSTAR: a two-line set needs it"},
    {E::kMeanMotion, "", "no MEAN_MOTION: a two-line set needs it"},
  };
  // clang-format on
  for (const Changed& c : kCases) {
    // The views point into iss, so iss is declared first in each pass and outlives them.
    const MeanElementTexts iss = IssTexts();
    MeanElementViews views = Views(iss);
    views[Index(c.element)] = c.text;
    ElementSetFields fields;
    ElementSetAdjustments adjustments;
    EXPECT_EQ(FieldsFromMeanElements(views, fields, adjustments), c.problem)
        << c.text.value_or("(none)");
  }
  // With every value absent, one message names all fifteen required keys in MeanElement order;
  // OBJECT_NAME and OBJECT_ID are the two left out.
  MeanElementViews none;
  ElementSetFields fields;
  ElementSetAdjustments adjustments;
  EXPECT_EQ(FieldsFromMeanElements(none, fields, adjustments),
            "no EPOCH, MEAN_MOTION, ECCENTRICITY, INCLINATION, "
            "RA_OF_ASC_NODE, ARG_OF_PERICENTER, MEAN_ANOMALY, "
            "EPHEMERIS_TYPE, CLASSIFICATION_TYPE, NORAD_CAT_ID, "
            "ELEMENT_SET_NO, REV_AT_EPOCH, BSTAR, MEAN_MOTION_DOT, "
            "MEAN_MOTION_DDOT: a two-line set needs them");
}

// One value replaced, the rounding count and wrap flag expected, and a line that must appear in
// the output.
struct Adjusted {
  MeanElement element;
  std::string_view text;
  int rounded;
  bool wrapped;
  std::string_view line;  // the line that changes, as written
};

// Half-to-even worked through: 0.0003580|5 keeps 0003580, while 0.0003581|5 rounds to 0003582 and
// turns the check digit from 3 to 5. 359.9999|5 rounds up to 360.0000. 19:53:05 is 224 µs off the
// grid point 04.999776 and is counted as rounded. 145212 keeps its last five digits, 45212. 1e25
// modulo 100000 is 0, written as "    0" with check digit 9. Wrapping is flagged, not counted as
// rounding.
TEST(FieldsFromMeanElementsTest, CountsWhatTheColumnsRound) {
  using E = MeanElement;
  // clang-format off
  const Adjusted kCases[] = {
    // Nothing to round: more digits, all zeros; exponents; a 'Z'.
    {E::kEccentricity, "0.00035800", 0, false,
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123"},
    {E::kBstar, ".2731E-3", 0, false,
     "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995"},
    {E::kEpoch, "2024-05-06T19:53:04.999776000Z", 0, false,
     "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995"},
    {E::kEpoch, "2024-127T19:53:04.999776", 0, false,
     "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995"},
    // Onto the grid and the columns, half to even.
    {E::kEpoch, "2024-05-06T19:53:05", 1, false,
     "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995"},
    {E::kEpoch, "2024-05-06T19:53:04.99977600001", 1, false,
     "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995"},
    {E::kEccentricity, "0.00035805", 1, false,
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123"},
    {E::kEccentricity, "0.00035815", 1, false,
     "2 25544  51.6393 160.4574 0003582 140.6673 205.7250 15.50957674452125"},
    {E::kBstar, "0.000273155", 1, false,
     "1 25544U 98067A   24127.82853009  .00015698  00000+0  27316-3 0  9991"},
    {E::kMeanAnomaly, "359.99995", 1, false,
     "2 25544  51.6393 160.4574 0003580 140.6673 360.0000 15.50957674452121"},
    // The revolution number as both publishers write it: its last five
    // digits.
    {E::kRevAtEpoch, "145212", 0, true,
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123"},
    {E::kRevAtEpoch, "1e25", 0, true,
     "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674    09"},
  };
  // clang-format on
  for (const Adjusted& c : kCases) {
    const MeanElementTexts iss = IssTexts();
    MeanElementViews views = Views(iss);
    views[Index(c.element)] = c.text;
    ElementSetFields fields;
    ElementSetAdjustments adjustments;
    ASSERT_EQ(FieldsFromMeanElements(views, fields, adjustments), "") << c.text;
    EXPECT_EQ(adjustments.rounded, c.rounded) << c.text;
    EXPECT_EQ(adjustments.revolution_wrapped, c.wrapped) << c.text;
    // The whole output, name line included, is searched for the changed line with its line end.
    EXPECT_NE(Lines(fields).find(std::string(c.line) + "\n"), std::string::npos)
        << c.text << "\n"
        << Lines(fields);
  }
}

TEST(MeanElementTextsTest, WritesEveryStyleFromTheColumns) {
  const MeanElementTexts iss = IssTexts();
  MeanElementViews views = Views(iss);
  ElementSetFields fields;
  ElementSetAdjustments adjustments;
  ASSERT_EQ(FieldsFromMeanElements(views, fields, adjustments), "");
  // The round trip through the columns gives the published lines, and the JSON texts written back
  // are IssTexts, character for character.
  EXPECT_EQ(Lines(fields), kIssLines);
  MeanElementTexts texts;
  MeanElementTextsFromFields(fields, OmmNumberStyle::kCelesTrakJson, texts);
  EXPECT_EQ(texts, IssTexts());
  // A second derivative with more decimals than Space-Track's thirteen, a
  // blank designator, a value below 0.0001 in JSON.
  fields.mean_motion_ddot = *ParseDecimal("1.2345e-10");
  fields.designator.clear();
  // Below 0.0001 in size, so JSON switches to "-6.903e-5" while Space-Track's eight fixed decimals
  // hold it as it is.
  fields.mean_motion_dot = *ParseDecimal("-0.00006903");
  MeanElementTextsFromFields(fields, OmmNumberStyle::kSpaceTrack, texts);
  EXPECT_EQ(texts[Index(MeanElement::kMeanMotionDdot)], "0.00000000012345");
  EXPECT_EQ(texts[Index(MeanElement::kMeanMotionDot)], "-0.00006903");
  EXPECT_EQ(texts[Index(MeanElement::kObjectId)], "");
  MeanElementTextsFromFields(fields, OmmNumberStyle::kCelesTrakJson, texts);
  EXPECT_EQ(texts[Index(MeanElement::kMeanMotionDdot)], "1.2345e-10");
  EXPECT_EQ(texts[Index(MeanElement::kMeanMotionDot)], "-6.903e-5");
  MeanElementTextsFromFields(fields, OmmNumberStyle::kCelesTrakText, texts);
  EXPECT_EQ(texts[Index(MeanElement::kMeanMotionDdot)], ".12345E-9");
  EXPECT_EQ(texts[Index(MeanElement::kMeanMotionDot)], "-.6903E-4");
  // And back: a blank designator is no OBJECT_ID.
  views = Views(texts);
  views[Index(MeanElement::kObjectId)] = std::nullopt;
  ElementSetFields back;
  ASSERT_EQ(FieldsFromMeanElements(views, back, adjustments), "");
  EXPECT_EQ(Lines(back), Lines(fields));
  // The CelesTrak text forms keep every digit of the fields, so reading them back rounds nothing.
  EXPECT_EQ(adjustments.rounded, 0);
}

}  // namespace
}  // namespace orbenta
