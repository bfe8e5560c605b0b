// The window in each of its languages, on a real X server with that
// language's locale: every caption, button, menu item, screen-reader name
// and description translated, shown whole and inside the window, and the
// message after a failed conversion in that language. ctest runs these at
// scale 1 and again with QT_SCALE_FACTOR=2.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QRect>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "conversions/leap_second_table.h"
#include "textforms/format_settings.h"
#include "window/error_report.h"
#include "window/window_language.h"
#include "window/window_test_support.h"

namespace orbenta {
namespace {

struct Language {
  const char* code;
  const char* locale;
  // Two texts as a speaker of the language writes them.
  const char* julian_caption;
  const char* invalid_date_format;
  const char* leap_second_note;
};

// clang-format off
const Language kLanguages[] = {
    {"de", "de_DE.UTF-8", "Julianisches Datum", "Ungültiges Datumsformat!",
     "Schaltsekunden angenommen"},
    {"es", "es_ES.UTF-8", "Fecha juliana", "¡Formato de fecha no válido!",
     "Segundos intercalares supuestos"},
    {"fi", "fi_FI.UTF-8", "Juliaaninen päivämäärä", "Virheellinen päivämäärämuoto!",
     "Karkaussekunnit oletettu"},
    {"fr", "fr_FR.UTF-8", "Date julienne", "Format de date non valide\u00a0!",
     "Secondes intercalaires supposées"},
    {"ru", "ru_RU.UTF-8", "Юлианская дата", "Неверный формат даты!",
     "Секунды координации: допущение"},
};
// clang-format on

void PrintTo(const Language& language, std::ostream* out) {
  *out << language.code;
}

// Texts the same in every language: the buttons' ">" and the symbols of
// UTC and the time scales.
const std::set<QString> kSameInEveryLanguage = {">",  "UTC", "TAI",
                                                "TT", "TDB", "GPS"};

// A text the window shows or names, and where.
struct Shown {
  std::string where;
  QString text;
};

// The texts of a context menu's items, separators left out.
void AddMenuTexts(const std::string& where, const QMenu& menu,
                  std::vector<Shown>& texts) {
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) {
      texts.push_back(
          {where + " item " + action->text().toStdString(), action->text()});
    }
  }
}

// Every text of `form` a user sees or a screen reader speaks, in an order
// that is the same in every language.
std::vector<Shown> ShownTexts(TForm1& form) {
  std::vector<Shown> texts = {
      {"ISO caption", form.lblDateTimeCaption->text()},
      {"fractional caption", form.lblDateTimeFractCaption->text()},
      {"Julian caption", form.lblJulianDateCaption->text()},
      {"NORAD caption", form.lblNoradDateCaption->text()},
      {"Current time", form.btnCurrentTime->text()},
      {"link", form.lnkWebSite->text()},
  };
  for (QPushButton* button : {form.btnConvert, form.btnConvertFract,
                              form.btnConvertJulian, form.btnConvertNorad}) {
    texts.push_back({"\">\" button", button->text()});
  }
  for (QWidget* control : std::initializer_list<QWidget*>{
           form.editDateTime, form.btnConvert, form.editDateTimeFract,
           form.btnConvertFract, form.editJulianDate, form.btnConvertJulian,
           form.btnCurrentTime, form.editNoradDate, form.btnConvertNorad}) {
    const QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(control);
    texts.push_back({"accessible name", accessible->text(QAccessible::Name)});
    texts.push_back(
        {"accessible description", accessible->text(QAccessible::Description)});
  }
  form.PopUpClockMenu(QPoint(2, 2));
  AddMenuTexts("clock menu", *form.mnuClockChoice, texts);
  form.mnuClockChoice->close();
  form.PopUpJulianMenu(QPoint(2, 2));
  AddMenuTexts("Julian field menu", *form.mnuJulianField, texts);
  AddMenuTexts("time scale menu", *form.mnuTimeScale, texts);
  form.mnuJulianField->close();
  form.SetJulianScale(TimeScale::kTdb);
  texts.push_back({"Julian caption in TDB", form.lblJulianDateCaption->text()});
  form.SetJulianScale(TimeScale::kUtc);
  return texts;
}

// The text a label shows, without the markup of a link.
QString PlainText(const QLabel& label) {
  if (label.textFormat() != Qt::RichText) return label.text();
  QTextDocument document;
  document.setHtml(label.text());
  return document.toPlainText();
}

// Every label, button and field shows its whole text inside the window and
// short of the control to its right.
void ExpectLaidOutWhole(const TForm1& form) {
  const int right_edge = form.width();
  const std::pair<const QLabel*, int> labels[] = {
      {form.lblDateTimeCaption, right_edge},
      {form.lblDateTimeFractCaption, right_edge},
      {form.lblJulianDateCaption, right_edge},
      {form.lblNoradDateCaption, right_edge},
      {form.lblMessage, right_edge},
      {form.lnkWebSite, form.lblVersion->x()},
      {form.lblVersion, right_edge},
  };
  for (const auto& [label, limit] : labels) {
    const QString text = PlainText(*label);
    SCOPED_TRACE(text.toStdString());
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(text), label->width());
    EXPECT_GE(label->x(), 0);
    EXPECT_LE(label->x() + label->width(), limit);
    // Nor cut off above or below: the ink of a plain text, drawn from the
    // top of the label's contents, stays inside the label.
    if (label->textFormat() != Qt::RichText && !text.isEmpty()) {
      const int baseline = label->contentsRect().top() + metrics.ascent();
      const QRect ink = metrics.tightBoundingRect(text);
      EXPECT_GE(baseline + ink.top(), 0);
      EXPECT_LT(baseline + ink.bottom(), label->height());
    }
  }
  const QPushButton* const buttons[] = {
      form.btnConvert, form.btnConvertFract, form.btnConvertJulian,
      form.btnConvertNorad, form.btnCurrentTime};
  for (const QPushButton* button : buttons) {
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()),
              button->width() - 4);
    EXPECT_GE(button->x(), 0);
    EXPECT_LE(button->x() + button->width(), right_edge);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_LE(form.Fields()[i]->geometry().right(), buttons[i]->x()) << i;
  }
}

// A window in the language and locale of the case, with the program's
// translations and Qt's installed as the program installs them.
class TranslatedWindowTest : public WindowTest,
                             public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    english_ = ShownTexts(*form_);
    translators_ = InstallUiTranslations(
        *QCoreApplication::instance(), GetParam().code, QtTranslationsFolder());
    ASSERT_NE(translators_.program, nullptr);
    ASSERT_NE(translators_.qt, nullptr);
    const std::string locale = GetParam().locale;
    MakeWindow([locale](TFormatSettings& settings) {
      LoadLocaleSettingsByName(locale, settings);
    });
  }
  void TearDown() override {
    WindowTest::TearDown();
    delete translators_.program;
    delete translators_.qt;
  }

  std::vector<Shown> english_;
  UiTranslators translators_;
};

TEST_P(TranslatedWindowTest, EveryTextIsTranslated) {
  const std::vector<Shown> translated = ShownTexts(*form_);
  ASSERT_EQ(translated.size(), english_.size());
  for (std::size_t i = 0; i < translated.size(); ++i) {
    const QString& english = english_[i].text;
    SCOPED_TRACE(english_[i].where + ": " + english.toStdString());
    EXPECT_FALSE(translated[i].text.isEmpty());
    if (kSameInEveryLanguage.contains(english)) {
      EXPECT_EQ(translated[i].text, english);
    } else {
      EXPECT_NE(translated[i].text, english);
    }
  }
  EXPECT_EQ(form_->lblJulianDateCaption->text(), GetParam().julian_caption);
  EXPECT_EQ(form_->lblJulianDateCaption->buddy(), form_->editJulianDate);
}

TEST_P(TranslatedWindowTest, TextsShowWholeInsideTheWindow) {
  ExpectLaidOutWhole(*form_);
  // The longest Julian caption, with the scale's symbol.
  form_->SetJulianScale(TimeScale::kTdb);
  ExpectLaidOutWhole(*form_);
  EXPECT_EQ(form_->height(), kClientHeight);
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
}

TEST_P(TranslatedWindowTest, FailedConversionSaysSoInTheLanguage) {
  TypeAndPress(&TForm1::editJulianDate, &TForm1::btnConvertJulian,
               "not a date");
  EXPECT_EQ(form_->lblMessage->text(), GetParam().invalid_date_format);
  // A screen reader hears it as the description of the field in error.
  EXPECT_EQ(form_->editJulianDate->accessibleDescription(),
            GetParam().invalid_date_format);
  ExpectLaidOutWhole(*form_);
  // The window still converts, with the locale's decimal separator.
  TypeAndPress(&TForm1::editJulianDate, &TForm1::btnConvertJulian, "2455934.3");
  EXPECT_EQ(form_->lblMessage->text(), "");
  EXPECT_EQ(form_->editNoradDate->text().remove(u',').remove(u'.'),
            "1200780000000");
}

// The note of a TT Julian date past the leap-second list's expiry, and its
// tooltip with the list's date.
TEST_P(TranslatedWindowTest, LeapSecondNoteInTheLanguage) {
  // The fixture's list where this process has not read one yet (the tests
  // at scale 2 share one process).
  SetLeapSecondDirectory(ORBENTA_TEST_DATA_DIR "/leap-seconds/real");
  const std::chrono::year_month_day expires{SharedLeapTable().expires};
  const QString expiry = QDate(static_cast<int>(expires.year()),
                               static_cast<int>(unsigned{expires.month()}),
                               static_cast<int>(unsigned{expires.day()}))
                             .toString(Qt::ISODate);
  form_->SetJulianScale(TimeScale::kTt);
  TypeAndPress(&TForm1::editDateTime, &TForm1::btnConvert,
               "2040-01-01 00:00:00");
  EXPECT_EQ(form_->lblMessage->text(), GetParam().leap_second_note);
  const QString tip = form_->lblMessage->toolTip();
  EXPECT_TRUE(tip.contains(expiry)) << tip.toStdString();
  EXPECT_FALSE(tip.startsWith(u"Leap seconds known")) << tip.toStdString();
  ExpectLaidOutWhole(*form_);
}

// "Copy element set as" and a form that cannot hold the set, in the
// language; the symbols of the OMM forms as they are.
TEST_P(TranslatedWindowTest, ElementSetMenuInTheLanguage) {
  QFile json(
      QStringLiteral(ORBENTA_TEST_DATA_DIR
                     "/element-sets/published/celestrak-saramago-2026.json"));
  ASSERT_TRUE(json.open(QIODevice::ReadOnly));
  QByteArray six_digits = json.readAll();
  six_digits.replace("\"NORAD_CAT_ID\":100000", "\"NORAD_CAT_ID\":412345");
  ASSERT_TRUE(CopyAndWait(six_digits));
  form_->PopUpNoradMenu(QPoint(4, 4));
  ASSERT_NE(form_->mnuCopyElementSet, nullptr);
  const QMenu& submenu = *form_->mnuCopyElementSet;
  EXPECT_NE(QString(submenu.title()).remove(u'&'), "Copy element set as");
  const QList<QAction*> items = submenu.actions();
  ASSERT_EQ(items.size(), 5);
  const QString refused = items[0]->text();
  EXPECT_FALSE(refused.startsWith(u"Two-line")) << refused.toStdString();
  EXPECT_TRUE(refused.contains(u"412345")) << refused.toStdString();
  EXPECT_TRUE(refused.contains(u"339999")) << refused.toStdString();
  EXPECT_FALSE(refused.contains(u"catalogue number")) << refused.toStdString();
  EXPECT_EQ(items[1]->text(), "OMM JSON");
  form_->mnuNoradField->close();
}

TEST_P(TranslatedWindowTest, ErrorReportOfAnUnknownFailure) {
  QString text;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box =
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      box->accept();
    }
  });
  poll.start(10);
  RunReportingFailures(form_.get(), [] { throw 42; });
  poll.stop();
  EXPECT_FALSE(text.isEmpty());
  EXPECT_NE(text, "Unknown failure.");
  EXPECT_TRUE(text.endsWith(u'.')) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslatedWindowTest, ::testing::ValuesIn(kLanguages),
    [](const ::testing::TestParamInfo<Language>& language) {
      return std::string(language.param.code);
    });

}  // namespace
}  // namespace orbenta
