/*
 * Shows failures in a critical message box: RunReportingFailures catches whatever escapes a
 * handler, ShowErrorReport displays it, and ErrorReportText adds a full stop first.
 */
#include "window/error_report.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>

namespace orbenta {

QString ErrorReportText(const QString& message) {
  // Compares UTF-16 code units: 'd' is above '.', so "Clock stopped" gains one; '!' is below and
  // stays.
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
    return message + QLatin1Char('.');
  }
  return message;
}

void ShowErrorReport(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QStringLiteral("Orbenta"),
                        ErrorReportText(message));
}

void RunReportingFailures(QWidget* parent,
                          const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ShowErrorReport(parent, QString::fromUtf8(failure.what()));
  } catch (...) {
    ShowErrorReport(
        parent, QCoreApplication::translate("ErrorReport", "Unknown failure"));
  }
}

}  // namespace orbenta
