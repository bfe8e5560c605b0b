// A two-line element set's fields as the seventeen values of an OMM record
// (omm/omm_mean_elements.h), and back.
//
// The fields go over one to one, exactly:
//
//   name line                 OBJECT_NAME        "ISS (ZARYA)"
//   designator "98067A"       OBJECT_ID          "1998-067A" (57-99: 19yy)
//   epoch "24127.82853009"    EPOCH              "2024-05-06T19:53:04.999776"
//   catalogue number          NORAD_CAT_ID       25544 (Alpha-5 resolved)
//   columns 34-43 " .00015698"  MEAN_MOTION_DOT  0.00015698
//   columns 45-52 " 00000+0"  MEAN_MOTION_DDOT   0
//   columns 54-61 " 27310-3"  BSTAR              0.0002731
//   and the other numbers as their columns hold them.
//
// An epoch on the 1e-8 day grid (864 µs) is exact with six decimals of a
// second. The mean-motion derivatives are the columns' values as they stand
// (already divided by two and by six): both publishers write the same
// numbers in both forms (Space-Track's STARLINK-30 of 2020-10-13: line 1
// ".47180237  12426-4", MEAN_MOTION_DOT 0.47180237, MEAN_MOTION_DDOT
// 0.000012426).
//
// Numbers are written as a publisher writes them (OmmNumberStyle). Read
// back, the values are rounded half to even to the digits of their columns,
// the EPOCH onto the 1e-8 day grid (omm/omm_epoch.h), and counted when that
// changed them; a value a column cannot hold refuses the record. The
// revolution number is taken modulo 100000, as both publishers write it in
// both forms: the ISS was on revolution 56353 in 2008, and CelesTrak's line
// 2 of 2024-05-06 ends "45212", its REV_AT_EPOCH is 45212.
//
//   MeanElementTexts texts;
//   MeanElementTextsFromFields(iss, OmmNumberStyle::kCelesTrakJson, texts);
//   texts[Index(MeanElement::kBstar)];  // "0.0002731"
//   ElementSetAdjustments adjustments;
//   FieldsFromMeanElements(views_of(texts), fields, adjustments);  // ""
#ifndef ORBENTA_CONVERSIONS_ELEMENT_SET_OMM_H_
#define ORBENTA_CONVERSIONS_ELEMENT_SET_OMM_H_

#include <string>
#include <string_view>
#include <utility>

#include "conversions/element_set_fields.h"
#include "omm/omm_mean_elements.h"

namespace orbenta {

// The nine numbers of a set: each OMM value with the column of a two-line
// set that holds it.
inline constexpr std::pair<MeanElement, ElementValue> kNumberColumns[] = {
    {MeanElement::kMeanMotion, ElementValue::kMeanMotion},
    {MeanElement::kEccentricity, ElementValue::kEccentricity},
    {MeanElement::kInclination, ElementValue::kInclination},
    {MeanElement::kRaOfAscNode, ElementValue::kRightAscension},
    {MeanElement::kArgOfPericenter, ElementValue::kArgumentOfPerigee},
    {MeanElement::kMeanAnomaly, ElementValue::kMeanAnomaly},
    {MeanElement::kBstar, ElementValue::kBstar},
    {MeanElement::kMeanMotionDot, ElementValue::kMeanMotionDot},
    {MeanElement::kMeanMotionDdot, ElementValue::kMeanMotionDdot},
};

// How the publishers write the numbers of a record.
enum class OmmNumberStyle {
  // CelesTrak's JSON (PHP's json_encode of the double): the shortest text,
  // "d.ddde-N" below 0.0001: 15.50957674, 0.000358, 205.725, 6.903e-5, 0.
  kCelesTrakJson,
  // CelesTrak's CSV, XML and KVN: mean motion with eight decimals, angles
  // with four, the eccentricity shortest, BSTAR and the derivatives as
  // ".dddE-e", no "0" before a point: 15.50957674, .000358, 205.7250,
  // .2731E-3, 0. (Mean motions and angles below 1, and exponents from 0
  // on, have not been seen published: written alike, unconfirmed.)
  kCelesTrakText,
  // Space-Track (texts in its JSON): fixed decimals, eight for the mean
  // motion, the eccentricity and the first derivative, four for the
  // angles, fourteen for BSTAR, thirteen for the second derivative (more
  // when its value has more): 0.00035800, 0.00027310000000.
  kSpaceTrack,
  // KVN, as the CCSDS rules for its numbers have them (a digit on both
  // sides of a point, a mantissa with its point after the first digit):
  // the mean motion with eight decimals and the angles with four, as
  // CelesTrak's CSV has them, the others as CelesTrak's JSON with a point
  // after a whole number: 15.50957674, 0.000358, 205.7250, 0.0002731,
  // 6.903e-5, 0.0.
  kCcsdsKvn,
};

// Writes the seventeen values of `fields` into `texts`: OBJECT_NAME the
// name ("" without one), OBJECT_ID "" for a blank designator, integers in
// decimal, numbers in `style`.
//   MeanElementTextsFromFields(iss, OmmNumberStyle::kCelesTrakText, texts);
//   texts[Index(MeanElement::kMeanMotionDot)];  // ".15698E-3"
void MeanElementTextsFromFields(const ElementSetFields& fields,
                                OmmNumberStyle style, MeanElementTexts& texts);

// Appends `value` as the value of `element`, one of the nine numbers
// (MEAN_MOTION to MEAN_ANOMALY, BSTAR, MEAN_MOTION_DOT, MEAN_MOTION_DDOT),
// in `style`. Where a style has fixed decimals, a value with more decimals
// keeps them all: no digit is lost in any style. A value that would take
// more than 24 decimals or 17 whole digits that way is written with an
// exponent instead (".dddE-e" in CelesTrak's text style, "d.ddde-e" in the
// others), so that no number text grows long.
//   AppendOmmNumber(out, MeanElement::kInclination,
//                   OmmNumberStyle::kCelesTrakText, *ParseDecimal("51.6"));
//   // "51.6000"
//   AppendOmmNumber(out, MeanElement::kInclination,
//                   OmmNumberStyle::kCelesTrakText, *ParseDecimal("51.64165"));
//   // "51.64165"
//   AppendOmmNumber(out, MeanElement::kBstar, OmmNumberStyle::kCcsdsKvn,
//                   *ParseDecimal(".2731E-3"));  // "0.0002731"
//   AppendOmmNumber(out, MeanElement::kInclination,
//                   OmmNumberStyle::kCelesTrakText, *ParseDecimal("1e-30"));
//   // ".1E-29"
void AppendOmmNumber(std::string& out, MeanElement element,
                     OmmNumberStyle style, DecimalValue value);

// Appends the OBJECT_ID of an international designator "yynnnppp" (blanks
// taken off): the year in four digits (57-99 are 1957-1999, 00-56
// 2000-2056), '-' and the rest; nothing for "".
//   AppendObjectIdFromDesignator(out, "98067A");   // "1998-067A"
//   AppendObjectIdFromDesignator(out, "26067CY");  // "2026-067CY"
void AppendObjectIdFromDesignator(std::string& out,
                                  std::string_view designator);

// What reading a record's values changed on the way into the columns.
struct ElementSetAdjustments {
  int rounded = 0;  // values rounded to their columns, the EPOCH among them
  bool revolution_wrapped = false;  // REV_AT_EPOCH above 99999, taken
                                    // modulo 100000
};

// What the CCSDS forms write for a name or designator a set lacks.
inline constexpr std::string_view kUnknownText = "UNKNOWN";

// Fills `fields` from a record's values: every one but OBJECT_NAME and
// OBJECT_ID must be there (an empty text counts as none; so does UNKNOWN,
// which the CCSDS forms write for a set without a name or designator). Returns
// "", or why the record has no two-line form: a value missing, no number where
// one belongs, a value its column cannot hold, a catalogue number above 339999,
// an element set number above 9999, an epoch or a launch year outside
// 1957-2056.
//   FieldsFromMeanElements(values_with_norad_cat_id_412345, fields, a);
//   // "catalogue number 412345 has no two-line form (above 339999)"
//   FieldsFromMeanElements(values_with_eccentricity_0_00049233, fields, a);
//   // "", fields.eccentricity == 0.0004923, a.rounded == 1
std::string FieldsFromMeanElements(const MeanElementViews& values,
                                   ElementSetFields& fields,
                                   ElementSetAdjustments& adjustments);

// Appends the OMM EPOCH of a two-line epoch "yyddd.dddddddd" (two-digit
// years 57-99 are 1957-1999, 00-56 2000-2056; a day past the year's end
// runs into the next), with six decimals of a second. False, nothing
// appended, for another text.
//   AppendOmmEpochFromNoradEpoch(out, "24127.82853009");
//   // "2024-05-06T19:53:04.999776"
bool AppendOmmEpochFromNoradEpoch(std::string& out, std::string_view epoch);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_ELEMENT_SET_OMM_H_
