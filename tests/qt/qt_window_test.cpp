// The Qt windows against their models: places in pixels, the menu bar, and
// the way clicks and typed keys reach the game state. Runs on Qt's offscreen
// platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include "core/board.h"
#include "tests/qt/qt_app.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

class QtWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::ensureQApplication(); }

    void SetUp() override {
        q.platform.showWindow(spiel(), false);
        q.platform.processEvents();
    }
    void TearDown() override { q.platform.closeAllWindows(); }

    SpielModel& spiel() { return q.session.w.spiel; }
    QWidget* widget(const Control& c) { return q.platform.widgetOf(spiel(), c); }
    QWidget* client() { return q.platform.windowOf(spiel())->findChild<QWidget*>("client"); }

    // A left click where a user would click: at the centre of the control,
    // delivered to whatever widget lies on top there.
    void clickOn(const Control& c) {
        const QPoint at = widget(c)->geometry().center();
        QWidget* target = client()->childAt(at);
        ASSERT_NE(target, nullptr);
        const QPointF local = target->mapFrom(client(), at);
        const QPointF global = target->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        q.platform.processEvents();
    }

    void type(QWidget* target, int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    QtSession q;
};

TEST_F(QtWindowTest, MainWindowControlsStandAtTheirTwipPlaces) {
    SpielModel& w = spiel();
    ASSERT_NE(client(), nullptr);
    EXPECT_EQ(client()->size(), QSize(612, 487));  // 9180 x 7305 twips

    struct Case {
        const Control& control;
        QRect pixels;
    };
    const Case cases[] = {
        {w.img[1], QRect(34, 140, 17, 17)},      // World country 1 at (510, 2100)
        {w.img[49], QRect(224, 348, 17, 17)},    // Europe country 7 at (3360, 5220)
        {w.cmdJa, QRect(360, 24, 241, 25)},      // (5400, 360) 3615 x 375
        {w.Karte, QRect(0, 104, 613, 384)},      // (0, 1560) 9195 x 5760
        {w.ZahlArmeen, QRect(115, 67, 33, 19)},  // (1726, 1000) 495 x 285
        {w.cmdFlg[4], QRect(320, 60, 25, 25)},   // (4800, 900) 375 x 375
        {w.Ln1, QRect(304, 29, 285, 1)},         // (4560, 435) to (8839, 435)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(w.nameOf(&c.control));
        ASSERT_NE(widget(c.control), nullptr);
        EXPECT_EQ(widget(c.control)->geometry(), c.pixels);
    }
    // Labels sized to their text keep their left top corner.
    EXPECT_EQ(widget(w.z[1])->pos(), QPoint(35, 129));  // (525, 1935)
    EXPECT_EQ(widget(w.lblEingabe)->pos(), QPoint(8, 67));

    // The renderer follows later changes of the model.
    w.cmdJa.caption = "Attack !";
    w.cmdJa.visible = true;
    w.lblUeberschrift.left = 120;
    q.platform.processEvents();
    auto* ja = qobject_cast<QPushButton*>(widget(w.cmdJa));
    ASSERT_NE(ja, nullptr);
    EXPECT_EQ(ja->text(), "Attack !");
    EXPECT_TRUE(ja->isVisible());
    EXPECT_EQ(widget(w.lblUeberschrift)->x(), 8);
}

TEST_F(QtWindowTest, RightAlignedLabelsSizedToTheirTextEndAtTheirLeft) {
    SpielModel& w = spiel();
    auto rightEdge = [&](const Control& c) {
        const QRect r = widget(c)->geometry();
        return r.x() + r.width();
    };

    // A panel number grows leftwards: its right edge stays at 8775 twips.
    w.lblArmLaend.caption = " 3";
    q.platform.processEvents();
    const int narrow = widget(w.lblArmLaend)->width();
    w.lblArmLaend.caption = " 1234";
    q.platform.processEvents();
    EXPECT_GT(widget(w.lblArmLaend)->width(), narrow);
    EXPECT_EQ(rightEdge(w.lblArmLaend), 585);

    // The dice layout of a battle: names and dice end where the layout
    // says, the loss words start there.
    setBattlePanelLayout(q.session, 0);
    w.LabelKont[1].caption = "Dice pips Corvin Malde:";
    w.Zahl[1].caption = " 6";
    w.LabelKont[2].caption = " 5";
    w.Zahl[3].caption = "armies lost";
    q.platform.processEvents();
    EXPECT_EQ(rightEdge(w.LabelKont[1]), 431);  // 6460
    EXPECT_EQ(rightEdge(w.Zahl[1]), 448);       // 6720
    EXPECT_EQ(rightEdge(w.LabelKont[2]), 464);  // 6960
    EXPECT_EQ(widget(w.Zahl[3])->x(), 528);     // 7920, left-aligned

    // A change of alignment alone moves the label too.
    w.Zahl[3].align = Align::kRight;
    q.platform.processEvents();
    EXPECT_EQ(rightEdge(w.Zahl[3]), 528);
}

TEST_F(QtWindowTest, MenuBarShowsTheModelsMenus) {
    SpielModel& w = spiel();
    auto* bar = q.platform.windowOf(w)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(menus[k]->text().toStdString(), w.menus[k].caption);
        // Each command, and a separator line exactly where the model has one.
        QStringList expected, shown;
        for (const MenuCommand* m : w.menus[k].commands) {
            expected << QString::fromStdString(m->caption);
            if (m->separatorAfter && m != w.menus[k].commands.back()) expected << "-";
        }
        for (const QAction* a : menus[k]->menu()->actions())
            if (a->isVisible()) shown << (a->isSeparator() ? QString("-") : a->text());
        EXPECT_EQ(shown, expected) << w.menus[k].caption;
    }

    // Enabled state and check marks follow the model, also after the user
    // chose a command (Qt would otherwise flip the mark by itself).
    auto command = [&](int menu, const std::string& caption) -> QAction* {
        for (QAction* a : menus[menu]->menu()->actions())
            if (a->text().toStdString() == caption) return a;
        return nullptr;
    };
    QAction* sound = command(4, w.mnuSound.caption);
    QAction* load = command(0, w.mnuGesSpieleLaden.caption);
    ASSERT_TRUE(sound && load);
    EXPECT_FALSE(load->isEnabled());
    EXPECT_FALSE(sound->isChecked());
    w.mnuSound.checked = true;
    w.mnuGesSpieleLaden.enabled = true;
    q.platform.processEvents();
    EXPECT_TRUE(sound->isChecked());
    EXPECT_TRUE(load->isEnabled());
    sound->trigger();
    q.platform.processEvents();
    EXPECT_EQ(q.session.pending, PendingCommand::kSound);
    EXPECT_TRUE(sound->isChecked());
}

TEST_F(QtWindowTest, ADisabledMenuCannotBeOpenedNorItsCommandsChosen) {
    SpielModel& w = spiel();
    auto* bar = q.platform.windowOf(w)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* anzeigen = bar->actions().at(3);
    EXPECT_TRUE(anzeigen->isEnabled());
    w.menuNamed("mnuAnzeigen")->enabled = false;
    q.platform.processEvents();
    EXPECT_FALSE(anzeigen->isEnabled());
    anzeigen->menu()->actions().at(0)->trigger();
    q.platform.processEvents();
    EXPECT_EQ(q.session.pending, PendingCommand::kNone);
    w.menuNamed("mnuAnzeigen")->enabled = true;
    q.platform.processEvents();
    EXPECT_TRUE(anzeigen->isEnabled());
}

TEST_F(QtWindowTest, WithEuropeInPlayOnlyEuropeanCountriesReportClicks) {
    SpielModel& w = spiel();
    // The logic disables the images of the scenario not in play.
    for (int k = 1; k <= 42; ++k) w.img[k].enabled = false;
    q.platform.processEvents();

    clickOn(w.img[49]);
    EXPECT_EQ(q.session.g.clickedCountry, 7);

    q.session.g.clickedCountry = 0;
    clickOn(w.img[1]);
    EXPECT_EQ(q.session.g.clickedCountry, 0);
    clickOn(w.Karte);
    EXPECT_EQ(q.session.g.clickedCountry, 0);
}

TEST_F(QtWindowTest, NumberEntryTakesDigitsAndEnterPressesOk) {
    SpielModel& w = spiel();
    q.session.g.numberLimit = 9999;
    w.ZahlArmeen.visible = true;
    w.cmdOK.visible = true;
    w.ZahlArmeen.focusRequested = true;
    q.platform.processEvents();
    EXPECT_FALSE(w.ZahlArmeen.focusRequested);  // a request is carried out once

    auto* box = qobject_cast<QLineEdit*>(widget(w.ZahlArmeen));
    ASSERT_NE(box, nullptr);
    type(box, Qt::Key_1, "1");
    type(box, Qt::Key_X, "x");  // refused by the field's key filter
    type(box, Qt::Key_2, "2");
    q.platform.processEvents();
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(w.ZahlArmeen.caption, "12");

    type(box, Qt::Key_Return, "\r");
    q.platform.processEvents();
    EXPECT_EQ(q.session.g.enteredNumber, 12);
    EXPECT_FALSE(w.cmdOK.visible);
    EXPECT_TRUE(widget(w.cmdOK)->isHidden());

    // The logic empties the field for the next number.
    w.ZahlArmeen.caption.clear();
    q.platform.processEvents();
    EXPECT_EQ(box->text(), "");
}

}  // namespace
}  // namespace velkor
