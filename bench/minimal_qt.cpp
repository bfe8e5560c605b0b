// The yardstick of bench/window_startup.sh: the least Qt Widgets program
// with a window, one line edit. Orbenta's start-up time and memory are
// measured against it in the same run.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLineEdit edit;
  edit.setWindowTitle(QStringLiteral("Minimal"));
  edit.show();
  return application.exec();
}
