// The main window's menu bar as the keyboard and the desktop's font meet it:
// Alt and the underlined letter open each menu, F10 the first one, the
// shortcuts of the usual commands choose them as the menu does, and all six
// menus stay in the bar under a large desktop font. The keys go in through
// QTest as the window system would deliver them. Runs on Qt's offscreen
// platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <string>
#include <utility>
#include <vector>

#include "tests/qt/qt_app.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

class MenuKeys : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::ensureQApplication(); }

    void SetUp() override { open(); }
    void TearDown() override {
        closePopups();
        q.platform.closeAllWindows();
        q.platform.processEvents();
    }

    void open() {
        q.platform.showWindow(spiel(), false);
        q.platform.processEvents();
        frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    }
    void closePopups() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        q.platform.processEvents();
    }

    SpielModel& spiel() { return q.session.w.spiel; }
    QWidget* frame() { return q.platform.windowOf(spiel()); }
    QMenuBar* bar() { return frame()->findChild<QMenuBar*>(); }

    // A key as the user types it: to an open menu, which holds the
    // keyboard, else to the widget with the focus, else to the window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        QTest::keyClick(target ? target : frame(), key, modifiers);
        q.platform.processEvents();
    }

    QAction* actionOf(const MenuCommand& command) {
        for (QAction* menu : bar()->actions())
            for (QAction* a : menu->menu()->actions())
                if (!a->isSeparator() && a->text().toStdString() == command.caption) return a;
        return nullptr;
    }

    QtSession q;
};

// A screen reader hears each menu of the bar with the key that opens it,
// named alike for all: a capital after "Alt+". It opens the menu as the
// key does.
TEST_F(MenuKeys, AScreenReaderHearsEachMenusKeyAsACapital) {
    QAccessibleInterface* menus = QAccessible::queryAccessibleInterface(bar());
    ASSERT_NE(menus, nullptr);
    const std::pair<QString, QString> expected[] = {
        {"Game...", "Alt+G"},
        {"Game records...", "Alt+R"},
        {"Highscore...", "Alt+H"},
        {"Situation/Conquer cards...", "Alt+S"},
        {"Sound/Blitzkrieg...", "Alt+B"},
        {"?...", "Alt+?"},
    };
    ASSERT_EQ(menus->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface* item = menus->child(i);
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), expected[i].first);
        EXPECT_EQ(item->text(QAccessible::Accelerator), expected[i].second);
        EXPECT_EQ(menus->indexOfChild(item), i);
        EXPECT_EQ(item->parent()->object(), bar());
        ASSERT_EQ(item->childCount(), 1);
        EXPECT_EQ(item->child(0)->role(), QAccessible::PopupMenu);
        EXPECT_EQ(item->object(), bar()->actions().at(i));
        EXPECT_EQ(item->rect(), bar()
                                    ->actionGeometry(bar()->actions().at(i))
                                    .translated(bar()->mapToGlobal(QPoint(0, 0))));
        EXPECT_FALSE(item->rect().isEmpty());
    }

    QAccessibleInterface* records = menus->child(1);
    ASSERT_NE(records->actionInterface(), nullptr);
    const QString show = QAccessibleActionInterface::showMenuAction();
    EXPECT_EQ(records->actionInterface()->keyBindingsForAction(show), QStringList{"Alt+R"});
    records->actionInterface()->doAction(show);
    q.platform.processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(),
              bar()->findChild<QMenu*>("mnuSpielaufzeichnungen"));
    EXPECT_TRUE(records->state().focused);
}

TEST_F(MenuKeys, AltAndTheUnderlinedCharacterOpenEachMenu) {
    struct Case {
        const char* shown;  // the caption as the player reads it
        Qt::Key key;
    };
    const Case cases[] = {
        {"Game...", Qt::Key_G},
        {"Game records...", Qt::Key_R},
        {"Highscore...", Qt::Key_H},
        {"Situation/Conquer cards...", Qt::Key_S},
        {"Sound/Blitzkrieg...", Qt::Key_B},
        {"?...", Qt::Key_Question},
    };
    const QList<QAction*> menus = bar()->actions();
    ASSERT_EQ(menus.size(), 6);
    for (int k = 0; k < 6; ++k) {
        const Case& c = cases[k];
        QString shown = menus[k]->text();
        shown.remove(QLatin1Char('&'));
        EXPECT_EQ(shown.toStdString(), c.shown);
        press(c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), menus[k]->menu()) << c.shown;
        closePopups();
    }
}

TEST_F(MenuKeys, F10OpensTheFirstMenu) {
    press(Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), bar()->actions().at(0)->menu());
    // From there the arrow keys go on to the next menu.
    press(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), bar()->actions().at(1)->menu());
}

TEST_F(MenuKeys, ShortcutsChooseTheirCommandsOnlyWhenTheMenuWould) {
    SpielModel& w = spiel();
    struct Case {
        MenuCommand& command;
        const char* shortcut;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        PendingCommand chosen;
    };
    const Case cases[] = {
        {w.mnuNeuesSpiel, "Ctrl+N", Qt::Key_N, Qt::ControlModifier, PendingCommand::kNeuesSpiel},
        {w.mnuSpielSpeichern, "Ctrl+S", Qt::Key_S, Qt::ControlModifier,
         PendingCommand::kSpielSpeichern},
        {w.mnuGesSpieleLaden, "Ctrl+O", Qt::Key_O, Qt::ControlModifier,
         PendingCommand::kGesSpieleLaden},
        {w.mnuProgrammEnde, "Ctrl+Q", Qt::Key_Q, Qt::ControlModifier,
         PendingCommand::kProgrammEnde},
        {w.mnuDocVelkor, "F1", Qt::Key_F1, Qt::NoModifier, PendingCommand::kDocVelkor},
    };
    Menu& game = *w.menuNamed("mnuSpiel");
    for (const Case& c : cases) {
        QAction* action = actionOf(c.command);
        ASSERT_NE(action, nullptr) << c.shortcut;
        // Written beside the command in its menu.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText).toStdString(),
                  c.shortcut);

        c.command.enabled = true;
        q.platform.processEvents();
        press(c.key, c.modifiers);
        EXPECT_EQ(q.session.pending, c.chosen) << c.shortcut;
        q.session.pending = PendingCommand::kNone;

        // A disabled command, or one in a menu that cannot be opened, does
        // nothing.
        c.command.enabled = false;
        q.platform.processEvents();
        press(c.key, c.modifiers);
        EXPECT_EQ(q.session.pending, PendingCommand::kNone) << c.shortcut << " disabled";
        c.command.enabled = true;
        game.enabled = false;
        w.menuNamed("mnuInfo")->enabled = false;
        q.platform.processEvents();
        press(c.key, c.modifiers);
        EXPECT_EQ(q.session.pending, PendingCommand::kNone) << c.shortcut << " in a closed menu";
        game.enabled = w.menuNamed("mnuInfo")->enabled = true;
        q.platform.processEvents();
    }
}

// While the player types a number, a shortcut still reaches the menu and
// leaves the number as it was.
TEST_F(MenuKeys, ShortcutsWorkWhileANumberIsTyped) {
    SpielModel& w = spiel();
    w.ZahlArmeen.visible = true;
    w.cmdOK.visible = true;
    q.platform.processEvents();
    auto* box = qobject_cast<QLineEdit*>(q.platform.widgetOf(w, w.ZahlArmeen));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    press(Qt::Key_1, Qt::NoModifier);
    press(Qt::Key_2, Qt::NoModifier);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(q.session.pending, PendingCommand::kSpielSpeichern);
    EXPECT_EQ(box->text(), "12");
}

// All six menus keep their place in the bar of the fixed-width window,
// whatever the size of the desktop's font: none goes behind the bar's
// overflow button.
TEST_F(MenuKeys, AllMenusFitUnderALargeDesktopFont) {
    const QFont desktop = QApplication::font();
    struct Case {
        const char* family;
        int points;
    };
    const Case cases[] = {{"DejaVu Sans", 10}, {"DejaVu Sans", 11}, {"Liberation Sans", 11}};
    for (const Case& c : cases) {
        q.platform.closeAllWindows();
        q.platform.processEvents();
        QApplication::setFont(QFont(c.family, c.points));
        open();
        QMenuBar* menuBar = bar();
        const auto* overflow = menuBar->findChild<QToolButton*>("qt_menubar_ext_button");
        EXPECT_TRUE(overflow == nullptr || !overflow->isVisible()) << c.family << " " << c.points;
        for (QAction* menu : menuBar->actions()) {
            const QRect place = menuBar->actionGeometry(menu);
            EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
            EXPECT_LE(place.right(), menuBar->width() - 1) << menu->text().toStdString();
        }
    }
    QApplication::setFont(desktop);
}

}  // namespace
}  // namespace velkor
