// The language of the window's texts, and the translations that give it.
//
// The window speaks the first of the user's languages that Orbenta has, as
// a desktop program does. The user's languages are those of the locale, in
// this order: LANGUAGE, a list of preferences separated by colons ("fi:de"),
// then the messages locale, the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty ("de_DE.UTF-8"). An entry names its language by the
// letters before '_', '.' or '@'. English, the language of the source texts,
// counts as one Orbenta has: LANGUAGE=en:de gives English. Where no entry
// names a language Orbenta has (LANGUAGE=pt with LANG=pt_BR.UTF-8), the
// window speaks English.
//
// A messages locale of C or POSIX, also when none of the three variables is
// set, gives English whatever LANGUAGE says. GNU gettext does the same for
// every other program on the desktop: `LC_ALL=C orbenta` is how a user asks
// a program for its untranslated texts (for a bug report, say), and in the
// C locale the texts must not depend on LANGUAGE. As for gettext, C.UTF-8 is
// not C: there LANGUAGE counts. Unlike gettext, a locale that glibc does not
// have installed still names its language: the translations are Orbenta's
// own and need no locale data.
//
// Orbenta's translations are built into the program as resources, one .qm
// file for each language (":/orbenta/translations/orbenta_de.qm"), made by
// lrelease at build time from translations/orbenta_de.ts. Qt's own texts
// (the edit fields' context menu, the buttons of a message box) come from
// Qt's translations, qtbase_de.qm in Qt's translations folder (Debian's
// qt6-translations-l10n), loaded for the same language.
//
//   ChooseUiLanguage({.language = "fi:de", .lang = "en_US.UTF-8"},
//                    {"de", "fi"});                            // "fi"
//   ChooseUiLanguage({.language = "pt", .lang = "de_DE.UTF-8"},
//                    {"de", "fi"});                            // "de"
//   ChooseUiLanguage({.language = "de", .lc_all = "C"}, {"de"});  // "en"
//
//   QApplication application(argc, argv);
//   InstallUiTranslations(application, UiLanguageNow(),
//                         QtTranslationsFolder());
#ifndef ORBENTA_WINDOW_WINDOW_LANGUAGE_H_
#define ORBENTA_WINDOW_WINDOW_LANGUAGE_H_

#include <QString>
#include <QTranslator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QCoreApplication;

namespace orbenta {

// The language of the source texts, which needs no translation.
inline constexpr std::string_view kSourceLanguage = "en";
// Where the program's translations are built in, one orbenta_<language>.qm
// for each language.
inline constexpr char kTranslationsResourceFolder[] = ":/orbenta/translations";

// What decides the language: the values of the variables, each empty when
// unset.
struct UiLanguageEnvironment {
  std::string_view language = {};     // LANGUAGE
  std::string_view lc_all = {};       // LC_ALL
  std::string_view lc_messages = {};  // LC_MESSAGES
  std::string_view lang = {};         // LANG
};

// The language the window speaks: one of `translated` ("de", "fr", ...) or
// kSourceLanguage. The result views `translated` or a constant.
//   ChooseUiLanguage({.lang = "fr_CA.UTF-8"}, {"de", "fr"});  // "fr"
//   ChooseUiLanguage({.language = "en:de", .lang = "de_DE.UTF-8"},
//                    {"de"});                                 // "en"
//   ChooseUiLanguage({}, {"de"});                             // "en"
std::string_view ChooseUiLanguage(const UiLanguageEnvironment& environment,
                                  const std::vector<std::string>& translated);

// The languages whose translations are built into the program, from the
// resources: {"de", "es", "fi", "fr", "ru"}.
std::vector<std::string> BuiltInLanguages();

// ChooseUiLanguage for this process's environment and the languages built
// in (each language the environment names is looked up by itself, and none
// under C or POSIX: quicker than BuiltInLanguages).
std::string UiLanguageNow();  // "de" under LANG=de_DE.UTF-8

// Qt's translations folder (QLibraryInfo's TranslationsPath).
QString QtTranslationsFolder();  // "/usr/share/qt6/translations" on Debian

// The program's own translator for `language`, loaded from the resources
// and not installed; null for English and for a language not built in. It
// translates texts needed before the application exists (--help):
//   LoadProgramTranslator("de")->translate("MainWindow", "Julian date");
//       // "Julianisches Datum"
std::unique_ptr<QTranslator> LoadProgramTranslator(std::string_view language);

// Qt's translator of its own texts for `language`, qtbase_<language>.qm in
// `folder`; null when that file is missing or does not load.
std::unique_ptr<QTranslator> LoadQtTranslator(std::string_view language,
                                              const QString& folder);

// The translators InstallUiTranslations installed, each null where none
// was; both are owned by the application.
struct UiTranslators {
  QTranslator* program = nullptr;
  QTranslator* qt = nullptr;
};

// Loads the program's and Qt's translators for `language` and installs them
// in the running application, which owns them from then on; for English it
// installs nothing. Without Qt's file the program's texts are still
// translated, and the other way round.
//   InstallUiTranslations(application, "de", QtTranslationsFolder());
//   QCoreApplication::translate("QLineEdit", "&Copy");  // "&Kopieren"
UiTranslators InstallUiTranslations(QCoreApplication& application,
                                    std::string_view language,
                                    const QString& qt_folder);

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_WINDOW_LANGUAGE_H_
