#include "window/window_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QResource>
#include <algorithm>
#include <cstdlib>

namespace orbenta {
namespace {

// The language an entry names ("de" of "de_AT.UTF-8@euro").
std::string_view LanguageNamed(std::string_view entry) {
  return entry.substr(0, entry.find_first_of("_.@"));
}

// The names of the locale that gettext leaves untranslated.
bool IsCLocale(std::string_view name) { return name == "C" || name == "POSIX"; }

// The first of LC_ALL, LC_MESSAGES and LANG that is set, as setlocale takes
// it for LC_MESSAGES; none is the C locale.
std::string_view MessagesLocale(const UiLanguageEnvironment& environment) {
  for (const std::string_view value :
       {environment.lc_all, environment.lc_messages, environment.lang}) {
    if (!value.empty()) return value;
  }
  return "C";
}

// What an entry of the user's languages ("de_AT.UTF-8@euro") gives: a
// language of `translated`, the source language (English, or C and POSIX,
// which mean untranslated texts to gettext in LANGUAGE too), or nothing for
// a language Orbenta does not have.
std::string_view LanguageOfEntry(std::string_view entry,
                                 const std::vector<std::string>& translated) {
  const std::string_view language = LanguageNamed(entry);
  if (language.empty()) return {};
  if (language == kSourceLanguage || IsCLocale(language)) {
    return kSourceLanguage;
  }
  const auto found = std::find(translated.begin(), translated.end(), language);
  return found != translated.end() ? std::string_view(*found)
                                   : std::string_view();
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// The translator in `folder`/`prefix`<language>.qm, or null. Only that
// file: where it is missing, QTranslator would go on to shorter names and
// take orbenta_de.qm for "de_DE".
std::unique_ptr<QTranslator> LoadTranslator(std::string_view language,
                                            const QString& folder,
                                            const QString& prefix) {
  if (language.empty() || language == kSourceLanguage) return nullptr;
  const QString file = QDir(folder).filePath(prefix + ToQString(language) +
                                             QStringLiteral(".qm"));
  if (!QFileInfo::exists(file)) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file)) return nullptr;
  return translator;
}

// The languages the environment's entries name whose translations are built
// in: each looked up by itself, which at start-up is quicker than listing
// the resources (BuiltInLanguages).
std::vector<std::string> BuiltInAmong(
    const UiLanguageEnvironment& environment) {
  std::vector<std::string> found;
  const auto look_up = [&found](std::string_view entry) {
    const std::string language(LanguageNamed(entry));
    if (language.empty() || language == kSourceLanguage ||
        std::find(found.begin(), found.end(), language) != found.end()) {
      return;
    }
    const QResource file(QString::fromLatin1(kTranslationsResourceFolder) +
                         QStringLiteral("/orbenta_") + ToQString(language) +
                         QStringLiteral(".qm"));
    if (file.isValid()) found.push_back(language);
  };
  std::string_view preferences = environment.language;
  while (!preferences.empty()) {
    const std::size_t colon = preferences.find(':');
    look_up(preferences.substr(0, colon));
    preferences = colon == std::string_view::npos
                      ? std::string_view()
                      : preferences.substr(colon + 1);
  }
  look_up(MessagesLocale(environment));
  return found;
}

}  // namespace

std::string_view ChooseUiLanguage(const UiLanguageEnvironment& environment,
                                  const std::vector<std::string>& translated) {
  const std::string_view locale = MessagesLocale(environment);
  if (IsCLocale(locale)) return kSourceLanguage;
  std::string_view preferences = environment.language;
  while (!preferences.empty()) {
    const std::size_t colon = preferences.find(':');
    const std::string_view entry = preferences.substr(0, colon);
    preferences = colon == std::string_view::npos
                      ? std::string_view()
                      : preferences.substr(colon + 1);
    const std::string_view language = LanguageOfEntry(entry, translated);
    if (!language.empty()) return language;
  }
  const std::string_view language = LanguageOfEntry(locale, translated);
  return language.empty() ? kSourceLanguage : language;
}

std::vector<std::string> BuiltInLanguages() {
  const QString prefix = QStringLiteral("orbenta_");
  const QString suffix = QStringLiteral(".qm");
  std::vector<std::string> languages;
  const QStringList files =
      QDir(QString::fromLatin1(kTranslationsResourceFolder))
          .entryList({prefix + u'*' + suffix}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    languages.push_back(
        file.mid(prefix.size(), file.size() - prefix.size() - suffix.size())
            .toStdString());
  }
  return languages;
}

std::string UiLanguageNow() {
  const UiLanguageEnvironment environment = {
      .language = Variable("LANGUAGE"),
      .lc_all = Variable("LC_ALL"),
      .lc_messages = Variable("LC_MESSAGES"),
      .lang = Variable("LANG")};
  if (IsCLocale(MessagesLocale(environment))) {
    return std::string(kSourceLanguage);
  }
  return std::string(ChooseUiLanguage(environment, BuiltInAmong(environment)));
}

QString QtTranslationsFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

std::unique_ptr<QTranslator> LoadProgramTranslator(std::string_view language) {
  return LoadTranslator(language,
                        QString::fromLatin1(kTranslationsResourceFolder),
                        QStringLiteral("orbenta_"));
}

std::unique_ptr<QTranslator> LoadQtTranslator(std::string_view language,
                                              const QString& folder) {
  return LoadTranslator(language, folder, QStringLiteral("qtbase_"));
}

UiTranslators InstallUiTranslations(QCoreApplication& application,
                                    std::string_view language,
                                    const QString& qt_folder) {
  UiTranslators installed;
  const auto install = [&application](std::unique_ptr<QTranslator> loaded) {
    if (loaded == nullptr) return static_cast<QTranslator*>(nullptr);
    QTranslator* translator = loaded.release();
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator);
    return translator;
  };
  // The translator installed last is asked first; the two never share a
  // context, so the order does not matter.
  installed.qt = install(LoadQtTranslator(language, qt_folder));
  installed.program = install(LoadProgramTranslator(language));
  return installed;
}

}  // namespace orbenta
