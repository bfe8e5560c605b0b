#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QString>
#include <array>
#include <utility>

namespace orbenta {
namespace {

// The object name that marks the message line for the interface factory.
constexpr char kStatusLineName[] = "lblMessage";

// The message line as the bus shows it: a status bar whose name is the text
// on screen. QLabel::setText reports each change as a change of the name.
class StatusLineInterface : public QAccessibleWidget {
 public:
  explicit StatusLineInterface(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StatusBar) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      return static_cast<const QLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* StatusLineFactory(const QString& class_name,
                                        QObject* object) {
  if (class_name != u"QLabel" || object == nullptr ||
      object->objectName() != QLatin1String(kStatusLineName)) {
    return nullptr;
  }
  return new StatusLineInterface(static_cast<QLabel*>(object));
}

// Makes the message line a status bar. Qt may have made the label's
// interface already (while accessibility is active, a label reports its
// text as it is set): that one is dropped so that the factory's takes its
// place.
void MakeStatusLine(QLabel& message) {
  static const bool installed = [] {
    QAccessible::installFactory(StatusLineFactory);
    return true;
  }();
  (void)installed;
  message.setObjectName(QLatin1String(kStatusLineName));
  QAccessibleInterface* current =
      QAccessible::queryAccessibleInterface(&message);
  if (current != nullptr && current->role() != QAccessible::StatusBar) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
  }
}

// A control and the description a screen reader gives after its name.
struct Described {
  QWidget* control;
  const char* description;
};

// A name or description in the user's language.
QString Translated(const char* text) {
  return QCoreApplication::translate(kScreenReaderContext, text);
}

// Every control with a description of its own, in tab order; the
// descriptions in English.
std::array<Described, 9> Descriptions(const FormControls& c) {
  // clang-format off
  return {{
      //: Description of the ISO field; write the pattern with the letters
      //: your language uses for year, month, day, hour, minute and second.
      {c.editDateTime, QT_TRANSLATE_NOOP("ScreenReader", "Enter date as: yyyy-mm-dd hh:mm:ss")},
      {c.btnConvert, QT_TRANSLATE_NOOP("ScreenReader", "Writes the ISO date into the other three notations")},
      //: Keep the example as it is: a point is always accepted.
      {c.editDateTimeFract, QT_TRANSLATE_NOOP("ScreenReader", "Year, month and day, then the time as a fraction of the day, as 20120107.560")},
      {c.btnConvertFract, QT_TRANSLATE_NOOP("ScreenReader", "Writes the date with decimal fraction into the other three notations")},
      //: Description of the Julian field. Keep the example as it is: a point
      //: is always accepted.
      {c.editJulianDate, QT_TRANSLATE_NOOP("ScreenReader", "Days since noon, 1 January 4713 BC, with eight decimals, as 2455934.06052083")},
      {c.btnConvertJulian, QT_TRANSLATE_NOOP("ScreenReader", "Writes the Julian date into the other three notations")},
      {c.btnCurrentTime, QT_TRANSLATE_NOOP("ScreenReader", "Fills in the time now; its context menu chooses local time or UTC")},
      //: Description of the NORAD field. Keep the example as it is.
      {c.editNoradDate, QT_TRANSLATE_NOOP("ScreenReader", "Two-digit year, then the day of the year with its fraction, as 12007.56052083")},
      {c.btnConvertNorad, QT_TRANSLATE_NOOP("ScreenReader", "Writes the NORAD TLE epoch into the other three notations")},
  }};
  // clang-format on
}

}  // namespace

void NameControlsForScreenReaders(const FormControls& c) {
  // The caption labels its field: the field's accessible name is the
  // caption's text, and the bus relates the two.
  c.lblDateTimeCaption->setBuddy(c.editDateTime);
  c.lblDateTimeFractCaption->setBuddy(c.editDateTimeFract);
  c.lblJulianDateCaption->setBuddy(c.editJulianDate);
  c.lblNoradDateCaption->setBuddy(c.editNoradDate);
  const std::pair<QPushButton*, const char*> buttons[] = {
      {c.btnConvert, kConvertFromIsoName},
      {c.btnConvertFract, kConvertFromFractionalName},
      {c.btnConvertJulian, kConvertFromJulianName},
      {c.btnConvertNorad, kConvertFromNoradName}};
  for (const auto& [button, name] : buttons) {
    button->setAccessibleName(Translated(name));
  }
  for (const Described& described : Descriptions(c)) {
    described.control->setAccessibleDescription(
        Translated(described.description));
  }
  MakeStatusLine(*c.lblMessage);
}

void ReportMessageToScreenReaders(const FormControls& c) {
  const QWidget* focused = c.lblMessage->window()->focusWidget();
  const QString message = c.lblMessage->text();
  for (const Described& described : Descriptions(c)) {
    const QString description =
        described.control == focused && !message.isEmpty()
            ? message
            : Translated(described.description);
    if (described.control->accessibleDescription() != description) {
      described.control->setAccessibleDescription(description);
    }
  }
}

}  // namespace orbenta
