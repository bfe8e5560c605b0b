/*
 * Reads and writes one text value per key in an INI file, and maps stored names back to
 * ClockChoice values. The file is named from the user's generic config folder plus the
 * organization and application names. Both load and save take the path on each call, so an empty
 * path stores nothing: load gives nullopt and save gives false.
 */
#include "window/choice_setting.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace orbenta {

QString UserSettingsFile() {
  // QSettings(IniFormat, UserScope) names this file too, but works the
  // folder out once per process; here it follows the environment.
  return QStandardPaths::writableLocation(
             QStandardPaths::GenericConfigLocation) +
         u'/' + QCoreApplication::organizationName() + u'/' +
         QCoreApplication::applicationName() + QStringLiteral(".conf");
}

std::optional<ClockChoice> ChoiceKey<ClockChoice>::FromName(
    std::string_view name) {
  // Compares the text with Name of each choice in turn; a name that matches neither gives nullopt.
  for (const ClockChoice choice : {ClockChoice::kLocal, ClockChoice::kUtc}) {
    if (Name(choice) == name) return choice;
  }
  return std::nullopt;
}

std::optional<std::string> LoadSettingText(const QString& file,
                                           const char* key) {
  if (file.isEmpty()) return std::nullopt;
  const QSettings settings(file, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) return std::nullopt;
  const QVariant value = settings.value(QLatin1StringView(key));
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

bool SaveSettingText(const QString& file, const char* key,
                     std::string_view text) {
  if (file.isEmpty()) return false;
  QSettings settings(file, QSettings::IniFormat);
  settings.setValue(
      QLatin1StringView(key),
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // Writes to disk now, so that the status checked next tells whether the file could be written.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace orbenta
