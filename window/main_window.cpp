#include "window/main_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPalette>
#include <QShortcut>
#include <QUrl>
#include <algorithm>
#include <array>
#include <string_view>

#include "window/accessibility.h"
#include "window/clipboard_watcher.h"
#include "window/error_report.h"
#include "window/qstring_utf16.h"

namespace orbenta {

TForm1* Form1 = nullptr;

namespace {

// The choices of the two context menus in menu order, and the texts the
// window shows for them: "Local time", "UTC" for the clock, the scales'
// labels (TimeScaleLabel) under "Time scale".
constexpr std::array<ClockChoice, 2> kClockChoices = {ClockChoice::kLocal,
                                                      ClockChoice::kUtc};
constexpr std::array<const char*, 2> kClockLabels = {"Local time", "UTC"};
constexpr char kTimeScaleMenuTitle[] = "Time &scale";

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList ClockLabels() {
  QStringList labels;
  for (const char* label : kClockLabels) labels << QString::fromUtf8(label);
  return labels;
}

QStringList TimeScaleLabels() {
  QStringList labels;
  for (const TimeScale scale : kTimeScales) {
    labels << Latin1(TimeScaleLabel(scale));
  }
  return labels;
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

void TForm1::actDate2FractionalExecute() { chain_.actDate2FractionalExecute(); }
void TForm1::actFractional2DateExecute() { chain_.actFractional2DateExecute(); }
void TForm1::actJulian2DateExecute() { chain_.actJulian2DateExecute(); }
void TForm1::actNorad2DateExecute() { chain_.actNorad2DateExecute(); }
void TForm1::ConvertCurrentTime() { chain_.ConvertCurrentTime(); }

void TForm1::PopUpClockMenu(const QPoint& pos) {
  if (mnuClockChoice == nullptr) {
    mnuClockChoice = new QMenu(this);
    clock_menu_.AddTo(*mnuClockChoice);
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
  mnuTimeScale =
      mnuJulianField->addMenu(QString::fromUtf8(kTimeScaleMenuTitle));
  scale_menu_.AddTo(*mnuTimeScale);
  mnuJulianField->popup(editJulianDate->mapToGlobal(pos));
}

void TForm1::SetJulianScale(TimeScale scale) {
  chain_.ChangeJulianScale(scale);
  scale_menu_.Check(scale);
  QString caption = QString::fromUtf8(kJulianCaptionText);
  if (scale != TimeScale::kUtc) {
    caption += QStringLiteral(" (") + Latin1(TimeScaleLabel(scale)) + u')';
  }
  // The caption laid out already (UTC at start-up) is not measured again.
  if (caption == lblJulianDateCaption->text()) return;
  lblJulianDateCaption->setText(caption);
  FitJulianCaption(*lblJulianDateCaption);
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
  const std::array<QLineEdit*, 4> fields = Fields();
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      std::find(fields.begin(), fields.end(), watched) != fields.end()) {
    Handle(&TForm1::actResetColorExecute);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orbenta
