// The main window's inputs and the ways the logic waits for them.
#include <gtest/gtest.h>

#include "tests/support.h"
#include "ui/events.h"
#include "ui/wait.h"

namespace velkor {
namespace {

using MainWindow = test::BoardFixture;

// Each case types digits, optionally ending with Enter. A limit of 1 gets the singular "army", and
// "000" counts as zero, not as an empty entry.
TEST_F(MainWindow, NumberFieldAcceptsOnlyOneToTheLimit) {
    struct Case {
        int limit;
        std::string typed;
        bool viaEnter;
        const char* message;  // nullptr = accepted
    };
    const Case cases[] = {
        {9, "12", false, "msgbox Error: Maximum 9 armies !"},
        {1, "5", true, "msgbox Error: Maximum 1 army !"},
        {9, "0", false, "msgbox Error: Zero entered !"},
        {9, "000", true, "msgbox Error: Zero entered !"},
        {9999, "9999", false, nullptr},
        {3, "x3", true, nullptr},  // keys other than digits never reach the field
    };
    for (const Case& c : cases) {
        // Clearing the log means only this case's message boxes are counted.
        p.log.clear();
        p.typeNumber(c.typed, c.viaEnter);
        // A refused number leaves askNumber waiting, so a "1" is typed afterwards to give it a
        // number it accepts.
        if (c.message) p.typeNumber("1");
        ASSERT_TRUE(askNumber(s, c.limit)) << c.typed;
        EXPECT_FALSE(t.w.cmdOK.visible);
        const auto boxes = test::linesStartingWith(p.log, "msgbox");
        if (c.message) {
            ASSERT_EQ(boxes.size(), 1u) << c.typed;
            EXPECT_EQ(boxes[0], c.message);
            EXPECT_EQ(g.enteredNumber, 1) << "the next digits replace the refused number";
        } else {
            EXPECT_TRUE(boxes.empty()) << c.typed;
            // Parses from the first digit, so "x3" expects 3, because the letter never reached the
            // field.
            EXPECT_EQ(g.enteredNumber,
                      std::stoi(c.typed.substr(c.typed.find_first_of("0123456789"))));
        }
    }
}

// Drives the event handlers directly, without askNumber, so numberLimit is set by hand.
TEST_F(MainWindow, RefusedNumberGivesTheFieldBackSelected) {
    p.log.clear();
    g.numberLimit = 5;
    t.w.cmdOK.visible = true;
    t.w.ZahlArmeen.visible = true;
    // An empty field only gets the focus back.
    onClick(s, t.w, t.w.cmdOK);
    EXPECT_TRUE(t.w.cmdOK.visible);
    EXPECT_TRUE(t.w.ZahlArmeen.focusRequested);
    EXPECT_FALSE(t.w.ZahlArmeen.selectAllRequested);
    EXPECT_TRUE(p.log.empty());

    // 8 exceeds the limit of 5: OK stays shown and the field is selected, so the next digits
    // replace it, though enteredNumber already holds 8.
    onTextChanged(s, t.w, t.w.ZahlArmeen, "8");
    onClick(s, t.w, t.w.cmdOK);
    EXPECT_TRUE(t.w.cmdOK.visible);
    EXPECT_TRUE(t.w.ZahlArmeen.selectAllRequested);
    EXPECT_EQ(g.enteredNumber, 8);

    // Backspace and letters are discarded; pasted text keeps four digits.
    EXPECT_FALSE(acceptsKey(s, t.w, t.w.ZahlArmeen, U'\b'));
    EXPECT_FALSE(acceptsKey(s, t.w, t.w.ZahlArmeen, U'a'));
    EXPECT_TRUE(acceptsKey(s, t.w, t.w.ZahlArmeen, U'0'));
    // The letters are dropped from "1a2b345", leaving 12345, which is cut to its first four
    // digits, 1234.
    onTextChanged(s, t.w, t.w.ZahlArmeen, "1a2b345");
    EXPECT_EQ(t.w.ZahlArmeen.caption, "1234");
}

// In Europe image 49 stands for country 7, while image 7 belongs to no country of that scenario
// and leaves the click unset.
TEST_F(MainWindow, OnlyTheImagesOfTheScenarioInPlayReportClicks) {
    loadScenario(kEurope);
    onClick(s, t.w, t.w.img[49]);
    EXPECT_EQ(g.clickedCountry, 7);
    g.clickedCountry = 0;
    onClick(s, t.w, t.w.img[7]);
    EXPECT_EQ(g.clickedCountry, 0);
}

TEST_F(MainWindow, WaitsEndAfterAnHourAndPausesLastTheirLength) {
    // With time passing and no scripted input, each wait runs out after 3600 seconds and returns
    // false.
    p.letTimePass = true;
    const double start = p.clock;
    g.enteredNumber = 17;
    EXPECT_FALSE(askNumber(s, 5));
    EXPECT_EQ(g.enteredNumber, 17) << "the previous number stays";
    EXPECT_NEAR(p.clock - start, 3600, 1.0);

    for (WaitKind kind : {WaitKind::kQuestion, WaitKind::kAcknowledge, WaitKind::kClick}) {
        const double before = p.clock;
        EXPECT_FALSE(waitForInput(s, kind));
        EXPECT_NEAR(p.clock - before, 3600, 1.0) << waitKindName(kind);
    }

    // A pause of n seconds lasts more than n seconds from the whole second
    // noted, so between n - 0.5 and n + 0.5 seconds.
    for (double offset : {0.0, 0.4, 0.6}) {
        // Rounded to the nearest whole second, 1000.4 is noted as 1000 and the pause lasts just
        // over 2.6 s, while 1000.6 is noted as 1001 and it lasts just over 3.4 s.
        p.clock = 1000 + offset;
        pauseWithEvents(s, 3);
        EXPECT_GE(p.clock - (1000 + offset), 2.5);
        EXPECT_LE(p.clock - (1000 + offset), 3.5);
    }
}

TEST_F(MainWindow, PausesLeaveClicksForTheNextWaitForAClick) {
    // The click arrives during a pause, which leaves it queued; the following wait for a click
    // takes it.
    p.clickCountry(11);
    pauseWithEvents(s, 2);
    EXPECT_EQ(p.actionsLeft(), 1u);
    EXPECT_TRUE(waitForInput(s, WaitKind::kClick));
    EXPECT_EQ(g.clickedCountry, 11);
    // Each wait for a click starts from no click: a stale one is never taken.
    p.letTimePass = true;
    EXPECT_FALSE(waitForInput(s, WaitKind::kClick));
}

TEST_F(MainWindow, SoundAndBlitzkriegFlipTheirSwitchAndCheckMark) {
    g.settings.blitzkrieg = 0;
    g.settings.sound = 5;  // anything but 0 counts as on and becomes 0
    // Both choices are queued; after the two pauses, blitzkrieg goes from 0 to 1 and sound from 5
    // to 0, each with its check mark.
    p.chooseMenu("Blitzkrieg on").chooseMenu("Sound on");
    pauseWithEvents(s, 1);
    pauseWithEvents(s, 1);
    EXPECT_EQ(g.settings.blitzkrieg, 1);
    EXPECT_TRUE(t.w.mnuBlitzkrieg.checked);
    EXPECT_EQ(g.settings.sound, 0);
    EXPECT_FALSE(t.w.mnuSound.checked);
}

TEST_F(MainWindow, QuitQuestionsKeepTheGameOnNo) {
    for (const char* command : {"close box", "Quit program", "New game"}) {
        p.log.clear();
        // On No the pause returns normally and only the question box is logged. "New game" asks a
        // different question from the two ways of quitting.
        p.chooseMenu(command).answerMessageBox(MsgResult::kNo);
        EXPECT_NO_THROW(pauseWithEvents(s, 1)) << command;
        ASSERT_EQ(p.log.size(), 1u);
        EXPECT_EQ(p.log[0], std::string(command) == "New game"
                                ? "msgbox New game ?: Quit the current game ?"
                                : "msgbox Velkor: Quit VELKOR ?");
    }
}

TEST_F(MainWindow, CloseBoxClosesTheRecordQuitProgramDoesNot) {
    g.recordRow = 1;
    p.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
    EXPECT_THROW(pauseWithEvents(s, 1), GameEnded);
    EXPECT_EQ(g.recordRow, 1);
    // Unlike "Quit program", which leaves recordRow at 1, the close box adds the closing snapshot
    // and ends with quitProgram set.
    p.closeBox().answerMessageBox(MsgResult::kYes);
    try {
        pauseWithEvents(s, 1);
        FAIL() << "the close box did not end the program";
    } catch (const GameEnded& e) {
        EXPECT_TRUE(e.quitProgram);
    }
    EXPECT_EQ(g.recordRow, 43) << "the closing snapshot was added";
}

}  // namespace
}  // namespace velkor
