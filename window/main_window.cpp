#include "window/main_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPalette>
#include <QShortcut>
#include <QUrl>
#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>

#include "conversions/leap_second_table.h"
#include "window/accessibility.h"
#include "window/clipboard_watcher.h"
#include "window/contrast.h"
#include "window/element_set_menu.h"
#include "window/error_report.h"
#include "window/qstring_utf16.h"

namespace orbenta {

TForm1* Form1 = nullptr;

namespace {

// The choices of the two context menus in menu order, and the texts the
// window shows for them: "Local time", "UTC" for the clock, the scales'
// labels (TimeScaleLabel) under "Time scale". "UTC" and the scales' labels
// are symbols, the same in every language; the others are translated in
// their menu's context.
constexpr std::array<ClockChoice, 2> kClockChoices = {ClockChoice::kLocal,
                                                      ClockChoice::kUtc};
constexpr char kClockMenuContext[] = "ClockMenu";
//: The context menu of "Current time": local time or UTC.
constexpr char kLocalTimeText[] = QT_TRANSLATE_NOOP("ClockMenu", "Local time");
constexpr char kUtcText[] = "UTC";
constexpr char kJulianMenuContext[] = "JulianFieldMenu";
//: Submenu below Qt's own items of the field's context menu (Undo, Redo,
//: Cut, Copy, Paste, Delete, Select All): its accelerator must differ from
//: theirs.
constexpr char kTimeScaleMenuTitle[] =
    QT_TRANSLATE_NOOP("JulianFieldMenu", "Time &scale");
//: The caption of the Julian field when its time scale is not UTC; %1 is
//: the scale's symbol: TAI, TT, TDB or GPS.
constexpr char kScaledJulianCaption[] =
    QT_TRANSLATE_NOOP("MainWindow", "Julian date (%1)");

// The messages the conversions show, in English as the chain writes them,
// and the context the window translates them in.
constexpr char kMessageLineContext[] = "MessageLine";
struct ShownMessage {
  std::u16string_view chain_text;
  const char* source;
};
constexpr ShownMessage kMessages[] = {
    //: Shown after any failed conversion, and read out by screen readers.
    {kInvalidDateFormat,
     QT_TRANSLATE_NOOP("MessageLine", "Invalid date format!")},
};
//: Shown in blue, not as a failure, while the Julian date is in TAI, TT, TDB
//: or GPS time at an instant past the expiry of the system's leap-second
//: list: the conversion assumed no leap second since the last one known.
constexpr char kLeapSecondNote[] =
    QT_TRANSLATE_NOOP("MessageLine", "Leap seconds assumed");
//: The tooltip of that note; %1 is the list's expiry date (2026-06-28), %2
//: the last TAI-UTC in seconds (37). tzdata is the package to update.
constexpr char kLeapSecondNoteTip[] = QT_TRANSLATE_NOOP(
    "MessageLine",
    "Leap seconds known until %1; later instants assume TAI-UTC = %2 s: "
    "update tzdata.");

// The note's tooltip for the leap-second table in use: its expiry and the
// last TAI - UTC.
QString LeapSecondNoteTip() {
  const LeapTable& table = SharedLeapTable();
  const std::chrono::year_month_day expires{table.expires};
  const QDate date(static_cast<int>(expires.year()),
                   static_cast<int>(static_cast<unsigned>(expires.month())),
                   static_cast<int>(static_cast<unsigned>(expires.day())));
  const int last = table.steps.empty() ? 0 : table.steps.back().tai_minus_utc;
  return QCoreApplication::translate(kMessageLineContext, kLeapSecondNoteTip)
      .arg(date.toString(Qt::ISODate))
      .arg(last);
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList ClockLabels() {
  return {QCoreApplication::translate(kClockMenuContext, kLocalTimeText),
          QString::fromLatin1(kUtcText)};
}

QStringList TimeScaleLabels() {
  QStringList labels;
  for (const TimeScale scale : kTimeScales) {
    labels << Latin1(TimeScaleLabel(scale));
  }
  return labels;
}

// A message of the chain as the window shows it: translated where it is
// one of kMessages, else as it is.
QString ShownMessageText(std::u16string_view text) {
  for (const ShownMessage& message : kMessages) {
    if (text == message.chain_text) {
      return QCoreApplication::translate(kMessageLineContext, message.source);
    }
  }
  return ToQString(text);
}

}  // namespace

TForm1::TForm1(ConversionChain::LocaleSource locale_source,
               ConversionChain::Clock clock, ConversionChain::Clock utc_clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      local_clock_(std::move(clock)),
      utc_clock_(std::move(utc_clock)),
      // The chain reads the clock of the choice made at the time it asks.
      chain_(*this, std::move(locale_source),
             [this] {
               return clock_choice_ == ClockChoice::kUtc ? utc_clock_()
                                                         : local_clock_();
             }),
      clock_menu_(*this, kClockChoices, ClockLabels(),
                  [this](ClockChoice choice) { SetClockChoice(choice); }),
      scale_menu_(*this, kTimeScales, TimeScaleLabels(),
                  [this](TimeScale scale) { SetJulianScale(scale); }) {
  Form1 = this;
  setWindowTitle(QStringLiteral("Orbenta"));
  FormControls& controls = *this;
  controls = LayOutForm(*this);
  NameControlsForScreenReaders(controls);
  actLocalTime = clock_menu_.ActionOf(ClockChoice::kLocal);
  actUtcTime = clock_menu_.ActionOf(ClockChoice::kUtc);
  for (std::size_t i = 0; i < kTimeScales.size(); ++i) {
    actTimeScales[i] = scale_menu_.ActionOf(kTimeScales[i]);
  }
  ConnectHandlers();
  watcher_ = std::make_unique<ClipboardWatcher>(*this);
  StartWatching();
  // Ctrl+Q closes the window, as in other Qt applications.
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  connect(quit, &QShortcut::activated, this, &QWidget::close);
}

TForm1::~TForm1() {
  // A field's menu still open goes while its handler may look at this
  // window; an open menu would otherwise go with its field, after it.
  delete mnuJulianField;
  delete mnuNoradField;
  StopWatching();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::ConnectHandlers() {
  connect(btnConvert, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::actDate2FractionalExecute); });
  connect(btnConvertFract, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::actFractional2DateExecute); });
  connect(btnConvertJulian, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::actJulian2DateExecute); });
  connect(btnConvertNorad, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::actNorad2DateExecute); });
  connect(btnCurrentTime, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::ConvertCurrentTime); });
  // The context menus themselves are made when first asked for, which keeps
  // them out of the start-up time.
  btnCurrentTime->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(btnCurrentTime, &QWidget::customContextMenuRequested, this,
          &TForm1::PopUpClockMenu);
  editJulianDate->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editJulianDate, &QWidget::customContextMenuRequested, this,
          &TForm1::PopUpJulianMenu);
  editNoradDate->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editNoradDate, &QWidget::customContextMenuRequested, this,
          &TForm1::PopUpNoradMenu);
  // A click into a field resets the tints (eventFilter). textChanged fires
  // for typing, pasting and setText alike; the one-line rule runs first, so
  // the 12-character rule sees one line.
  for (QLineEdit* edit : Fields()) {
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this,
            [edit] { KeepFirstLine(edit); });
  }
  connect(editDateTimeFract, &QLineEdit::textChanged, this,
          [this] { Handle(&TForm1::LimitFractionalField); });
  connect(lnkWebSite, &QLabel::linkActivated, this,
          [this](const QString& link) {
            RunReportingFailures(this, [&] { OpenLink(link); });
          });
}

void TForm1::Handle(void (TForm1::*handler)()) {
  RunReportingFailures(this, [&] { (this->*handler)(); });
}

void TForm1::RunChain(void (ConversionChain::*action)()) {
  (chain_.*action)();
  NoteAssumedLeapSeconds();
}

void TForm1::actDate2FractionalExecute() {
  RunChain(&ConversionChain::actDate2FractionalExecute);
}
void TForm1::actFractional2DateExecute() {
  RunChain(&ConversionChain::actFractional2DateExecute);
}
void TForm1::actJulian2DateExecute() {
  RunChain(&ConversionChain::actJulian2DateExecute);
}
void TForm1::actNorad2DateExecute() {
  RunChain(&ConversionChain::actNorad2DateExecute);
}
void TForm1::ConvertCurrentTime() {
  RunChain(&ConversionChain::ConvertCurrentTime);
}

void TForm1::PopUpClockMenu(const QPoint& pos) {
  if (mnuClockChoice == nullptr) {
    mnuClockChoice = new QMenu(this);
    clock_menu_.AddTo(*mnuClockChoice);
  }
  mnuClockChoice->popup(btnCurrentTime->mapToGlobal(pos),
                        mnuClockChoice->activeAction());
}

QMenu* TForm1::FieldMenu(QLineEdit* field, QMenu*& menu, QMenu*& submenu) {
  // The field's own menu, made afresh as QLineEdit makes it (its entries
  // follow the field's state); both pointers are cleared when it goes. A
  // menu replaced goes later, no longer tied to this window.
  if (menu != nullptr) {
    menu->disconnect(this);
    menu->deleteLater();
  }
  menu = field->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu, &QObject::destroyed, this, [&menu, &submenu](QObject* gone) {
    if (menu == gone) {
      menu = nullptr;
      submenu = nullptr;
    }
  });
  return menu;
}

void TForm1::PopUpJulianMenu(const QPoint& pos) {
  // The field's own menu with the scales below it.
  FieldMenu(editJulianDate, mnuJulianField, mnuTimeScale)->addSeparator();
  mnuTimeScale = mnuJulianField->addMenu(
      QCoreApplication::translate(kJulianMenuContext, kTimeScaleMenuTitle));
  scale_menu_.AddTo(*mnuTimeScale);
  mnuJulianField->popup(editJulianDate->mapToGlobal(pos));
}

void TForm1::KeepCopiedElementSet(std::optional<CopiedElementSet> set) {
  copied_set_ = std::move(set);
  copied_set_norad_text_ = editNoradDate->text();
}

void TForm1::PopUpNoradMenu(const QPoint& pos) {
  // The field's own menu, and the element set kept while the field still
  // shows its epoch.
  FieldMenu(editNoradDate, mnuNoradField, mnuCopyElementSet);
  if (copied_set_ && editNoradDate->text() == copied_set_norad_text_) {
    mnuNoradField->addSeparator();
    mnuCopyElementSet = AddCopyElementSetMenu(*mnuNoradField, *copied_set_);
  }
  mnuNoradField->popup(editNoradDate->mapToGlobal(pos));
}

void TForm1::SetJulianScale(TimeScale scale) {
  chain_.ChangeJulianScale(scale);
  NoteAssumedLeapSeconds();
  scale_menu_.Check(scale);
  const QString caption =
      scale == TimeScale::kUtc
          ? QCoreApplication::translate(kMainWindowContext, kJulianCaptionText)
          : QCoreApplication::translate(kMainWindowContext,
                                        kScaledJulianCaption)
                .arg(Latin1(TimeScaleLabel(scale)));
  // The caption laid out already (UTC at start-up) is not measured again.
  if (caption == lblJulianDateCaption->text()) return;
  lblJulianDateCaption->setText(caption);
  FitJulianCaption(*this);
}

void TForm1::UseTimeScaleSetting(TimeScaleSetting setting,
                                 std::optional<TimeScale> for_this_run) {
  scale_menu_.Use(std::move(setting), for_this_run);
}

void TForm1::SetClockChoice(ClockChoice choice) {
  clock_choice_ = choice;
  clock_menu_.Check(choice);
}

void TForm1::UseClockSetting(ClockSetting setting,
                             std::optional<ClockChoice> for_this_run) {
  clock_menu_.Use(std::move(setting), for_this_run);
}

void TForm1::actResetColorExecute() {
  for (QLineEdit* edit : Fields()) SetFieldColour(edit, false);
}

void TForm1::LimitFractionalField() {
  const QString text = editDateTimeFract->text();
  if (text.size() <= static_cast<qsizetype>(kFractionalFieldLimit)) return;
  // setText runs this handler again, which then stops at once.
  editDateTimeFract->setText(text.left(kFractionalFieldLimit));
  editDateTimeFract->setCursorPosition(kFractionalFieldLimit);
  editDateTimeFract->deselect();
}

void TForm1::KeepFirstLine(QLineEdit* field) {
  const QString text = field->text();
  qsizetype line_end = 0;
  while (line_end < text.size() && text[line_end] != u'\n' &&
         text[line_end] != u'\r') {
    ++line_end;
  }
  if (line_end == text.size()) return;
  // An insertion leaves the caret after the inserted text; what follows the
  // caret was there before and stays.
  const qsizetype inserted_end = std::max<qsizetype>(
      line_end, std::min<qsizetype>(field->cursorPosition(), text.size()));
  const QString one_line = text.left(line_end) + text.mid(inserted_end);
  field->setText(one_line);
  // The caret goes after the pasted line, unless a rule of the field has
  // changed the text again and placed the caret itself.
  if (field->text() == one_line) {
    field->setCursorPosition(static_cast<int>(line_end));
  }
}

void TForm1::OpenLink(const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // Only a web address is handed on: never a file, a program or a script.
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != u"http" && scheme != u"https")) {
    return;
  }
  QDesktopServices::openUrl(url);
}

void TForm1::StartWatching() {
  lblMessage->setText(QString());
  watcher_->Start();
}

void TForm1::StopWatching() {
  if (watcher_) watcher_->Stop();
}

QLineEdit* TForm1::FieldEdit(Field field) const {
  static_assert(static_cast<int>(Field::DateTime) == 0 &&
                    static_cast<int>(Field::DateTimeFract) == 1 &&
                    static_cast<int>(Field::JulianDate) == 2 &&
                    static_cast<int>(Field::NoradDate) == 3,
                "Fields() lists the fields in the order of Field");
  return Fields()[static_cast<std::size_t>(field)];
}

void TForm1::PasteIntoField(Field field, const QString& clipboard_text) {
  FieldEdit(field)->insert(clipboard_text);
}

void TForm1::ConvertFrom(Field field) {
  chain_.ConvertFrom(field);
  NoteAssumedLeapSeconds();
}

void TForm1::TintField(Field field) { SetFieldColour(FieldEdit(field), true); }

void TForm1::Flash() { QApplication::alert(this, kAlertMilliseconds); }

void TForm1::SetFieldColour(QLineEdit* field, bool tinted) {
  if (tinted) {
    // Only these roles are the field's own; the others follow the palette.
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(kClipboardTint));
    palette.setColor(QPalette::Text, QColor(kTintedText));
    palette.setColor(QPalette::Highlight, QColor(kTintedHighlight));
    palette.setColor(QPalette::HighlightedText, QColor(kTintedHighlightedText));
    field->setPalette(palette);
  } else {
    // No role of its own: the field follows the window's palette, also when
    // that changes later.
    field->setPalette(QPalette());
  }
}

std::u16string_view TForm1::FieldText(Field field) const {
  // The line edit hands out its text as a shared QString, not a copy; it is
  // kept here so that the view stays valid.
  QString& kept = read_texts_[static_cast<std::size_t>(field)];
  kept = FieldEdit(field)->text();
  return Utf16View(kept);
}

void TForm1::SetFieldText(Field field, std::u16string_view text) {
  FieldEdit(field)->setText(ToQString(text));
}

void TForm1::SetMessage(std::u16string_view text) {
  if (shows_leap_second_note_) {
    shows_leap_second_note_ = false;
    lblMessage->setPalette(QPalette());
    lblMessage->setToolTip(QString());
  }
  lblMessage->setText(ShownMessageText(text));
  FitMessageLine(*this);
  ReportMessageToScreenReaders(*this);
}

void TForm1::NoteAssumedLeapSeconds() {
  const bool assumes = chain_.JulianFieldAssumesLeapSeconds();
  if (assumes == shows_leap_second_note_) return;
  if (!assumes) {
    SetMessage(u"");
    return;
  }
  // A failure's message stays: the note waits for a conversion that works.
  if (!lblMessage->text().isEmpty()) return;
  SetMessage(u"");
  const QRgb background = palette().color(QPalette::Window).rgb();
  const QRgb note = ContrastRatio(kNoteText, background) >=
                            ContrastRatio(kNoteTextOnDark, background)
                        ? kNoteText
                        : kNoteTextOnDark;
  QPalette palette;
  palette.setColor(QPalette::WindowText, QColor(note));
  lblMessage->setPalette(palette);
  lblMessage->setToolTip(LeapSecondNoteTip());
  lblMessage->setText(
      QCoreApplication::translate(kMessageLineContext, kLeapSecondNote));
  shows_leap_second_note_ = true;
  FitMessageLine(*this);
  ReportMessageToScreenReaders(*this);
}

void TForm1::FocusAndSelectAll(Field field) {
  QLineEdit* edit = FieldEdit(field);
  edit->setFocus();
  edit->selectAll();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // A left click into any of the fields gives all four their normal colour.
  const std::array<QLineEdit*, 4> fields = Fields();
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      std::find(fields.begin(), fields.end(), watched) != fields.end()) {
    Handle(&TForm1::actResetColorExecute);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orbenta
