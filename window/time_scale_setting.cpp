/*
 * Keeps the Julian field's time scale under one key of an INI file. Load turns an empty path, a
 * file QSettings reports as broken, or a missing or unknown name into UTC. Save writes the scale's
 * name and syncs at once, so the status it reports covers the write.
 */
#include "window/time_scale_setting.h"

#include <QSettings>
#include <string>

namespace orbenta {
namespace {

constexpr char kScaleKey[] = "JulianDate/TimeScale";

}  // namespace

TimeScale TimeScaleSetting::Load() const {
  // The default-made setting has an empty path and always loads UTC.
  if (file_.isEmpty()) return TimeScale::kUtc;
  const QSettings settings(file_, QSettings::IniFormat);
  // A file that parses with errors gives UTC, not whatever keys could be read.
  if (settings.status() != QSettings::NoError) return TimeScale::kUtc;
  const std::string name =
      settings.value(QLatin1StringView(kScaleKey)).toString().toStdString();
  // Names are matched by TimeScaleFromName; one it rejects, such as "TT" in capitals, falls back
  // to UTC.
  return TimeScaleFromName(name).value_or(TimeScale::kUtc);
}

bool TimeScaleSetting::Save(TimeScale scale) const {
  if (file_.isEmpty()) return false;
  QSettings settings(file_, QSettings::IniFormat);
  const std::string_view name = TimeScaleName(scale);
  settings.setValue(
      QLatin1StringView(kScaleKey),
      QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  // Flushes before the status check, so a file that cannot be written makes Save return false.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace orbenta
