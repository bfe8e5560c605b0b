// The application's error report: a failure that no handler caught.
//
// The conversions catch their own failures and show them in the window's
// message line. Whatever else escapes a handler of the window (the clipboard
// watcher's reading of the clipboard, say) is shown in a message box with an
// error icon and an OK button, titled "Orbenta", and the program goes on
// with the next event. The message gets a full stop unless it ends in one or
// in a character coded below it ("!", ",", a space...). A failure that
// carries no message is reported as "Unknown failure", in the user's
// language (window_language.h); a failure's own message is shown as it is.
//
//   ErrorReportText("Cannot open clipboard: Access denied");
//       // "Cannot open clipboard: Access denied."
//   ErrorReportText("Invalid date format!");  // unchanged
#ifndef ORBENTA_WINDOW_ERROR_REPORT_H_
#define ORBENTA_WINDOW_ERROR_REPORT_H_

#include <QString>
#include <functional>

class QWidget;

namespace orbenta {

// The text the report shows for a failure's message.
QString ErrorReportText(const QString& message);

// Shows the report for `message` over `parent` (may be null) and returns when
// the user has closed it.
void ShowErrorReport(QWidget* parent, const QString& message);

// Runs `handler`; a failure escaping it goes to the error report. Qt's event
// loop must never see an exception.
void RunReportingFailures(QWidget* parent,
                          const std::function<void()>& handler);

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_ERROR_REPORT_H_
