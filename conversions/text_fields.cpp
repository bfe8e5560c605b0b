/*
 * Keeps the four field texts in an array indexed by Field's value, and cuts the fractional field
 * to kFractionalFieldLimit on both the copying path and the swapping path.
 */
#include "conversions/text_fields.h"

#include <cstddef>

namespace orbenta {
namespace {

// Field's value is the index into texts_, so it must be below 4.
std::size_t IndexOf(Field field) { return static_cast<std::size_t>(field); }

}  // namespace

std::u16string_view TextFields::FieldText(Field field) const {
  return texts_[IndexOf(field)];
}

void TextFields::SetFieldText(Field field, std::u16string_view text) {
  if (field == Field::DateTimeFract)
    text = text.substr(0, kFractionalFieldLimit);
  texts_[IndexOf(field)].assign(text);
}

void TextFields::SwapFieldText(Field field, std::u16string& text) {
  // The cut is made before the swap, so the stored text obeys the same limit SetFieldText
  // enforces.
  if (field == Field::DateTimeFract && text.size() > kFractionalFieldLimit) {
    text.resize(kFractionalFieldLimit);
  }
  texts_[IndexOf(field)].swap(text);
}

void TakingTextFields::TakeFieldText(Field field, std::u16string& text) {
  SwapFieldText(field, text);
}

void TextFields::SetMessage(std::u16string_view text) { message_.assign(text); }

// Only records the field; there is no text to select.
void TextFields::FocusAndSelectAll(Field field) { focused_ = field; }

}  // namespace orbenta
