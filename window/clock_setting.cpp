/*
 * Reads and writes the "Current time" clock choice as one key of an INI file through QSettings.
 * Only the exact text "utc" gives UTC; any other text, a missing key, an empty path or an
 * unreadable file gives the local time.
 */
#include "window/clock_setting.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace orbenta {
namespace {

constexpr char kClockKey[] = "CurrentTime/Clock";
constexpr char kUtcValue[] = "utc";
constexpr char kLocalValue[] = "local";

}  // namespace

QString ClockSetting::UserFile() {
  // QSettings(IniFormat, UserScope) names this file too, but works the
  // folder out once per process; here it follows the environment.
  return QStandardPaths::writableLocation(
             QStandardPaths::GenericConfigLocation) +
         u'/' + QCoreApplication::organizationName() + u'/' +
         QCoreApplication::applicationName() + QStringLiteral(".conf");
}

ClockChoice ClockSetting::Load() const {
  if (file_.isEmpty()) return ClockChoice::kLocal;
  const QSettings settings(file_, QSettings::IniFormat);
  // A file that cannot be read or parsed gives the default instead of a partial reading.
  if (settings.status() != QSettings::NoError) return ClockChoice::kLocal;
  return settings.value(QLatin1StringView(kClockKey)).toString() ==
                 QLatin1StringView(kUtcValue)
             ? ClockChoice::kUtc
             : ClockChoice::kLocal;
}

bool ClockSetting::Save(ClockChoice choice) const {
  if (file_.isEmpty()) return false;
  QSettings settings(file_, QSettings::IniFormat);
  settings.setValue(
      QLatin1StringView(kClockKey),
      QLatin1StringView(choice == ClockChoice::kUtc ? kUtcValue : kLocalValue));
  // Writes now, so the status tells whether the choice reached the file.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace orbenta
