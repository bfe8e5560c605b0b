#include "window/form_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>

#include "window/main_window.h"
#include "window/window_test_support.h"

// The layout and look of the main window: where each control sits, labels
// that show their whole text, the window's font and background, and the
// order Tab follows.
namespace orbenta {
namespace {

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThem) {
  struct Row {
    const char* name;
    QWidget* widget;
    QRect place;
    QString text;
  };
  TForm1& f = *form_;
  // clang-format off
  const Row rows[] = {
      {"editDateTime", f.editDateTime, {8, 20, 153, 21}, ""},
      {"btnConvert", f.btnConvert, {167, 20, 21, 21}, ">"},
      {"editDateTimeFract", f.editDateTimeFract, {8, 60, 153, 21}, ""},
      {"btnConvertFract", f.btnConvertFract, {167, 60, 21, 21}, ">"},
      {"editJulianDate", f.editJulianDate, {8, 99, 153, 21}, ""},
      {"btnConvertJulian", f.btnConvertJulian, {167, 99, 21, 21}, ">"},
      {"editNoradDate", f.editNoradDate, {8, 139, 153, 21}, ""},
      {"btnConvertNorad", f.btnConvertNorad, {167, 139, 21, 21}, ">"},
      {"btnCurrentTime", f.btnCurrentTime, {64, 167, 68, 21}, "Current time"},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(row.widget->geometry(), row.place) << "control: " << row.name;
    EXPECT_TRUE(row.widget->isVisible()) << "control: " << row.name;
    if (auto* button = qobject_cast<QPushButton*>(row.widget)) {
      EXPECT_EQ(button->text(), row.text) << "control: " << row.name;
    } else {
      EXPECT_EQ(qobject_cast<QLineEdit*>(row.widget)->text(), row.text)
          << "control: " << row.name;
    }
  }
}

// Labels keep their place and height and are at least their design width;
// a wider font than Tahoma widens them so that the whole text shows, within
// the client area and short of the control to their right.
TEST_F(WindowTest, LabelsShowTheirWholeText) {
  struct Row {
    const char* name;
    QLabel* label;
    QRect place;
    QString text;
    int right_limit;
  };
  TForm1& f = *form_;
  f.SetMessage(kInvalidDateFormat);
  // clang-format off
  const Row rows[] = {
      {"lblDateTimeCaption", f.lblDateTimeCaption, {8, 5, 90, 13}, "Date in ISO format", kClientWidth},
      {"lblDateTimeFractCaption", f.lblDateTimeFractCaption, {8, 45, 161, 13}, "Date with time as decimal fraction", kClientWidth},
      {"lblJulianDateCaption", f.lblJulianDateCaption, {8, 84, 52, 13}, "Julian date", kClientWidth},
      {"lblNoradDateCaption", f.lblNoradDateCaption, {8, 124, 88, 13}, "NORAD TLE epoch", kClientWidth},
      {"lblMessage", f.lblMessage, {8, 191, 51, 13}, "Invalid date format!", kClientWidth},
      {"lnkWebSite", f.lnkWebSite, {8, 208, 113, 17}, "Kestrune observatory", f.lblVersion->x()},
      {"lblVersion", f.lblVersion, {157, 208, 28, 13}, "v1.3b", kClientWidth},
  };
  // clang-format on
  for (const Row& row : rows) {
    const QRect at = row.label->geometry();
    EXPECT_EQ(at.topLeft(), row.place.topLeft()) << "label: " << row.name;
    EXPECT_EQ(at.height(), row.place.height()) << "label: " << row.name;
    EXPECT_GE(at.width(), row.place.width()) << "label: " << row.name;
    EXPECT_LE(at.x() + at.width(), row.right_limit) << "label: " << row.name;
    const QFontMetrics metrics(row.label->font());
    EXPECT_LE(metrics.horizontalAdvance(row.text), at.width())
        << "label: " << row.name;
    EXPECT_LE(metrics.height(), at.height() + 1) << "label: " << row.name;
    EXPECT_EQ(row.label->toolTip(), "") << "label: " << row.name;
    if (row.label != f.lnkWebSite) {
      EXPECT_EQ(row.label->text(), row.text) << "label: " << row.name;
    }
  }
  // The button texts fit inside their frames as well.
  EXPECT_LE(
      QFontMetrics(f.btnCurrentTime->font()).horizontalAdvance("Current time"),
      f.btnCurrentTime->width() - 4);
}

TEST_F(WindowTest, WindowLooksAsDesigned) {
  TForm1& f = *form_;
  EXPECT_EQ(f.windowTitle(), "Orbenta");
  EXPECT_EQ(f.size(), QSize(196, 223));
  // The button face as background.
  EXPECT_EQ(f.palette().color(QPalette::Window),
            f.palette().color(QPalette::Button));
  // Tahoma at 11 pixels where installed, else the desktop's sans-serif; only
  // a font too wide for the texts is smaller.
  const QFont font = f.font();
  if (QFontDatabase::hasFamily("Tahoma")) {
    EXPECT_EQ(font.family(), "Tahoma");
    EXPECT_EQ(font.pixelSize(), 11);
  } else {
    EXPECT_EQ(font.family(),
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_GE(font.pixelSize(), 9);
    EXPECT_LE(font.pixelSize(), 11);
  }
  EXPECT_TRUE(f.lblMessage->font().bold());
  EXPECT_EQ(f.lblMessage->font().pixelSize(), font.pixelSize());
  for (QWidget* child : f.findChildren<QWidget*>()) {
    if (child != f.lblMessage) {
      EXPECT_FALSE(child->font().bold()) << child->metaObject()->className();
    }
    EXPECT_EQ(child->toolTip(), "") << "no control has a hint";
    if (auto* button = qobject_cast<QPushButton*>(child)) {
      EXPECT_TRUE(button->autoDefault()) << button->text().toStdString();
      EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
    }
  }
  // The link label shows its text as a link to the configured address.
  EXPECT_EQ(f.lnkWebSite->textFormat(), Qt::RichText);
  EXPECT_EQ(f.lnkWebSite->text(),
            QStringLiteral("<a href=\"%1\">Kestrune observatory</a>")
                .arg(QStringLiteral(ORBENTA_LINK_URL).toHtmlEscaped()));
  EXPECT_EQ(LinkTarget(), ORBENTA_LINK_URL);
  EXPECT_FALSE(f.lnkWebSite->openExternalLinks());
}

TEST_F(WindowTest, FirstActivationFocusesIsoFieldAndTabFollowsTheOrder) {
  TForm1& f = *form_;
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(QApplication::focusWidget(), f.editDateTime);
  const QWidget* expected[] = {f.btnConvert,       f.editDateTimeFract,
                               f.btnConvertFract,  f.editJulianDate,
                               f.btnConvertJulian, f.btnCurrentTime,
                               f.lnkWebSite,       f.editNoradDate,
                               f.btnConvertNorad,  f.editDateTime};
  for (const QWidget* next : expected) {
    QWidget* from = QApplication::focusWidget();
    ASSERT_NE(from, nullptr);
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next)
        << "after " << from->metaObject()->className() << " "
        << from->geometry().x() << "," << from->geometry().y();
  }
}

}  // namespace
}  // namespace orbenta
