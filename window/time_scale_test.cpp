// The time scale of the Julian field: its context menu, caption, setting
// and command line, and agreement with orbenta-convert.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "window/choice_setting.h"
#include "window/window_options.h"
#include "window/window_test_support.h"

namespace orbenta {
namespace {

// Windows with their settings in a folder of the case's own.
class TimeScaleMenuTest : public OwnSettingsWindowTest {
 protected:
  void SetUp() override {
    OwnSettingsWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Start(std::nullopt);
  }
  // A new window, started as the program starts it.
  void Start(std::optional<TimeScale> for_this_run) {
    MakeWindow();
    form_->UseTimeScaleSetting(TimeScaleSetting(ClockSetting::UserFile()),
                               for_this_run);
  }
  // Opens the Julian field's context menu with a right click, or with the
  // menu key while the field has the focus, and picks `scale` in its "Time
  // scale" submenu.
  void ChooseInMenu(TimeScale scale, bool with_key = false) {
    QLineEdit* field = form_->editJulianDate;
    if (with_key) {
      form_->activateWindow();
      field->setFocus();
      ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }));
      const QPoint center = field->rect().center();
      QContextMenuEvent event(QContextMenuEvent::Keyboard, center,
                              field->mapToGlobal(center));
      QApplication::sendEvent(field, &event);
    } else {
      QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {},
                        field->geometry().center());
    }
    ASSERT_TRUE(WaitUntil([&] {
      return form_->mnuJulianField != nullptr &&
             form_->mnuJulianField->isVisible();
    })) << "no context menu";
    QMenu* menu = form_->mnuJulianField;
    // The field's own entries stay: copy and paste among them.
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("&Copy")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("&Paste")));
    ASSERT_NE(form_->mnuTimeScale, nullptr);
    QAction* submenu = form_->mnuTimeScale->menuAction();
    ASSERT_TRUE(menu->actions().contains(submenu));
    EXPECT_EQ(submenu->text(), QStringLiteral("Time &scale"));
    QMenu* scales = form_->mnuTimeScale;
    ASSERT_EQ(scales->actions().size(), 5);
    QStringList labels;
    for (const QAction* action : scales->actions()) labels << action->text();
    EXPECT_EQ(labels, (QStringList{"UTC", "TAI", "TT", "TDB", "GPS"}));
    // Into the submenu, as a user would: a click on its entry opens it.
    menu->setActiveAction(submenu);
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(submenu).center());
    ASSERT_TRUE(WaitUntil([&] { return scales->isVisible(); })) << "no submenu";
    QAction* choice = scales->actions()[static_cast<qsizetype>(
        std::find(kTimeScales.begin(), kTimeScales.end(), scale) -
        kTimeScales.begin())];
    QTest::mouseClick(scales, Qt::LeftButton, {},
                      scales->actionGeometry(choice).center());
    ASSERT_TRUE(WaitUntil([&] { return form_->mnuJulianField == nullptr; }))
        << "the menu stayed open";
  }
  QString Caption() const { return form_->lblJulianDateCaption->text(); }
  // Which scale the submenu has checked.
  std::optional<TimeScale> Checked() const {
    for (std::size_t i = 0; i < kTimeScales.size(); ++i) {
      if (form_->actTimeScales[i]->isChecked()) return kTimeScales[i];
    }
    return std::nullopt;
  }
};

TEST_F(TimeScaleMenuTest, ChosenInTheMenuShownInTheCaptionKeptAcrossRuns) {
  EXPECT_EQ(form_->GetJulianScale(), TimeScale::kUtc);
  EXPECT_EQ(Checked(), TimeScale::kUtc);
  EXPECT_EQ(Caption(), "Julian date");
  EXPECT_FALSE(QFile::exists(SavedFile()));

  ChooseInMenu(TimeScale::kTt);
  EXPECT_EQ(form_->GetJulianScale(), TimeScale::kTt);
  EXPECT_EQ(Checked(), TimeScale::kTt);
  EXPECT_EQ(Caption(), "Julian date (TT)");
  // The caption is shown whole.
  EXPECT_GE(form_->lblJulianDateCaption->width(),
            form_->lblJulianDateCaption->sizeHint().width());
  EXPECT_EQ(TimeScaleSetting(SavedFile()).Load(), TimeScale::kTt);

  // A Julian date copied in another program while TT is chosen: the other
  // fields show the instant in UTC.
  ASSERT_TRUE(CopyTextAndWait(QStringLiteral("2457755.00080074")));
  EXPECT_EQ(TextsOf(*form_),
            (WindowTexts{"2017-01-01 12:00:00", "20170101.500",
                         "2457755.00080074", "17001.50000000", ""}));
  // A NORAD epoch copied: the Julian date is TT.
  ASSERT_TRUE(CopyTextAndWait(QStringLiteral("17001.00000000")));
  EXPECT_EQ(form_->editJulianDate->text(), "2457754.50080074");

  // A restart reads the choice back.
  Start(std::nullopt);
  EXPECT_EQ(form_->GetJulianScale(), TimeScale::kTt);
  EXPECT_EQ(Checked(), TimeScale::kTt);
  EXPECT_EQ(Caption(), "Julian date (TT)");

  // --julian-scale for one run; the kept choice stays.
  Start(TimeScale::kTdb);
  EXPECT_EQ(Caption(), "Julian date (TDB)");
  EXPECT_EQ(TimeScaleSetting(SavedFile()).Load(), TimeScale::kTt);
  TypeAndPress(&TForm1::editJulianDate, &TForm1::btnConvertJulian, "2460000.5");
  EXPECT_EQ(form_->editDateTime->text(), "2023-02-24 23:58:50");

  // The menu key opens the menu too; back to UTC, kept.
  Start(std::nullopt);
  ChooseInMenu(TimeScale::kUtc, /*with_key=*/true);
  EXPECT_EQ(Caption(), "Julian date");
  Start(std::nullopt);
  EXPECT_EQ(form_->GetJulianScale(), TimeScale::kUtc);
  // The clock's choice and the scale's live side by side in one file.
  ASSERT_TRUE(ClockSetting(SavedFile()).Save(ClockChoice::kUtc));
  EXPECT_EQ(TimeScaleSetting(SavedFile()).Load(), TimeScale::kUtc);
  ChooseInMenu(TimeScale::kGps);
  EXPECT_EQ(ClockSetting(SavedFile()).Load(), ClockChoice::kUtc);
  EXPECT_EQ(TimeScaleSetting(SavedFile()).Load(), TimeScale::kGps);
}

// A change of scale rewrites the Julian date of the instant shown; the
// other fields stay.
TEST_F(TimeScaleMenuTest, ChangingTheScaleKeepsTheInstant) {
  TypeAndPress(&TForm1::editDateTime, &TForm1::btnConvert,
               "2017-01-02 12:00:00");
  const WindowTexts utc = TextsOf(*form_);
  EXPECT_EQ(utc.julian, "2457756.00000000");
  ChooseInMenu(TimeScale::kTai);
  WindowTexts tai = utc;
  tai.julian = "2457756.00042824";
  EXPECT_EQ(TextsOf(*form_), tai);
}

TEST(TimeScaleSettingTest, ValuesAndUnusableFiles) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.path() + QStringLiteral("/Orbenta.conf");
  const TimeScaleSetting setting(file);
  EXPECT_EQ(setting.Load(), TimeScale::kUtc);  // no file yet
  for (const TimeScale scale : kTimeScales) {
    ASSERT_TRUE(setting.Save(scale));
    EXPECT_EQ(setting.Load(), scale);
  }
  ASSERT_TRUE(setting.Save(TimeScale::kTdb));
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "[JulianDate]\nTimeScale=tdb\n");
  written.close();
  // A name of no scale, and garbage.
  ASSERT_TRUE(written.open(QIODevice::WriteOnly));
  written.write("[JulianDate]\nTimeScale=TT\n");
  written.close();
  EXPECT_EQ(setting.Load(), TimeScale::kUtc);
  ASSERT_TRUE(written.open(QIODevice::WriteOnly));
  written.write(QByteArray("\x00\xff[JulianDate\nTimeScale=\x01tt\n", 28));
  written.close();
  EXPECT_EQ(setting.Load(), TimeScale::kUtc);
  // No file: nothing kept.
  EXPECT_FALSE(TimeScaleSetting().Save(TimeScale::kTt));
  EXPECT_EQ(TimeScaleSetting().Load(), TimeScale::kUtc);
}

TEST(TimeScaleOptionTest, CommandLine) {
  const std::string try_help = "\nTry 'orbenta --help' for more information.\n";
  struct Row {
    std::vector<std::string_view> argv;
    WindowOptions::Action action;
    std::optional<TimeScale> scale;
    std::string message;
  };
  // clang-format off
  const Row rows[] = {
      {{"orbenta"}, WindowOptions::kRun, std::nullopt, ""},
      {{"orbenta", "--julian-scale=tt"}, WindowOptions::kRun, TimeScale::kTt, ""},
      {{"orbenta", "--julian-scale", "gps", "--utc"}, WindowOptions::kRun, TimeScale::kGps, ""},
      {{"orbenta", "--julian-scale=tai", "--julian-scale=tdb"}, WindowOptions::kRun, TimeScale::kTdb, ""},
      {{"orbenta", "--julian-scale=TT"}, WindowOptions::kUsageError, std::nullopt, "orbenta: invalid time scale 'TT' for '--julian-scale' (valid: utc, tai, tt, tdb, gps)" + try_help},
      {{"orbenta", "--julian-scale"}, WindowOptions::kUsageError, std::nullopt, "orbenta: option '--julian-scale' needs a value" + try_help},
  };
  // clang-format on
  for (const Row& row : rows) {
    const WindowOptions options = ParseWindowOptions(row.argv);
    std::string line;
    for (const std::string_view a : row.argv) line += std::string(a) + " ";
    EXPECT_EQ(options.action, row.action) << line;
    EXPECT_EQ(options.julian_scale, row.scale) << line;
    EXPECT_EQ(options.message, row.message) << line;
  }
  EXPECT_NE(WindowHelpText().find("--julian-scale=SCALE"), std::string::npos);
  EXPECT_NE(WindowHelpText().find("23:59:59.999"), std::string::npos);
}

// The window and orbenta-convert give the same four texts for the same
// input in every scale.
class AgreementTest : public WindowTest {};

TEST_F(AgreementTest, WindowAndOrbentaConvertAgreeInEveryScale) {
  struct Input {
    QLineEdit* TForm1::*field;
    QPushButton* TForm1::*button;
    const char* text;
  };
  const Input inputs[] = {
      {&TForm1::editDateTime, &TForm1::btnConvert, "2016-12-31 23:59:59"},
      {&TForm1::editDateTime, &TForm1::btnConvert, "1972-06-30 12:34:56"},
      {&TForm1::editDateTimeFract, &TForm1::btnConvertFract, "19650301.250"},
      {&TForm1::editJulianDate, &TForm1::btnConvertJulian, "2457754.50079495"},
      {&TForm1::editJulianDate, &TForm1::btnConvertJulian, "2460000.5"},
      {&TForm1::editJulianDate, &TForm1::btnConvertJulian, "2436934.4"},
      {&TForm1::editNoradDate, &TForm1::btnConvertNorad, "98365.99999999"},
  };
  for (const TimeScale scale : kTimeScales) {
    form_->SetJulianScale(scale);
    QStringList arguments = {
        QStringLiteral("--julian-scale"),
        QString::fromLatin1(
            TimeScaleName(scale).data(),
            static_cast<qsizetype>(TimeScaleName(scale).size()))};
    for (const Input& input : inputs)
      arguments << QString::fromUtf8(input.text);
    QProcess program;
    program.start(QStringLiteral(ORBENTA_CONVERT_PROGRAM), arguments);
    ASSERT_TRUE(program.waitForFinished(20000));
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(lines.size(), static_cast<qsizetype>(std::size(inputs)));
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
      TypeAndPress(inputs[i].field, inputs[i].button, inputs[i].text);
      const WindowTexts window = TextsOf(*form_);
      const QStringList columns = lines[static_cast<qsizetype>(i)].split(u'\t');
      ASSERT_EQ(columns.size(), 5)
          << lines[static_cast<qsizetype>(i)].toStdString();
      const std::string where =
          std::string(TimeScaleName(scale)) + ": " + inputs[i].text;
      if (!window.message.isEmpty()) {
        // A failure in the window is an input with empty columns.
        EXPECT_EQ(columns.mid(1), (QStringList{"", "", "", ""})) << where;
        continue;
      }
      EXPECT_EQ(columns[1], window.date_time) << where;
      EXPECT_EQ(columns[2], window.fractional) << where;
      EXPECT_EQ(columns[3], window.julian) << where;
      EXPECT_EQ(columns[4], window.norad) << where;
    }
  }
}

}  // namespace
}  // namespace orbenta
