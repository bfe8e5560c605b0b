// The window tests' main: GoogleTest with a QApplication, as orbenta's main
// makes one, on the xcb platform of a real X server (Xvfb under ctest).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "textforms/format_settings.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build time) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // The program-wide settings under a locale with the decimal point. The C
  // library's locale, which QApplication sets, stays the environment's: the
  // window's texts must not depend on it.
  const char* lc_all = std::getenv("LC_ALL");
  const std::string saved_lc_all = lc_all != nullptr ? lc_all : "";
  setenv("LC_ALL", "C.UTF-8", 1);
  orbenta::InitProgramFormat();
  if (lc_all != nullptr) {
    setenv("LC_ALL", saved_lc_all.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  // The user's settings stay untouched: the tests' settings live in a
  // folder of their own.
  const QTemporaryDir config;
  if (!config.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orbenta"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orbenta"));
  QApplication::setOrganizationName(QStringLiteral("orbenta"));
  return RUN_ALL_TESTS();
}
