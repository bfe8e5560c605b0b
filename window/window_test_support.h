// Helpers of the window tests.
//
// The tests run against a real X server on the xcb platform, with the
// program-wide settings and the conversions under the C.UTF-8 locale
// (decimal point ".") and "Current time" fixed at 2012-01-07 13:27:09.350.
// Clipboard changes come from another program, xclip, as a user's copy in
// another application would.
#ifndef ORBENTA_WINDOW_WINDOW_TEST_SUPPORT_H_
#define ORBENTA_WINDOW_WINDOW_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "window/clipboard_watcher.h"
#include "window/main_window.h"

namespace orbenta {

// The clock and locale source of the tested windows.
TDateTime FixedNow();  // 2012-01-07 13:27:09.350
void PointLocale(TFormatSettings& settings);

// Processes events until `condition` holds or `timeout_ms` has passed;
// whether it holds.
bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 5000);

// The clipboard owned by other programs: each copy starts an xclip that
// owns the clipboard until the next copy replaces it; the last one is ended
// with this object.
class OtherProgram {
 public:
  ~OtherProgram();
  // Copies `data` of the MIME type `type` to the CLIPBOARD selection, or to
  // PRIMARY when `primary`.
  void Copy(const QByteArray& data, const char* type = "UTF8_STRING",
            bool primary = false);
  void CopyText(const QString& text) { Copy(text.toUtf8()); }
  // Ends the owners, so that the clipboard is empty again.
  void EndAll();

 private:
  std::vector<std::unique_ptr<QProcess>> owners_;
  std::vector<std::unique_ptr<QTemporaryFile>> inputs_;
};

// The four fields in their order on the window.
inline constexpr Field kFields[] = {Field::DateTime, Field::DateTimeFract,
                                    Field::JulianDate, Field::NoradDate};

// The texts of the four fields and of the message line.
struct WindowTexts {
  QString date_time, fractional, julian, norad, message;
  friend bool operator==(const WindowTexts&, const WindowTexts&) = default;
};
WindowTexts TextsOf(const TForm1& form);
std::ostream& operator<<(std::ostream& out, const WindowTexts& texts);
// Which fields carry the clipboard tint, in field order.
std::array<bool, 4> TintsOf(const TForm1& form);

// A shown window with the fixed clock and locale, its clipboard changes
// counted.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes a new shown window (replacing any earlier one).
  void MakeWindow(ConversionChain::LocaleSource locale = PointLocale,
                  ConversionChain::Clock clock = FixedNow,
                  ConversionChain::Clock utc_clock = CurrentUtcDateTime);
  // Has another program copy `data` and waits until the watcher has handled
  // the change; whether it took the text into a field.
  bool CopyAndWait(const QByteArray& data, const char* type = "UTF8_STRING");
  bool CopyTextAndWait(const QString& text) {
    return CopyAndWait(text.toUtf8());
  }
  // Sets the four fields and clears message and tints.
  void SetTexts(const WindowTexts& texts);
  // Empties the fields, types `typed` into `field` and clicks `button`.
  void TypeAndPress(QLineEdit* TForm1::*field, QPushButton* TForm1::*button,
                    const char* typed);

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<QSignalSpy> handled_;
  OtherProgram other_;
};

// Windows with their settings in a folder of the case's own
// (XDG_CONFIG_HOME), given back when the case ends.
class OwnSettingsWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    saved_config_ = qgetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  }
  void TearDown() override {
    WindowTest::TearDown();
    qputenv("XDG_CONFIG_HOME", saved_config_);
  }
  // The file the window saves its settings in.
  QString SavedFile() const {
    return config_.path() + QStringLiteral("/orbenta/Orbenta.conf");
  }

  QTemporaryDir config_;
  QByteArray saved_config_;
};

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_WINDOW_TEST_SUPPORT_H_
