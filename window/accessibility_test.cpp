// The accessible names and roles of the window through Qt's own interfaces;
// accessibility_bus_test.py reads the same through the AT-SPI bus.
#include "window/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>
#include <QWidget>

#include "window/window_test_support.h"

namespace orbenta {
namespace {

QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

TEST_F(WindowTest, ControlsHaveTheirNamesAndRoles) {
  struct Row {
    QWidget* control;
    QAccessible::Role role;
    const char* name;
  };
  const TForm1& f = *form_;
  // clang-format off
  const Row rows[] = {
      {f.editDateTime, QAccessible::EditableText, "Date in ISO format"},
      {f.btnConvert, QAccessible::Button, kConvertFromIsoName},
      {f.editDateTimeFract, QAccessible::EditableText, "Date with time as decimal fraction"},
      {f.btnConvertFract, QAccessible::Button, kConvertFromFractionalName},
      {f.editJulianDate, QAccessible::EditableText, "Julian date"},
      {f.btnConvertJulian, QAccessible::Button, kConvertFromJulianName},
      {f.editNoradDate, QAccessible::EditableText, "NORAD TLE epoch"},
      {f.btnConvertNorad, QAccessible::Button, kConvertFromNoradName},
      {f.btnCurrentTime, QAccessible::Button, "Current time"},
      {f.lblMessage, QAccessible::StatusBar, ""},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QAccessibleInterface* control = Interface(row.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), row.role);
    EXPECT_EQ(control->text(QAccessible::Name), row.name);
  }
  // What the user sees stays: the captions and the buttons' ">".
  EXPECT_EQ(f.lblJulianDateCaption->text(), "Julian date");
  EXPECT_EQ(f.btnConvertJulian->text(), ">");
}

// The status bar's name is the message on screen; while it shows, the
// message is also the description of the control with the focus (the field
// in error), and the other controls keep their own.
TEST_F(WindowTest, MessageNamesTheStatusBarAndDescribesTheFocus) {
  const QString julian = form_->editJulianDate->accessibleDescription();
  const QString button = form_->btnConvertJulian->accessibleDescription();
  ASSERT_TRUE(julian.startsWith("Days since noon")) << julian.toStdString();
  TypeAndPress(&TForm1::editJulianDate, &TForm1::btnConvertJulian, "x");
  ASSERT_EQ(form_->lblMessage->text(), "Invalid date format!");
  ASSERT_EQ(form_->focusWidget(), form_->editJulianDate);
  EXPECT_EQ(Interface(form_->lblMessage)->text(QAccessible::Name),
            "Invalid date format!");
  EXPECT_EQ(Interface(form_->editJulianDate)->text(QAccessible::Description),
            "Invalid date format!");
  EXPECT_EQ(form_->btnConvertJulian->accessibleDescription(), button);

  // The focus moves on to the button, and its press succeeds.
  form_->editJulianDate->setText("2455934.3");
  form_->btnConvertJulian->setFocus();
  QTest::keyClick(form_->btnConvertJulian, Qt::Key_Space);
  ASSERT_EQ(form_->editNoradDate->text(), "12007.80000000");
  EXPECT_EQ(Interface(form_->lblMessage)->text(QAccessible::Name), "");
  EXPECT_EQ(form_->editJulianDate->accessibleDescription(), julian);
  EXPECT_EQ(form_->btnConvertJulian->accessibleDescription(), button);

  // A failure while a button has the focus: the chain moves the focus to
  // the field in error, which the message then describes.
  form_->editDateTime->setText("not a date");
  form_->btnConvert->setFocus();
  QTest::keyClick(form_->btnConvert, Qt::Key_Space);
  EXPECT_EQ(form_->focusWidget(), form_->editDateTime);
  EXPECT_EQ(form_->editDateTime->accessibleDescription(),
            "Invalid date format!");
  EXPECT_NE(form_->btnConvert->accessibleDescription(), "Invalid date format!");
}

// An interface Qt made for the message line before the names were given
// (as it does while a screen reader listens) gives way to the status bar.
TEST(NameControlsForScreenReaders, ReplacesAnInterfaceMadeBefore) {
  QWidget form;
  const FormControls controls = LayOutForm(form);
  ASSERT_EQ(Interface(controls.lblMessage)->role(), QAccessible::StaticText);
  NameControlsForScreenReaders(controls);
  EXPECT_EQ(Interface(controls.lblMessage)->role(), QAccessible::StatusBar);
  EXPECT_EQ(Interface(controls.editNoradDate)->text(QAccessible::Name),
            "NORAD TLE epoch");
}

}  // namespace
}  // namespace orbenta
