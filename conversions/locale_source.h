// Where the conversion chain's settings come from at each refill of
// Locale_Spec: the system default locale's settings now.
//
// A LocaleSource is either a source of shared snapshots (the window's
// SystemDefaultSettings, or one fixed record), which hands out the same
// snapshot while the settings stay the same, so that a refill copies a
// pointer; or a function that fills a record in place, as LoadLocaleSettings
// does, whose result is kept as a snapshot and handed out again while it
// comes out the same.
//
//   LocaleSource fixed = LocaleSource::Fixed(snapshot);
//   LocaleSource filled = [](TFormatSettings& s) {
//     LoadLocaleSettingsByName("de_DE.UTF-8", s);
//   };
//   SettingsSnapshot german = filled.Refill(current);  // DecimalSeparator ','
//   filled.Refill(german);                              // german itself
#ifndef ORBENTA_CONVERSIONS_LOCALE_SOURCE_H_
#define ORBENTA_CONVERSIONS_LOCALE_SOURCE_H_

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "textforms/format_settings.h"

namespace orbenta {

class LocaleSource {
 public:
  using Fill = std::function<void(TFormatSettings&)>;
  using Snapshots = std::function<SettingsSnapshot()>;

  template <typename F>
  requires std::is_invocable_v<F&, TFormatSettings&> LocaleSource(F fill)
      : fill_(std::move(fill)) {}
  // No source: every refill fails (std::bad_function_call).
  LocaleSource(std::nullptr_t) {}

  static LocaleSource FromSnapshots(Snapshots snapshots);
  // The same settings at every refill.
  static LocaleSource Fixed(SettingsSnapshot settings);

  // The settings after a refill of `current` (a fill starts from a copy of
  // it): `current` itself when they came out the same.
  SettingsSnapshot Refill(const SettingsSnapshot& current);
  // Whether the source hands out snapshots: its refills start from nothing,
  // so refills close together may share one look.
  bool GivesSnapshots() const { return static_cast<bool>(snapshots_); }

 private:
  LocaleSource() = default;

  Fill fill_;
  Snapshots snapshots_;
  TFormatSettings scratch_;
  SettingsSnapshot last_;
};

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_LOCALE_SOURCE_H_
