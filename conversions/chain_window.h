// The four fields of Orbenta's window, and what the conversion chain needs of
// a window that shows them.
//
// The fields hold one instant in four notations: ISO date-time, fractional
// day, Julian date and NORAD TLE epoch. The chain reads and writes them, sets
// the message and, on a failure, focuses a field and selects its text; it
// knows nothing else of the window. The window implements ChainWindow with its
// line edits; tests and orbenta-convert with TextFields (text_fields.h).
//
//   ChainWindow& window = fields;  // TextFields, or the main window
//   window.SetFieldText(Field::DateTimeFract, u"20120107.5004");
//   window.FieldText(Field::DateTimeFract);  // u"20120107.500"
#ifndef ORBENTA_CONVERSIONS_CHAIN_WINDOW_H_
#define ORBENTA_CONVERSIONS_CHAIN_WINDOW_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace orbenta {

enum class Field { DateTime, DateTimeFract, JulianDate, NoradDate };

// The fractional field never holds more characters than this.
inline constexpr std::size_t kFractionalFieldLimit = 12;

// What the chain needs of the window.
class ChainWindow {
 public:
  virtual ~ChainWindow() = default;
  // The field's text, valid until its text is next set or read.
  virtual std::u16string_view FieldText(Field field) const = 0;
  // Sets a field's text by the window's own rules: the fractional field keeps
  // its first 12 characters.
  virtual void SetFieldText(Field field, std::u16string_view text) = 0;
  // SetFieldText, where the window may take `text`'s storage over and leave
  // `text` holding anything; by default a copy.
  virtual void TakeFieldText(Field field, std::u16string& text) {
    SetFieldText(field, text);
  }
  virtual void SetMessage(std::u16string_view text) = 0;
  // Moves the keyboard focus into the field and selects its whole text.
  virtual void FocusAndSelectAll(Field field) = 0;
};

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_CHAIN_WINDOW_H_
