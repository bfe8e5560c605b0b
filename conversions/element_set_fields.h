// The fields of a two-line element set, each as the digits its columns hold.
//
// A set is a name line (optional) and two lines of 69 characters. Their
// columns, counted from 1:
//
//   1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995
//   2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123
//
//   line 1  3-7    catalogue number: five digits, or for 100000-339999 the
//                  Alpha-5 form, a letter for the first two digits (A = 10,
//                  ..., Z = 33, I and O skipped) and four digits
//           8      classification (U, C, S)
//           10-17  international designator: two digits of the launch
//                  year, three of the launch, one to three letters of the
//                  piece, blanks after them; or all blank
//           19-32  epoch, yyddd.dddddddd
//           34-43  first derivative of mean motion divided by two, rev/day²,
//                  a sign, a point and eight decimals
//           45-52  second derivative of mean motion divided by six, rev/day³,
//           54-61  and BSTAR, 1/earth radii, each a sign, five digits after
//                  an implied "0." and a signed one-digit exponent
//                  (" 27310-3" is 0.2731e-3)
//           63     ephemeris type
//           65-68  element set number
//   line 2  3-7    catalogue number
//           9-16   inclination, 18-25 right ascension of the ascending node,
//                  35-42 argument of perigee, 44-51 mean anomaly: degrees,
//                  four decimals
//           27-33  eccentricity, seven digits after an implied "0."
//           53-63  mean motion, rev/day, eight decimals
//           64-68  revolution number at epoch
//   both    69     checksum (conversions/element_set_line.h)
//
// The columns in between are blanks. A set is canonical when its lines are
// laid out as the publishers lay them out (conversions/element_set_writer.h):
// such a set gives back its own lines byte for byte. Numbers are right-aligned
// in their columns; a blank before the digits of one is no part of it. Each
// decimal value is carried as a DecimalValue (omm/decimal_value.h): the
// columns' digits exactly, never through a double. The derivatives are carried
// as their columns hold them (already divided by two and by six), as both
// publishers also write them in OMM.
//
//   ElementSetFields fields;
//   ReadElementSetFields("ISS (ZARYA)", line1, line2, fields);  // ""
//   fields.catalogue_number;  // 25544
//   fields.designator;        // "98067A"
//   fields.bstar;             // 0.0002731 = {2731, -7}
//   fields.eccentricity;      // 0.000358 = {358, -6}
#ifndef ORBENTA_CONVERSIONS_ELEMENT_SET_FIELDS_H_
#define ORBENTA_CONVERSIONS_ELEMENT_SET_FIELDS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "omm/decimal_value.h"

namespace orbenta {

// The largest catalogue number a two-line set holds: Z9999 in Alpha-5.
inline constexpr std::uint32_t kMaxElementSetCatalogueNumber = 339'999;
// The largest element set number (four columns) and revolution number
// (five columns).
inline constexpr std::uint32_t kMaxElementSetNumber = 9'999;
inline constexpr std::uint32_t kRevolutionNumberModulus = 100'000;

struct ElementSetFields {
  std::string name;  // the name line's name as given; "" without one
  std::uint32_t catalogue_number = 0;  // 0 .. kMaxElementSetCatalogueNumber
  char classification = 'U';
  std::string designator;  // "98067A": columns 10-17 without blanks, or ""
  std::string epoch;       // "24127.82853009", the year's blanks as zeros
  DecimalValue mean_motion_dot;   // columns 34-43: ndot / 2, rev/day²
  DecimalValue mean_motion_ddot;  // columns 45-52: nddot / 6, rev/day³
  DecimalValue bstar;             // columns 54-61, 1/earth radii
  // The sign of an exponent 0 in columns 51 and 60, '+' or '-': the
  // publishers differ (CelesTrak " 00000+0", Space-Track " 00000-0"), and a
  // set read from its lines keeps its own.
  char mean_motion_ddot_zero_sign = kTleZeroExponentSign;
  char bstar_zero_sign = kTleZeroExponentSign;
  int ephemeris_type = 0;                // 0 .. 9
  std::uint32_t element_set_number = 0;  // 0 .. kMaxElementSetNumber
  DecimalValue inclination;              // degrees
  DecimalValue right_ascension;          // of the ascending node, degrees
  DecimalValue eccentricity;
  DecimalValue argument_of_perigee;     // degrees
  DecimalValue mean_anomaly;            // degrees
  DecimalValue mean_motion;             // rev/day
  std::uint32_t revolution_number = 0;  // below kRevolutionNumberModulus
};

// Reads every field of a set: `name` as the name (the caller has taken it
// off its line: trimmed, without the "0 " some catalogues put first), and
// two element lines of 69 characters with their checksums (line ends and
// trailing blanks removed). Returns "" and fills `fields`, or says what
// keeps the lines from being a set (`fields` then holds part of it).
//   ReadElementSetFields("", line1_with_alpha5_A0000, line2, fields);
//   // "", fields.catalogue_number == 100000
//   ReadElementSetFields("", "1 25544U ... 2928", line2, fields);
//   // "line 1 is not 69 characters beginning with 1 and ending in its
//   //  checksum"
//   ReadElementSetFields("", line1_with_column_shifted, line2, fields);
//   // "line 1: column 33 is not blank"
std::string ReadElementSetFields(std::string_view name, std::string_view line1,
                                 std::string_view line2,
                                 ElementSetFields& fields);

// ReadElementSetFields for lines already found sound (IsSoundElementLine,
// conversions/element_set_line.h), a line 1 and a line 2 with the same
// catalogue columns, as a catalogue reader has checked them: the fields
// read without checking the lines again.
//   ReadCheckedElementSetFields("ISS (ZARYA)", line1, line2, fields);  // ""
std::string ReadCheckedElementSetFields(std::string_view name,
                                        std::string_view line1,
                                        std::string_view line2,
                                        ElementSetFields& fields);

// The catalogue number of columns 3-7 (five digits, blanks before them
// allowed, or Alpha-5), or nothing.
//   ReadCatalogueNumber("25544");  // 25544
//   ReadCatalogueNumber("    5");  // 5
//   ReadCatalogueNumber("Z9999");  // 339999
//   ReadCatalogueNumber("I0000");  // std::nullopt: no I in Alpha-5
std::optional<std::uint32_t> ReadCatalogueNumber(std::string_view columns);

// Appends the five columns of a catalogue number up to 339999: five digits
// with leading zeros, Alpha-5 from 100000 on. False, nothing appended,
// above 339999.
//   AppendCatalogueNumber(out, 5);       // "00005"
//   AppendCatalogueNumber(out, 270009);  // "T0009"
bool AppendCatalogueNumber(std::string& out, std::uint32_t number);

// The first year of the two-digit years of epochs and designators: 57-99
// are 1957-1999, 00-56 2000-2056.
inline constexpr int kFirstElementSetYear = 1957;

// The year of two digits.
//   ElementSetYear(98);  // 1998
//   ElementSetYear(24);  // 2024
int ElementSetYear(int two_digits);

// Whether `epoch` is yyddd.dddddddd with ddd a day of its year (001 to 365,
// or 366 in a leap year): the epoch a set holds.
//   IsElementSetEpoch("24366.50000000");  // true: 2024 is a leap year
//   IsElementSetEpoch("23366.50000000");  // false
//   IsElementSetEpoch("24000.50000000");  // false
bool IsElementSetEpoch(std::string_view epoch);

// The decimal values of a set, one for each column that holds one.
enum class ElementValue {
  kMeanMotionDot,
  kMeanMotionDdot,
  kBstar,
  kInclination,
  kRightAscension,
  kEccentricity,
  kArgumentOfPerigee,
  kMeanAnomaly,
  kMeanMotion,
};
inline constexpr std::size_t kElementValueCount = 9;

// The value of `fields` that `which` names.
//   ValueOf(fields, ElementValue::kBstar);  // fields.bstar
DecimalValue& ValueOf(ElementSetFields& fields, ElementValue which);
const DecimalValue& ValueOf(const ElementSetFields& fields, ElementValue which);

// The value's name in messages.
//   ElementValueName(ElementValue::kRightAscension);
//   // "right ascension of the ascending node"
std::string_view ElementValueName(ElementValue which);

// Rounds `value` half to even to what its column holds: eight decimals for
// the first derivative and the mean motion, four for the angles, seven for
// the eccentricity, five significant digits for the second derivative and
// BSTAR. kOutside, `value` unchanged, when the column cannot hold it: a
// first derivative of 1 or more in magnitude, a negative line-2 value, an
// angle of 1000 or more, an eccentricity of 1 or more, a mean motion of 100
// or more, an exponent beyond one digit.
//   DecimalValue v = *ParseDecimal("0.00049233");
//   FitElementValue(ElementValue::kEccentricity, v);  // kRounded, 0.0004923
//   v = *ParseDecimal("100");
//   FitElementValue(ElementValue::kMeanMotion, v);    // kOutside
DecimalFit FitElementValue(ElementValue which, DecimalValue& value);

// Why `value` does not fit the column of `which`, for a message.
//   ElementValueProblem(ElementValue::kMeanMotion, *ParseDecimal("100.5"));
//   // "mean motion 100.5 outside its column (0 to below 100)"
std::string ElementValueProblem(ElementValue which, DecimalValue value);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_ELEMENT_SET_FIELDS_H_
