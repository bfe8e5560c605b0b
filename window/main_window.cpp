#include "window/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPalette>
#include <QShortcut>
#include <QUrl>
#include <algorithm>
#include <initializer_list>

#include "window/accessibility.h"
#include "window/clipboard_watcher.h"
#include "window/error_report.h"
#include "window/qstring_utf16.h"

namespace orbenta {

TForm1* Form1 = nullptr;

TForm1::TForm1(ConversionChain::LocaleSource locale_source,
               ConversionChain::Clock clock, ConversionChain::Clock utc_clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      local_clock_(std::move(clock)),
      utc_clock_(std::move(utc_clock)),
      // The chain reads the clock of the choice made at the time it asks.
      chain_(*this, std::move(locale_source), [this] {
        return clock_choice_ == ClockChoice::kUtc ? utc_clock_()
                                                  : local_clock_();
      }) {
  Form1 = this;
  setWindowTitle(QStringLiteral("Orbenta"));
  FormControls& controls = *this;
  controls = LayOutForm(*this);
  NameControlsForScreenReaders(controls);
  CreateClockChoices();
  CreateTimeScaleChoices();
  ConnectHandlers();
  watcher_ = std::make_unique<ClipboardWatcher>(*this);
  StartWatching();
  // Ctrl+Q closes the window, as in other Qt applications.
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  connect(quit, &QShortcut::activated, this, &QWidget::close);
}

TForm1::~TForm1() {
  StopWatching();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateClockChoices() {
  // The menu itself is made when first asked for, which keeps it out of the
  // start-up time.
  btnCurrentTime->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* clocks = new QActionGroup(this);
  clocks->setExclusive(true);
  actLocalTime = clocks->addAction(QStringLiteral("Local time"));
  actUtcTime = clocks->addAction(QStringLiteral("UTC"));
  actLocalTime->setCheckable(true);
  actUtcTime->setCheckable(true);
  actLocalTime->setChecked(true);
}

void TForm1::CreateTimeScaleChoices() {
  editJulianDate->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* scales = new QActionGroup(this);
  scales->setExclusive(true);
  for (std::size_t i = 0; i < kTimeScales.size(); ++i) {
    const std::string_view label = TimeScaleLabel(kTimeScales[i]);
    actTimeScales[i] = scales->addAction(QString::fromLatin1(
        label.data(), static_cast<qsizetype>(label.size())));
    actTimeScales[i]->setCheckable(true);
    const TimeScale scale = kTimeScales[i];
    connect(actTimeScales[i], &QAction::triggered, this,
            [this, scale] { SetAndSaveJulianScale(scale); });
  }
  actTimeScales[0]->setChecked(true);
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
  connect(btnCurrentTime, &QWidget::customContextMenuRequested, this,
          &TForm1::PopUpClockMenu);
  connect(editJulianDate, &QWidget::customContextMenuRequested, this,
          &TForm1::PopUpJulianMenu);
  connect(actLocalTime, &QAction::triggered, this,
          [this] { SetAndSaveClockChoice(ClockChoice::kLocal); });
  connect(actUtcTime, &QAction::triggered, this,
          [this] { SetAndSaveClockChoice(ClockChoice::kUtc); });
  // A click into a field resets the tints (eventFilter). textChanged fires
  // for typing, pasting and setText alike; the one-line rule runs first, so
  // the 12-character rule sees one line.
  for (QLineEdit* edit :
       {editDateTime, editDateTimeFract, editJulianDate, editNoradDate}) {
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

void TForm1::actDate2FractionalExecute() { chain_.actDate2FractionalExecute(); }
void TForm1::actFractional2DateExecute() { chain_.actFractional2DateExecute(); }
void TForm1::actJulian2DateExecute() { chain_.actJulian2DateExecute(); }
void TForm1::actNorad2DateExecute() { chain_.actNorad2DateExecute(); }
void TForm1::ConvertCurrentTime() { chain_.ConvertCurrentTime(); }

void TForm1::PopUpClockMenu(const QPoint& pos) {
  if (mnuClockChoice == nullptr) {
    mnuClockChoice = new QMenu(this);
    mnuClockChoice->addAction(actLocalTime);
    mnuClockChoice->addAction(actUtcTime);
  }
  mnuClockChoice->popup(btnCurrentTime->mapToGlobal(pos),
                        mnuClockChoice->activeAction());
}

void TForm1::PopUpJulianMenu(const QPoint& pos) {
  // The field's own menu, made afresh as QLineEdit makes it (its entries
  // follow the field's state), with the scales below it.
  if (mnuJulianField != nullptr) mnuJulianField->deleteLater();
  mnuJulianField = editJulianDate->createStandardContextMenu();
  mnuJulianField->setAttribute(Qt::WA_DeleteOnClose);
  connect(mnuJulianField, &QObject::destroyed, this, [this](QObject* menu) {
    if (mnuJulianField == menu) {
      mnuJulianField = nullptr;
      mnuTimeScale = nullptr;
    }
  });
  mnuJulianField->addSeparator();
  mnuTimeScale = mnuJulianField->addMenu(QStringLiteral("Time &scale"));
  for (QAction* action : actTimeScales) mnuTimeScale->addAction(action);
  mnuJulianField->popup(editJulianDate->mapToGlobal(pos));
}

void TForm1::SetJulianScale(TimeScale scale) {
  chain_.ChangeJulianScale(scale);
  for (std::size_t i = 0; i < kTimeScales.size(); ++i) {
    if (kTimeScales[i] == scale) actTimeScales[i]->setChecked(true);
  }
  QString caption = QStringLiteral("Julian date");
  if (scale != TimeScale::kUtc) {
    const std::string_view label = TimeScaleLabel(scale);
    caption += QStringLiteral(" (") +
               QString::fromLatin1(label.data(),
                                   static_cast<qsizetype>(label.size())) +
               u')';
  }
  lblJulianDateCaption->setText(caption);
  FitJulianCaption(*lblJulianDateCaption);
}

void TForm1::UseTimeScaleSetting(TimeScaleSetting setting,
                                 std::optional<TimeScale> for_this_run) {
  scale_setting_ = std::move(setting);
  SetJulianScale(for_this_run ? *for_this_run : scale_setting_.Load());
}

void TForm1::SetAndSaveJulianScale(TimeScale scale) {
  SetJulianScale(scale);
  // A setting that cannot be written keeps the choice for this run.
  scale_setting_.Save(scale);
}

void TForm1::SetClockChoice(ClockChoice choice) {
  clock_choice_ = choice;
  (choice == ClockChoice::kUtc ? actUtcTime : actLocalTime)->setChecked(true);
}

void TForm1::UseClockSetting(ClockSetting setting,
                             std::optional<ClockChoice> for_this_run) {
  clock_setting_ = std::move(setting);
  SetClockChoice(for_this_run ? *for_this_run : clock_setting_.Load());
}

void TForm1::SetAndSaveClockChoice(ClockChoice choice) {
  SetClockChoice(choice);
  // A setting that cannot be written keeps the choice for this run.
  clock_setting_.Save(choice);
}

void TForm1::actResetColorExecute() {
  for (QLineEdit* edit :
       {editDateTimeFract, editDateTime, editJulianDate, editNoradDate}) {
    SetFieldColour(edit, false);
  }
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
  switch (field) {
    case Field::DateTime:
      return editDateTime;
    case Field::DateTimeFract:
      return editDateTimeFract;
    case Field::JulianDate:
      return editJulianDate;
    case Field::NoradDate:
      return editNoradDate;
  }
  return editDateTime;
}

void TForm1::PasteIntoField(Field field, const QString& clipboard_text) {
  FieldEdit(field)->insert(clipboard_text);
}

void TForm1::ConvertFrom(Field field) { chain_.ConvertFrom(field); }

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
  lblMessage->setText(ToQString(text));
  FitMessageLine(*lblMessage);
  ReportMessageToScreenReaders(*this);
}

void TForm1::FocusAndSelectAll(Field field) {
  QLineEdit* edit = FieldEdit(field);
  edit->setFocus();
  edit->selectAll();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // A left click into any of the fields gives all four their normal colour.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      (watched == editDateTime || watched == editDateTimeFract ||
       watched == editJulianDate || watched == editNoradDate)) {
    Handle(&TForm1::actResetColorExecute);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orbenta
