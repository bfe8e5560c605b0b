// "Copy element set as": a record copied in another program, copied back
// from the NORAD field's context menu in another form, and read by another
// program (xclip), as a user would do it.
#include "window/element_set_menu.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include "window/window_test_support.h"

namespace orbenta {
namespace {

QByteArray Published(const char* file) {
  QFile in(QStringLiteral(ORBENTA_TEST_DATA_DIR "/element-sets/published/") +
           QString::fromLatin1(file));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
  return in.readAll();
}

// The items of a menu as shown, without accelerator marks.
QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    texts << QString(action->text()).remove(u'&');
  }
  return texts;
}

class ElementSetMenuTest : public WindowTest {
 protected:
  // Opens the NORAD field's context menu with a right click; the "Copy
  // element set as" submenu, or null when the menu has none.
  QMenu* OpenNoradMenu() {
    QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {},
                      form_->editNoradDate->geometry().center());
    EXPECT_TRUE(WaitUntil([&] {
      return form_->mnuNoradField != nullptr &&
             form_->mnuNoradField->isVisible();
    })) << "no context menu";
    if (form_->mnuNoradField == nullptr) return nullptr;
    // The field's own entries stay.
    EXPECT_TRUE(Texts(*form_->mnuNoradField).join(u'|').contains(u"Copy"));
    return form_->mnuCopyElementSet;
  }
  void CloseMenu() {
    if (form_->mnuNoradField != nullptr) form_->mnuNoradField->close();
    EXPECT_TRUE(WaitUntil([&] { return form_->mnuNoradField == nullptr; }));
  }
  // Takes the item `text` of the submenu with a click, as a user would:
  // into the submenu first.
  void Choose(QMenu* submenu, const QString& text) {
    QMenu* menu = form_->mnuNoradField;
    menu->setActiveAction(submenu->menuAction());
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(submenu->menuAction()).center());
    ASSERT_TRUE(WaitUntil([&] { return submenu->isVisible(); }));
    const qsizetype index = Texts(*submenu).indexOf(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QAction* item = submenu->actions()[index];
    QTest::mouseClick(submenu, Qt::LeftButton, {},
                      submenu->actionGeometry(item).center());
    ASSERT_TRUE(WaitUntil([&] { return form_->mnuNoradField == nullptr; }))
        << "the menu stayed open";
  }
  // The clipboard's text as another program reads it; the window keeps
  // answering while it does.
  static QString ClipboardOfAnotherProgram() {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
    EXPECT_TRUE(WaitUntil([&] {
      return xclip.state() == QProcess::NotRunning;
    })) << "xclip -o did not end";
    return QString::fromUtf8(xclip.readAllStandardOutput());
  }
};

TEST_F(ElementSetMenuTest, CopiesTheSetInEachForm) {
  // Nothing copied yet: the field's own menu only.
  EXPECT_EQ(OpenNoradMenu(), nullptr);
  CloseMenu();

  ASSERT_TRUE(CopyAndWait(Published("celestrak-iss-2024.json")));
  EXPECT_EQ(form_->editNoradDate->text(), "24127.82853009");
  QMenu* submenu = OpenNoradMenu();
  ASSERT_NE(submenu, nullptr);
  EXPECT_EQ(submenu->title(), "Copy &element set as");
  EXPECT_EQ(Texts(*submenu), (QStringList{"Two-line element set", "OMM JSON",
                                          "OMM XML", "OMM KVN", "OMM CSV"}));
  for (const QAction* action : submenu->actions()) {
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
  // Screen readers hear the items by these names.
  QAccessibleInterface* items = QAccessible::queryAccessibleInterface(submenu);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->childCount(), 5);
  EXPECT_EQ(items->child(0)->text(QAccessible::Name), "Two-line element set");
  EXPECT_EQ(items->child(4)->text(QAccessible::Name), "OMM CSV");

  const WindowTexts before = TextsOf(*form_);
  Choose(submenu, QStringLiteral("Two-line element set"));
  EXPECT_EQ(ClipboardOfAnotherProgram(),
            "ISS (ZARYA)\n"
            "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  "
            "9995\n"
            "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 "
            "15.50957674452123\n");
  // The window's own copy is not taken back.
  QTest::qWait(100);
  EXPECT_EQ(TextsOf(*form_), before);

  // The copy in KVN, read back by the window when another program copies it.
  ASSERT_NE(OpenNoradMenu(), nullptr);
  Choose(form_->mnuCopyElementSet, QStringLiteral("OMM KVN"));
  const QString kvn = ClipboardOfAnotherProgram();
  EXPECT_TRUE(kvn.startsWith(u"CCSDS_OMM_VERS")) << kvn.toStdString();
  EXPECT_TRUE(kvn.contains(u"\nORIGINATOR = Orbenta\n")) << kvn.toStdString();
  EXPECT_TRUE(kvn.contains(u"\nEPOCH = 2024-05-06T19:53:04.999776\n"));
  SetTexts({});
  ASSERT_TRUE(CopyTextAndWait(kvn));
  EXPECT_EQ(form_->editNoradDate->text(), "24127.82853009");
}

TEST_F(ElementSetMenuTest, AFormThatCannotHoldTheSetSaysWhy) {
  QByteArray six_digits = Published("celestrak-saramago-2026.json");
  six_digits.replace("\"NORAD_CAT_ID\":100000", "\"NORAD_CAT_ID\":412345");
  ASSERT_TRUE(CopyAndWait(six_digits));
  QMenu* submenu = OpenNoradMenu();
  ASSERT_NE(submenu, nullptr);
  const QList<QAction*> items = submenu->actions();
  ASSERT_EQ(items.size(), 5);
  EXPECT_FALSE(items[0]->isEnabled());
  EXPECT_EQ(items[0]->text(),
            "Two-line element set — catalogue number 412345 has no two-line "
            "form (above 339999)");
  EXPECT_TRUE(items[1]->isEnabled());
  Choose(submenu, QStringLiteral("OMM JSON"));
  const QString json = ClipboardOfAnotherProgram();
  EXPECT_TRUE(json.contains(u"\"NORAD_CAT_ID\":412345")) << json.toStdString();
}

// The set goes with the epoch it brought: another copy, or another epoch
// typed and converted, and the menu no longer offers it.
TEST_F(ElementSetMenuTest, OfferedWhileTheFieldShowsItsEpoch) {
  ASSERT_TRUE(CopyAndWait(Published("celestrak-vanguard-2020.tle")));
  ASSERT_NE(OpenNoradMenu(), nullptr);
  CloseMenu();
  TypeAndPress(&TForm1::editNoradDate, &TForm1::btnConvertNorad, "20287.5");
  EXPECT_EQ(OpenNoradMenu(), nullptr);
  CloseMenu();
  ASSERT_TRUE(CopyAndWait(Published("celestrak-vanguard-2020.tle")));
  ASSERT_NE(OpenNoradMenu(), nullptr);
  CloseMenu();
  ASSERT_TRUE(CopyTextAndWait(QStringLiteral("20287.20333880")));
  EXPECT_EQ(OpenNoradMenu(), nullptr);
  CloseMenu();
}

}  // namespace
}  // namespace orbenta
