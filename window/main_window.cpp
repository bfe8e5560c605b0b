#include "window/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>
#include <algorithm>
#include <initializer_list>

#include "window/clipboard_watcher.h"
#include "window/error_report.h"
#include "window/qstring_utf16.h"

#ifndef ORBENTA_LINK_URL
#define ORBENTA_LINK_URL "https://kestrune.org/"
#endif

namespace orbenta {

TForm1* Form1 = nullptr;

namespace {

// The design font size and the smallest a wide fallback font may step down to.
constexpr int kFontPixels = 11;
constexpr int kSmallestFontPixels = 9;
// Room a button's frame takes from its text, and the least gap between a
// label's text and whatever lies to its right.
constexpr int kButtonFrame = 4;
constexpr int kLabelGap = 2;
// Room a line edit's frame and margins take from its text.
constexpr int kEditFrame = 8;
// Texts that the layout and the font fitting both use.
constexpr char kFractionLabelText[] = "Date with time as decimal fraction";
constexpr char kCurrentTimeText[] = "Current time";
// The widest text the conversions write: an ISO date-time.
constexpr char kWidestFieldText[] = "0000-00-00 00:00:00";

struct Place {
  int left, top, width, height;
};

// The layout: one row per control, in pixels at 96 dots per inch.
constexpr Place kLabel1{8, 5, 90, 13};
constexpr Place kEditDateTime{8, 20, 153, 21};
constexpr Place kBtnConvert{167, 20, 21, 21};
constexpr Place kLabel2{8, 45, 161, 13};
constexpr Place kEditDateTimeFract{8, 60, 153, 21};
constexpr Place kButton1{167, 60, 21, 21};
constexpr Place kLabel3{8, 84, 52, 13};
constexpr Place kEditJulianDate{8, 99, 153, 21};
constexpr Place kButton2{167, 99, 21, 21};
constexpr Place kLabel5{8, 124, 88, 13};
constexpr Place kEditNoradDate{8, 139, 153, 21};
constexpr Place kButton4{167, 139, 21, 21};
constexpr Place kButton3{64, 167, 68, 21};
constexpr Place kLblMessage{8, 191, 51, 13};
constexpr Place kLinkLabel1{8, 208, 113, 17};
constexpr Place kLabel4{157, 208, 28, 13};

// The fixed texts that limit the font size, with the room they have. The
// other labels are shorter on rows as wide, and the bold message is 20
// characters where Label2 has 34, so these four decide (each measurement
// costs start-up time).
struct FittingText {
  const char* text;
  int room;
};
constexpr FittingText kFittingTexts[] = {
    {kFractionLabelText, kClientWidth - kLabel2.left - kLabelGap},
    {kLinkText, kLabel4.left - kLinkLabel1.left - kLabelGap},
    {kCurrentTimeText, kButton3.width - kButtonFrame},
    {kWidestFieldText, kEditDateTime.width - kEditFrame},
};

bool AllTextsFit(const QFont& font) {
  const QFontMetrics metrics(font);
  return std::all_of(std::begin(kFittingTexts), std::end(kFittingTexts),
                     [&](const FittingText& fitting) {
                       return metrics.horizontalAdvance(QString::fromLatin1(
                                  fitting.text)) <= fitting.room;
                     });
}

void SetPlace(QWidget* widget, const Place& place) {
  widget->setGeometry(place.left, place.top, place.width, place.height);
}

// Labels size themselves to their text, as far as the design width allows no
// less.
void FitLabel(QLabel* label, const Place& place) {
  label->setGeometry(place.left, place.top,
                     std::max(place.width, label->sizeHint().width()),
                     place.height);
}

QLabel* MakeLabel(QWidget* parent, const char* text, const Place& place) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FitLabel(label, place);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const Place& place) {
  auto* edit = new QLineEdit(parent);
  SetPlace(edit, place);
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* text, const Place& place) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  // No default button: Enter in a field presses nothing. Enter on a focused
  // button presses that button, as Space does.
  button->setAutoDefault(true);
  button->setDefault(false);
  SetPlace(button, place);
  return button;
}

// A link label is one tab stop: focus reached with Tab or Shift+Tab lands
// on its link at once, so that Enter opens it and the next Tab moves on.
class LinkLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason) {
      QLabel::focusNextPrevChild(true);
    } else if (event->reason() == Qt::BacktabFocusReason) {
      QLabel::focusNextPrevChild(false);
    }
  }
};

}  // namespace

QString LinkTarget() { return QStringLiteral(ORBENTA_LINK_URL); }

QFont WindowFont() {
  // An installed family, looked up by name: hasFamily would first have
  // fontconfig resolve "Tahoma" as an alias, which costs start-up time and
  // may name another family. No style hint: with the application font's,
  // Qt works out the family's fallback fonts once rather than twice.
  const QString tahoma = QStringLiteral("Tahoma");
  QFont font = QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive)
                   ? QFont(tahoma)
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  for (int pixels = kFontPixels;; --pixels) {
    font.setPixelSize(pixels);
    if (pixels == kSmallestFontPixels || AllTextsFit(font)) return font;
  }
}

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
  setFixedSize(kClientWidth, kClientHeight);
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setFont(WindowFont());
  // A new QLineEdit lays out its empty text in the application's font before
  // it takes the window's. With the window's font as the application's
  // meanwhile, no other font is loaded at start-up. (The font then counts as
  // set by the program: message boxes keep it if the desktop's changes.)
  const QFont application_font = QApplication::font();
  QApplication::setFont(font());
  CreateControls();
  QApplication::setFont(application_font);
  ConnectHandlers();
  watcher_ = std::make_unique<ClipboardWatcher>(*this);
  FormCreate();
}

TForm1::~TForm1() {
  FormDestroy();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateControls() {
  Label1 = MakeLabel(this, "Date in ISO format", kLabel1);
  editDateTime = MakeEdit(this, kEditDateTime);
  btnConvert = MakeButton(this, ">", kBtnConvert);
  Label2 = MakeLabel(this, kFractionLabelText, kLabel2);
  editDateTimeFract = MakeEdit(this, kEditDateTimeFract);
  Button1 = MakeButton(this, ">", kButton1);
  Label3 = MakeLabel(this, "Julian date", kLabel3);
  editJulianDate = MakeEdit(this, kEditJulianDate);
  Button2 = MakeButton(this, ">", kButton2);
  Label5 = MakeLabel(this, "NORAD TLE epoch", kLabel5);
  editNoradDate = MakeEdit(this, kEditNoradDate);
  Button4 = MakeButton(this, ">", kButton4);
  Button3 = MakeButton(this, kCurrentTimeText, kButton3);

  lblMessage = MakeLabel(this, "", kLblMessage);
  QFont bold = font();
  bold.setBold(true);
  lblMessage->setFont(bold);

  LinkLabel1 = new LinkLabel(this);
  LinkLabel1->setTextFormat(Qt::RichText);
  LinkLabel1->setText(
      QStringLiteral("<a href=\"%1\">%2</a>")
          .arg(LinkTarget().toHtmlEscaped(), QString::fromUtf8(kLinkText)));
  LinkLabel1->setOpenExternalLinks(false);
  LinkLabel1->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                      Qt::LinksAccessibleByKeyboard);
  LinkLabel1->setFocusPolicy(Qt::StrongFocus);
  LinkLabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FitLabel(LinkLabel1, kLinkLabel1);

  Label4 = MakeLabel(this, kVersionText, kLabel4);

  // The clock choices of "Current time"; the menu itself is made when first
  // asked for, which keeps it out of the start-up time.
  Button3->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* clocks = new QActionGroup(this);
  clocks->setExclusive(true);
  actLocalTime = clocks->addAction(QStringLiteral("Local time"));
  actUtcTime = clocks->addAction(QStringLiteral("UTC"));
  actLocalTime->setCheckable(true);
  actUtcTime->setCheckable(true);
  actLocalTime->setChecked(true);

  for (QLineEdit* edit :
       {editDateTime, editDateTimeFract, editJulianDate, editNoradDate}) {
    edit->installEventFilter(this);
  }

  // The NORAD field and its button come after "Current time" and the link.
  QWidget* const tab_order[] = {editDateTime, btnConvert,     editDateTimeFract,
                                Button1,      editJulianDate, Button2,
                                Button3,      LinkLabel1,     editNoradDate,
                                Button4};
  for (std::size_t i = 1; i < std::size(tab_order); ++i) {
    setTabOrder(tab_order[i - 1], tab_order[i]);
  }
  // Focus goes to the first field when the window first becomes active.
  editDateTime->setFocus();
}

void TForm1::ConnectHandlers() {
  connect(btnConvert, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::actDate2FractionalExecute); });
  connect(Button1, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::actFractional2DateExecute); });
  connect(Button2, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::actJulian2DateExecute); });
  connect(Button4, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::actNorad2DateExecute); });
  connect(Button3, &QPushButton::clicked, this,
          [this] { Handle(&TForm1::Button3Click); });
  connect(Button3, &QWidget::customContextMenuRequested, this,
          &TForm1::Button3ContextPopup);
  connect(actLocalTime, &QAction::triggered, this,
          [this] { ClockChosen(ClockChoice::kLocal); });
  connect(actUtcTime, &QAction::triggered, this,
          [this] { ClockChosen(ClockChoice::kUtc); });
  // textChanged fires for typing, pasting and setText alike. The one-line
  // rule runs first, so the 12-character rule sees one line.
  for (QLineEdit* edit :
       {editDateTime, editDateTimeFract, editJulianDate, editNoradDate}) {
    connect(edit, &QLineEdit::textChanged, this,
            [edit] { KeepFirstLine(edit); });
  }
  connect(editDateTimeFract, &QLineEdit::textChanged, this,
          [this] { Handle(&TForm1::editDateTimeFractChange); });
  connect(LinkLabel1, &QLabel::linkActivated, this,
          [this](const QString& link) {
            RunReportingFailures(this, [&] { LinkLabel1LinkClick(link); });
          });
}

void TForm1::Handle(void (TForm1::*handler)()) {
  RunReportingFailures(this, [&] { (this->*handler)(); });
}

void TForm1::actDate2FractionalExecute() { chain_.actDate2FractionalExecute(); }
void TForm1::actFractional2DateExecute() { chain_.actFractional2DateExecute(); }
void TForm1::actJulian2DateExecute() { chain_.actJulian2DateExecute(); }
void TForm1::actNorad2DateExecute() { chain_.actNorad2DateExecute(); }
void TForm1::Button3Click() { chain_.ConvertCurrentTime(); }

void TForm1::Button3ContextPopup(const QPoint& pos) {
  if (Button3Menu == nullptr) {
    Button3Menu = new QMenu(this);
    Button3Menu->addAction(actLocalTime);
    Button3Menu->addAction(actUtcTime);
  }
  Button3Menu->popup(Button3->mapToGlobal(pos), Button3Menu->activeAction());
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

void TForm1::ClockChosen(ClockChoice choice) {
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

void TForm1::editDateTimeClick() { actResetColorExecute(); }
void TForm1::editDateTimeFractClick() { actResetColorExecute(); }
void TForm1::editJulianDateClick() { actResetColorExecute(); }
void TForm1::editNoradDateClick() { actResetColorExecute(); }

void TForm1::editDateTimeFractChange() {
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

void TForm1::LinkLabel1LinkClick(const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // Only a web address is handed on: never a file, a program or a script.
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != u"http" && scheme != u"https")) {
    return;
  }
  QDesktopServices::openUrl(url);
}

void TForm1::FormCreate() {
  lblMessage->setText(QString());
  watcher_->Start();
}

void TForm1::FormDestroy() {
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
  FitLabel(lblMessage, kLblMessage);
}

void TForm1::FocusAndSelectAll(Field field) {
  QLineEdit* edit = FieldEdit(field);
  edit->setFocus();
  edit->selectAll();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    void (TForm1::*click)() = nullptr;
    if (watched == editDateTime) click = &TForm1::editDateTimeClick;
    if (watched == editDateTimeFract) click = &TForm1::editDateTimeFractClick;
    if (watched == editJulianDate) click = &TForm1::editJulianDateClick;
    if (watched == editNoradDate) click = &TForm1::editNoradDateClick;
    if (click != nullptr) Handle(click);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orbenta
