// Option buttons, check boxes, frames and the name boxes of the configuration
// dialog on Qt: what they show and how the user's changes reach the settings.
// Runs on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "tests/qt/qt_app.h"
#include "ui/konfig.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

class QtChoiceControls : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::ensureQApplication(); }

    void SetUp() override {
        k.optScenWelt.value = 1;
        k.chkSound.value = 0;
        k.Sp[1].caption = "Ann";
        q.platform.showWindow(k, true);
        q.platform.processEvents();
    }
    void TearDown() override { q.platform.closeAllWindows(); }

    template <typename W>
    W* widget(const Control& c) {
        return qobject_cast<W*>(q.platform.widgetOf(k, c));
    }

    QtSession q;
    KonfigModel& k = q.session.w.konfig;
    GameState& g = q.session.g;
};

TEST_F(QtChoiceControls, OptionsAndBoxesShowTheModelAndReportTheUsersClicks) {
    auto* world = widget<QRadioButton>(k.optScenWelt);
    auto* europe = widget<QRadioButton>(k.optScenEur);
    auto* sound = widget<QCheckBox>(k.chkSound);
    auto* frame = widget<QGroupBox>(k.frmContintent);
    ASSERT_TRUE(world && europe && sound && frame);
    EXPECT_EQ(frame->title(), "Scenario (I)");
    EXPECT_EQ(europe->text(), "Europe");
    EXPECT_TRUE(world->isChecked());
    EXPECT_FALSE(europe->isChecked());
    EXPECT_FALSE(sound->isChecked());

    europe->click();
    q.platform.processEvents();
    EXPECT_EQ(g.settings.scenario, kEurope);
    EXPECT_EQ(k.optScenEur.value, 1);
    EXPECT_EQ(k.optScenWelt.value, 0);
    EXPECT_FALSE(world->isChecked()) << "the options of a group are exclusive";
    // Clicking the selected option again leaves it selected.
    europe->click();
    q.platform.processEvents();
    EXPECT_TRUE(europe->isChecked());
    EXPECT_EQ(k.optScenEur.value, 1);

    sound->click();
    q.platform.processEvents();
    EXPECT_EQ(g.settings.sound, 1);
    EXPECT_TRUE(q.session.w.spiel.mnuSound.checked);
    EXPECT_EQ(k.chkSound.value, 1);

    // A selection by the program shows without any click.
    k.optScenWelt.value = 1;
    k.optScenEur.value = 0;
    k.optM3.enabled = false;
    q.platform.processEvents();
    EXPECT_TRUE(world->isChecked());
    EXPECT_FALSE(europe->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(k.optM3)->isEnabled());
}

TEST_F(QtChoiceControls, NameBoxSelectsAllOnClickAndFiltersKeys) {
    auto* box = widget<QLineEdit>(k.Sp[1]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->maxLength(), 15);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(box->selectedText(), "Ann");

    auto type = [&](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &down);
        q.platform.processEvents();
    };
    type(Qt::Key_NumberSign, "#");
    EXPECT_EQ(box->text(), "Ann") << "refused, the selection stays";
    type(Qt::Key_Odiaeresis, QString::fromUtf8("Ö"));
    type(Qt::Key_Backspace, "\b");
    type(Qt::Key_Z, "z");
    EXPECT_EQ(k.Sp[1].caption, "Öz");
}

// The keyboard in the configuration dialog as on the desktop: Tab stops
// once in each group of options, at its selected option, and the arrow keys
// select within the group, with the handler a click runs. The keys go in
// through QTest as the window system would deliver them.
TEST(QtKonfigKeys, OneTabStopPerGroupAndTheArrowKeysSelect) {
    test::ensureQApplication();
    const test::WorkFolder folder("konfig-keys");  // OK writes the settings
    QtSession q;
    GameState& g = q.session.g;
    KonfigModel& k = q.session.w.konfig;
    g.settings.powersMinusOne = 1;  // two powers: slots 3 and 4 are out of play
    g.settings.level = kMedium;
    g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
    g.settings.name = {"", "Ann", "Ben", "Cid", "Dee"};
    q.platform.showWindow(q.session.w.spiel, false);

    bool looked = false;
    QTimer::singleShot(0, [&] {
        looked = true;
        QWidget* frame = q.platform.windowOf(k);
        ASSERT_NE(frame, nullptr);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        auto key = [&](Qt::Key which) {
            QTest::keyClick(QApplication::focusWidget(), which);
            q.platform.processEvents();
        };
        auto focused = [&](const Control& c) {
            return QApplication::focusWidget() == q.platform.widgetOf(k, c);
        };
        // Once round the chain of Tab: the options it stops at.
        auto tabStops = [&] {
            q.platform.widgetOf(k, k.cmdStart)->setFocus(Qt::TabFocusReason);
            std::vector<std::string> options;
            for (int n = 0; n < 100; ++n) {
                key(Qt::Key_Tab);
                QWidget* w = QApplication::focusWidget();
                if (w == q.platform.widgetOf(k, k.cmdStart)) break;
                for (const auto& [name, c] : k.controls)
                    if (q.platform.widgetOf(k, *c) == w && c->kind == ControlKind::kOptionButton)
                        options.push_back(name);
            }
            return options;
        };
        EXPECT_EQ(tabStops(), (std::vector<std::string>{"optScenWelt", "optM2", "optLevM",
                                                        "optSp1M", "optSp2C", "optAusgLga"}));

        // Within a group the arrows select, round the end and back.
        q.platform.widgetOf(k, k.optLevM)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Down);
        EXPECT_TRUE(focused(k.optLevS));
        EXPECT_EQ(k.optLevS.value, 1);
        EXPECT_EQ(k.optLevM.value, 0);
        EXPECT_EQ(g.settings.level, kHard);
        EXPECT_TRUE(qobject_cast<QRadioButton*>(q.platform.widgetOf(k, k.optLevS))->isChecked());
        key(Qt::Key_Right);
        EXPECT_EQ(g.settings.level, kEasy);
        key(Qt::Key_Up);
        key(Qt::Key_Left);
        EXPECT_TRUE(focused(k.optLevM));
        EXPECT_EQ(g.settings.level, kMedium);

        // The handlers run as for a click: the scenario changes the map, the
        // number of powers opens slot 3 to the keyboard.
        q.platform.widgetOf(k, k.optScenWelt)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Right);
        EXPECT_EQ(g.settings.scenario, kEurope);
        EXPECT_EQ(q.session.w.spiel.Karte.caption, "02.gif");
        q.platform.widgetOf(k, k.optM2)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Down);
        EXPECT_EQ(g.settings.powersMinusOne, 2);
        EXPECT_TRUE(k.optSpC[3].enabled);
        EXPECT_EQ(tabStops(), (std::vector<std::string>{"optScenEur", "optM3", "optLevM", "optSp1M",
                                                        "optSp2C", "optSp3C", "optAusgLga"}));
        // A group's options that are out of play are passed over.
        k.optM4.enabled = false;
        q.platform.processEvents();
        q.platform.widgetOf(k, k.optM3)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Down);
        EXPECT_TRUE(focused(k.optM2));
        EXPECT_EQ(g.settings.powersMinusOne, 1);

        qobject_cast<QPushButton*>(q.platform.widgetOf(k, k.cmdStart))->click();
    });
    showKonfig(q.session);
    EXPECT_TRUE(looked);
    q.platform.closeAllWindows();
}

}  // namespace
}  // namespace velkor
