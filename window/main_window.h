// The main window of Orbenta: TForm1 and its one instance Form1.
//
// Four fields show one instant in four notations, each with a ">" button
// that converts from it and rewrites the other three; "Current time" fills in
// the local time now, or UTC when chosen in the button's context menu (right
// click, or the menu key while it has the focus). The Julian field's context
// menu adds a "Time scale" submenu to the field's own (undo, copy, paste):
// UTC, TAI, TT, TDB or GPS; with a scale other than UTC the caption reads
// "Julian date (TT)" and so on, and only the Julian date is in that scale.
// Both choices are kept in the user's settings. The conversions themselves
// are the ConversionChain's; the controls, their places and their font are
// the layout's (form_layout.h), what a screen reader hears of them
// accessibility.h's. The window forwards the controls' events to
// the chain and implements the chain's ChainWindow with its line edits. It
// also hosts the clipboard watcher, which pastes copied text of a known
// shape into its field, converts it and tints the field light green, with
// dark text and selection that stay readable under any palette.
//
// Every text the window shows or names is in the user's language, as the
// translations installed before the window is made give it
// (window_language.h): the captions, buttons and link (kMainWindowContext),
// the menus' items, the message line's "Invalid date format!" (the chain
// writes it in English; the window shows it translated). "UTC" and the
// scales' symbols are the same in every language.
//
// The window cannot be resized or maximised. The fractional field keeps at
// most 12 characters, whichever way its text changes. A mouse click into any
// field gives all four their normal colour again. Enter in a field converts
// nothing. The fields are one-line: text pasted or dropped into them is taken
// up to its first line break, leading blanks kept, as '2455934.5' of a copied
// line '2455934.5\n'.
//
//   orbenta::InitProgramFormat();
//   QApplication app(argc, argv);
//   orbenta::TForm1 form;                  // Form1 == &form, watching
//   form.show();
//   form.editJulianDate->setText("2455934.3");
//   form.actJulian2DateExecute();
//   form.editNoradDate->text();            // "12007.80000000"
#ifndef ORBENTA_WINDOW_MAIN_WINDOW_H_
#define ORBENTA_WINDOW_MAIN_WINDOW_H_

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/clock.h"
#include "calendar/date_time.h"
#include "conversions/conversion_chain.h"
#include "conversions/copied_element_set.h"
#include "window/choice_menu.h"
#include "window/choice_setting.h"
#include "window/form_layout.h"

namespace orbenta {

class ClipboardWatcher;

// The light green of a field the clipboard watcher has filled.
inline constexpr QRgb kClipboardTint = qRgb(238, 255, 238);
// The text and the selection of a tinted field, whatever the palette: black
// text (contrast 20:1 with the tint), and a dark green selection with text
// in the tint's colour (7.7:1).
inline constexpr QRgb kTintedText = qRgb(0, 0, 0);
inline constexpr QRgb kTintedHighlight = qRgb(0x1d, 0x5c, 0x2e);
inline constexpr QRgb kTintedHighlightedText = kClipboardTint;
// The message line's text colour for a note, which is no failure: a dark
// blue on a light window (8:1 on a light grey), a light blue on a
// dark one; the window takes the one that stands out more from its
// background.
inline constexpr QRgb kNoteText = qRgb(0x1a, 0x47, 0x80);
inline constexpr QRgb kNoteTextOnDark = qRgb(0x9c, 0xc3, 0xf5);
// How long the window asks for attention after a clipboard match.
inline constexpr int kAlertMilliseconds = 2500;

// The controls (editDateTime, btnConvert, lblMessage, ...) are the
// FormControls of the layout, named by their role.
class TForm1 : public QWidget, public FormControls, public ChainWindow {
  Q_OBJECT

 public:
  // Creates the window hidden, sets Form1, then runs StartWatching. The locale
  // source and the clock of the choice made (local time until
  // UseClockSetting) reach the conversion chain; tests fix them.
  explicit TForm1(ConversionChain::LocaleSource locale_source =
                      ConversionChain::SystemDefaultLocale(),
                  ConversionChain::Clock clock = CurrentDateTime,
                  ConversionChain::Clock utc_clock = CurrentUtcDateTime);
  // Runs StopWatching and clears Form1.
  ~TForm1() override;

  // The context menu of "Current time", made when first asked for, and its
  // two exclusive, checkable choices.
  QMenu* mnuClockChoice = nullptr;
  QAction* actLocalTime = nullptr;  // "Local time"
  QAction* actUtcTime = nullptr;    // "UTC"
  // The Julian field's context menu while it is open (the field's own
  // standard menu and the "Time scale" submenu), and the scale's five
  // exclusive, checkable choices in the order of kTimeScales.
  QMenu* mnuJulianField = nullptr;
  QMenu* mnuTimeScale = nullptr;
  std::array<QAction*, 5> actTimeScales{};
  // The NORAD field's context menu while it is open (the field's own
  // standard menu, and "Copy element set as" while an element set taken
  // from the clipboard is kept: KeepCopiedElementSet).
  QMenu* mnuNoradField = nullptr;
  QMenu* mnuCopyElementSet = nullptr;

  // The conversions, run by the ">" buttons and by the clipboard watcher.
  void actDate2FractionalExecute();
  void actFractional2DateExecute();
  void actJulian2DateExecute();
  void actNorad2DateExecute();
  // "Current time": the time of the chosen clock into the ISO field, then
  // converted.
  void ConvertCurrentTime();
  // Pops up the context menu of "Current time" at `pos` of the button.
  void PopUpClockMenu(const QPoint& pos);
  // The clock of "Current time", as the menu shows it.
  void SetClockChoice(ClockChoice choice);
  ClockChoice GetClockChoice() const { return clock_choice_; }
  // Takes the clock from `setting` (or `for_this_run` when given) and keeps
  // later choices from the menu there.
  //   form.UseClockSetting(ClockSetting(UserSettingsFile()), std::nullopt);
  void UseClockSetting(ClockSetting setting,
                       std::optional<ClockChoice> for_this_run);
  // Pops up the Julian field's context menu at `pos` of the field.
  void PopUpJulianMenu(const QPoint& pos);
  // The time scale of the Julian field, as the submenu and the caption show
  // it. A change rewrites the Julian text as the same instant in the new
  // scale (ConversionChain::ChangeJulianScale).
  void SetJulianScale(TimeScale scale);
  TimeScale GetJulianScale() const { return chain_.JulianScale(); }
  // Takes the scale from `setting` (or `for_this_run` when given) and keeps
  // later choices from the submenu there.
  void UseTimeScaleSetting(TimeScaleSetting setting,
                           std::optional<TimeScale> for_this_run);
  // Gives all four fields their normal colour; a left mouse click into any
  // field runs it.
  void actResetColorExecute();
  // After any change of the fractional field's text: keeps its first 12
  // characters, caret at the end.
  void LimitFractionalField();
  // Opens `link` in the browser when it is an http or https address; a
  // click on the link label runs it.
  void OpenLink(const QString& link);
  // The last step of the window's creation: empties the message line and
  // starts the clipboard watcher.
  void StartWatching();
  // Stops the clipboard watcher; the window's destruction runs it.
  void StopWatching();

  // What the clipboard watcher uses.
  QLineEdit* FieldEdit(Field field) const;
  // The field's own paste of `clipboard_text` at its caret: the text up to
  // its first line break, through the field's change rules.
  //   PasteIntoField(Field::JulianDate, "  2455934.5\n");  // "  2455934.5"
  void PasteIntoField(Field field, const QString& clipboard_text);
  // Runs the conversion from `field`, as its ">" button does.
  void ConvertFrom(Field field);
  // Keeps the element set of the text the watcher has just taken (nothing
  // for a text of another notation): the NORAD field's context menu offers
  // it (window/element_set_menu.h) while the field shows what it showed
  // after the take.
  void KeepCopiedElementSet(std::optional<CopiedElementSet> set);
  // Pops up the NORAD field's context menu at `pos` of the field.
  void PopUpNoradMenu(const QPoint& pos);
  // Whether the message line shows the note that the Julian field's instant
  // lies past the leap-second table's expiry (its tooltip says more), in
  // the note's colour.
  bool ShowsLeapSecondNote() const { return shows_leap_second_note_; }
  void TintField(Field field);
  // Asks the desktop for the user's attention (urgency hint, taskbar flash).
  void Flash();

  ConversionChain& Chain() { return chain_; }
  ClipboardWatcher& Watcher() { return *watcher_; }

  // ChainWindow.
  std::u16string_view FieldText(Field field) const override;
  void SetFieldText(Field field, std::u16string_view text) override;
  void SetMessage(std::u16string_view text) override;
  void FocusAndSelectAll(Field field) override;

 protected:
  // A left mouse click into a field runs actResetColorExecute.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The buttons' and fields' signals, the two context menus, and the
  // fields' clicks to eventFilter.
  void ConnectHandlers();
  // Runs a handler; a failure escaping it goes to the error report.
  void Handle(void (TForm1::*handler)());
  // A field's context menu made afresh into `menu`, deleted when closed;
  // `menu` and `submenu` (a submenu of it) are cleared when it goes.
  QMenu* FieldMenu(QLineEdit* field, QMenu*& menu, QMenu*& submenu);
  // Runs an action of the chain, then NoteAssumedLeapSeconds.
  void RunChain(void (ConversionChain::*action)());
  void SetFieldColour(QLineEdit* field, bool tinted);
  // After a conversion or a change of scale: the message line notes, unless
  // it tells a failure, that the Julian field's instant assumes no leap
  // second after the table's expiry (ConversionChain::
  // JulianFieldAssumesLeapSeconds), and drops that note once it no longer
  // holds.
  void NoteAssumedLeapSeconds();
  // After a change of a field's text: what an insertion put in after the
  // first line break goes again, so the field holds one line.
  static void KeepFirstLine(QLineEdit* field);

  ConversionChain::Clock local_clock_;
  ConversionChain::Clock utc_clock_;
  ClockChoice clock_choice_ = ClockChoice::kLocal;
  ConversionChain chain_;
  // The choices of the two context menus and where they are kept.
  ChoiceMenu<ClockChoice> clock_menu_;
  ChoiceMenu<TimeScale> scale_menu_;
  std::unique_ptr<ClipboardWatcher> watcher_;
  bool shows_leap_second_note_ = false;
  // KeepCopiedElementSet's set, and the NORAD field's text it goes with.
  std::optional<CopiedElementSet> copied_set_;
  QString copied_set_norad_text_;
  // The texts FieldText read last, one for each field.
  mutable std::array<QString, 4> read_texts_;
};

// The one main window, set before its StartWatching runs; null when there is
// none.
extern TForm1* Form1;

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_MAIN_WINDOW_H_
