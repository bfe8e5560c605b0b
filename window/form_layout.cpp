#include "window/form_layout.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>
#include <iterator>

#ifndef ORBENTA_LINK_URL
#define ORBENTA_LINK_URL "https://kestrune.org/"
#endif

namespace orbenta {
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
constexpr Place kLblDateTimeCaption{8, 5, 90, 13};
constexpr Place kEditDateTime{8, 20, 153, 21};
constexpr Place kBtnConvert{167, 20, 21, 21};
constexpr Place kLblDateTimeFractCaption{8, 45, 161, 13};
constexpr Place kEditDateTimeFract{8, 60, 153, 21};
constexpr Place kBtnConvertFract{167, 60, 21, 21};
constexpr Place kLblJulianDateCaption{8, 84, 52, 13};
constexpr Place kEditJulianDate{8, 99, 153, 21};
constexpr Place kBtnConvertJulian{167, 99, 21, 21};
constexpr Place kLblNoradDateCaption{8, 124, 88, 13};
constexpr Place kEditNoradDate{8, 139, 153, 21};
constexpr Place kBtnConvertNorad{167, 139, 21, 21};
constexpr Place kBtnCurrentTime{64, 167, 68, 21};
constexpr Place kLblMessage{8, 191, 51, 13};
constexpr Place kLnkWebSite{8, 208, 113, 17};
constexpr Place kLblVersion{157, 208, 28, 13};

// The fixed texts that limit the font size, with the room they have. The
// other labels are shorter on rows as wide, and the bold message is 20
// characters where the fractional caption has 34, so these four decide
// (each measurement costs start-up time).
struct FittingText {
  const char* text;
  int room;
};
constexpr FittingText kFittingTexts[] = {
    {kFractionLabelText,
     kClientWidth - kLblDateTimeFractCaption.left - kLabelGap},
    {kLinkText, kLblVersion.left - kLnkWebSite.left - kLabelGap},
    {kCurrentTimeText, kBtnCurrentTime.width - kButtonFrame},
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

QLabel* MakeLabel(QWidget* parent, const QString& text, const Place& place) {
  auto* label = new QLabel(text, parent);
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

// The link to LinkTarget(), reached by mouse and keyboard. It only tells of
// a click (QLabel::linkActivated); opening the link is the window's.
QLabel* MakeLinkLabel(QWidget* parent, const Place& place) {
  auto* link = new LinkLabel(parent);
  link->setTextFormat(Qt::RichText);
  link->setText(
      QStringLiteral("<a href=\"%1\">%2</a>")
          .arg(LinkTarget().toHtmlEscaped(), QString::fromUtf8(kLinkText)));
  link->setOpenExternalLinks(false);
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                Qt::LinksAccessibleByKeyboard);
  link->setFocusPolicy(Qt::StrongFocus);
  link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FitLabel(link, place);
  return link;
}

// The controls, made in the window's font, in the order of their places.
FormControls MakeControls(QWidget* form) {
  FormControls c;
  c.lblDateTimeCaption = MakeLabel(form, QStringLiteral("Date in ISO format"),
                                   kLblDateTimeCaption);
  c.editDateTime = MakeEdit(form, kEditDateTime);
  c.btnConvert = MakeButton(form, ">", kBtnConvert);
  c.lblDateTimeFractCaption = MakeLabel(
      form, QString::fromUtf8(kFractionLabelText), kLblDateTimeFractCaption);
  c.editDateTimeFract = MakeEdit(form, kEditDateTimeFract);
  c.btnConvertFract = MakeButton(form, ">", kBtnConvertFract);
  c.lblJulianDateCaption = MakeLabel(
      form, QString::fromUtf8(kJulianCaptionText), kLblJulianDateCaption);
  c.editJulianDate = MakeEdit(form, kEditJulianDate);
  c.btnConvertJulian = MakeButton(form, ">", kBtnConvertJulian);
  c.lblNoradDateCaption =
      MakeLabel(form, QStringLiteral("NORAD TLE epoch"), kLblNoradDateCaption);
  c.editNoradDate = MakeEdit(form, kEditNoradDate);
  c.btnConvertNorad = MakeButton(form, ">", kBtnConvertNorad);
  c.btnCurrentTime = MakeButton(form, kCurrentTimeText, kBtnCurrentTime);

  c.lblMessage = MakeLabel(form, QString(), kLblMessage);
  QFont bold = form->font();
  bold.setBold(true);
  c.lblMessage->setFont(bold);

  c.lnkWebSite = MakeLinkLabel(form, kLnkWebSite);
  c.lblVersion =
      MakeLabel(form, u'v' + QString::fromUtf8(kVersion), kLblVersion);
  return c;
}

// The NORAD field and its button come after "Current time" and the link.
void SetTabOrder(const FormControls& c) {
  QWidget* const tab_order[] = {c.editDateTime,      c.btnConvert,
                                c.editDateTimeFract, c.btnConvertFract,
                                c.editJulianDate,    c.btnConvertJulian,
                                c.btnCurrentTime,    c.lnkWebSite,
                                c.editNoradDate,     c.btnConvertNorad};
  for (std::size_t i = 1; i < std::size(tab_order); ++i) {
    QWidget::setTabOrder(tab_order[i - 1], tab_order[i]);
  }
}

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

FormControls LayOutForm(QWidget& form) {
  form.setFixedSize(kClientWidth, kClientHeight);
  QPalette face = form.palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  form.setPalette(face);
  form.setFont(WindowFont());
  // A new QLineEdit lays out its empty text in the application's font before
  // it takes the window's. With the window's font as the application's
  // meanwhile, no other font is loaded at start-up. (The font then counts as
  // set by the program: message boxes keep it if the desktop's changes.)
  const QFont application_font = QApplication::font();
  QApplication::setFont(form.font());
  const FormControls controls = MakeControls(&form);
  SetTabOrder(controls);
  // Focus goes to the first field when the window first becomes active.
  controls.editDateTime->setFocus();
  QApplication::setFont(application_font);
  return controls;
}

void FitMessageLine(QLabel& message) { FitLabel(&message, kLblMessage); }

void FitJulianCaption(QLabel& caption) {
  FitLabel(&caption, kLblJulianDateCaption);
}

}  // namespace orbenta
