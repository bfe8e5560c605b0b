// Element lines laid out column by column in a fixed buffer, checked whole
// before anything is appended.
#include "conversions/element_set_writer.h"

#include <array>
#include <cstdint>

#include "calendar/characters.h"
#include "conversions/element_set_line.h"

namespace orbenta {
namespace {

using Line = std::array<char, kElementLineLength>;

// Puts `value` right-aligned into the `width` columns from `first` (counted
// from 1), `pad` before its digits; the value has at most `width` digits.
void PutWhole(Line& line, std::size_t first, std::size_t width,
              std::uint64_t value, char pad) {
  // Starts one past the last column, 0-based, and writes digits leftward. For example, first 65
  // and width 4 with value 7 put "   7" into columns 65 to 68.
  std::size_t at = first - 1 + width;
  // A do-while writes at least one digit, so a value of 0 leaves "0" in the last column rather
  // than only padding.
  do {
    line[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && at > first - 1);
  while (at > first - 1) line[--at] = pad;
}

// Columns are counted from 1, like PutWhole's; the caller keeps the text within the line's length.
void PutText(Line& line, std::size_t first, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) line[first - 1 + i] = text[i];
}

// "%width.decimalsf" of a value scaled by 10^decimals: blanks, the whole
// digits (at least one), the point and the decimals.
void PutFixed(Line& line, std::size_t first, std::size_t width,
              std::uint64_t scaled, int decimals) {
  // unit is 10^decimals, for example 10000 for four decimals, and splits the scaled value into
  // whole part and decimals.
  std::uint64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  // The columns left after the point and the decimals. For "%8.4f", 8 - 1 - 4 = 3, so 516393
  // (51.6393) becomes " 51" then "." then "6393".
  const std::size_t whole_width =
      width - 1 - static_cast<std::size_t>(decimals);
  PutWhole(line, first, whole_width, scaled / unit, ' ');
  line[first - 1 + whole_width] = '.';
  // The decimals are padded with '0', so 51.05 scaled to 510500 gives ".0500", not ".  500".
  PutWhole(line, first + whole_width + 1, static_cast<std::size_t>(decimals),
           scaled % unit, '0');
}

// The value's digits scaled to its column; the value was checked to fit.
std::uint64_t Scaled(const ElementSetFields& f, ElementValue which,
                     int decimals) {
  // Problem has already refused any value ScaledWhole cannot scale, so the 0 only satisfies the
  // optional.
  return ScaledWhole(ValueOf(f, which), decimals).value_or(0);
}

void PutExponentField(Line& line, std::size_t first, DecimalValue value,
                      char zero_sign) {
  std::string field;
  AppendTleExponentField(field, value, zero_sign);
  PutText(line, first, field);
}

// Runs after every other column is set. The last column is still the blank from fill when the text
// is read, then takes the digit.
void PutChecksum(Line& line) {
  const std::string_view text(line.data(), line.size());
  line.back() = static_cast<char>('0' + ElementLineChecksum(text));
}

Line Line1(const ElementSetFields& f) {
  Line line;
  line.fill(' ');
  line[0] = '1';
  std::string number;
  AppendCatalogueNumber(number, f.catalogue_number);
  PutText(line, 3, number);
  line[7] = f.classification;
  PutText(line, 10, f.designator);
  PutText(line, kElementEpochColumn, f.epoch);
  // Column 34 is the sign and column 35 the point. The eight digits from column 36 are
  // zero-padded, so .00015698 is written "00015698".
  line[33] = f.mean_motion_dot.negative ? '-' : ' ';
  line[34] = '.';
  PutWhole(line, 36, 8, Scaled(f, ElementValue::kMeanMotionDot, 8), '0');
  PutExponentField(line, 45, f.mean_motion_ddot, f.mean_motion_ddot_zero_sign);
  PutExponentField(line, 54, f.bstar, f.bstar_zero_sign);
  line[62] = static_cast<char>('0' + f.ephemeris_type);
  PutWhole(line, 65, 4, f.element_set_number, ' ');
  PutChecksum(line);
  return line;
}

Line Line2(const ElementSetFields& f) {
  Line line;
  line.fill(' ');
  line[0] = '2';
  std::string number;
  AppendCatalogueNumber(number, f.catalogue_number);
  PutText(line, 3, number);
  PutFixed(line, 9, 8, Scaled(f, ElementValue::kInclination, 4), 4);
  PutFixed(line, 18, 8, Scaled(f, ElementValue::kRightAscension, 4), 4);
  // Eccentricity has an implied leading point. 0.000358 scaled by 10^7 is 3580, written "0003580".
  PutWhole(line, 27, 7, Scaled(f, ElementValue::kEccentricity, 7), '0');
  PutFixed(line, 35, 8, Scaled(f, ElementValue::kArgumentOfPerigee, 4), 4);
  PutFixed(line, 44, 8, Scaled(f, ElementValue::kMeanAnomaly, 4), 4);
  // Mean motion spans columns 53 to 63: two whole digits, the point and eight decimals, leaving
  // column 64 for the revolution number.
  PutFixed(line, 53, 11, Scaled(f, ElementValue::kMeanMotion, 8), 8);
  PutWhole(line, 64, 5, f.revolution_number, ' ');
  PutChecksum(line);
  return line;
}

// Empty, or five digits (year and launch number) followed by one to three capital letters. For
// example, "98067A" passes and "98067" fails.
bool IsDesignator(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() < 6 || text.size() > 8) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i < 5 ? !IsDigit(text[i]) : (text[i] < 'A' || text[i] > 'Z')) {
      return false;
    }
  }
  return true;
}

// A value that would need rounding is refused rather than rounded, so a written line always reads
// back to the given value.
std::string ValuesProblem(const ElementSetFields& f) {
  for (std::size_t i = 0; i < kElementValueCount; ++i) {
    const auto which = static_cast<ElementValue>(i);
    DecimalValue value = ValueOf(f, which);
    switch (FitElementValue(which, value)) {
      case DecimalFit::kExact:
        break;
      case DecimalFit::kRounded:
        return std::string(ElementValueName(which)) +
               " has more digits than its column holds";
      case DecimalFit::kOutside:
        return ElementValueProblem(which, ValueOf(f, which));
    }
  }
  return "";
}

// Why the fields have no two-line form, or "".
std::string Problem(const ElementSetFields& f) {
  // The checks run in a fixed order, and only the first failing one is reported.
  if (f.catalogue_number > kMaxElementSetCatalogueNumber) {
    return "catalogue number " + std::to_string(f.catalogue_number) +
           " has no two-line form (above 339999)";
  }
  for (const char c : f.name) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as control characters
    // where char is signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
      return "the name holds a control character";
    }
  }
  if (f.classification < 'A' || f.classification > 'Z') {
    return "the classification is no letter";
  }
  if (!IsDesignator(f.designator)) {
    return "the international designator is not yynnnppp";
  }
  if (!IsElementSetEpoch(f.epoch)) {
    return "the epoch is not yyddd.dddddddd with a day of its year";
  }
  // These are the signs PutExponentField writes before an exponent of 0.
  for (const char sign : {f.mean_motion_ddot_zero_sign, f.bstar_zero_sign}) {
    if (sign != '+' && sign != '-') return "an exponent's sign is not + or -";
  }
  if (f.ephemeris_type < 0 || f.ephemeris_type > 9) {
    return "ephemeris type " + std::to_string(f.ephemeris_type) +
           " has no two-line form (one digit)";
  }
  if (f.element_set_number > kMaxElementSetNumber) {
    return "element set number " + std::to_string(f.element_set_number) +
           " has no two-line form (above 9999)";
  }
  if (f.revolution_number >= kRevolutionNumberModulus) {
    return "revolution number " + std::to_string(f.revolution_number) +
           " has no two-line form (above 99999)";
  }
  return ValuesProblem(f);
}

// For example, "1 FOO" is written "0 1 FOO". "0 FOO" also gets the prefix, so a reader taking "0 "
// off leaves the name whole.
bool ReadsAsElementLine(std::string_view name) {
  return name.size() >= 2 && name[1] == ' ' &&
         (name[0] == '0' || name[0] == '1' || name[0] == '2');
}

}  // namespace

std::string AppendElementSetLines(std::string& out,
                                  const ElementSetFields& fields) {
  // Checking everything first is what keeps `out` untouched on refusal.
  if (std::string problem = Problem(fields); !problem.empty()) return problem;
  if (!fields.name.empty()) {
    // A reader takes "0 " off a name line and takes "1 " and "2 " for
    // element lines.
    if (ReadsAsElementLine(fields.name)) out += "0 ";
    out += fields.name;
    out += '\n';
  }
  const Line line1 = Line1(fields);
  const Line line2 = Line2(fields);
  // Each line is exactly kElementLineLength characters with no terminator, so it is appended by
  // size.
  out.append(line1.data(), line1.size());
  out += '\n';
  out.append(line2.data(), line2.size());
  out += '\n';
  return "";
}

}  // namespace orbenta
