// The clipboard watcher and the window's own copies: a copy or cut out of
// one of the fields, by key or by the field's context menu, is not taken
// back into a field; the next copy by another program (xclip) still is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <functional>
#include <memory>

#include "window/window_test_support.h"

namespace orbenta {
namespace {

using ::testing::ElementsAre;

// The ISS epoch of the published element set, and what the window makes of
// it; the ISO text has whole seconds only.
const WindowTexts kIssTexts{"2008-09-20 12:25:40", "20080920.517",
                            "2454730.01782528", "08264.51782528", ""};

// Triggers the entry `entry` ("Copy", "Cut") of the field's own context
// menu, as a click on it in the menu would.
void UseContextMenu(QLineEdit* field, const QString& entry) {
  const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
  QAction* found = nullptr;
  for (QAction* action : menu->actions()) {
    // The text holds the shortcut after a tab: "Cu&t\tCtrl+X".
    const QString text = action->text().section(u'\t', 0, 0).remove(u'&');
    if (text == entry) found = action;
  }
  ASSERT_NE(found, nullptr) << "no " << entry.toStdString() << " in the menu";
  ASSERT_TRUE(found->isEnabled()) << entry.toStdString();
  found->trigger();
}

TEST_F(WindowTest, OwnCopiesAndCutsAreNotTakenBack) {
  struct Row {
    const char* what;
    QLineEdit* TForm1::*field;
    QString WindowTexts::*text;
    std::function<void(QLineEdit*)> copy;
    bool cut;
  };
  auto keys = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return [=](QLineEdit* field) {
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(field, key, modifiers);
    };
  };
  auto menu = [](const char* entry) {
    return [=](QLineEdit* field) {
      field->selectAll();
      UseContextMenu(field, QString::fromLatin1(entry));
    };
  };
  // clang-format off
  const Row rows[] = {
      {"Ctrl+C in the ISO field", &TForm1::editDateTime, &WindowTexts::date_time, keys(Qt::Key_C, Qt::ControlModifier), false},
      {"Ctrl+Insert in the NORAD field", &TForm1::editNoradDate, &WindowTexts::norad, keys(Qt::Key_Insert, Qt::ControlModifier), false},
      {"Ctrl+X in the Julian field", &TForm1::editJulianDate, &WindowTexts::julian, keys(Qt::Key_X, Qt::ControlModifier), true},
      {"Shift+Delete in the fractional field", &TForm1::editDateTimeFract, &WindowTexts::fractional, keys(Qt::Key_Delete, Qt::ShiftModifier), true},
      {"context menu Copy in the ISO field", &TForm1::editDateTime, &WindowTexts::date_time, menu("Copy"), false},
      {"context menu Cut in the NORAD field", &TForm1::editNoradDate, &WindowTexts::norad, menu("Cut"), true},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Another program's copy of the epoch: taken, converted, tinted.
    SetTexts({});
    ASSERT_TRUE(CopyTextAndWait("08264.51782528"));
    ASSERT_EQ(TextsOf(*form_), kIssTexts);
    QLineEdit* field = form_.get()->*row.field;
    const QString field_text = field->text();
    field->setFocus();

    const qsizetype heard = handled_->count();
    row.copy(field);
    // The copy reached the clipboard and the watcher heard of it.
    ASSERT_EQ(QGuiApplication::clipboard()->text(), field_text);
    ASSERT_TRUE(WaitUntil([&] { return handled_->count() > heard; }));
    QTest::qWait(50);
    for (qsizetype i = heard; i < handled_->count(); ++i) {
      EXPECT_FALSE(handled_->at(i).at(0).toBool());
    }
    // Nothing changed but what a cut takes out of its field; the NORAD
    // field keeps its digits and only it stays tinted.
    WindowTexts expected = kIssTexts;
    if (row.cut) (expected.*row.text).clear();
    EXPECT_EQ(TextsOf(*form_), expected);
    EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, false, true));
  }
  // After the window's own copies, another program's is taken in again.
  EXPECT_TRUE(CopyTextAndWait("2455934.3"));
  EXPECT_EQ(form_->editNoradDate->text(), "12007.80000000");
  EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, true, true));
}

// The same text copied by another program after the window's own copy is
// another program's change: it is taken in.
TEST_F(WindowTest, OtherProgramsCopyOfTheSameTextIsTaken) {
  ASSERT_TRUE(CopyTextAndWait("08264.51782528"));
  form_->editJulianDate->setFocus();
  QTest::keyClick(form_->editJulianDate, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form_->editJulianDate, Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(QGuiApplication::clipboard()->text(), kIssTexts.julian);
  EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, false, true));

  EXPECT_TRUE(CopyTextAndWait(kIssTexts.julian));
  EXPECT_THAT(TintsOf(*form_), ElementsAre(false, false, true, true));
  EXPECT_EQ(form_->editJulianDate->text(), kIssTexts.julian);
}

}  // namespace
}  // namespace orbenta
