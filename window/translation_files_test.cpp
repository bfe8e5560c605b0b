// The translations as their .ts files hold them (translations/): every
// language has every message, finished, with the placeholders, accelerator,
// line ends and terms that its English source text has.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace orbenta {
namespace {

// The longest line a translated command-line text may have: a terminal of
// 80 columns shows it whole.
constexpr qsizetype kLongestCommandLine = 79;

struct TsMessage {
  QString context;
  QString source;
  QString translation;
  // The translation's type attribute: empty when finished, "unfinished",
  // or "vanished" / "obsolete" for a text that has left the code.
  QString type;
  bool Current() const { return type != u"vanished" && type != u"obsolete"; }
  std::string Key() const {
    return context.toStdString() + ": " + source.toStdString();
  }
};

struct TsFile {
  QString language;
  QString source_language;
  std::vector<TsMessage> messages;
};

QStringList Languages() {
  return QString::fromLatin1(ORBENTA_LANGUAGES).split(u',');
}

// Reads one message; the reader stands on its <message>.
TsMessage ReadMessage(QXmlStreamReader& xml, const QString& context) {
  TsMessage message;
  message.context = context;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"source") {
      message.source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      message.type = xml.attributes().value(QLatin1String("type")).toString();
      message.translation =
          xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (xml.name() == u"comment") {
      // A disambiguation belongs to the source text.
      message.source += QChar(u'\x1f') + xml.readElementText();
    } else {
      xml.skipCurrentElement();
    }
  }
  return message;
}

TsFile ReadTs(const QString& language) {
  QFile file(QStringLiteral(ORBENTA_TRANSLATIONS_DIR "/orbenta_") + language +
             QStringLiteral(".ts"));
  TsFile ts;
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
    return ts;
  }
  QXmlStreamReader xml(&file);
  if (xml.readNextStartElement() && xml.name() == u"TS") {
    ts.language = xml.attributes().value(QLatin1String("language")).toString();
    ts.source_language =
        xml.attributes().value(QLatin1String("sourcelanguage")).toString();
    while (xml.readNextStartElement()) {
      if (xml.name() != u"context") {
        xml.skipCurrentElement();
        continue;
      }
      QString context;
      while (xml.readNextStartElement()) {
        if (xml.name() == u"name") {
          context = xml.readElementText();
        } else if (xml.name() == u"message") {
          ts.messages.push_back(ReadMessage(xml, context));
        } else {
          xml.skipCurrentElement();
        }
      }
    }
  }
  EXPECT_FALSE(xml.hasError()) << file.fileName().toStdString() << ": "
                               << xml.errorString().toStdString();
  return ts;
}

// Each language's file, read once.
const std::map<QString, TsFile>& Files() {
  static const std::map<QString, TsFile> files = [] {
    std::map<QString, TsFile> read;
    for (const QString& language : Languages())
      read[language] = ReadTs(language);
    return read;
  }();
  return files;
}

// Runs `check` on every current message of every language.
template <typename Check>
void ForEachMessage(Check check) {
  for (const auto& [language, ts] : Files()) {
    for (const TsMessage& message : ts.messages) {
      if (message.Current()) check(language.toStdString(), message);
    }
  }
}

TEST(TranslationFilesTest, EachFileIsOfItsLanguage) {
  for (const auto& [language, ts] : Files()) {
    EXPECT_EQ(ts.language.toStdString(), language.toStdString());
    EXPECT_EQ(ts.source_language.toStdString(), "en") << language.toStdString();
    EXPECT_FALSE(ts.messages.empty()) << language.toStdString();
  }
}

TEST(TranslationFilesTest, EveryLanguageHasTheSameMessagesOnce) {
  std::map<std::string, std::vector<std::string>> keys;
  for (const auto& [language, ts] : Files()) {
    auto& own = keys[language.toStdString()];
    for (const TsMessage& message : ts.messages) {
      if (message.Current()) own.push_back(message.Key());
    }
    std::sort(own.begin(), own.end());
    EXPECT_EQ(std::adjacent_find(own.begin(), own.end()), own.end())
        << language.toStdString() << " has a message twice";
  }
  for (const auto& [language, own] : keys) {
    EXPECT_EQ(own, keys.begin()->second)
        << language << " and " << keys.begin()->first;
  }
}

TEST(TranslationFilesTest, EveryMessageIsTranslated) {
  ForEachMessage([](const std::string& language, const TsMessage& message) {
    EXPECT_EQ(message.type.toStdString(), "")
        << language << ", " << message.Key();
    EXPECT_FALSE(message.translation.trimmed().isEmpty())
        << language << ", " << message.Key();
    // None left in English: a text that stays the same in some language
    // (a symbol, a name) is best left out of translation.
    EXPECT_NE(message.translation.toStdString(), message.source.toStdString())
        << language << ", " << message.Key();
  });
}

TEST(TranslationFilesTest, NoEntryOfATextThatLeftTheCode) {
  // lupdate runs with -no-obsolete: a vanished entry is a file that was
  // edited by hand or not brought up to date.
  for (const auto& [language, ts] : Files()) {
    for (const TsMessage& message : ts.messages) {
      EXPECT_TRUE(message.Current())
          << language.toStdString() << ", " << message.Key() << " is "
          << message.type.toStdString();
    }
  }
}

// The placeholders %1, %2 ... of a text, sorted.
std::string Placeholders(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
  QStringList found;
  for (const auto& match : placeholder.globalMatch(text)) {
    found.append(match.captured());
  }
  found.sort();
  return found.join(u' ').toStdString();
}

// How many single '&' a text has: an accelerator each ("&&" is an '&').
qsizetype Accelerators(const QString& text) {
  return text.count(u'&') - 2 * text.count(QStringLiteral("&&"));
}

TEST(TranslationFilesTest, PlaceholdersAcceleratorsAndLineEndsKept) {
  ForEachMessage([](const std::string& language, const TsMessage& message) {
    const QString& source = message.source;
    const QString& translation = message.translation;
    EXPECT_EQ(Placeholders(translation), Placeholders(source))
        << language << ", " << message.Key();
    EXPECT_EQ(Accelerators(translation), Accelerators(source))
        << language << ", " << message.Key();
    EXPECT_EQ(translation.endsWith(u'\n'), source.endsWith(u'\n'))
        << language << ", " << message.Key();
    EXPECT_EQ(translation.startsWith(u' '), source.startsWith(u' '))
        << language << ", " << message.Key();
    EXPECT_EQ(translation.count(u'\n') == 0, source.count(u'\n') == 0)
        << language << ", " << message.Key();
  });
}

TEST(TranslationFilesTest, LaidOutCommandLineTextsFitATerminal) {
  // A text of several lines (the help) is laid out by its translator, who
  // breaks its lines; a message of one line is left to the terminal.
  ForEachMessage([](const std::string& language, const TsMessage& message) {
    if (message.context != u"CommandLine" || !message.source.contains(u'\n')) {
      return;
    }
    for (const QString& line : message.translation.split(u'\n')) {
      EXPECT_LE(line.size(), kLongestCommandLine)
          << language << ": " << line.toStdString();
    }
  });
}

// A term of the source texts and the stem each language writes it with
// wherever a source text has it (compared in lower case, accelerators
// left out).
struct Term {
  const char* english;
  std::map<std::string, const char*> stems;
};

TEST(TranslationFilesTest, TermsAreTranslatedAlike) {
  // clang-format off
  const Term terms[] = {
      {"julian", {{"de", "julianisch"}, {"es", "juliana"}, {"fi", "juliaani"}, {"fr", "julienne"}, {"ru", "юлианск"}}},
      {"epoch", {{"de", "epoche"}, {"es", "época"}, {"fi", "epook"}, {"fr", "époque"}, {"ru", "эпох"}}},
      {"time scale", {{"de", "zeitskala"}, {"es", "escala de tiempo"}, {"fi", "aikaskaala"}, {"fr", "échelle de temps"}, {"ru", "шкал"}}},
      {"current time", {{"de", "aktuelle zeit"}, {"es", "hora actual"}, {"fi", "nykyhetk"}, {"fr", "heure actuelle"}, {"ru", "текущее время"}}},
      {"local time", {{"de", "ortszeit"}, {"es", "hora local"}, {"fi", "paikalli"}, {"fr", "heure locale"}, {"ru", "местное время"}}},
      {"element set", {{"de", "bahnelement"}, {"es", "elementos"}, {"fi", "rataelement"}, {"fr", "éléments"}, {"ru", "элемент"}}},
      {"two-line", {{"de", "zweizeil"}, {"es", "dos líneas"}, {"fi", "kaksirivi"}, {"fr", "deux lignes"}, {"ru", "двухстрочн"}}},
      {"catalogue number", {{"de", "katalognummer"}, {"es", "número de catálogo"}, {"fi", "luettelonumer"}, {"fr", "numéro de catalogue"}, {"ru", "по каталогу"}}},
      {"decimal fraction", {{"de", "dezimalbruch"}, {"es", "fracción decimal"}, {"fi", "desimaaliosa"}, {"fr", "fraction décimale"}, {"ru", "десятичн"}}},
      {"notations", {{"de", "schreibweise"}, {"es", "notacion"}, {"fi", "esitysmuo"}, {"fr", "notations"}, {"ru", "форм"}}},
      {"leap second", {{"de", "schaltsekunde"}, {"es", "intercalar"}, {"fi", "karkaussekun"}, {"fr", "intercalaire"}, {"ru", "секунды координации"}}},
  };
  // clang-format on
  // Option names ("--julian-scale") are not translated.
  static const QRegularExpression option(QStringLiteral("--[a-z-]+"));
  const auto plain = [](const QString& text) {
    return QString(text).remove(option).remove(u'&').toLower();
  };
  ForEachMessage([&](const std::string& language, const TsMessage& message) {
    for (const Term& term : terms) {
      if (!plain(message.source).contains(QLatin1String(term.english))) {
        continue;
      }
      const auto stem = term.stems.find(language);
      ASSERT_NE(stem, term.stems.end())
          << language << " lacks " << term.english;
      EXPECT_TRUE(
          plain(message.translation).contains(QString::fromUtf8(stem->second)))
          << language << ", " << message.Key() << ": '" << term.english
          << "' is '" << stem->second << "'";
    }
  });
}

TEST(TranslationFilesTest, FrenchPunctuationHasItsNoBreakSpace) {
  // In French a space comes before : ; ! ? and inside « », and must not
  // break the line there.
  static const QRegularExpression plain_space(
      QStringLiteral("[ ][:;!?»]|«[ ]"));
  for (const TsMessage& message : Files().at(QStringLiteral("fr")).messages) {
    EXPECT_FALSE(message.translation.contains(plain_space))
        << message.Key() << ": " << message.translation.toStdString();
  }
}

}  // namespace
}  // namespace orbenta
