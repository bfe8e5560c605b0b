// The layout of the main window: where each control sits, the font it is
// drawn in and the order in which Tab visits it.
//
// The client area is a fixed 196 x 223 in device-independent pixels (Qt
// scales it on denser screens), with the button face as background. From the
// top: four rows of a caption, a field and its ">" button (the ISO
// date-time, the fractional day, the Julian date, the NORAD TLE epoch), the
// "Current time" button, the bold message line, and at the bottom the link
// beside the version text. Each control has the fixed place of the design,
// at 96 dots per inch. A label (the message line and the link too) is as
// wide as its text needs and never narrower than its design width, so that
// a font wider than Tahoma still shows every text whole.
//
// The font is Tahoma at 11 pixels where installed, else the desktop's
// sans-serif; a wider font steps down a pixel at a time (to 9 at the least)
// until the texts that fill their boxes the most fit them: the fractional
// field's caption, the link, "Current time" and the widest text the
// conversions write into a field.
//
// Tab visits the fields and buttons top to bottom, except that the NORAD
// field and its button come after "Current time" and the link. The link is
// one tab stop: Enter on it opens it.
//
// The layout makes the controls and sets their look, nothing more: what
// they do is the main window's (main_window.h).
//
//   QWidget form;
//   const FormControls controls = LayOutForm(form);
//   controls.btnCurrentTime->geometry();    // QRect(64, 167, 68, 21)
//   controls.lblMessage->font().bold();     // true
//   form.focusWidget();                     // controls.editDateTime
#ifndef ORBENTA_WINDOW_FORM_LAYOUT_H_
#define ORBENTA_WINDOW_FORM_LAYOUT_H_

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>

namespace orbenta {

// The client area, in pixels at 96 dots per inch.
inline constexpr int kClientWidth = 196;
inline constexpr int kClientHeight = 223;
// The program's version, which the version label shows after a "v" and
// --version prints.
inline constexpr char kVersion[] = ORBENTA_VERSION;
// The text of the link label, and the Julian field's caption in UTC.
inline constexpr char kLinkText[] = "Kestrune observatory";
inline constexpr char kJulianCaptionText[] = "Julian date";

// The target of the link label, a build setting (ORBENTA_LINK_URL).
QString LinkTarget();  // "https://kestrune.org/" unless configured otherwise

// The window's font: Tahoma at 11 pixels where installed, else the desktop's
// sans-serif. A wider font steps down a pixel at a time (to 9 at least) until
// every fixed text fits its control.
//   WindowFont();  // Tahoma 11 px; without Tahoma on Debian: DejaVu Sans 10 px
QFont WindowFont();

// The controls of the main window, named by their role and listed top to
// bottom, each row's caption, field and ">" button together. Owned by the
// form they were laid out on. (The original design called the captions
// Label1, Label2, Label3 and Label5, the ">" buttons of the fractional,
// Julian and NORAD fields Button1, Button2 and Button4, "Current time"
// Button3, the link LinkLabel1 and the version Label4.)
struct FormControls {
  QLabel* lblDateTimeCaption = nullptr;       // "Date in ISO format"
  QLineEdit* editDateTime = nullptr;          // the ISO date-time
  QPushButton* btnConvert = nullptr;          // its ">"
  QLabel* lblDateTimeFractCaption = nullptr;  // "Date with time as ..."
  QLineEdit* editDateTimeFract = nullptr;     // the fractional day
  QPushButton* btnConvertFract = nullptr;     // its ">"
  QLabel* lblJulianDateCaption = nullptr;     // "Julian date"
  QLineEdit* editJulianDate = nullptr;        // the Julian date
  QPushButton* btnConvertJulian = nullptr;    // its ">"
  QLabel* lblNoradDateCaption = nullptr;      // "NORAD TLE epoch"
  QLineEdit* editNoradDate = nullptr;         // the NORAD TLE epoch
  QPushButton* btnConvertNorad = nullptr;     // its ">"
  QPushButton* btnCurrentTime = nullptr;      // "Current time"
  QLabel* lblMessage = nullptr;               // the bold message line
  QLabel* lnkWebSite = nullptr;               // the link, kLinkText
  QLabel* lblVersion = nullptr;               // "v" kVersion

  // The four fields, top to bottom: the order of Field
  // (conversions/chain_window.h).
  //   controls.Fields()[2];  // controls.editJulianDate
  std::array<QLineEdit*, 4> Fields() const {
    return {editDateTime, editDateTimeFract, editJulianDate, editNoradDate};
  }
};

// Gives `form` the design's size, background and font, makes the controls
// as its children in their places, sets the tab order and gives the ISO
// field the focus for when the window first becomes active. Buttons are
// never the default: Enter in a field presses nothing, Enter on a focused
// button presses it.
//   LayOutForm(form).editJulianDate->geometry();  // QRect(8, 99, 153, 21)
FormControls LayOutForm(QWidget& form);

// After the message line's text has changed: as wide as the new text needs,
// never narrower than its design width.
//   controls.lblMessage->setText("Invalid date format!");
//   FitMessageLine(*controls.lblMessage);  // wide enough for all 20
void FitMessageLine(QLabel& message);

// After the Julian field's caption has changed ("Julian date (TDB)"): as
// wide as the new text needs, never narrower than its design width.
void FitJulianCaption(QLabel& caption);

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_FORM_LAYOUT_H_
