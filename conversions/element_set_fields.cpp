// The fields of a two-line set read column by column into decimal digits,
// and the rule of each value's column.
#include "conversions/element_set_fields.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>

#include "calendar/characters.h"
#include "conversions/element_set_line.h"

namespace orbenta {
namespace {

// Alpha-5: the letter for the first two digits 10 to 33.
constexpr std::string_view kAlpha5Letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
// Alpha-5 numbers are (letter index + 10) * kAlpha5Unit + the last four digits, so "A0000" is (0 +
// 10) * 10000 = 100000 and "Z9999" is (23 + 10) * 10000 + 9999 = 339999.
constexpr std::uint32_t kAlpha5Unit = 10'000;
// Numbers below this take a digit in column 3; from here on column 3 holds a letter.
constexpr std::uint32_t kFirstAlpha5Number = 100'000;

// Columns of a line, counted from 1 as the format counts them.
struct Columns {
  // Counted from 1, so Cut subtracts 1 before taking the substring.
  std::size_t first;
  std::size_t length;
};

constexpr Columns kCatalogueColumns{3, 5};
constexpr Columns kDesignatorColumns{10, 8};
constexpr Columns kEpochColumns{kElementEpochColumn, kElementEpochLength};
constexpr std::size_t kClassificationColumn = 8;
constexpr std::size_t kEphemerisTypeColumn = 63;
// The exponent signs of the mantissa-exponent fields.
constexpr std::size_t kDdotExponentSign = 51;
constexpr std::size_t kBstarExponentSign = 60;
constexpr Columns kElementSetNumberColumns{65, 4};
constexpr Columns kRevolutionColumns{64, 5};
// The columns between the fields, blank in every set.
constexpr std::size_t kLine1Blanks[] = {2, 9, 18, 33, 44, 53, 62, 64};
constexpr std::size_t kLine2Blanks[] = {2, 8, 17, 26, 34, 43, 52};

// How each value sits in its line.
enum class Form {
  kPoint,     // a decimal text with a point: "-.00002182", " 51.6416"
  kExponent,  // mantissa and exponent: " 27310-3"
  kImplied,   // digits after an implied point: "0003580"
};

// A column's rule: rounded to `digits` decimals (or significant digits for
// the mantissa-exponent fields), and what magnitude it holds.
struct ValueColumn {
  // The name opens every problem about this value, as in "no inclination in the column's form".
  std::string_view name;
  int line;
  Columns columns;
  Form form;
  // These are decimals for kPoint and kImplied, and significant digits for kExponent, as
  // FitElementValue rounds.
  int digits;
  bool signed_value;  // line 2 holds no sign
  // This is used only for kPoint and kImplied; inclination's 3 means below 1000, and
  // eccentricity's 0 means below 1.
  int below_power;    // |value| < 10^below_power
  std::string_view range;
};

// ColumnOf indexes this table by the value of ElementValue, so its rows must stay in that enum's
// order, as kValueMembers must.
constexpr std::array<ValueColumn, kElementValueCount> kValueColumns = {{
    {"first derivative of mean motion",
     1,
     {34, 10},
     Form::kPoint,
     8,
     true,
     0,
     "below 1 in magnitude"},
    {"second derivative of mean motion",
     1,
     {45, 8},
     Form::kExponent,
     5,
     true,
     0,
     "exponent beyond one digit"},
    {"BSTAR",
     1,
     {54, 8},
     Form::kExponent,
     5,
     true,
     0,
     "exponent beyond one digit"},
    {"inclination", 2, {9, 8}, Form::kPoint, 4, false, 3, "0 to below 1000"},
    {"right ascension of the ascending node",
     2,
     {18, 8},
     Form::kPoint,
     4,
     false,
     3,
     "0 to below 1000"},
    {"eccentricity", 2, {27, 7}, Form::kImplied, 7, false, 0, "0 to below 1"},
    {"argument of perigee",
     2,
     {35, 8},
     Form::kPoint,
     4,
     false,
     3,
     "0 to below 1000"},
    {"mean anomaly", 2, {44, 8}, Form::kPoint, 4, false, 3, "0 to below 1000"},
    {"mean motion", 2, {53, 11}, Form::kPoint, 8, false, 2, "0 to below 100"},
}};

// The member of each value, in the order of ElementValue.
constexpr std::array<DecimalValue ElementSetFields::*, kElementValueCount>
    kValueMembers = {
        &ElementSetFields::mean_motion_dot,
        &ElementSetFields::mean_motion_ddot,
        &ElementSetFields::bstar,
        &ElementSetFields::inclination,
        &ElementSetFields::right_ascension,
        &ElementSetFields::eccentricity,
        &ElementSetFields::argument_of_perigee,
        &ElementSetFields::mean_anomaly,
        &ElementSetFields::mean_motion,
};

const ValueColumn& ColumnOf(ElementValue which) {
  return kValueColumns[static_cast<std::size_t>(which)];
}

// The line must be long enough for the columns; the readers below get lines already checked by
// ReadElementSetFields.
std::string_view Cut(std::string_view line, Columns c) {
  return line.substr(c.first - 1, c.length);
}

std::string Where(int line, Columns c) {
  return "line " + std::to_string(line) + " columns " +
         std::to_string(c.first) + "-" +
         std::to_string(c.first + c.length - 1) + ": ";
}

// A whole number right-aligned in its columns, blanks before its digits.
std::optional<std::uint32_t> ReadRightAligned(std::string_view columns) {
  // "  42" reads 42; an all-blank field, or a blank or other character after the first digit,
  // gives nothing.
  std::size_t at = 0;
  while (at < columns.size() && IsBlank(columns[at])) ++at;
  if (at == columns.size()) return std::nullopt;
  std::uint32_t value = 0;
  for (; at < columns.size(); ++at) {
    if (!IsDigit(columns[at])) return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(columns[at] - '0');
  }
  return value;
}

// The value of a column in its form, or nothing.
std::optional<DecimalValue> ReadValueText(std::string_view text, Form form) {
  if (form == Form::kExponent) return ReadTleExponentField(text);
  // Every column counts as a decimal: "0003580" gives 3580 with 7 decimals, 0.0003580, and " 12"
  // gives 0.012.
  if (form == Form::kImplied) {
    // The point stands before the first column: a blank anywhere is 0.
    std::uint64_t digits = 0;
    for (const char c : text) {
      if (!IsDigit(c) && !IsBlank(c)) return std::nullopt;
      digits = digits * 10 + (IsDigit(c) ? static_cast<unsigned>(c - '0') : 0);
    }
    return MakeDecimal(digits, -static_cast<std::int32_t>(text.size()));
  }
  text = Trimmed(text);
  // A column holds no exponent: two letters looked for in one pass.
  if (std::any_of(text.begin(), text.end(),
                  [](char c) { return c == 'e' || c == 'E'; })) {
    return std::nullopt;
  }
  return ParseDecimal(text);
}

// Reads the value of `which` from its line into `fields`; "" or the problem.
std::string ReadValue(ElementValue which, std::string_view line,
                      ElementSetFields& fields) {
  const ValueColumn& column = ColumnOf(which);
  const std::optional<DecimalValue> read =
      ReadValueText(Cut(line, column.columns), column.form);
  // Text that cannot be read is treated as kRounded, so it is reported as "no ... in the column's
  // form" rather than as out of range.
  DecimalValue value = read.value_or(DecimalValue{});
  const DecimalFit fit =
      read ? FitElementValue(which, value) : DecimalFit::kRounded;
  if (fit == DecimalFit::kOutside) {
    return Where(column.line, column.columns) +
           ElementValueProblem(which, value);
  }
  // kRounded means the column holds more digits than its rule keeps. For example, mean motion
  // "1.509576741" has 9 decimals where 8 are kept, so it is refused rather than changed.
  if (fit != DecimalFit::kExact) {
    return Where(column.line, column.columns) + "no " +
           std::string(column.name) + " in the column's form";
  }
  // The value is stored only when it fits exactly, so a failed read leaves the member as it was.
  ValueOf(fields, which) = value;
  return "";
}

// The sign a field gives an exponent 0; '+' when its exponent is not 0.
char ZeroExponentSign(std::string_view line, std::size_t sign_column) {
  // Given the 1-based sign column, line[sign_column] is the exponent digit in the next column.
  // When that digit is '0', the sign written before it is kept.
  return line[sign_column] == '0' ? line[sign_column - 1] : '+';
}

std::string CheckBlanks(std::string_view line, int number,
                        std::span<const std::size_t> blanks) {
  for (const std::size_t column : blanks) {
    if (!IsBlank(line[column - 1])) {
      return "line " + std::to_string(number) + ": column " +
             std::to_string(column) + " is not blank";
    }
  }
  return "";
}

// Columns 10-17: five digits, one to three letters, blanks; or all blank.
bool ReadDesignator(std::string_view columns, std::string& designator) {
  // "98067A  " gives "98067A": five digits, then one to three capitals, with blanks only at the
  // end. A leading blank fails the digit test.
  designator.clear();
  const std::string_view text = TrimmedEnd(columns);
  if (text.empty()) return true;
  constexpr std::size_t kDigits = 5;
  if (text.size() <= kDigits || text.size() > kDigits + 3) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i < kDigits ? !IsDigit(c) : (c < 'A' || c > 'Z')) return false;
  }
  designator.assign(text);
  return true;
}

bool ReadEpoch(std::string_view columns, std::string& epoch) {
  // The columns are copied so that NormaliseElementEpoch works on a buffer of its own before the
  // check.
  epoch.assign(columns);
  NormaliseElementEpoch(std::span<char>(epoch.data(), epoch.size()));
  return IsElementSetEpoch(epoch);
}

std::string ReadLine1(std::string_view line, ElementSetFields& fields) {
  // The checks run in column order and the first problem is returned, so fields may be partly
  // filled when it fails.
  if (std::string p = CheckBlanks(line, 1, kLine1Blanks); !p.empty()) return p;
  const std::optional<std::uint32_t> number =
      ReadCatalogueNumber(Cut(line, kCatalogueColumns));
  if (!number) return Where(1, kCatalogueColumns) + "no catalogue number";
  fields.catalogue_number = *number;
  fields.classification = line[kClassificationColumn - 1];
  if (fields.classification < 'A' || fields.classification > 'Z') {
    return "line 1 column 8: no classification letter";
  }
  if (!ReadDesignator(Cut(line, kDesignatorColumns), fields.designator)) {
    return Where(1, kDesignatorColumns) + "no international designator";
  }
  if (!ReadEpoch(Cut(line, kEpochColumns), fields.epoch)) {
    return Where(1, kEpochColumns) + "no epoch yyddd.dddddddd";
  }
  for (const ElementValue which :
       {ElementValue::kMeanMotionDot, ElementValue::kMeanMotionDdot,
        ElementValue::kBstar}) {
    if (std::string p = ReadValue(which, line, fields); !p.empty()) return p;
  }
  // These record which sign each exponent 0 was written with; a nonzero exponent records '+'.
  fields.mean_motion_ddot_zero_sign = ZeroExponentSign(line, kDdotExponentSign);
  fields.bstar_zero_sign = ZeroExponentSign(line, kBstarExponentSign);
  const char type = line[kEphemerisTypeColumn - 1];
  // Some old sets leave the ephemeris type blank: SGP4's type 0.
  if (!IsDigit(type) && !IsBlank(type)) {
    return "line 1 column 63: no ephemeris type";
  }
  // A blank type is stored as 0.
  fields.ephemeris_type = IsDigit(type) ? type - '0' : 0;
  const std::optional<std::uint32_t> set_number =
      ReadRightAligned(Cut(line, kElementSetNumberColumns));
  if (!set_number) {
    return Where(1, kElementSetNumberColumns) + "no element set number";
  }
  fields.element_set_number = *set_number;
  return "";
}

std::string ReadLine2(std::string_view line, ElementSetFields& fields) {
  if (std::string p = CheckBlanks(line, 2, kLine2Blanks); !p.empty()) return p;
  for (const ElementValue which :
       {ElementValue::kInclination, ElementValue::kRightAscension,
        ElementValue::kEccentricity, ElementValue::kArgumentOfPerigee,
        ElementValue::kMeanAnomaly, ElementValue::kMeanMotion}) {
    if (std::string p = ReadValue(which, line, fields); !p.empty()) return p;
  }
  const std::optional<std::uint32_t> revolutions =
      ReadRightAligned(Cut(line, kRevolutionColumns));
  if (!revolutions)
    return Where(2, kRevolutionColumns) + "no revolution number";
  fields.revolution_number = *revolutions;
  return "";
}

}  // namespace

// Two digits map into the 100 years starting at kFirstElementSetYear. Digits at or above that
// year's last two stay in its century; digits below them go to the next century.
int ElementSetYear(int two_digits) {
  constexpr int kCentury = 100;
  const int first = kFirstElementSetYear % kCentury;
  return kFirstElementSetYear - first + two_digits +
         (two_digits < first ? kCentury : 0);
}

// The epoch is yyddd.dddddddd, with the point at index 5. The day must be 1 to 365, or 366 when
// the year from ElementSetYear is a leap year.
bool IsElementSetEpoch(std::string_view epoch) {
  if (epoch.size() != kElementEpochLength) return false;
  for (std::size_t i = 0; i < epoch.size(); ++i) {
    if (i == 5 ? epoch[i] != '.' : !IsDigit(epoch[i])) return false;
  }
  const int year = ElementSetYear((epoch[0] - '0') * 10 + (epoch[1] - '0'));
  const int day =
      (epoch[2] - '0') * 100 + (epoch[3] - '0') * 10 + (epoch[4] - '0');
  return day >= 1 && day <= (std::chrono::year(year).is_leap() ? 366 : 365);
}

std::optional<std::uint32_t> ReadCatalogueNumber(std::string_view columns) {
  if (columns.size() != kCatalogueColumns.length) return std::nullopt;
  const std::size_t letter = kAlpha5Letters.find(columns[0]);
  if (letter == std::string_view::npos) return ReadRightAligned(columns);
  const std::optional<std::uint32_t> rest = ReadRightAligned(columns.substr(1));
  if (!rest || IsBlank(columns[1])) return std::nullopt;
  return (static_cast<std::uint32_t>(letter) + 10) * kAlpha5Unit + *rest;
}

// The loop writes the last four digits, leaving rest = number / 10000. Below 100000, rest is a
// single digit; from 100000 up it is 10 or more and picks a letter, and the index stays within the
// 24 letters as long as kMaxElementSetCatalogueNumber does. For example, 100000 gives "A0000" and
// 42 gives "00042".
bool AppendCatalogueNumber(std::string& out, std::uint32_t number) {
  if (number > kMaxElementSetCatalogueNumber) return false;
  char columns[5];
  std::uint32_t rest = number;
  for (int i = 4; i >= 1; --i, rest /= 10) {
    columns[i] = static_cast<char>('0' + rest % 10);
  }
  columns[0] = number < kFirstAlpha5Number ? static_cast<char>('0' + rest)
                                           : kAlpha5Letters[rest - 10];
  out.append(columns, sizeof columns);
  return true;
}

// Uses the member pointers of kValueMembers, so it reads and writes the same member that ReadValue
// fills.
DecimalValue& ValueOf(ElementSetFields& fields, ElementValue which) {
  return fields.*kValueMembers[static_cast<std::size_t>(which)];
}

const DecimalValue& ValueOf(const ElementSetFields& fields,
                            ElementValue which) {
  return fields.*kValueMembers[static_cast<std::size_t>(which)];
}

std::string_view ElementValueName(ElementValue which) {
  return ColumnOf(which).name;
}

// The value is rounded to the column's digits. An exponent field fits when it is zero or its
// normalised exponent is one digit, -9 to 9. A point field fits when below 10^below_power and,
// unless signed, not negative. `value` is replaced by the rounded value only when it fits, so
// inclination 51.64164 becomes 51.6416 (kRounded), and 1000 is kOutside.
DecimalFit FitElementValue(ElementValue which, DecimalValue& value) {
  const ValueColumn& column = ColumnOf(which);
  const RoundedDecimal rounded = column.form == Form::kExponent
                                     ? RoundToSignificant(value, column.digits)
                                     : RoundToDecimals(value, column.digits);
  const DecimalValue& v = rounded.value;
  const bool fits =
      column.form == Form::kExponent
          ? v.digits == 0 || (NormalExponent(v) >= -9 && NormalExponent(v) <= 9)
          : IsBelowPowerOfTen(v, column.below_power) &&
                (column.signed_value || !v.negative);
  if (!fits) return DecimalFit::kOutside;
  value = v;
  return rounded.changed ? DecimalFit::kRounded : DecimalFit::kExact;
}

// Gives, for example, "inclination " + the value + " outside its column (0 to below 1000)".
std::string ElementValueProblem(ElementValue which, DecimalValue value) {
  const ValueColumn& column = ColumnOf(which);
  std::string message(column.name);
  message += ' ';
  AppendShortestDecimal(message, value);
  message += " outside its column (";
  message += column.range;
  message += ')';
  return message;
}

std::string ReadElementSetFields(std::string_view name, std::string_view line1,
                                 std::string_view line2,
                                 ElementSetFields& fields) {
  // Both lines' shape and the match of their raw catalogue columns are checked before any field is
  // read, so ReadCheckedElementSetFields can cut columns freely.
  if (!IsSoundElementLine(line1) || line1[0] != '1') {
    return "line 1 is not 69 characters beginning with 1 and ending in its "
           "checksum";
  }
  if (!IsSoundElementLine(line2) || line2[0] != '2') {
    return "line 2 is not 69 characters beginning with 2 and ending in its "
           "checksum";
  }
  if (Cut(line1, kCatalogueColumns) != Cut(line2, kCatalogueColumns)) {
    return "the catalogue numbers of line 1 and line 2 differ";
  }
  return ReadCheckedElementSetFields(name, line1, line2, fields);
}

std::string ReadCheckedElementSetFields(std::string_view name,
                                        std::string_view line1,
                                        std::string_view line2,
                                        ElementSetFields& fields) {
  fields.name.assign(name);
  if (std::string p = ReadLine1(line1, fields); !p.empty()) return p;
  return ReadLine2(line2, fields);
}

}  // namespace orbenta
