// Fuzzes the element-set fields both ways with the input as lines: the
// first two as line 1 and line 2, the next seventeen as the OMM values in
// CelesTrak's order, and every line as a number text. Whatever is read is
// written without a refusal and reads back as itself; nothing crashes.
//   - lines that read as a set are written back, and written again from
//     their own values, to the same text;
//   - values that read as a set are written, and the lines read back to
//     the same fields;
//   - a number that parses writes texts that parse back to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/element_set_omm.h"
#include "conversions/element_set_writer.h"

namespace {

using orbenta::DecimalValue;
using orbenta::ElementSetFields;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Written(const ElementSetFields& fields) {
  std::string out;
  Check(orbenta::AppendElementSetLines(out, fields).empty());
  return out;
}

// Splits "name\nline1\nline2\n" as written.
void ReadBack(const std::string& text, ElementSetFields& fields) {
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  Check(lines.size() >= 2);
  std::string_view name = lines.size() == 3 ? lines[0] : "";
  if (name.starts_with("0 ")) name.remove_prefix(2);
  Check(orbenta::ReadElementSetFields(name, lines[lines.size() - 2],
                                      lines.back(), fields)
            .empty());
}

void CheckLines(std::string_view line1, std::string_view line2) {
  ElementSetFields fields;
  if (!orbenta::ReadElementSetFields("", line1, line2, fields).empty()) return;
  const std::string written = Written(fields);
  orbenta::MeanElementTexts texts;
  orbenta::MeanElementTextsFromFields(
      fields, orbenta::OmmNumberStyle::kCelesTrakText, texts);
  orbenta::MeanElementViews views;
  for (std::size_t i = 0; i < texts.size(); ++i) views[i] = texts[i];
  ElementSetFields again;
  orbenta::ElementSetAdjustments adjustments;
  Check(orbenta::FieldsFromMeanElements(views, again, adjustments).empty());
  Check(adjustments.rounded == 0 && !adjustments.revolution_wrapped);
  again.mean_motion_ddot_zero_sign = fields.mean_motion_ddot_zero_sign;
  again.bstar_zero_sign = fields.bstar_zero_sign;
  Check(Written(again) == written);
}

void CheckValues(const std::vector<std::string_view>& lines) {
  orbenta::MeanElementViews views;
  for (std::size_t i = 0; i < views.size() && 2 + i < lines.size(); ++i) {
    views[i] = lines[2 + i];
  }
  ElementSetFields fields;
  orbenta::ElementSetAdjustments adjustments;
  if (!orbenta::FieldsFromMeanElements(views, fields, adjustments).empty()) {
    return;
  }
  // A name with a control character is the one refusal left to the
  // writer.
  for (const char c : fields.name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return;
  }
  const std::string written = Written(fields);
  ElementSetFields back;
  ReadBack(written, back);
  Check(Written(back) == written);
}

void CheckNumber(std::string_view text) {
  const auto value = orbenta::ParseDecimal(text);
  if (!value) return;
  for (const auto zero :
       {orbenta::ZeroBeforePoint::kYes, orbenta::ZeroBeforePoint::kNo}) {
    std::string plain;
    orbenta::AppendPlainDecimal(plain, *value, zero);
    Check(orbenta::ParseDecimal(plain) == value);
  }
  std::string shortest, point;
  orbenta::AppendShortestDecimal(shortest, *value);
  orbenta::AppendPointExponentDecimal(point, *value);
  Check(orbenta::ParseDecimal(shortest) == value);
  Check(orbenta::ParseDecimal(point) == value);
  std::string field;
  if (orbenta::AppendTleExponentField(field, *value) !=
      orbenta::DecimalFit::kOutside) {
    const auto read = orbenta::ReadTleExponentField(field);
    Check(read && *read == orbenta::RoundToSignificant(*value, 5).value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  if (lines.size() >= 2) CheckLines(lines[0], lines[1]);
  CheckValues(lines);
  for (const std::string_view line : lines) CheckNumber(line);
  return 0;
}
