#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QWindow>
#include <ctime>

#include "window/choice_setting.h"
#include "window/window_test_support.h"

namespace orbenta {
namespace {

// The instant of the fixed clocks: 2012-01-08 05:20:00 UTC.
constexpr std::time_t kFixedInstant = 1326000000;

TDateTime FromTm(const std::tm& t) {
  return MakeDateTime(
      static_cast<Word>(t.tm_year + 1900), static_cast<Word>(t.tm_mon + 1),
      static_cast<Word>(t.tm_mday), static_cast<Word>(t.tm_hour),
      static_cast<Word>(t.tm_min), static_cast<Word>(t.tm_sec), 0);
}
// The fixed instant as the system clock would give it, in the time zone of
// TZ and in UTC.
TDateTime FixedLocal() {
  std::tm t{};
  localtime_r(&kFixedInstant, &t);
  return FromTm(t);
}
TDateTime FixedUtc() {
  std::tm t{};
  gmtime_r(&kFixedInstant, &t);
  return FromTm(t);
}

constexpr char kLocalText[] = "2012-01-08 19:20:00";  // Kiritimati, UTC+14
constexpr char kUtcText[] = "2012-01-08 05:20:00";

// Windows whose "Current time" reads the fixed instant, in a time zone 14
// hours from UTC, with settings in a folder of the case's own.
class ClockChoiceTest : public OwnSettingsWindowTest {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_tz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "Pacific/Kiritimati", 1);
    tzset();
    OwnSettingsWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Start(std::nullopt);
  }
  void TearDown() override {
    OwnSettingsWindowTest::TearDown();
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // A new window, started as the program starts it.
  void Start(std::optional<ClockChoice> for_this_run) {
    MakeWindow(PointLocale, FixedLocal, FixedUtc);
    form_->UseClockSetting(ClockSetting(ClockSetting::UserFile()),
                           for_this_run);
  }
  QString PressCurrentTime() {
    QTest::mouseClick(form_->btnCurrentTime, Qt::LeftButton);
    return form_->editDateTime->text();
  }
  // Opens the button's context menu with a right click, or with the menu
  // key while the button has the focus, and picks `choice`.
  void ChooseInMenu(QAction* choice, bool with_key = false) {
    if (with_key) {
      // The xcb platform turns the menu key into a context menu event for
      // the focused widget: that event, as it arrives.
      form_->activateWindow();
      form_->btnCurrentTime->setFocus();
      ASSERT_TRUE(WaitUntil([&] { return form_->btnCurrentTime->hasFocus(); }));
      const QPoint center = form_->btnCurrentTime->rect().center();
      QContextMenuEvent event(QContextMenuEvent::Keyboard, center,
                              form_->btnCurrentTime->mapToGlobal(center));
      QApplication::sendEvent(form_->btnCurrentTime, &event);
    } else {
      // A right click through the window, as the window system delivers it:
      // Qt makes the context menu event of the press.
      QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {},
                        form_->btnCurrentTime->geometry().center());
    }
    ASSERT_TRUE(WaitUntil([&] {
      return form_->mnuClockChoice != nullptr &&
             form_->mnuClockChoice->isVisible();
    })) << "no context menu";
    QMenu* menu = form_->mnuClockChoice;
    EXPECT_EQ(menu->actions(),
              (QList<QAction*>{form_->actLocalTime, form_->actUtcTime}));
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(choice).center());
    ASSERT_TRUE(WaitUntil([&] { return !menu->isVisible(); }));
  }
  std::optional<std::string> saved_tz_;
};

TEST_F(ClockChoiceTest, LocalByDefaultUtcOnRequestKeptAcrossRuns) {
  EXPECT_EQ(form_->GetClockChoice(), ClockChoice::kLocal);
  EXPECT_TRUE(form_->actLocalTime->isChecked());
  EXPECT_FALSE(form_->actUtcTime->isChecked());
  EXPECT_EQ(PressCurrentTime(), kLocalText);
  EXPECT_FALSE(QFile::exists(SavedFile()));

  ChooseInMenu(form_->actUtcTime);
  EXPECT_TRUE(form_->actUtcTime->isChecked());
  EXPECT_FALSE(form_->actLocalTime->isChecked());
  EXPECT_EQ(PressCurrentTime(), kUtcText);
  // The whole chain follows the ISO text.
  EXPECT_EQ(TextsOf(*form_),
            (WindowTexts{kUtcText, "20120108.222", "2455934.72222222",
                         "12008.22222222", ""}));
  ASSERT_TRUE(QFile::exists(SavedFile()));

  // A restart reads the choice back.
  Start(std::nullopt);
  EXPECT_EQ(form_->GetClockChoice(), ClockChoice::kUtc);
  EXPECT_TRUE(form_->actUtcTime->isChecked());
  EXPECT_EQ(PressCurrentTime(), kUtcText);

  // --local for one run; the saved choice stays.
  Start(ClockChoice::kLocal);
  EXPECT_EQ(PressCurrentTime(), kLocalText);
  EXPECT_EQ(ClockSetting(SavedFile()).Load(), ClockChoice::kUtc);

  // The menu key opens the menu too; local time again, and kept.
  Start(std::nullopt);
  ChooseInMenu(form_->actLocalTime, /*with_key=*/true);
  EXPECT_EQ(PressCurrentTime(), kLocalText);
  Start(std::nullopt);
  EXPECT_EQ(PressCurrentTime(), kLocalText);

  // --utc over a saved local choice.
  Start(ClockChoice::kUtc);
  EXPECT_EQ(PressCurrentTime(), kUtcText);
  EXPECT_EQ(ClockSetting(SavedFile()).Load(), ClockChoice::kLocal);
}

// The choice decides the clock read at the moment of the press: the real
// clocks, not only fixed ones, differ by the zone's 14 hours.
TEST_F(ClockChoiceTest, RealClocksOfTheTwoChoices) {
  MakeWindow(PointLocale, CurrentDateTime, CurrentUtcDateTime);
  form_->SetClockChoice(ClockChoice::kUtc);
  const TDateTime utc_before = CurrentUtcDateTime();
  const QString utc = PressCurrentTime();
  form_->SetClockChoice(ClockChoice::kLocal);
  const QString local = PressCurrentTime();
  auto read = [](const QString& text) {
    QDateTime time =
        QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    time.setTimeZone(QTimeZone::utc());
    return time;
  };
  const QDateTime utc_time = read(utc);
  const QDateTime local_time = read(local);
  ASSERT_TRUE(utc_time.isValid()) << utc.toStdString();
  ASSERT_TRUE(local_time.isValid()) << local.toStdString();
  EXPECT_NEAR(static_cast<double>(utc_time.secsTo(local_time)), 14 * 3600, 5);
  // 25569: the TDateTime of 1970-01-01.
  EXPECT_NEAR((utc_before - 25569.0) * 86400.0,
              static_cast<double>(utc_time.toSecsSinceEpoch()), 5);
}

TEST_F(ClockChoiceTest, UnusableSettingsLeaveTheDefaultAndNeverStop) {
  // A settings folder that cannot be made: its parent is a file.
  QFile blocker(config_.path() + QStringLiteral("/not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("XDG_CONFIG_HOME", blocker.fileName().toLocal8Bit());
  Start(std::nullopt);
  EXPECT_EQ(form_->GetClockChoice(), ClockChoice::kLocal);
  ChooseInMenu(form_->actUtcTime);
  // The choice holds for the run although it could not be kept.
  EXPECT_EQ(PressCurrentTime(), kUtcText);
  EXPECT_FALSE(ClockSetting(ClockSetting::UserFile()).Save(ClockChoice::kUtc));
  Start(std::nullopt);
  EXPECT_EQ(PressCurrentTime(), kLocalText);

  // A settings file that is a folder, and one of garbage.
  qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  ASSERT_TRUE(QDir().mkpath(SavedFile()));
  Start(std::nullopt);
  EXPECT_EQ(PressCurrentTime(), kLocalText);
  ChooseInMenu(form_->actUtcTime);
  EXPECT_EQ(PressCurrentTime(), kUtcText);
  ASSERT_TRUE(QDir(SavedFile()).removeRecursively());
  QFile garbage(SavedFile());
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray("\x00\xff[CurrentTime\nClock=\x01utc\n\xfe", 25));
  garbage.close();
  Start(std::nullopt);
  EXPECT_EQ(form_->GetClockChoice(), ClockChoice::kLocal);
  EXPECT_EQ(PressCurrentTime(), kLocalText);
}

// Where the setting lands, and what it reads back.
TEST(ClockSettingTest, FreedesktopFileAndValues) {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const QString file = ClockSetting::UserFile();
  qputenv("XDG_CONFIG_HOME", saved);
  EXPECT_EQ(file, config.path() + "/orbenta/Orbenta.conf");

  const ClockSetting setting(file);
  EXPECT_EQ(setting.Load(), ClockChoice::kLocal);  // no file yet
  ASSERT_TRUE(setting.Save(ClockChoice::kUtc));
  EXPECT_EQ(setting.Load(), ClockChoice::kUtc);
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "[CurrentTime]\nClock=utc\n");
  ASSERT_TRUE(setting.Save(ClockChoice::kLocal));
  EXPECT_EQ(setting.Load(), ClockChoice::kLocal);
  // No file: nothing kept.
  EXPECT_FALSE(ClockSetting().Save(ClockChoice::kUtc));
  EXPECT_EQ(ClockSetting().Load(), ClockChoice::kLocal);
}

}  // namespace
}  // namespace orbenta
