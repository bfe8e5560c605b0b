// The window's choices kept across runs in the user's settings: the clock of
// "Current time" and the time scale of the Julian field.
//
// "Current time" writes the local time, as it always has, or on request UTC,
// the time scale element-set epochs are given in; the Julian field shows UTC
// or another scale (conversions/time_scale.h). The user chooses in a context
// menu (choice_menu.h); each choice is one key of an INI file in the
// freedesktop configuration folder, $XDG_CONFIG_HOME/orbenta/Orbenta.conf
// (~/.config when XDG_CONFIG_HOME is unset): organization "orbenta",
// application "Orbenta", as QSettings places them.
//
//   [CurrentTime]
//   Clock=utc
//
//   [JulianDate]
//   TimeScale=tt
//
// A settings file that is missing, cannot be read, does not parse or names
// no choice gives the default, the local time and UTC; one that cannot be
// written keeps the choice for the run only. Neither ever stops the program.
//
//   const ClockSetting clock(UserSettingsFile());
//   clock.Save(ClockChoice::kUtc);  // true where the file can be written
//   clock.Load();                   // ClockChoice::kUtc
//   TimeScaleSetting(UserSettingsFile()).Load();  // TimeScale::kUtc
#ifndef ORBENTA_WINDOW_CHOICE_SETTING_H_
#define ORBENTA_WINDOW_CHOICE_SETTING_H_

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "conversions/time_scale.h"

namespace orbenta {

enum class ClockChoice { kLocal, kUtc };

// The settings file of the user running the program, from the environment
// now (XDG_CONFIG_HOME, HOME) and the application's names.
//   UserSettingsFile();  // "/home/ada/.config/orbenta/Orbenta.conf"
QString UserSettingsFile();

// Where a kind of choice is kept, the choice when none is kept, and the
// names it is written as.
template <typename Choice>
struct ChoiceKey;

template <>
struct ChoiceKey<ClockChoice> {
  static constexpr char kKey[] = "CurrentTime/Clock";
  static constexpr ClockChoice kDefault = ClockChoice::kLocal;
  //   Name(ClockChoice::kUtc);  // "utc"
  static std::string_view Name(ClockChoice choice) {
    return choice == ClockChoice::kUtc ? "utc" : "local";
  }
  //   FromName("local");  // ClockChoice::kLocal; "UTC": std::nullopt
  static std::optional<ClockChoice> FromName(std::string_view name);
};

template <>
struct ChoiceKey<TimeScale> {
  static constexpr char kKey[] = "JulianDate/TimeScale";
  static constexpr TimeScale kDefault = TimeScale::kUtc;
  static std::string_view Name(TimeScale scale) { return TimeScaleName(scale); }
  static std::optional<TimeScale> FromName(std::string_view name) {
    return TimeScaleFromName(name);
  }
};

// The text kept under `key` ("Group/Name") in the INI file `file`, or
// nothing when no file is named, it cannot be read or has no such key.
//   LoadSettingText(file, "CurrentTime/Clock");  // "utc"
std::optional<std::string> LoadSettingText(const QString& file,
                                           const char* key);
// Keeps `text` under `key` in `file`, the file's other keys as they are;
// whether it reached the file.
//   SaveSettingText(file, "CurrentTime/Clock", "utc");  // true
bool SaveSettingText(const QString& file, const char* key,
                     std::string_view text);

// One choice kept in one file.
template <typename Choice>
class ChoiceSetting {
 public:
  using Key = ChoiceKey<Choice>;

  // UserSettingsFile(), for the setting of the user running the program.
  static QString UserFile() { return UserSettingsFile(); }

  // A setting kept in `file`; an empty path keeps nothing.
  explicit ChoiceSetting(QString file = QString()) : file_(std::move(file)) {}

  Choice Load() const {
    const std::optional<std::string> name = LoadSettingText(file_, Key::kKey);
    if (!name) return Key::kDefault;
    return Key::FromName(*name).value_or(Key::kDefault);
  }
  // Whether the choice reached the file.
  bool Save(Choice choice) const {
    return SaveSettingText(file_, Key::kKey, Key::Name(choice));
  }

 private:
  QString file_;
};

using ClockSetting = ChoiceSetting<ClockChoice>;
using TimeScaleSetting = ChoiceSetting<TimeScale>;

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_CHOICE_SETTING_H_
