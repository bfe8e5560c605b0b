#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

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

struct FieldRow {
  QLabel* caption;
  QLineEdit* field;
  const char* field_description;
  QPushButton* button;
  const char* button_name;
  const char* button_description;
};

void NameRow(const FieldRow& row) {
  // The caption labels its field: the field's accessible name is the
  // caption's text, and the bus relates the two.
  row.caption->setBuddy(row.field);
  row.field->setAccessibleDescription(QString::fromUtf8(row.field_description));
  const QString name = QString::fromUtf8(row.button_name);
  row.button->setAccessibleName(name);
  row.button->setToolTip(name);
  row.button->setAccessibleDescription(
      QString::fromUtf8(row.button_description));
}

}  // namespace

void NameControlsForScreenReaders(const FormControls& c) {
  // clang-format off
  const FieldRow rows[] = {
      {c.lblDateTimeCaption, c.editDateTime,
       "Year-month-day hours:minutes:seconds, as 2012-01-07 13:27:09",
       c.btnConvert, kConvertFromIsoName,
       "Writes the ISO date into the other three notations"},
      {c.lblDateTimeFractCaption, c.editDateTimeFract,
       "Year, month and day, then the time as a fraction of the day, as "
       "20120107.560",
       c.btnConvertFract, kConvertFromFractionalName,
       "Writes the date with decimal fraction into the other three notations"},
      {c.lblJulianDateCaption, c.editJulianDate,
       "Days since noon, 1 January 4713 BC, with eight decimals, as "
       "2455934.06052083",
       c.btnConvertJulian, kConvertFromJulianName,
       "Writes the Julian date into the other three notations"},
      {c.lblNoradDateCaption, c.editNoradDate,
       "Two-digit year, then the day of the year with its fraction, as "
       "12007.56052083",
       c.btnConvertNorad, kConvertFromNoradName,
       "Writes the NORAD TLE epoch into the other three notations"},
  };
  // clang-format on
  for (const FieldRow& row : rows) NameRow(row);
  c.btnCurrentTime->setAccessibleDescription(
      QStringLiteral("Fills in the time now; its context menu chooses local "
                     "time or UTC"));
  MakeStatusLine(*c.lblMessage);
}

}  // namespace orbenta
