// The window's language: which one the environment chooses, and that the
// translations built into the program and Qt's own load and answer for the
// texts the window shows today. Runs on Qt's offscreen platform: no display.
#include "window/window_language.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <vector>

#include "conversions/conversion_chain.h"
#include "window/accessibility.h"
#include "window/form_layout.h"
#include "window/platform_choice.h"
#include "window/window_options.h"

namespace orbenta {
namespace {

// The translations the choices below are made among.
const std::vector<std::string> kTranslated = {"de", "es", "fi", "fr", "ru"};

// What the installed translators make of a text.
std::string Translated(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

struct ChoiceCase {
  UiLanguageEnvironment environment;
  std::string_view expected;
};

TEST(ChooseUiLanguageTest, TakesTheFirstLanguageWeHave) {
  const ChoiceCase cases[] = {
      // LANGUAGE, a list of preferences, comes first.
      {{.language = "fi:de", .lang = "en_US.UTF-8"}, "fi"},
      {{.language = "pt:de", .lang = "en_US.UTF-8"}, "de"},
      {{.language = "de_AT:fr", .lang = "en_US.UTF-8"}, "de"},
      {{.language = "sr@latin:ru_UA", .lang = "en_US.UTF-8"}, "ru"},
      {{.language = ":fi:", .lang = "en_US.UTF-8"}, "fi"},
      {{.language = "fi", .lc_all = "de_DE.UTF-8"}, "fi"},
      // English, the source language, is one we have: it ends the search.
      {{.language = "en:de", .lang = "de_DE.UTF-8"}, "en"},
      {{.language = "en_GB:fi", .lang = "fi_FI.UTF-8"}, "en"},
      {{.language = "pt:en:de", .lang = "de_DE.UTF-8"}, "en"},
      // None of LANGUAGE: the messages locale's language, else English.
      {{.language = "pt", .lang = "en_US.UTF-8"}, "en"},
      {{.language = "pt", .lang = "de_DE.UTF-8"}, "de"},
      {{.language = "pt", .lang = "pt_BR.UTF-8"}, "en"},
      {{.language = "deu:d", .lang = "en_US.UTF-8"}, "en"},
      // The messages locale: LC_ALL, then LC_MESSAGES, then LANG; an empty
      // variable counts as unset.
      {{.lang = "fr_CA.UTF-8"}, "fr"},
      {{.lang = "es_MX"}, "es"},
      {{.lang = "fi_FI@euro"}, "fi"},
      {{.lang = "ru_RU.KOI8-R"}, "ru"},
      {{.lc_messages = "de_DE.UTF-8", .lang = "fr_FR.UTF-8"}, "de"},
      {{.lc_all = "ru_RU.UTF-8", .lc_messages = "de_DE", .lang = "fr_FR"},
       "ru"},
      {{.lc_all = "", .lc_messages = "", .lang = "es_ES.UTF-8"}, "es"},
      {{.lang = "en_US.UTF-8"}, "en"},
      {{.lang = "ja_JP.UTF-8"}, "en"},
      // A messages locale of C or POSIX ignores LANGUAGE, as gettext does;
      // C.UTF-8 does not, but names no language itself.
      {{.language = "de"}, "en"},
      {{.language = "de", .lang = "C"}, "en"},
      {{.language = "de", .lang = "POSIX"}, "en"},
      {{.language = "de", .lc_all = "C", .lang = "de_DE.UTF-8"}, "en"},
      {{.language = "fi", .lc_messages = "C", .lang = "fi_FI.UTF-8"}, "en"},
      {{.language = "de", .lang = "C.UTF-8"}, "de"},
      {{.lang = "C.UTF-8"}, "en"},
      // C or POSIX in LANGUAGE asks for the untranslated texts, as in gettext.
      {{.language = "C:de", .lang = "de_DE.UTF-8"}, "en"},
      {{}, "en"},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(ChooseUiLanguage(c.environment, kTranslated), c.expected)
        << "LANGUAGE=" << c.environment.language
        << " LC_ALL=" << c.environment.lc_all
        << " LC_MESSAGES=" << c.environment.lc_messages
        << " LANG=" << c.environment.lang;
  }
}

TEST(ChooseUiLanguageTest, OnlyAmongTheTranslationsGiven) {
  EXPECT_EQ(ChooseUiLanguage({.lang = "de_DE.UTF-8"}, {}), "en");
  EXPECT_EQ(
      ChooseUiLanguage({.language = "de:fi", .lang = "de_DE.UTF-8"}, {"fi"}),
      "fi");
}

// The languages of the build (window/CMakeLists.txt).
std::vector<std::string> BuildLanguages() {
  std::vector<std::string> languages;
  for (const QString& language :
       QString::fromLatin1(ORBENTA_LANGUAGES).split(u',')) {
    languages.push_back(language.toStdString());
  }
  return languages;
}

TEST(BuiltInLanguagesTest, EveryLanguageOfTheBuildIsInTheProgram) {
  EXPECT_EQ(BuiltInLanguages(), BuildLanguages());
}

TEST(LoadProgramTranslatorTest, GivesEachLanguagesOwnTexts) {
  const std::pair<std::string_view, const char*> cases[] = {
      {"de", "Julianisches Datum"},     {"es", "Fecha juliana"},
      {"fi", "Juliaaninen päivämäärä"}, {"fr", "Date julienne"},
      {"ru", "Юлианская дата"},
  };
  for (const auto& [language, julian_date] : cases) {
    const std::unique_ptr<QTranslator> translator =
        LoadProgramTranslator(language);
    ASSERT_NE(translator, nullptr) << language;
    EXPECT_EQ(translator->translate("MainWindow", "Julian date").toStdString(),
              julian_date)
        << language;
    EXPECT_EQ(translator->language().toStdString(), language);
  }
  for (const std::string_view none : {"en", "", "pt", "de_DE"}) {
    EXPECT_EQ(LoadProgramTranslator(none), nullptr) << none;
  }
}

TEST(LoadQtTranslatorTest, FindsQtsOwnTranslations) {
  // Debian's qt6-translations-l10n, for every language of the build.
  for (const std::string& language : BuildLanguages()) {
    const std::unique_ptr<QTranslator> translator =
        LoadQtTranslator(language, QtTranslationsFolder());
    ASSERT_NE(translator, nullptr) << "qtbase_" << language << ".qm in "
                                   << QtTranslationsFolder().toStdString()
                                   << " (is qt6-translations-l10n installed?)";
    const QString copy = translator->translate("QLineEdit", "&Copy");
    EXPECT_FALSE(copy.isEmpty()) << language;
    EXPECT_NE(copy.toStdString(), "&Copy") << language;
  }
  const QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_EQ(LoadQtTranslator("de", empty.path()), nullptr);
  EXPECT_EQ(LoadQtTranslator("en", QtTranslationsFolder()), nullptr);
}

TEST(InstallUiTranslationsTest, TranslatesTheProgramsTextsAndQts) {
  QCoreApplication& application = *QCoreApplication::instance();
  UiTranslators installed =
      InstallUiTranslations(application, "de", QtTranslationsFolder());
  ASSERT_NE(installed.program, nullptr);
  ASSERT_NE(installed.qt, nullptr);
  EXPECT_EQ(installed.program->parent(), &application);
  EXPECT_EQ(Translated("MainWindow", "Current time"), "Aktuelle Zeit");
  EXPECT_EQ(Translated("QLineEdit", "&Copy"), "&Kopieren");
  delete installed.program;
  delete installed.qt;
  EXPECT_EQ(Translated("MainWindow", "Current time"), "Current time");
}

TEST(InstallUiTranslationsTest, EachTranslatorWithoutTheOther) {
  QCoreApplication& application = *QCoreApplication::instance();
  const UiTranslators english =
      InstallUiTranslations(application, "en", QtTranslationsFolder());
  EXPECT_EQ(english.program, nullptr);
  EXPECT_EQ(english.qt, nullptr);
  EXPECT_EQ(Translated("QLineEdit", "&Copy"), "&Copy");

  // Without Qt's file the program's own texts are still Finnish.
  const QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const UiTranslators finnish =
      InstallUiTranslations(application, "fi", empty.path());
  ASSERT_NE(finnish.program, nullptr);
  EXPECT_EQ(finnish.qt, nullptr);
  EXPECT_EQ(Translated("MainWindow", "Current time"), "Nykyhetki");
  EXPECT_EQ(Translated("QLineEdit", "&Copy"), "&Copy");
  delete finnish.program;
}

// A text of the window or the command line and the context its translation
// is kept under.
struct ShownText {
  const char* context;
  QString text;
};

// Every text the window shows or names today, read from a laid-out form,
// and the command line's texts.
std::vector<ShownText> TextsShownToday() {
  QWidget form;
  const FormControls c = LayOutForm(form);
  NameControlsForScreenReaders(c);
  std::vector<ShownText> texts = {
      {"MainWindow", c.lblDateTimeCaption->text()},
      {"MainWindow", c.lblDateTimeFractCaption->text()},
      {"MainWindow", c.lblJulianDateCaption->text()},
      {"MainWindow", c.lblNoradDateCaption->text()},
      {"MainWindow", c.btnCurrentTime->text()},
      {"MainWindow", QString::fromUtf8(kLinkText)},
      {"MessageLine",
       QString::fromStdU16String(std::u16string(kInvalidDateFormat))},
      {"CommandLine", QString::fromStdString(WindowHelpText())},
      {"CommandLine", QString::fromUtf8(kNoDisplayMessage)
                          .mid(QStringLiteral("orbenta: ").size())},
  };
  for (QPushButton* button : {c.btnConvert, c.btnConvertFract,
                              c.btnConvertJulian, c.btnConvertNorad}) {
    texts.push_back({"ScreenReader", button->accessibleName()});
  }
  for (QWidget* control : std::initializer_list<QWidget*>{
           c.editDateTime, c.btnConvert, c.editDateTimeFract, c.btnConvertFract,
           c.editJulianDate, c.btnConvertJulian, c.btnCurrentTime,
           c.editNoradDate, c.btnConvertNorad}) {
    texts.push_back({"ScreenReader", control->accessibleDescription()});
  }
  return texts;
}

TEST(TranslationsTest, EveryTextShownTodayIsTranslated) {
  const std::vector<ShownText> texts = TextsShownToday();
  for (const std::string& language : BuildLanguages()) {
    const std::unique_ptr<QTranslator> translator =
        LoadProgramTranslator(language);
    ASSERT_NE(translator, nullptr) << language;
    for (const ShownText& shown : texts) {
      ASSERT_FALSE(shown.text.isEmpty()) << shown.context;
      EXPECT_FALSE(
          translator->translate(shown.context, shown.text.toUtf8().constData())
              .isEmpty())
          << language << ", " << shown.context << ": "
          << shown.text.toStdString();
    }
  }
}

// A usage error as ParseWindowOptions writes it, and the text it is made of
// with its values.
struct UsageCase {
  std::vector<std::string_view> argv;
  const char* pattern;
  QStringList values;
};

TEST(TranslationsTest, UsageErrorsAreTheirTranslatedPatternsFilledIn) {
  const UsageCase cases[] = {
      {{"orbenta", "--bogus"}, "unknown option '%1'", {"--bogus"}},
      {{"orbenta", "extra"}, "unexpected argument '%1'", {"extra"}},
      {{"orbenta", "-style"}, "option '%1' needs a value", {"-style"}},
      {{"orbenta", "--julian-scale"},
       "option '%1' needs a value",
       {"--julian-scale"}},
      {{"orbenta", "--julian-scale=ut1"},
       "invalid time scale '%1' for '--julian-scale' (valid: %2)",
       {"ut1", QString::fromStdString(TimeScaleNames())}},
  };
  const char* try_help = "Try 'orbenta --help' for more information.";
  const std::vector<std::string> languages = BuildLanguages();
  for (const UsageCase& c : cases) {
    QString expected = QString::fromUtf8(c.pattern);
    for (const QString& value : c.values) expected = expected.arg(value);
    EXPECT_EQ(ParseWindowOptions(c.argv).message,
              "orbenta: " + expected.toStdString() + "\n" + try_help + "\n")
        << c.pattern;
    for (const std::string& language : languages) {
      const std::unique_ptr<QTranslator> translator =
          LoadProgramTranslator(language);
      ASSERT_NE(translator, nullptr);
      QString translated = translator->translate("CommandLine", c.pattern);
      const QString translated_help =
          translator->translate("CommandLine", try_help);
      EXPECT_FALSE(translated.isEmpty()) << language << ": " << c.pattern;
      EXPECT_FALSE(translated_help.isEmpty()) << language;
      for (const QString& value : c.values) translated = translated.arg(value);
      EXPECT_EQ(ParseWindowOptions(c.argv, translator.get()).message,
                "orbenta: " + translated.toStdString() + "\n" +
                    translated_help.toStdString() + "\n")
          << language << ": " << c.pattern;
    }
  }
}

// An argument is quoted byte for byte, in every language: text that is not
// UTF-8 stays as given, and a '%' in it is not filled in again.
TEST(TranslationsTest, UsageErrorsQuoteArgumentsAsGiven) {
  const std::unique_ptr<QTranslator> german = LoadProgramTranslator("de");
  ASSERT_NE(german, nullptr);
  for (const QTranslator* translator :
       {(const QTranslator*)nullptr, (const QTranslator*)german.get()}) {
    for (const std::string_view argument :
         {std::string_view("--\xff\xfe"), std::string_view("--x%1%2y")}) {
      const std::string message =
          ParseWindowOptions({"orbenta", argument}, translator).message;
      EXPECT_NE(message.find(argument), std::string::npos) << message;
    }
    const std::string scale =
        ParseWindowOptions({"orbenta", "--julian-scale=%2\xff"}, translator)
            .message;
    EXPECT_NE(scale.find("%2\xff"), std::string::npos) << scale;
    EXPECT_NE(scale.find(TimeScaleNames()), std::string::npos) << scale;
  }
}

}  // namespace
}  // namespace orbenta

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Qt's offscreen platform, chosen on the command line: the form is laid
  // out without a display.
  std::vector<char*> arguments(argv, argv + argc);
  char platform_option[] = "-platform";
  char offscreen[] = "offscreen";
  arguments.push_back(platform_option);
  arguments.push_back(offscreen);
  arguments.push_back(nullptr);
  int count = argc + 2;
  QApplication application(count, arguments.data());
  return RUN_ALL_TESTS();
}
