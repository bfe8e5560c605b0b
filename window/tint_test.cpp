// The clipboard tint stays readable under any palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "conversions/leap_second_table.h"
#include "window/contrast.h"
#include "window/window_test_support.h"

namespace orbenta {
namespace {

TEST(ContrastRatio, KnownRatios) {
  struct Row {
    QRgb a, b;
    double ratio;
  };
  const Row rows[] = {
      {qRgb(0, 0, 0), qRgb(255, 255, 255), 21.0},
      {qRgb(255, 255, 255), qRgb(0, 0, 0), 21.0},  // either order
      {qRgb(0x12, 0x34, 0x56), qRgb(0x12, 0x34, 0x56), 1.0},
      // The lightest greys that pass and fail AA on white.
      {qRgb(0x76, 0x76, 0x76), qRgb(255, 255, 255), 4.54},
      {qRgb(0x77, 0x77, 0x77), qRgb(255, 255, 255), 4.48},
      // Primaries on black: luminances 0.2126, 0.7152 and 0.0722.
      {qRgb(255, 0, 0), qRgb(0, 0, 0), 5.252},
      {qRgb(0, 255, 0), qRgb(0, 0, 0), 15.304},
      {qRgb(0, 0, 255), qRgb(0, 0, 0), 2.444},
      // White text on the tint: what a dark palette gave before.
      {qRgb(255, 255, 255), kClipboardTint, 1.04},
  };
  for (const Row& row : rows) {
    EXPECT_NEAR(ContrastRatio(row.a, row.b), row.ratio, 0.005)
        << std::hex << row.a << " on " << row.b;
  }
  EXPECT_DOUBLE_EQ(RelativeLuminance(qRgb(255, 255, 255)), 1.0);
  EXPECT_DOUBLE_EQ(RelativeLuminance(qRgb(0, 0, 0)), 0.0);
}

TEST(ContrastRatio, TintedFieldColoursMeetLevelAA) {
  EXPECT_GE(ContrastRatio(kTintedText, kClipboardTint), kReadableContrast);
  EXPECT_GE(ContrastRatio(kTintedHighlightedText, kTintedHighlight),
            kReadableContrast);
  // The selection stands out from the tint around it.
  EXPECT_GE(ContrastRatio(kTintedHighlight, kClipboardTint), kReadableContrast);
}

// A dark palette of the Fusion style, as dark desktop themes give it.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(42, 130, 218));
  dark.setColor(QPalette::PlaceholderText, QColor(127, 127, 127));
  return dark;
}

// Windows under the Fusion style and a dark application palette; both are
// put back afterwards.
class DarkPaletteTest : public WindowTest {
 protected:
  void SetUp() override {
    saved_style_ = QApplication::style()->name();
    saved_palette_ = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkPalette());
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    QApplication::setStyle(QStyleFactory::create(saved_style_));
    QApplication::setPalette(saved_palette_);
  }

  QString saved_style_;
  QPalette saved_palette_;
};

// Every pixel of a field's inside as drawn, between its frame and its right
// end.
std::vector<QRgb> InsidePixels(const QImage& image, qreal ratio,
                               const QWidget* field) {
  const QRect inside = field->geometry().adjusted(3, 3, -3, -3);
  std::vector<QRgb> pixels;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      pixels.push_back(image.pixel((QPointF(x, y) * ratio).toPoint()));
    }
  }
  return pixels;
}

QRgb Darkest(const std::vector<QRgb>& pixels) {
  return *std::min_element(pixels.begin(), pixels.end(), [](QRgb a, QRgb b) {
    return RelativeLuminance(a) < RelativeLuminance(b);
  });
}

TEST_F(DarkPaletteTest, TintedFieldHasDarkReadableTextAndSelection) {
  form_->editDateTime->setText("2012-01-07 13:27:09");
  QTest::mouseClick(form_->btnConvert, Qt::LeftButton);
  ASSERT_TRUE(CopyTextAndWait("12007.56052083"));
  ASSERT_TRUE(CopyTextAndWait("2455934.06052083"));
  for (const Field field : {Field::NoradDate, Field::JulianDate}) {
    const QPalette p = form_->FieldEdit(field)->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      EXPECT_EQ(p.color(group, QPalette::Base), QColor(kClipboardTint));
      EXPECT_GE(ContrastRatio(p.color(group, QPalette::Text).rgb(),
                              p.color(group, QPalette::Base).rgb()),
                kReadableContrast);
      EXPECT_GE(ContrastRatio(p.color(group, QPalette::HighlightedText).rgb(),
                              p.color(group, QPalette::Highlight).rgb()),
                kReadableContrast);
    }
  }
  // The untinted fields keep the dark palette.
  const QPalette iso = form_->editDateTime->palette();
  EXPECT_EQ(iso.color(QPalette::Base), DarkPalette().color(QPalette::Base));
  EXPECT_EQ(iso.color(QPalette::Text), DarkPalette().color(QPalette::Text));

  // As drawn: the darkest pixel inside the tinted NORAD field is its text,
  // readable on the tint; the ISO field is dark with light text.
  form_->editJulianDate->setFocus();
  form_->editJulianDate->selectAll();
  QTest::qWait(50);
  const QPixmap shot = form_->grab();
  ASSERT_TRUE(shot.save(QStringLiteral(ORBENTA_DARK_SCREENSHOT_PATH), "PNG"));
  if (QGuiApplication::primaryScreen()->depth() >= 24) {
    const QImage image = shot.toImage();
    const qreal ratio = shot.devicePixelRatio();
    const std::vector<QRgb> norad =
        InsidePixels(image, ratio, form_->editNoradDate);
    EXPECT_GE(ContrastRatio(Darkest(norad), kClipboardTint), kReadableContrast);
    EXPECT_NE(std::count(norad.begin(), norad.end(), kClipboardTint), 0);
    // The selected Julian text shows on the dark green selection.
    const std::vector<QRgb> julian =
        InsidePixels(image, ratio, form_->editJulianDate);
    EXPECT_NE(std::count(julian.begin(), julian.end(), kTintedHighlight), 0);
    const std::vector<QRgb> iso_pixels =
        InsidePixels(image, ratio, form_->editDateTime);
    EXPECT_EQ(std::count(iso_pixels.begin(), iso_pixels.end(), kClipboardTint),
              0);
  }
}

// The note of an instant past the leap-second list's expiry stands out from
// a dark window as from a light one.
TEST_F(DarkPaletteTest, LeapSecondNoteReadable) {
  ASSERT_TRUE(
      SetLeapSecondDirectory(ORBENTA_TEST_DATA_DIR "/leap-seconds/real"));
  form_->SetJulianScale(TimeScale::kTt);
  TypeAndPress(&TForm1::editDateTime, &TForm1::btnConvert,
               "2030-01-01 00:00:00");
  ASSERT_TRUE(form_->ShowsLeapSecondNote());
  const QColor note = form_->lblMessage->palette().color(QPalette::WindowText);
  EXPECT_EQ(note, QColor(kNoteTextOnDark));
  EXPECT_GE(
      ContrastRatio(note.rgb(), form_->palette().color(QPalette::Window).rgb()),
      kReadableContrast);
  EXPECT_GE(ContrastRatio(kNoteText, qRgb(0xef, 0xef, 0xef)),
            kReadableContrast);
}

TEST_F(DarkPaletteTest, UntintedFieldsFollowThePaletteAlsoWhenItChanges) {
  ASSERT_TRUE(CopyTextAndWait("12007.56052083"));
  // The palette changes while the NORAD field is tinted: its own roles
  // stay, the others follow.
  QPalette light = QApplication::style()->standardPalette();
  QApplication::setPalette(light);
  QTest::qWait(20);
  const QPalette tinted = form_->editNoradDate->palette();
  EXPECT_EQ(tinted.color(QPalette::Base), QColor(kClipboardTint));
  EXPECT_EQ(tinted.color(QPalette::Text), QColor(kTintedText));
  EXPECT_EQ(tinted.color(QPalette::Button), light.color(QPalette::Button));
  EXPECT_EQ(form_->editDateTime->palette().color(QPalette::Base),
            light.color(QPalette::Base));

  // A click gives the fields their normal colour, which follows the next
  // change too.
  QTest::mouseClick(form_->editDateTime, Qt::LeftButton);
  EXPECT_EQ(form_->editNoradDate->palette().color(QPalette::Base),
            light.color(QPalette::Base));
  QApplication::setPalette(DarkPalette());
  QTest::qWait(20);
  for (const Field field : kFields) {
    const QPalette p = form_->FieldEdit(field)->palette();
    EXPECT_EQ(p.color(QPalette::Base), DarkPalette().color(QPalette::Base));
    EXPECT_EQ(p.color(QPalette::Text), DarkPalette().color(QPalette::Text));
    EXPECT_EQ(p.color(QPalette::Highlight),
              DarkPalette().color(QPalette::Highlight));
  }
}

}  // namespace
}  // namespace orbenta
