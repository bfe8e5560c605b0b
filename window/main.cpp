// orbenta: one instant in four notations, kept in step.
//
// Start-up runs in a fixed order: the program-wide format settings are
// fixed before anything reads text; the Qt platform is chosen (X11 where an
// X server answers, so the clipboard watcher hears other programs' copies);
// the application is named "Orbenta"; the main window is created hidden,
// empties its message line and starts watching the clipboard; then the event
// loop shows it and runs until it is closed.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "textforms/format_settings.h"
#include "window/main_window.h"
#include "window/platform_choice.h"

int main(int argc, char** argv) {
  orbenta::InitProgramFormat();

  const orbenta::PlatformVariable platform = orbenta::ApplyPlatformChoice();
  QApplication application(argc, argv);
  // Programs started from Orbenta (the browser) get the user's environment.
  orbenta::RestorePlatformVariable(platform);

  QApplication::setApplicationName(QStringLiteral("Orbenta"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orbenta"));
  QApplication::setDesktopFileName(QStringLiteral("orbenta"));
  orbenta::TForm1 form;
  form.show();
  // The icon follows once the window is up: decoding it is start-up time,
  // and the desktop entry already gives the icon where Orbenta is installed.
  QTimer::singleShot(0, &form, [] {
    QIcon icon;
    icon.addFile(QStringLiteral(":/orbenta/orbenta-32.png"));
    icon.addFile(QStringLiteral(":/orbenta/orbenta-64.png"));
    QApplication::setWindowIcon(icon);
  });
  return application.exec();
}
