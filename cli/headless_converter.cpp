#include "cli/headless_converter.h"

#include <time.h>

#include <memory>
#include <string>

namespace orbenta {
namespace {

// The C locale's settings, loaded once and shared by every converter.
const SettingsSnapshot& CLocaleSettings() {
  static const SettingsSnapshot settings = [] {
    auto s = std::make_shared<TFormatSettings>();
    LoadLocaleSettingsByName("C", *s);
    return s;
  }();
  return settings;
}

// The local time, looked up again once it is older than this.
constexpr long kClockReuseNanoseconds = 10'000'000;

}  // namespace

TDateTime RecentDateTime::operator()() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  const long long ticks =
      static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  if (!valid_ || ticks - taken_at_ >= kClockReuseNanoseconds ||
      ticks < taken_at_) {
    value_ = CurrentDateTime();
    taken_at_ = ticks;
    valid_ = true;
  }
  return value_;
}

void UseMachineReadableProgramFormat() { InitProgramFormat("C"); }

HeadlessConverter::HeadlessConverter(ConversionChain::Clock clock)
    // A snapshot of its own: every refill copies the snapshot's pointer, and
    // converters on other threads would otherwise count references in one
    // shared place, passing its cache line back and forth.
    : chain_(fields_,
             LocaleSource::Fixed(
                 std::make_shared<const TFormatSettings>(*CLocaleSettings())),
             std::move(clock)) {}

void HeadlessConverter::Clear() {
  for (const Field field : kAllFields) fields_.SetFieldText(field, u"");
  fields_.SetMessage(u"");
}

bool HeadlessConverter::Convert(Field field, std::u16string_view text) {
  Clear();
  fields_.SetFieldText(field, text);
  chain_.ConvertFrom(field);
  return fields_.Message().empty();
}

bool HeadlessConverter::ConvertTaking(Field field, std::u16string& text) {
  Clear();
  fields_.SwapFieldText(field, text);
  chain_.ConvertFrom(field);
  return fields_.Message().empty();
}

bool HeadlessConverter::ConvertUtcJulian(JulianDate utc_jd) {
  Clear();
  chain_.ConvertFromUtcJulian(utc_jd);
  return fields_.Message().empty();
}

bool HeadlessConverter::ConvertNow() {
  Clear();
  chain_.ConvertCurrentTime();
  return fields_.Message().empty();
}

}  // namespace orbenta
