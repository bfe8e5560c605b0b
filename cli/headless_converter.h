// The conversion chain of the Orbenta window, run without a window.
//
// HeadlessConverter owns four texts (TextFields) and the chain over them. For
// each input it empties the four fields and the message, puts the input into
// the field of its notation (the fractional field keeps 12 characters, as in
// the window), runs that field's conversion and reads the four fields back.
// The chain writes numbers with the C locale's decimal point whatever the
// user's locale, so the output is machine-readable; the C locale's settings
// are loaded once, and every refill hands over that one shared snapshot
// rather than looking up the locale data or copying the record.
//
// ProgramFormat must be set first (UseMachineReadableProgramFormat).
//
//   HeadlessConverter converter;
//   converter.Convert(Field::NoradDate, u"12007.5");   // true
//   converter.Text(Field::JulianDate);                 // u"2455934.00000000"
//   converter.Text(Field::NoradDate);                  // u"12007.50000000"
//   converter.Convert(Field::JulianDate, u"abc");      // false
#ifndef ORBENTA_CLI_HEADLESS_CONVERTER_H_
#define ORBENTA_CLI_HEADLESS_CONVERTER_H_

#include <array>
#include <string>
#include <string_view>

#include "conversions/conversion_chain.h"
#include "conversions/text_fields.h"
#include "textforms/format_settings.h"

namespace orbenta {

// The four fields of the chain, each once.
//   for (const Field field : kAllFields) converter.Text(field);
inline constexpr std::array<Field, 4> kAllFields = {
    Field::DateTime, Field::DateTimeFract, Field::JulianDate, Field::NoradDate};

// Fills ProgramFormat from the glibc locale named "C" (InitProgramFormat("C")),
// whatever locale the environment names, so that the ISO texts read and
// written have ':' between hours, minutes and seconds and the markers "AM"
// and "PM". The environment is neither read nor changed.
void UseMachineReadableProgramFormat();

// CurrentDateTime, looked up again only when the last look is 10 ms old:
// the chain asks for the current year at every reading of an ISO text.
class RecentDateTime {
 public:
  TDateTime operator()();

 private:
  bool valid_ = false;
  long long taken_at_ = 0;  // monotonic nanoseconds
  TDateTime value_ = 0;
};

class HeadlessConverter {
 public:
  explicit HeadlessConverter(ConversionChain::Clock clock = RecentDateTime());
  HeadlessConverter(const HeadlessConverter&) = delete;
  HeadlessConverter& operator=(const HeadlessConverter&) = delete;

  // Converts `text` from the notation of `field`; false when the chain
  // reports a failure.
  bool Convert(Field field, std::u16string_view text);
  // Converts `text` as Convert does, moving it into the field rather than
  // copying it; `text` holds some other storage afterwards.
  bool ConvertTaking(Field field, std::u16string& text);
  // Converts the current local time, as "Current time" does.
  bool ConvertNow();
  // Converts the instant of a UTC Julian date, whatever the Julian scale
  // (ConversionChain::ConvertFromUtcJulian).
  bool ConvertUtcJulian(JulianDate utc_jd);

  // The time scale of the Julian field, UTC until set.
  void SetJulianScale(TimeScale scale) { chain_.SetJulianScale(scale); }
  TimeScale JulianScale() const { return chain_.JulianScale(); }
  // After a conversion: the UTC Julian date of the instant.
  JulianDate UtcJulian() const { return chain_.UtcJulian(); }
  // After a failure: why, when the message cannot tell (no UTC before
  // 1960); otherwise empty.
  const std::string& FailureReason() const { return chain_.FailureReason(); }

  // A field's text after the last conversion, valid until the next one.
  std::u16string_view Text(Field field) const {
    return fields_.FieldText(field);
  }
  // The chain's message after the last conversion: empty, or
  // "Invalid date format!".
  const std::u16string& Message() const { return fields_.Message(); }

 private:
  void Clear();

  TakingTextFields fields_;
  ConversionChain chain_;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_HEADLESS_CONVERTER_H_
