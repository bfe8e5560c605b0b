// What a screen reader hears of the main window: the names, descriptions
// and roles of its controls on the accessibility bus (AT-SPI on Linux, read
// by Orca). Nothing the user sees changes: the window shows no hints. The
// names and descriptions are in the user's language (window_language.h),
// translated in kScreenReaderContext; the English ones are given here.
//
// Each field is named by its caption, the caption's label being its buddy
// (the bus shows the pair as "labelled by" / "label for"), and described by
// the shape of its notation (the ISO field by its design's hint, "Enter
// date as: yyyy-mm-dd hh:mm:ss"). Each ">" button is named for what it
// does and described by its effect. "Current time" keeps its text as its
// name. The message line is the window's status bar: its name is its text,
// and every change of the text goes out on the bus as a change of that
// name. As screen readers speak a change of the focused control's
// description at once (Orca does), a message is also, for as long as it
// shows, the description of the control that has the focus: after a failed
// conversion, the field in error.
//
//   TForm1 form;                        // runs NameControlsForScreenReaders
//   form.btnConvertJulian->accessibleName();  // "Convert from the Julian date"
//   QAccessible::queryAccessibleInterface(form.lblMessage)->role();
//                                       // QAccessible::StatusBar
#ifndef ORBENTA_WINDOW_ACCESSIBILITY_H_
#define ORBENTA_WINDOW_ACCESSIBILITY_H_

#include <QCoreApplication>

#include "window/form_layout.h"

namespace orbenta {

// The context the names and descriptions are translated in: a screen
// reader hears them in the user's language (window_language.h).
inline constexpr char kScreenReaderContext[] = "ScreenReader";

// The accessible names of the four ">" buttons, top to bottom, in English.
//: Accessible name of the ">" button beside the ISO field.
inline constexpr char kConvertFromIsoName[] =
    QT_TRANSLATE_NOOP("ScreenReader", "Convert from the ISO date");
inline constexpr char kConvertFromFractionalName[] = QT_TRANSLATE_NOOP(
    "ScreenReader", "Convert from the date with decimal fraction");
inline constexpr char kConvertFromJulianName[] =
    QT_TRANSLATE_NOOP("ScreenReader", "Convert from the Julian date");
inline constexpr char kConvertFromNoradName[] =
    QT_TRANSLATE_NOOP("ScreenReader", "Convert from the NORAD TLE epoch");

// Gives the controls of a laid-out form their names, descriptions and
// buddies, and the message line the role of a status bar.
//   NameControlsForScreenReaders(controls);
//   controls.lblJulianDateCaption->buddy();  // controls.editJulianDate
void NameControlsForScreenReaders(const FormControls& controls);

// After the message line's text has changed: a message becomes the
// description of the control that has the focus (of its window), and every
// other control, or all of them when the message is empty, has its own.
//   form.lblMessage->setText("Invalid date format!");  // the Julian field
//   ReportMessageToScreenReaders(controls);            // has the focus
//   form.editJulianDate->accessibleDescription();  // "Invalid date format!"
void ReportMessageToScreenReaders(const FormControls& controls);

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_ACCESSIBILITY_H_
