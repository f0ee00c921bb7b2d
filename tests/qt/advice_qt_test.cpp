// The command "Advice" at the real window: Ctrl+H while a person's prompt
// waits shows the advisor's move in a box (whose text a screen reader reads),
// marks the countries it names on the map, and the marks go once the player
// acts. Keys and clicks go in through QTest; runs on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <regex>
#include <set>

#include "core/session.h"
#include "rules/rules.h"
#include "tests/qt/qt_game.h"
#include "ui/advice_model.h"

namespace velkor {
namespace {

class QtAdvice : public test::QtGameTest {
  protected:
    QWidget* openGame() {
        spiel.reset();
        spiel.Karte.caption = "01.gif";
        dealBoard(kWorld);
        // The borders, so that Peru's five armies can attack.
        EXPECT_TRUE(loadMapData(g));
        disableOtherScenarioImages(q.session);
        g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
        g.settings.level = kHard;
        g.settings.airborne = 0;
        g.turnOrder = {0, 1, 2, 0, 0};
        g.currentPlayer = 1;
        g.currentKind = kHuman;
        q.session.advicePlayouts = 24;
        q.platform.showWindow(spiel, false);
        q.platform.processEvents();
        QWidget* frame = q.platform.windowOf(spiel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        frame->activateWindow();
        return frame;
    }

    // The countries whose pictures are drawn with the mark's frame.
    std::set<int> markedOnScreen() {
        std::set<int> marked;
        for (int c = 1; c <= kCountries; ++c) {
            auto* picture = qobject_cast<QFrame*>(widget(spiel, spiel.img[c]));
            if (picture && picture->frameShape() == QFrame::Box) marked.insert(c);
        }
        return marked;
    }
};

QMessageBox* adviceBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w);
            box && box->isVisible() && box->windowTitle() == "Advice")
            return box;
    return nullptr;
}

TEST_F(QtAdvice, CtrlHShowsTheMoveAndMarksItsCountriesUntilThePlayerActs) {
    QWidget* frame = openGame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(spiel.mnuAdvice.enabled) << "no prompt waits yet";

    std::string sentence;
    std::string heard;
    std::set<int> markedWhileShown, expected;
    bool enabledAtThePrompt = false, answered = false, pressed = false;
    QPointer<QMessageBox> box;
    QTimer user;
    int ticks = 0;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (answered) return;
        if (++ticks > 3000 && !box) {
            // A minute without the box: the test fails rather than hangs.
            answered = true;
            g.yesNoAnswer = 2;
            g.okPressed = 1;
            return;
        }
        if (!box && sentence.empty()) {
            // The question waits: the player asks for advice.
            if (!spiel.cmdNein.visible) return;
            enabledAtThePrompt = spiel.mnuAdvice.enabled;
            box = adviceBox();
            if (!box) {
                // Once: the advisor thinks a moment before the box shows.
                if (!pressed)
                    QTest::keyClick(frame->windowHandle(), Qt::Key_H, Qt::ControlModifier);
                pressed = true;
                return;
            }
        }
        if (box && sentence.empty()) {
            sentence = box->text().toStdString();
            QAccessibleInterface* text = nullptr;
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box))
                for (int k = 0; k < a->childCount(); ++k)
                    if (a->child(k)->text(QAccessible::Name) == box->text()) text = a->child(k);
            if (text) heard = text->text(QAccessible::Name).toStdString();
            markedWhileShown = markedOnScreen();
            // The player closes the box ...
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return;
        }
        if (box) return;
        // ... and answers the question.
        answered = true;
        auto* no = qobject_cast<QPushButton*>(widget(spiel, spiel.cmdNein));
        QTest::mouseClick(no, Qt::LeftButton);
    });
    user.start(20);
    checkAttackOptions(q.session);
    askAttack(q.session, 0);
    user.stop();

    EXPECT_TRUE(enabledAtThePrompt);
    ASSERT_FALSE(sentence.empty());
    EXPECT_TRUE(sentence.rfind("Attack ", 0) == 0 || sentence == "End your attacks.") << sentence;
    EXPECT_EQ(heard, sentence) << "a screen reader reads the same sentence";
    // The two countries the sentence names are marked, and only those.
    std::smatch named;
    if (std::regex_match(sentence, named, std::regex("Attack (.+) from (.+) with \\d+ arm.*"))) {
        for (int c = 1; c <= kCountries; ++c)
            if (g.countryNames[c] == named[1].str() || g.countryNames[c] == named[2].str())
                expected.insert(c);
        EXPECT_EQ(expected.size(), 2u) << sentence;
    }
    EXPECT_EQ(markedWhileShown, expected) << sentence;
    // The player acted: the marks are gone and the command waits for the
    // next prompt.
    q.platform.processEvents();
    EXPECT_TRUE(markedOnScreen().empty());
    EXPECT_FALSE(spiel.mnuAdvice.enabled);
}

}  // namespace
}  // namespace velkor
