/*
 * Tests the clipboard watcher end to end. The fixture's copy helpers, or the second clipboard
 * client other_, put text or other content on the clipboard and wait for it; the helpers' flag is
 * expected true where a field takes the text and false otherwise. Each test then compares the four
 * fields and the message (TextsOf) and the tints (TintsOf) with what is expected. Where a trace is
 * not written out, ChainAlone runs the same conversion on a bare TextFields, and the window must
 * match it. Further tests cover element sets, the primary selection, visibility, starting and
 * stopping, and ClipboardText's cut at a NUL.
 */
#include "window/clipboard_watcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <optional>

#include "conversions/text_fields.h"
#include "window/qstring_utf16.h"
#include "window/window_test_support.h"

namespace orbenta {
namespace {

using ::testing::ElementsAre;

// What the four fields and the message line hold when the conversion chain
// alone converts `text` from `field`, the other fields holding `before`: the
// oracle for texts whose trace is not written out below.
WindowTexts ChainAlone(const WindowTexts& before, Field field,
                       const QString& text) {
  // A fresh TextFields and ConversionChain with PointLocale and FixedNow, so the oracle depends on
  // no window state and no real clock.
  TextFields fields;
  ConversionChain chain(fields, PointLocale, FixedNow);
  // All four fields and the message start from `before`, because a failed conversion leaves some
  // of them untouched and the window's leftovers must match too.
  fields.SetFieldText(Field::DateTime, Utf16View(before.date_time));
  fields.SetFieldText(Field::DateTimeFract, Utf16View(before.fractional));
  fields.SetFieldText(Field::JulianDate, Utf16View(before.julian));
  fields.SetFieldText(Field::NoradDate, Utf16View(before.norad));
  fields.SetMessage(Utf16View(before.message));
  // The pasted field's text replaces its `before` value, as the watcher clears that field before
  // pasting.
  fields.SetFieldText(field, Utf16View(text));
  chain.ConvertFrom(field);
  auto q = [&](Field f) { return ToQString(fields.FieldText(f)); };
  return {q(Field::DateTime), q(Field::DateTimeFract), q(Field::JulianDate),
          q(Field::NoradDate), ToQString(fields.Message())};
}

// Tints are indexed by the Field's value, in the order DateTime, DateTimeFract, JulianDate,
// NoradDate; OnlyTint(Field::JulianDate) gives {false, false, true, false}.
std::array<bool, 4> OnlyTint(Field field) {
  std::array<bool, 4> tints{};
  tints[static_cast<std::size_t>(field)] = true;
  return tints;
}

TEST_F(WindowTest, EachShapeLandsInItsFieldAndConverts) {
  // One copy per row: `after` is the whole expected window, and without it the oracle runs on
  // `field_text`, the text the field should receive.
  struct Row {
    const char* copied;
    Field field;
    // The four fields and the message after the conversion; where not
    // written out, what the chain alone gives for `field_text` in the field
    // (the Julian field keeps it; the NORAD field is rewritten).
    std::optional<WindowTexts> after;
    const char* field_text = nullptr;
  };
  const Row rows[] = {
      {.copied = "2012-01-07 13:27:09",
       .field = Field::DateTime,
       .after = WindowTexts{"2012-01-07 13:27:09", "20120107.560",
                            "2455934.06052083", "12007.56052083", ""}},
      {.copied = "2455934.3",
       .field = Field::JulianDate,
       .after = WindowTexts{"2012-01-07 19:12:00", "20120107.800", "2455934.3",
                            "12007.80000000", ""}},
      {.copied = "20120107.560",
       .field = Field::DateTimeFract,
       .after = WindowTexts{"2012-01-07 13:26:00", "20120107.560",
                            "2455934.05972222", "12007.55972222", ""}},
      {.copied = "12007.50000000",
       .field = Field::NoradDate,
       .after = WindowTexts{"2012-01-07 12:00:00", "20120107.500",
                            "2455934.00000000", "12007.50000000", ""}},
      // Shape 4 only: the "." is not where shapes 2 and 3 want it.
      {.copied = "24001.50000000",
       .field = Field::NoradDate,
       .after = WindowTexts{"2024-01-01 12:00:00", "20240101.500",
                            "2460311.00000000", "24001.50000000", ""}},
      // Longer than 12: the field cuts it before the conversion reads it.
      {.copied = "20120107.5004",
       .field = Field::DateTimeFract,
       .after = WindowTexts{"2012-01-07 12:00:00", "20120107.500",
                            "2455934.00000000", "12007.50000000", ""}},
      // Blanks around a fractional text go before the 12-character cut:
      // no blank takes the place of a digit.
      {.copied = " 20120107.999",
       .field = Field::DateTimeFract,
       .after = WindowTexts{"2012-01-07 23:59:00", "20120107.999",
                            "2455934.49930556", "12007.99930556", ""}},
      {.copied = "   20120107.999   ",
       .field = Field::DateTimeFract,
       .after = WindowTexts{"2012-01-07 23:59:00", "20120107.999",
                            "2455934.49930556", "12007.99930556", ""}},
      {.copied = "\r\n\t20120107.999\r\n",
       .field = Field::DateTimeFract,
       .after = WindowTexts{"2012-01-07 23:59:00", "20120107.999",
                            "2455934.49930556", "12007.99930556", ""}},
      // A copied line: the field takes the text up to the line break.
      {.copied = "2455934.5\n",
       .field = Field::JulianDate,
       .after = std::nullopt,
       .field_text = "2455934.5"},
      {.copied = "\t12007.50000000 \r\n",
       .field = Field::NoradDate,
       .after = std::nullopt,
       .field_text = "\t12007.50000000 "},
  };
  // "earlier" in every field shows up wherever the conversion did not rewrite a field.
  const WindowTexts before{"earlier", "earlier", "earlier", "earlier", ""};
  for (const Row& row : rows) {
    SetTexts(before);
    // The copy must be taken; a false result means the row's shape was not recognised.
    EXPECT_TRUE(CopyTextAndWait(QString::fromUtf8(row.copied)))
        << "copied: " << row.copied;
    // For "\t12007.50000000 \r\n" the oracle gets "\t12007.50000000 ". The line break is gone but
    // the blanks stay, because only the fractional field receives trimmed text.
    const WindowTexts expected =
        row.after
            ? *row.after
            : ChainAlone(before, row.field, QString::fromUtf8(row.field_text));
    EXPECT_EQ(TextsOf(*form_), expected) << "copied: " << row.copied;
    EXPECT_EQ(TintsOf(*form_), OnlyTint(row.field)) << "copied: " << row.copied;
  }
}

// The watcher tests the trimmed text, but the field gets the clipboard text
// through its own paste: leading blanks stay, the line break goes.
TEST_F(WindowTest, FieldReceivesTheUntrimmedFirstLine) {
  const QString copied = QStringLiteral("  2455934.50000000\n");
  ASSERT_TRUE(CopyTextAndWait(copied));
  // The field keeps the two leading blanks and is cut only at the line break.
  EXPECT_EQ(form_->editJulianDate->text(), "  2455934.50000000");
  // An empty `before`, because a freshly made window's fields are all empty.
  EXPECT_EQ(TextsOf(*form_),
            ChainAlone({}, Field::JulianDate, "  2455934.50000000"));
  EXPECT_EQ(TintsOf(*form_), OnlyTint(Field::JulianDate));
}

// Each take adds its field's tint and keeps the earlier ones, so after a Julian and a NORAD copy
// two fields are tinted.
TEST_F(WindowTest, TintsAccumulateUntilAClick) {
  ASSERT_TRUE(CopyTextAndWait("2455934.3"));
  ASSERT_TRUE(CopyTextAndWait("12007.50000000"));
  EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, true, true));
  ASSERT_TRUE(CopyTextAndWait("2012-01-07 13:27:09"));
  // A third take adds the date field; its conversion rewrites all four texts, but the tints stay.
  EXPECT_THAT(TintsOf(*form_), ElementsAre(true, false, true, true));
  EXPECT_EQ(TextsOf(*form_),
            (WindowTexts{"2012-01-07 13:27:09", "20120107.560",
                         "2455934.06052083", "12007.56052083", ""}));
  // A click into any field, here the fractional one, clears every tint.
  QTest::mouseClick(form_->editDateTimeFract, Qt::LeftButton);
  EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, false, false));
}

// Month 13 and day 45 still fit the date shape, so the text is taken and tinted, but the
// conversion fails with its message.
TEST_F(WindowTest, MatchThatDoesNotConvertIsTintedWithTheMessage) {
  // "earlier" shows which fields the failed conversion leaves: the fractional one is emptied,
  // while the Julian and NORAD ones keep it.
  SetTexts({"", "earlier", "earlier", "earlier", ""});
  ASSERT_TRUE(CopyTextAndWait("2012-13-45 10:00:00"));
  // actDate2Fractional empties the fractional field before it reads.
  EXPECT_EQ(TextsOf(*form_), (WindowTexts{"2012-13-45 10:00:00", "", "earlier",
                                          "earlier", "Invalid date format!"}));
  EXPECT_EQ(TintsOf(*form_), OnlyTint(Field::DateTime));
  // After the failure the date field has the focus, with its whole text selected.
  EXPECT_EQ(form_->focusWidget(), form_->editDateTime);
  EXPECT_EQ(form_->editDateTime->selectedText(), "2012-13-45 10:00:00");
}

// Text that fits no shape, and content with no plain text, leave fields and tints as they were,
// and the copy is reported as not taken.
TEST_F(WindowTest, TextOfNoShapeAndOtherContentChangeNothing) {
  struct Row {
    const char* what;
    QByteArray data;
    const char* type;
  };
  // A real 16-by-16 PNG encoded in memory, so the image row puts actual image data on the
  // clipboard.
  QByteArray png;
  {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  // The HTML row holds a valid Julian date, but only under text/html.
  const Row rows[] = {
      {"second hyphen at 7", "2012-1-7", "UTF8_STRING"},
      {"13-character epoch", "12007.5000000", "UTF8_STRING"},
      {"words", "Copied from an e-mail", "UTF8_STRING"},
      {"blanks only", "   \n", "UTF8_STRING"},
      {"one character", "2", "UTF8_STRING"},
      {"an image", png, "image/png"},
      {"HTML only", "<b>2455934.3</b>", "text/html"},
  };
  // A fully converted window, so any change to it would show.
  const WindowTexts before{"2012-01-07 13:27:09", "20120107.560",
                           "2455934.06052083", "12007.56052083", ""};
  for (const Row& row : rows) {
    SetTexts(before);
    EXPECT_FALSE(CopyAndWait(row.data, row.type)) << "copied: " << row.what;
    EXPECT_EQ(TextsOf(*form_), before) << "copied: " << row.what;
    EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, false, false))
        << "copied: " << row.what;
  }
}

// Selecting text (the X11 primary selection) is no copy.
TEST_F(WindowTest, PrimarySelectionIsNotWatched) {
  // Writes only to the X11 primary selection, as selecting text does.
  other_.Copy("2455934.3", "UTF8_STRING", /*primary=*/true);
  // Waits until this process sees the selection, so a watcher listening to it would have had its
  // chance.
  ASSERT_TRUE(WaitUntil([] {
    return QGuiApplication::clipboard()->text(QClipboard::Selection) ==
           "2455934.3";
  }));
  // A later clipboard change arrives after the selection's: by then the
  // selection would have been taken.
  EXPECT_FALSE(CopyTextAndWait("no shape"));
  EXPECT_EQ(TextsOf(*form_), WindowTexts{});
}

TEST_F(WindowTest, MinimisedWindowTakesTextHiddenWindowDoesNot) {
  // A minimised window still counts as visible, and visibility is what TakeClipboardText checks
  // first.
  form_->showMinimized();
  ASSERT_TRUE(WaitUntil([&] { return form_->isMinimized(); }));
  ASSERT_TRUE(form_->isVisible());
  EXPECT_TRUE(CopyTextAndWait("2455934.3"));
  EXPECT_EQ(form_->editNoradDate->text(), "12007.80000000");
  EXPECT_EQ(TintsOf(*form_), OnlyTint(Field::JulianDate));

  form_->showNormal();
  // Once hidden, isVisible is false, so TakeClipboardText returns before reading the clipboard.
  form_->hide();
  ASSERT_FALSE(form_->isVisible());
  EXPECT_FALSE(CopyTextAndWait("12007.50000000"));
  // The NORAD field keeps the value from the take made while minimised.
  EXPECT_EQ(form_->editNoradDate->text(), "12007.80000000");
}

TEST_F(WindowTest, TextAlreadyCopiedAtStartIsNotTakenIn) {
  // Destroys the window and the spy, so the copy below happens while no watcher exists.
  handled_.reset();
  form_.reset();
  // This spy is on the clipboard itself; it confirms the change reached this process before the
  // window is made.
  QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);
  other_.CopyText("2455934.3");
  ASSERT_TRUE(WaitUntil([&] { return changes.count() > 0; }));
  ASSERT_EQ(QGuiApplication::clipboard()->text(), "2455934.3");
  // A new window and watcher. Start connects to dataChanged, which reports only later changes.
  MakeWindow();
  // Gives any queued change 200 ms to arrive; none may be handled.
  QTest::qWait(200);
  EXPECT_EQ(TextsOf(*form_), WindowTexts{});
  EXPECT_EQ(handled_->count(), 0);
  // Later copies are taken in.
  EXPECT_TRUE(CopyTextAndWait("12007.50000000"));
}

TEST_F(WindowTest, StoppedWatcherTakesNothing) {
  form_->StopWatching();
  QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);
  other_.CopyText("2455934.3");
  ASSERT_TRUE(WaitUntil([&] { return changes.count() > 0; }));
  // A short wait after the clipboard's own signal, in case handling were queued behind it.
  QTest::qWait(20);
  EXPECT_EQ(handled_->count(), 0);
  EXPECT_EQ(TextsOf(*form_), WindowTexts{});
  // Starting again hears the next change.
  form_->Watcher().Start();
  EXPECT_TRUE(CopyTextAndWait("12007.50000000"));
}

// ---------------------------------------------------------------------------
// Element sets

// Published element lines; the ISS set's epoch is 08264.51782528.
const QString kIss0 = QStringLiteral("ISS (ZARYA)");
const QString kIss1 = QStringLiteral(
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927");
const QString kIss2 = QStringLiteral(
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
const QString kVanguard0 = QStringLiteral("VANGUARD 1");
const QString kVanguard1 = QStringLiteral(
    "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753");
const QString kVanguard2 = QStringLiteral(
    "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667");
// An Alpha-5 catalogue number (a letter, counting 0 in the checksum).
const QString kAlpha5Line1 = QStringLiteral(
    "1 E0005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753");
const QString kAlpha5Line2 = QStringLiteral(
    "2 E0005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667");

// Joins the lines with `end` and ends the last one too: Lines({"a", "b"}) gives "a\nb\n".
QString Lines(const QStringList& lines, const QString& end = "\n") {
  return lines.join(end) + end;
}

TEST_F(WindowTest, ElementSetsGiveTheEpochOfTheirFirstLine1) {
  QString catalogue;
  for (int i = 0; i < 300; ++i) {
    catalogue += i == 0 ? Lines({kIss0, kIss1, kIss2})
                        : Lines({kVanguard0, kVanguard1, kVanguard2});
  }
  QString wrong_sum = kIss1;
  wrong_sum[68] = u'8';
  struct Row {
    const char* what;
    QString copied;
    const char* epoch;
  };
  const Row rows[] = {
      {"three-line set", Lines({kIss0, kIss1, kIss2}), "08264.51782528"},
      {"two-line set", Lines({kIss1, kIss2}), "08264.51782528"},
      {"bare line 1", kIss1, "08264.51782528"},
      {"300-set catalogue", catalogue, "08264.51782528"},
      {"CRLF line ends", Lines({kIss0, kIss1, kIss2}, "\r\n"),
       "08264.51782528"},
      {"Alpha-5 set", Lines({kAlpha5Line1, kAlpha5Line2}), "00179.78495062"},
      {"a bad line 1 before a good one",
       Lines({wrong_sum, kIss2, kVanguard1, kVanguard2}), "00179.78495062"},
  };
  const WindowTexts before{"earlier", "earlier", "earlier", "earlier", ""};
  for (const Row& row : rows) {
    SetTexts(before);
    EXPECT_TRUE(CopyTextAndWait(row.copied)) << row.what;
    // The epoch goes into the NORAD field, so the oracle converts that epoch alone from there.
    EXPECT_EQ(TextsOf(*form_), ChainAlone(before, Field::NoradDate, row.epoch))
        << row.what;
    EXPECT_EQ(TintsOf(*form_), OnlyTint(Field::NoradDate)) << row.what;
  }
  // The oracle's conversion, written out once.
  EXPECT_EQ(ChainAlone({}, Field::NoradDate, "08264.51782528"),
            (WindowTexts{"2008-09-20 12:25:40", "20080920.517",
                         "2454730.01782528", "08264.51782528", ""}));
}

TEST_F(WindowTest, ElementLinesThatAreNoLine1ChangeNothing) {
  QString wrong_sum = kIss1;
  wrong_sum[68] = u'8';
  struct Row {
    const char* what;
    QString copied;
  };
  const Row rows[] = {
      {"line 1 with a wrong checksum", Lines({kIss0, wrong_sum, kIss2})},
      {"line 2 alone", kIss2},
      {"line 1 cut short", kIss1.left(60)},
      {"line 1 indented", " " + kIss1},
  };
  const WindowTexts before{"2012-01-07 13:27:09", "20120107.560",
                           "2455934.06052083", "12007.56052083", ""};
  for (const Row& row : rows) {
    SetTexts(before);
    EXPECT_FALSE(CopyTextAndWait(row.copied)) << row.what;
    EXPECT_EQ(TextsOf(*form_), before) << row.what;
    EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, false, false))
        << row.what;
  }
}

// A text of one of the four shapes goes to its field, whatever element
// lines follow it.
TEST_F(WindowTest, TheFourShapesWinOverAnElementSet) {
  // Each first line fits one of the other shapes, and the element lines after it do not change its
  // field.
  struct Row {
    QString first_line;
    Field field;
  };
  const Row rows[] = {
      {"2012-01-07 13:27:09", Field::DateTime},
      {"20120107.560", Field::DateTimeFract},
      {"2455934.3", Field::JulianDate},
  };
  for (const Row& row : rows) {
    SetTexts({});
    const QString copied = Lines({row.first_line, kIss1, kIss2});
    EXPECT_TRUE(CopyTextAndWait(copied)) << row.first_line.toStdString();
    EXPECT_EQ(TextsOf(*form_), ChainAlone({}, row.field, row.first_line))
        << row.first_line.toStdString();
    EXPECT_EQ(TintsOf(*form_), OnlyTint(row.field))
        << row.first_line.toStdString();
  }
  // A NORAD epoch must be the whole trimmed text: with element lines after
  // it, the element set's epoch is taken.
  SetTexts({});
  // A NORAD epoch followed by the ISS lines: the NORAD field gets the ISS epoch, not
  // 12007.50000000.
  EXPECT_TRUE(CopyTextAndWait(Lines({"12007.50000000", kIss1, kIss2})));
  EXPECT_EQ(form_->editNoradDate->text(), "08264.51782528");
}

// The explicit lengths keep the characters after the NUL inside the QString; without a length,
// fromUtf16 would stop at the NUL itself.
TEST(ClipboardText, EndsAtTheFirstNul) {
  EXPECT_EQ(ClipboardText(QString::fromUtf16(u"2455934.5\0junk", 14)),
            "2455934.5");
  EXPECT_EQ(ClipboardText(QString::fromUtf16(u"\0"
                                             "2455934.5",
                                             10)),
            "");
  // No trimming: the blanks and the line break stay.
  EXPECT_EQ(ClipboardText("  2455934.5\n"), "  2455934.5\n");
  EXPECT_EQ(ClipboardText(""), "");
}

}  // namespace
}  // namespace orbenta
