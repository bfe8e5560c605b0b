#include "conversions/text_classifier.h"

#include <cstdint>

#include "conversions/element_set_line.h"
#include "conversions/norad_epoch_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// Positions count from 1; 0 means "does not occur".
std::int64_t PositionOfFrom(char16_t c, std::u16string_view text,
                            std::int64_t after) {
  const std::size_t index = text.find(c, static_cast<std::size_t>(after));
  return index == std::u16string_view::npos
             ? 0
             : static_cast<std::int64_t>(index) + 1;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<Field> FieldForText(std::u16string_view text) {
  const std::u16string_view t = TrimmedText(text);
  const std::int64_t first_hyphen = PositionOfFrom(u'-', t, 0);
  if (first_hyphen == 5 && PositionOfFrom(u'-', t, first_hyphen) == 8) {
    return Field::DateTime;
  }
  const std::int64_t first_point = PositionOfFrom(u'.', t, 0);
  if (StartsWith(t, u"24") && first_point == 8) return Field::JulianDate;
  if ((StartsWith(t, u"19") || StartsWith(t, u"20")) && first_point == 9) {
    return Field::DateTimeFract;
  }
  if (t.size() == kNoradEpochLength && first_point == 6) {
    return Field::NoradDate;
  }
  return std::nullopt;
}

std::optional<ClassifiedText> ClassifyText(std::u16string_view text) {
  if (const std::optional<Field> field = FieldForText(text)) {
    return ClassifiedText{*field, text};
  }
  if (const std::optional<std::u16string_view> epoch =
          FirstElementSetEpoch(text)) {
    return ClassifiedText{Field::NoradDate, *epoch};
  }
  return std::nullopt;
}

}  // namespace orbenta
