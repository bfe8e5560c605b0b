// The time scale of the Julian field, kept across runs in the user's
// settings beside the clock of "Current time" (clock_setting.h).
//
// The user chooses in the "Time scale" submenu of the Julian field's context
// menu; the choice is kept in the same INI file as the clock,
// $XDG_CONFIG_HOME/orbenta/Orbenta.conf:
//
//   [JulianDate]
//   TimeScale=tt
//
// A file that is missing, cannot be read or names no scale gives UTC; one
// that cannot be written keeps the choice for the run only. Neither ever
// stops the program.
//
//   const TimeScaleSetting setting(ClockSetting::UserFile());
//   setting.Save(TimeScale::kTdb);  // true where the file can be written
//   setting.Load();                 // TimeScale::kTdb
#ifndef ORBENTA_WINDOW_TIME_SCALE_SETTING_H_
#define ORBENTA_WINDOW_TIME_SCALE_SETTING_H_

#include <QString>

#include "conversions/time_scale.h"

namespace orbenta {

class TimeScaleSetting {
 public:
  // A setting kept in `file`; an empty path keeps nothing.
  explicit TimeScaleSetting(QString file = QString())
      : file_(std::move(file)) {}

  TimeScale Load() const;
  // Whether the choice reached the file.
  bool Save(TimeScale scale) const;
  const QString& File() const { return file_; }

 private:
  QString file_;
};

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_TIME_SCALE_SETTING_H_
