#include "window/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <stdexcept>
#include <string>

#include "window/error_report.h"
#include "window/window_test_support.h"

namespace orbenta {
namespace {

using ::testing::ElementsAre;

// ---------------------------------------------------------------------------
// The look after use

// Saves what the window looks like after a conversion and a clipboard match,
// for the README (window/screenshot.sh) and for a look after a test run.
TEST_F(WindowTest, Screenshot) {
  form_->editDateTime->setText("2012-01-07 13:27:09");
  QTest::mouseClick(form_->btnConvert, Qt::LeftButton);
  ASSERT_TRUE(CopyTextAndWait("12007.56052083"));
  QTest::qWait(50);
  const QPixmap shot = form_->grab();
  const QByteArray path = qgetenv("ORBENTA_SCREENSHOT").isEmpty()
                              ? QByteArray(ORBENTA_SCREENSHOT_PATH)
                              : qgetenv("ORBENTA_SCREENSHOT");
  ASSERT_TRUE(shot.save(QString::fromLocal8Bit(path), "PNG")) << path.data();
  // The tint shows on the screen, not only in the palette: the empty right
  // end of the NORAD field is light green, that of the ISO field is not.
  if (QGuiApplication::primaryScreen()->depth() >= 24) {
    const QImage image = shot.toImage();
    const qreal ratio = shot.devicePixelRatio();
    auto pixel = [&](QWidget* w) {
      const QPoint p = w->geometry().topRight() + QPoint(-5, w->height() / 2);
      return QColor(image.pixel((QPointF(p) * ratio).toPoint()));
    };
    EXPECT_EQ(pixel(form_->editNoradDate), QColor(kClipboardTint));
    EXPECT_EQ(pixel(form_->editDateTime),
              form_->palette().color(QPalette::Base));
  }
}

// ---------------------------------------------------------------------------
// Size, focus and keys

TEST_F(WindowTest, WindowCannotBeResizedOrMaximised) {
  TForm1& f = *form_;
  EXPECT_EQ(f.minimumSize(), QSize(196, 223));
  EXPECT_EQ(f.maximumSize(), QSize(196, 223));
  const Qt::WindowFlags flags = f.windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  f.resize(400, 300);
  QTest::qWait(20);
  EXPECT_EQ(f.size(), QSize(196, 223));
  // What the window manager is told: the least and the largest size are the
  // same.
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(f.winId()), "WM_NORMAL_HINTS",
                        "_MOTIF_WM_HINTS"});
  ASSERT_TRUE(xprop.waitForFinished(5000));
  const QString hints = QString::fromUtf8(xprop.readAllStandardOutput());
  // Motif hints: flags, functions, decorations. Neither the maximise
  // function (0x10) nor its button (0x40) is offered; minimise is.
  const QRegularExpressionMatch motif =
      QRegularExpression(
          "_MOTIF_WM_HINTS\\) = (0x[0-9a-f]+), (0x[0-9a-f]+), "
          "(0x[0-9a-f]+)")
          .match(hints);
  ASSERT_TRUE(motif.hasMatch()) << hints.toStdString();
  const uint functions = motif.captured(2).toUInt(nullptr, 16);
  const uint decorations = motif.captured(3).toUInt(nullptr, 16);
  EXPECT_EQ(functions & 0x10, 0u) << hints.toStdString();
  EXPECT_EQ(decorations & 0x40, 0u) << hints.toStdString();
  EXPECT_NE(decorations & 0x20, 0u) << hints.toStdString();
  const QSize device = QSize(196, 223) * f.devicePixelRatio();
  const QString size_text =
      QStringLiteral("%1 by %2").arg(device.width()).arg(device.height());
  EXPECT_TRUE(hints.contains("minimum size: " + size_text))
      << hints.toStdString();
  EXPECT_TRUE(hints.contains("maximum size: " + size_text))
      << hints.toStdString();
}

TEST_F(WindowTest, EnterInAFieldConvertsNothing) {
  struct Row {
    QLineEdit* TForm1::*field;
    const char* text;
  };
  const Row rows[] = {
      {&TForm1::editDateTime, "2012-01-07 13:27:09"},
      {&TForm1::editDateTimeFract, "20120107.560"},
      {&TForm1::editJulianDate, "2455934.3"},
      {&TForm1::editNoradDate, "12007.5"},
  };
  for (const Row& row : rows) {
    SetTexts({});
    QLineEdit* field = form_.get()->*row.field;
    QTest::keyClicks(field, row.text);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    WindowTexts expected;
    if (row.field == &TForm1::editDateTime) expected.date_time = row.text;
    if (row.field == &TForm1::editDateTimeFract) expected.fractional = row.text;
    if (row.field == &TForm1::editJulianDate) expected.julian = row.text;
    if (row.field == &TForm1::editNoradDate) expected.norad = row.text;
    EXPECT_EQ(TextsOf(*form_), expected) << "typed: " << row.text;
  }
}

// Ctrl+Q closes the window, as in other Qt applications, wherever the
// focus is; the fields keep what they held.
TEST_F(WindowTest, CtrlQClosesTheWindow) {
  const QList<QWidget*> focused = {
      form_->editDateTime,  form_->editDateTimeFract, form_->editJulianDate,
      form_->editNoradDate, form_->btnConvertJulian,  form_->btnCurrentTime};
  for (QWidget* widget : focused) {
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    SetTexts({"2012-01-07 13:27:09", "", "", "", ""});
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY2(!form_->isVisible(), qPrintable(widget->objectName()));
    EXPECT_EQ(form_->editDateTime->text(), "2012-01-07 13:27:09");
  }
  // A plain Q is typed, not taken for the shortcut.
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  SetTexts({});
  QTest::keyClick(form_->editDateTime, Qt::Key_Q);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(form_->editDateTime->text(), "q");
}

TEST_F(WindowTest, EnterOnAFocusedButtonPressesIt) {
  SetTexts({});
  form_->editDateTime->setText("2012-01-07 12:00:00");
  form_->btnConvert->setFocus();
  QTest::keyClick(form_->btnConvert, Qt::Key_Return);
  EXPECT_EQ(form_->editNoradDate->text(), "12007.50000000");
  // The ISO field's own Enter still converts nothing.
  form_->editDateTime->setText("2012-01-07 13:27:09");
  QTest::keyClick(form_->editDateTime, Qt::Key_Return);
  EXPECT_EQ(form_->editNoradDate->text(), "12007.50000000");
}

// ---------------------------------------------------------------------------
// Conversions from the buttons

// One trace per field: typed into the field, its ">" pressed.
struct ButtonTrace {
  QLineEdit* TForm1::*field;
  QPushButton* TForm1::*button;
  const char* typed;
  WindowTexts after;
};
// clang-format off
const ButtonTrace kButtonTraces[] = {
    {&TForm1::editDateTime, &TForm1::btnConvert, "2012-01-07 13:27:09", {"2012-01-07 13:27:09", "20120107.560", "2455934.06052083", "12007.56052083", ""}},
    {&TForm1::editDateTimeFract, &TForm1::btnConvertFract, "20120107.560", {"2012-01-07 13:26:00", "20120107.560", "2455934.05972222", "12007.55972222", ""}},
    {&TForm1::editJulianDate, &TForm1::btnConvertJulian, "2455934.3", {"2012-01-07 19:12:00", "20120107.800", "2455934.3", "12007.80000000", ""}},
    {&TForm1::editNoradDate, &TForm1::btnConvertNorad, "12007.5", {"2012-01-07 12:00:00", "20120107.500", "2455934.00000000", "12007.50000000", ""}},
};
// clang-format on

// A typed UTC offset: the field keeps the text, the others show the UTC
// instant (Julian dates from astropy); an offset out of range is the one
// message.
TEST_F(WindowTest, TypedUtcOffsetsGiveTheUtcInstant) {
  struct Row {
    const char* typed;
    WindowTexts after;
  };
  // clang-format off
  const Row rows[] = {
      {"2012-01-07 13:27:09+05:00", {"2012-01-07 13:27:09+05:00", "20120107.352", "2455933.85218750", "12007.35218750", ""}},
      {"2012-01-07 13:27:09 -0330", {"2012-01-07 13:27:09 -0330", "20120107.706", "2455934.20635417", "12007.70635417", ""}},
      {"2012-01-07 13:27:09+14:30", {"2012-01-07 13:27:09+14:30", "", "", "", "Invalid date format!"}},
      {"0001-01-01 00:30+01:00", {"0001-01-01 00:30+01:00", "", "", "", "Invalid date format!"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    TypeAndPress(&TForm1::editDateTime, &TForm1::btnConvert, row.typed);
    EXPECT_EQ(TextsOf(*form_), row.after) << "typed: " << row.typed;
  }
}

TEST_F(WindowTest, TypingAndPressingItsButtonWritesTheOtherFields) {
  for (const ButtonTrace& row : kButtonTraces) {
    TypeAndPress(row.field, row.button, row.typed);
    EXPECT_EQ(TextsOf(*form_), row.after) << "typed: " << row.typed;
    EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, false, false))
        << "the buttons leave the colours alone";
  }
}

// A NORAD epoch names a year from 1957 to 2056 only: outside them the field
// is left empty, and that is no failure (no message, nothing selected).
TEST_F(WindowTest, NoNoradEpochOutsideItsHundredYears) {
  // clang-format off
  const ButtonTrace rows[] = {
      {&TForm1::editDateTime, &TForm1::btnConvert, "1956-12-31 23:59:59", {"1956-12-31 23:59:59", "19561231.999", "2435839.49998843", "", ""}},
      {&TForm1::editDateTime, &TForm1::btnConvert, "1957-01-01", {"1957-01-01", "19570101.000", "2435839.50000000", "57001.00000000", ""}},
      {&TForm1::editDateTime, &TForm1::btnConvert, "2056-12-31 23:59:59", {"2056-12-31 23:59:59", "20561231.999", "2472364.49998843", "56366.99998843", ""}},
      {&TForm1::editJulianDate, &TForm1::btnConvertJulian, "2472364.5", {"2057-01-01", "20570101.000", "2472364.5", "", ""}},
      {&TForm1::editJulianDate, &TForm1::btnConvertJulian, "2400000.5", {"1858-11-17", "18581117.000", "2400000.5", "", ""}},
  };
  // clang-format on
  for (const ButtonTrace& row : rows) {
    // The epoch field holds an earlier epoch, which must not survive.
    SetTexts({"", "", "", "12007.50000000", ""});
    (form_.get()->*row.field)->setText(row.typed);
    QTest::mouseClick(form_.get()->*row.button, Qt::LeftButton);
    EXPECT_EQ(TextsOf(*form_), row.after) << "typed: " << row.typed;
    EXPECT_FALSE((form_.get()->*row.field)->hasSelectedText())
        << "typed: " << row.typed;
  }
}

// QApplication sets the C library's locale from the environment; the
// window's texts follow its own format settings only, never that locale
// (under de_DE and fi_FI the C library would write "2455934,3").
TEST_F(WindowTest, ResultsDoNotDependOnTheCLibraryLocale) {
  struct RestoreLocale {
    std::string saved = std::setlocale(LC_ALL, nullptr);
    ~RestoreLocale() { std::setlocale(LC_ALL, saved.c_str()); }
  } restore;
  for (const char* c_locale : {"de_DE.UTF-8", "fi_FI.UTF-8"}) {
    ASSERT_NE(std::setlocale(LC_ALL, c_locale), nullptr) << c_locale;
    ASSERT_STRNE(std::localeconv()->decimal_point, ".") << c_locale;
    for (const ButtonTrace& row : kButtonTraces) {
      TypeAndPress(row.field, row.button, row.typed);
      EXPECT_EQ(TextsOf(*form_), row.after)
          << "C locale " << c_locale << ", typed: " << row.typed;
    }
    SetTexts({});
    EXPECT_TRUE(CopyTextAndWait("12007.50000000")) << c_locale;
    EXPECT_EQ(TextsOf(*form_), kButtonTraces[3].after) << c_locale;
  }
}

TEST_F(WindowTest, CurrentTimeFillsInTheClockAndConverts) {
  SetTexts({"x", "y", "z", "w", "Invalid date format!"});
  QTest::mouseClick(form_->btnCurrentTime, Qt::LeftButton);
  EXPECT_EQ(TextsOf(*form_),
            (WindowTexts{"2012-01-07 13:27:09", "20120107.560",
                         "2455934.06052083", "12007.56052083", ""}));
}

TEST_F(WindowTest, FailedConversionShowsMessageFocusesAndSelects) {
  struct Row {
    QLineEdit* TForm1::*field;
    QPushButton* TForm1::*button;
    const char* text;
  };
  const Row rows[] = {
      {&TForm1::editDateTime, &TForm1::btnConvert, "2012-13-45 10:00:00"},
      {&TForm1::editDateTimeFract, &TForm1::btnConvertFract, "20121307.5"},
      {&TForm1::editJulianDate, &TForm1::btnConvertJulian, "abc"},
      {&TForm1::editNoradDate, &TForm1::btnConvertNorad, "12x07.5"},
  };
  for (const Row& row : rows) {
    SetTexts({});
    QLineEdit* field = form_.get()->*row.field;
    QTest::keyClicks(field, row.text);
    field->setCursorPosition(1);
    // Focus elsewhere, as after pressing a button with the mouse.
    (form_.get()->*row.button)->setFocus();
    QTest::mouseClick(form_.get()->*row.button, Qt::LeftButton);
    EXPECT_EQ(form_->lblMessage->text(), "Invalid date format!")
        << "text: " << row.text;
    EXPECT_EQ(form_->focusWidget(), field) << "text: " << row.text;
    EXPECT_EQ(field->selectedText(), row.text) << "text: " << row.text;
    EXPECT_EQ(field->text(), row.text) << "text: " << row.text;
  }
}

// The conversions catch their own failures; whatever else escapes a handler
// of the window is shown by the error report, and the program goes on.
TEST_F(WindowTest, FailureEscapingAHandlerGoesToTheErrorReport) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QWidget* parent = nullptr;
  // The report is modal: look at it from inside its own event loop.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box =
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      parent = box->parentWidget();
      box->accept();
    }
  });
  poll.start(10);
  bool went_on = false;
  RunReportingFailures(form_.get(), [] {
    throw std::runtime_error("Cannot open clipboard: Access denied");
  });
  went_on = true;
  poll.stop();
  EXPECT_TRUE(went_on);
  EXPECT_EQ(title, "Orbenta");
  EXPECT_EQ(text, "Cannot open clipboard: Access denied.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(parent, form_.get());
  // The window still converts.
  form_->editJulianDate->setText("2455934.3");
  QTest::mouseClick(form_->btnConvertJulian, Qt::LeftButton);
  EXPECT_EQ(form_->editNoradDate->text(), "12007.80000000");
}

// ---------------------------------------------------------------------------
// The fractional field's 12 characters

TEST_F(WindowTest, FractionalFieldKeepsTwelveCharacters) {
  form_->Watcher().Stop();  // the test pastes from its own clipboard
  QLineEdit* field = form_->editDateTimeFract;
  struct Row {
    const char* what;
    QString before;
    int caret;
    std::function<void()> change;
    QString after;
    int caret_after;
  };
  const Row rows[] = {
      {.what = "a 13th character typed at the end",
       .before = "20120107.500",
       .caret = 12,
       .change = [&] { QTest::keyClicks(field, "4"); },
       .after = "20120107.500",
       .caret_after = 12},
      {.what = "typing on past 12",
       .before = "",
       .caret = 0,
       .change = [&] { QTest::keyClicks(field, "20120107.5004567"); },
       .after = "20120107.500",
       .caret_after = 12},
      // Only the clipboard watcher trims: a typed blank is a character.
      {.what = "a blank typed first",
       .before = "",
       .caret = 0,
       .change = [&] { QTest::keyClicks(field, " 20120107.999"); },
       .after = " 20120107.99",
       .caret_after = 12},
      {.what = "a character typed into the middle of a full field",
       .before = "20120107.500",
       .caret = 4,
       .change = [&] { QTest::keyClicks(field, "9"); },
       .after = "201290107.50",
       .caret_after = 12},
      {.what = "a 20-character paste",
       .before = "",
       .caret = 0,
       .change =
           [&] {
             QGuiApplication::clipboard()->setText("12345678901234567890");
             QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
           },
       .after = "123456789012",
       .caret_after = 12},
      {.what = "a paste into the middle",
       .before = "2012.500",
       .caret = 4,
       .change =
           [&] {
             QGuiApplication::clipboard()->setText("abcdefgh");
             QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
           },
       .after = "2012abcdefgh",
       .caret_after = 12},
      {.what = "a text set by the program",
       .before = "",
       .caret = 0,
       .change = [&] { field->setText("20120107.560123"); },
       .after = "20120107.560",
       .caret_after = 12},
      {.what = "reaching exactly 12 leaves the caret where it was",
       .before = "2012017.500",
       .caret = 6,
       .change = [&] { QTest::keyClicks(field, "0"); },
       .after = "20120107.500",
       .caret_after = 7},
      {.what = "deleting from a full field",
       .before = "20120107.500",
       .caret = 4,
       .change = [&] { QTest::keyClick(field, Qt::Key_Delete); },
       .after = "2012107.500",
       .caret_after = 4},
  };
  for (const Row& row : rows) {
    field->setText(row.before);
    field->setCursorPosition(row.caret);
    row.change();
    EXPECT_EQ(field->text(), row.after) << "case: " << row.what;
    EXPECT_EQ(field->cursorPosition(), row.caret_after) << "case: " << row.what;
    EXPECT_FALSE(field->hasSelectedText()) << "case: " << row.what;
  }
}

// The fields are one-line: a paste keeps the clipboard text up to its first
// line break, and what stood after the caret stays.
TEST_F(WindowTest, PasteKeepsTheFirstLine) {
  form_->Watcher().Stop();  // the test pastes from its own clipboard
  struct Row {
    QString before;
    int caret;
    QString clipboard;
    QString after;
    int caret_after;
  };
  const Row rows[] = {
      {.before = "",
       .caret = 0,
       .clipboard = "Julian 2455934.5\n",
       .after = "Julian 2455934.5",
       .caret_after = 16},
      {.before = "",
       .caret = 0,
       .clipboard = "  2455934.5\r\nnext line",
       .after = "  2455934.5",
       .caret_after = 11},
      {.before = "",
       .caret = 0,
       .clipboard = "x\ry",
       .after = "x",
       .caret_after = 1},
      {.before = "abcd",
       .caret = 2,
       .clipboard = "X\nY\nZ",
       .after = "abXcd",
       .caret_after = 3},
      {.before = "abcd",
       .caret = 4,
       .clipboard = "\nlater",
       .after = "abcd",
       .caret_after = 4},
  };
  for (const Row& row : rows) {
    for (QLineEdit* field : {form_->editDateTime, form_->editJulianDate}) {
      field->setText(row.before);
      field->setCursorPosition(row.caret);
      QGuiApplication::clipboard()->setText(row.clipboard);
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(field->text(), row.after)
          << "clipboard: " << row.clipboard.toStdString();
      EXPECT_EQ(field->cursorPosition(), row.caret_after)
          << "clipboard: " << row.clipboard.toStdString();
    }
  }
}

// ---------------------------------------------------------------------------
// Colours

TEST_F(WindowTest, MouseClickIntoAnyFieldResetsAllColours) {
  const QColor normal = form_->palette().color(QPalette::Base);
  for (Field clicked : kFields) {
    for (Field f : kFields) form_->TintField(f);
    ASSERT_THAT(TintsOf(*form_), ElementsAre(true, true, true, true));
    QTest::mouseClick(form_->FieldEdit(clicked), Qt::LeftButton);
    EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, false, false))
        << "clicked field " << static_cast<int>(clicked);
    for (Field f : kFields) {
      EXPECT_EQ(form_->FieldEdit(f)->palette().color(QPalette::Base), normal);
    }
  }
  // A click with no tint anywhere changes nothing.
  QTest::mouseClick(form_->editNoradDate, Qt::LeftButton);
  EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, false, false));
}

TEST_F(WindowTest, TabAndTypingLeaveTheTints) {
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  form_->TintField(Field::DateTime);
  form_->TintField(Field::NoradDate);
  for (int i = 0; i < 10; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      QTest::keyClicks(edit, "1");
    }
  }
  EXPECT_THAT(TintsOf(*form_), ElementsAre(true, false, false, true));
  // A click with the right button is no click into the field.
  QTest::mouseClick(form_->editJulianDate, Qt::RightButton);
  QTest::qWait(20);
  for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;
       popup = QApplication::activePopupWidget()) {
    popup->close();
  }
  EXPECT_THAT(TintsOf(*form_), ElementsAre(true, false, false, true));
}

// ---------------------------------------------------------------------------
// The link

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened.append(url); }
};

TEST_F(WindowTest, LinkOpensOnlyWebAddresses) {
  UrlCatcher catcher;
  const char* schemes[] = {"http",       "https",  "file",
                           "javascript", "mailto", "ftp"};
  for (const char* scheme : schemes) {
    QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
  }
  // A click on the link opens the configured address.
  QTest::mouseClick(form_->lnkWebSite, Qt::LeftButton, {},
                    QPoint(20, form_->lnkWebSite->height() / 2));
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened.front(), QUrl(LinkTarget()));
  // So does Enter on the link reached with Tab.
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  form_->btnCurrentTime->setFocus();
  QTest::keyClick(form_->btnCurrentTime, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form_->lnkWebSite);
  QTest::keyClick(form_->lnkWebSite, Qt::Key_Return);
  ASSERT_EQ(catcher.opened.size(), 2);
  EXPECT_EQ(catcher.opened.back(), QUrl(LinkTarget()));

  struct Row {
    const char* target;
    bool opened;
  };
  const Row rows[] = {
      {"https://kestrune.org/", true},
      {"http://example.org/observatory?a=1", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org/", false},
      {"https:no-host", false},
      {"/usr/bin/xterm", false},
      {"", false},
  };
  for (const Row& row : rows) {
    catcher.opened.clear();
    form_->OpenLink(row.target);
    EXPECT_EQ(catcher.opened.size(), row.opened ? 1 : 0)
        << "target: " << row.target;
  }
  for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
}

// ---------------------------------------------------------------------------
// Start and end

TEST_F(WindowTest, CreationSetsForm1EmptiesMessageAndStartsWatching) {
  EXPECT_EQ(Form1, form_.get());
  EXPECT_EQ(form_->lblMessage->text(), "");
  EXPECT_TRUE(form_->Watcher().IsWatching());
  EXPECT_EQ(TextsOf(*form_), WindowTexts{});
  EXPECT_EQ(form_->Chain().actJulian2DateTag(), 0);
  form_->StopWatching();
  EXPECT_FALSE(form_->Watcher().IsWatching());
  form_.reset();
  handled_.reset();
  EXPECT_EQ(Form1, nullptr);

  // StartWatching has run, and the watcher started, before the window is shown.
  TForm1 hidden(PointLocale, FixedNow);
  EXPECT_EQ(Form1, &hidden);
  EXPECT_FALSE(hidden.isVisible());
  EXPECT_TRUE(hidden.Watcher().IsWatching());
  EXPECT_EQ(hidden.lblMessage->text(), "");
}

}  // namespace
}  // namespace orbenta

#include "main_window_test.moc"
