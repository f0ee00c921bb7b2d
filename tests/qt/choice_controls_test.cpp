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
#include <QRadioButton>

#include "tests/qt/qt_app.h"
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

}  // namespace
}  // namespace velkor
