// The conversion chain: the behaviour of Orbenta's four fields.
//
// Four fields hold one instant in four notations: ISO date-time, fractional
// day, Julian date and NORAD TLE epoch. Six actions each convert from one
// field into another and run each other, so that converting from any field
// rewrites the other three; Button3Click puts the current local time into the
// ISO field and starts the chain there. Four actions catch every failure:
// they focus their own field, select its text and show "Invalid date
// format!". Nothing is undone on failure.
//
// The chain knows the window only through ChainWindow; the window implements
// it with its line edits, tests and the command-line tool with TextFields.
//
//   TextFields fields;
//   ConversionChain chain(fields);
//   fields.SetFieldText(Field::DateTime, u"2012-01-07 12:00:00");
//   chain.actDate2FractionalExecute();
//   fields.FieldText(Field::NoradDate);  // u"12007.50000000"
#ifndef ORBENTA_CONVERSIONS_CONVERSION_CHAIN_H_
#define ORBENTA_CONVERSIONS_CONVERSION_CHAIN_H_

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

enum class Field { DateTime, DateTimeFract, JulianDate, NoradDate };

inline constexpr std::u16string_view kInvalidDateFormat =
    u"Invalid date format!";
// The fractional field never holds more characters than this.
inline constexpr std::size_t kFractionalFieldLimit = 12;

// What the chain needs of the window.
class ChainWindow {
 public:
  virtual ~ChainWindow() = default;
  virtual std::u16string FieldText(Field field) const = 0;
  // Sets a field's text by the window's own rules: the fractional field keeps
  // its first 12 characters.
  virtual void SetFieldText(Field field, std::u16string_view text) = 0;
  virtual void SetMessage(std::u16string_view text) = 0;
  // Moves the keyboard focus into the field and selects its whole text.
  virtual void FocusAndSelectAll(Field field) = 0;
};

// A window without a screen: four texts, a message and the focused field.
class TextFields : public ChainWindow {
 public:
  std::u16string FieldText(Field field) const override;
  void SetFieldText(Field field, std::u16string_view text) override;
  void SetMessage(std::u16string_view text) override;
  void FocusAndSelectAll(Field field) override;

  const std::u16string& Message() const { return message_; }
  std::optional<Field> Focused() const { return focused_; }

 private:
  std::array<std::u16string, 4> texts_;
  std::u16string message_;
  std::optional<Field> focused_;
};

class ConversionChain {
 public:
  // Fills Locale_Spec from the system default locale.
  using LocaleSource = std::function<void(TFormatSettings&)>;
  // The local time now.
  using Clock = std::function<TDateTime()>;

  // LoadLocaleSettings with LOCALE_SYSTEM_DEFAULT.
  static LocaleSource SystemDefaultLocale();

  explicit ConversionChain(ChainWindow& window,
                           LocaleSource locale_source = SystemDefaultLocale(),
                           Clock clock = CurrentDateTime);

  void actDate2FractionalExecute();
  void actDate2JulianExecute();
  void actDate2NoradExecute();
  void actFractional2DateExecute();
  void actJulian2DateExecute();
  void actNorad2DateExecute();
  void Button3Click();

  // Runs the action that converts from `field`, as its ">" button does.
  void ConvertFrom(Field field);

  // The settings the conversions write with, refilled before they write.
  TFormatSettings Locale_Spec;
  // The chain guard: the Tag of actJulian2Date, 0 (clear) or 1 (set).
  int actJulian2DateTag = 0;

 private:
  ChainWindow& window_;
  LocaleSource locale_source_;
  Clock clock_;
};

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_CONVERSION_CHAIN_H_
