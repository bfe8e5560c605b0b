// The clock of "Current time", kept across runs in the user's settings.
//
// "Current time" writes the local time, as it always has, or on request UTC,
// the time scale element-set epochs are given in. The user chooses in the
// context menu of the button; the choice is kept in an INI file in the
// freedesktop configuration folder, $XDG_CONFIG_HOME/orbenta/Orbenta.conf
// (~/.config when XDG_CONFIG_HOME is unset): organization "orbenta",
// application "Orbenta", as QSettings places them.
//
//   [CurrentTime]
//   Clock=utc
//
// A settings file that is missing, cannot be read or does not parse gives
// the local time; one that cannot be written keeps the choice for the run
// only. Neither ever stops the program.
//
//   const ClockSetting setting(ClockSetting::UserFile());
//   setting.Save(ClockChoice::kUtc);  // true where the file can be written
//   setting.Load();                   // ClockChoice::kUtc
#ifndef ORBENTA_WINDOW_CLOCK_SETTING_H_
#define ORBENTA_WINDOW_CLOCK_SETTING_H_

#include <QString>

namespace orbenta {

enum class ClockChoice { kLocal, kUtc };

class ClockSetting {
 public:
  // The settings file of the user running the program, from the
  // environment now (XDG_CONFIG_HOME, HOME) and the application's names.
  static QString UserFile();

  // A setting kept in `file`; an empty path keeps nothing.
  explicit ClockSetting(QString file = QString()) : file_(std::move(file)) {}

  ClockChoice Load() const;
  // Whether the choice reached the file.
  bool Save(ClockChoice choice) const;
  const QString& File() const { return file_; }

 private:
  QString file_;
};

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_CLOCK_SETTING_H_
