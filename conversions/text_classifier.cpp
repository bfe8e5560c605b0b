#include "conversions/text_classifier.h"

#include <algorithm>
#include <cstdint>
#include <span>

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

ClassifiedText ClassifiedText::ElementSetEpoch(std::u16string_view columns) {
  ClassifiedText classified(Field::NoradDate, u"");
  const std::size_t length = std::min(columns.size(), classified.epoch.size());
  std::copy_n(columns.begin(), length, classified.epoch.begin());
  NormaliseElementEpoch(std::span(classified.epoch.data(), length));
  classified.text = std::u16string_view(classified.epoch.data(), length);
  return classified;
}

ClassifiedText& ClassifiedText::operator=(const ClassifiedText& other) {
  field = other.field;
  epoch = other.epoch;
  text = other.text.data() == other.epoch.data()
             ? std::u16string_view(epoch.data(), other.text.size())
             : other.text;
  return *this;
}

std::optional<ClassifiedText> ClassifyText(std::u16string_view text) {
  if (const std::optional<Field> field = FieldForText(text)) {
    return ClassifiedText{*field, text};
  }
  if (const std::optional<std::u16string_view> epoch =
          FirstElementSetEpoch(text)) {
    return ClassifiedText::ElementSetEpoch(*epoch);
  }
  return std::nullopt;
}

}  // namespace orbenta
