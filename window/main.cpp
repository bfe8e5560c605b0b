// orbenta: one instant in four notations, kept in step.
//
// Start-up runs in a fixed order: the command line is read first (--help,
// --version and a usage error answer without a display); without a display
// the program says so and ends; the program-wide format settings are fixed
// before anything reads text; the Qt platform is chosen (X11 where an X
// server answers, so the clipboard watcher hears other programs' copies);
// the application is named "Orbenta"; the main window is created hidden,
// empties its message line, takes the clock of "Current time" and the time
// scale of the Julian field from the command line or the settings and starts
// watching the clipboard; then the
// event loop shows it and runs until it is closed.
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "conversions/leap_second_table.h"
#include "textforms/format_settings.h"
#include "window/choice_setting.h"
#include "window/main_window.h"
#include "window/platform_choice.h"
#include "window/window_options.h"

namespace {

// The exit status of the options that answer without a window (--help,
// --version, a usage error); nothing when the window is to run.
std::optional<int> AnswerWithoutWindow(const orbenta::WindowOptions& options) {
  switch (options.action) {
    case orbenta::WindowOptions::kHelp:
    case orbenta::WindowOptions::kVersion: {
      // A full or closed output is said, as orbenta-convert says it.
      const bool written = std::fputs(options.message.c_str(), stdout) >= 0;
      const int error = errno;
      if (written && std::fflush(stdout) == 0) return 0;
      std::fprintf(stderr, "orbenta: write error: %s\n",
                   std::strerror(written ? errno : error));
      return 2;
    }
    case orbenta::WindowOptions::kUsageError:
      std::fputs(options.message.c_str(), stderr);
      return 2;
    case orbenta::WindowOptions::kRun:
      break;
  }
  return std::nullopt;
}

// The icon follows once the window is up: decoding it is start-up time, and
// the desktop entry already gives the icon where Orbenta is installed. Read
// as PNG without detection: detecting the format has every image format
// plugin loaded to ask it.
void SetWindowIconOnceShown(QObject* window) {
  QTimer::singleShot(0, window, [] {
    QIcon icon;
    for (const char* file :
         {":/orbenta/orbenta-32.png", ":/orbenta/orbenta-64.png"}) {
      QImageReader reader(QString::fromLatin1(file), "png");
      reader.setAutoDetectImageFormat(false);
      icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
  });
}

}  // namespace

int main(int argc, char** argv) {
  orbenta::SetLeapSecondDirectory(
      orbenta::LeapSecondDirectory(std::getenv("TZDIR")));
  const orbenta::WindowOptions options = orbenta::ParseWindowOptions(
      std::vector<std::string_view>(argv, argv + argc));
  if (const std::optional<int> status = AnswerWithoutWindow(options)) {
    return *status;
  }
  if (!orbenta::DisplayFoundNow()) {
    std::fprintf(stderr, "%s\n", orbenta::kNoDisplayMessage);
    return 1;
  }

  orbenta::InitProgramFormat();

  const orbenta::PlatformVariable platform = orbenta::ApplyPlatformChoice();
  QApplication application(argc, argv);
  // Programs started from Orbenta (the browser) get the user's environment.
  orbenta::RestorePlatformVariable(platform);

  QApplication::setApplicationName(QStringLiteral("Orbenta"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orbenta"));
  QApplication::setOrganizationName(QStringLiteral("orbenta"));
  QApplication::setDesktopFileName(QStringLiteral("orbenta"));
  orbenta::TForm1 form;
  const QString settings_file = orbenta::UserSettingsFile();
  form.UseClockSetting(orbenta::ClockSetting(settings_file), options.clock);
  form.UseTimeScaleSetting(orbenta::TimeScaleSetting(settings_file),
                           options.julian_scale);
  form.show();
  SetWindowIconOnceShown(&form);
  return application.exec();
}
