// A window without a screen: the four fields as four texts, the message and
// the focused field. Tests run the conversion chain on TextFields, and
// orbenta-convert runs it on TakingTextFields, which take the chain's texts
// over instead of copying them.
//
// Like the window, TextFields keep the first 12 characters written to the
// fractional field (kFractionalFieldLimit).
//
//   TextFields fields;
//   fields.SetFieldText(Field::DateTimeFract, u"20120107.5004");
//   fields.FieldText(Field::DateTimeFract);  // u"20120107.500"
//   std::u16string text = u"2455934.50000000";
//   fields.SwapFieldText(Field::JulianDate, text);
//   fields.FieldText(Field::JulianDate);     // u"2455934.50000000"
//   // text holds the Julian field's old storage
#ifndef ORBENTA_CONVERSIONS_TEXT_FIELDS_H_
#define ORBENTA_CONVERSIONS_TEXT_FIELDS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "conversions/chain_window.h"

namespace orbenta {

// A window without a screen: four texts, a message and the focused field.
class TextFields : public ChainWindow {
 public:
  // A view of the field's own storage, which a later write reuses.
  std::u16string_view FieldText(Field field) const override;
  void SetFieldText(Field field, std::u16string_view text) override;
  // Makes `text` the field's text as SetFieldText does, without a copy: the
  // field's storage and `text` change places, so `text` holds the field's
  // old storage afterwards.
  void SwapFieldText(Field field, std::u16string& text);
  void SetMessage(std::u16string_view text) override;
  void FocusAndSelectAll(Field field) override;

  const std::u16string& Message() const { return message_; }
  std::optional<Field> Focused() const { return focused_; }

 private:
  std::array<std::u16string, 4> texts_;
  std::u16string message_;
  std::optional<Field> focused_;
};

// TextFields that take the chain's texts over instead of copying them
// (SwapFieldText). Final: a window that watches SetFieldText would not see
// the texts taken over.
class TakingTextFields final : public TextFields {
 public:
  void TakeFieldText(Field field, std::u16string& text) override;
};

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_TEXT_FIELDS_H_
