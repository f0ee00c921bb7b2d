// Start-up, the turn cycle, and ending or restarting a running game.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/board.h"
#include "core/program.h"
#include "core/turn_cycle.h"
#include "files/files.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"

namespace velkor {
namespace {

TEST(StartUp, MissingFileStopsAtTheFirstOneMissing) {
    test::PlayFolder folder(test::FolderStart::kDataCopies);
    folder.remove("VELKOR03.BIN");
    folder.remove("30.gif");
    test::ScriptedSession t;
    EXPECT_EQ(runProgram(t.session), 1);
    // The check runs while the splash shows; nothing comes after the message.
    EXPECT_EQ(test::linesStartingWith(t.platform.log, "show"),
              (std::vector<std::string>{"show Velkor"}))
        << "no window but the splash";
    EXPECT_EQ(test::linesStartingWith(t.platform.log, "msgbox"),
              (std::vector<std::string>{
                  "msgbox Sorry...: Missing file VELKOR03.BIN - cannot start program !"}));
    EXPECT_EQ(t.platform.log.back(), test::linesStartingWith(t.platform.log, "msgbox").back());
}

TEST(StartUp, DataFilesAreFoundWhateverTheirLetterCase) {
    test::PlayFolder folder(test::FolderStart::kDataCopies);
    // The check asks for "08.GIF"; the files are stored in lower case.
    ASSERT_TRUE(std::filesystem::exists(folder.path() / "08.gif"));
    test::ScriptedSession t;
    t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
    test::GameSetup{.humans = kPlayers, .splash = true}.apply(t.session);
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_TRUE(test::linesStartingWith(t.platform.log, "msgbox Sorry").empty());
}

TEST(StartUp, SplashOnlyOnTheFirstStartAndSoundOnlyWhenSwitchedOn) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    test::GameSetup{.humans = kPlayers, .splash = true}.apply(t.session);
    // The first game: splash for five seconds; the human's first click wait
    // gets "New game"; the second game starts without splash and is quit.
    t.platform.chooseMenu("New game")
        .answerMessageBox(MsgResult::kYes)
        .chooseMenu("Sound on")
        .chooseMenu("Quit program")
        .answerMessageBox(MsgResult::kYes);
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_EQ(test::linesStartingWith(t.platform.log, "show Velkor v3.1").size(), 2u);
    EXPECT_EQ(std::count(t.platform.log.begin(), t.platform.log.end(), "show Velkor"), 1)
        << "the splash window once";
    EXPECT_EQ(t.platform.log[0], "show Velkor");
    EXPECT_TRUE(t.platform.sounds.empty());
    EXPECT_EQ(t.platform.waits.front(), "pause");
}

TEST(StartUp, NewGameDuringAWaitLeavesNothingOfTheOldGame) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    test::GameSetup{.humans = kPlayers}.apply(t.session);
    // Game one waits for OK under its start situation and gets "New game";
    // game two waits for the same OK and gets "Quit program".
    t.platform.chooseMenu("New game")
        .answerMessageBox(MsgResult::kYes)
        .chooseMenu("Quit program")
        .answerMessageBox(MsgResult::kYes);
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_EQ(t.platform.actionsLeft(), 0u);
    // Exactly one wait per game: game one's wait never went on after the
    // restart, and nothing of it was played.
    EXPECT_EQ(t.platform.waits, (std::vector<std::string>{"acknowledge", "acknowledge"}));
    EXPECT_EQ(test::linesStartingWith(t.platform.log, "show Velkor v3.1").size(), 2u);
    int armies = 0;
    for (int c = 1; c <= kCountries; ++c) armies += t.g.armiesOn(c);
    EXPECT_EQ(armies, 42) << "game two was dealt afresh and nobody deployed";
    EXPECT_TRUE(t.platform.openWindows.empty());
}

TEST(TurnCycle, APlayerWhoIsOutOnlyShowsHisTurn) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    Session& s = t.session;
    GameState& g = t.g;
    g.settings.powersMinusOne = 2;
    g.settings.kind = {0, 1, 1, 1, 0};
    g.settings.name = {"", "Ann", "Ben", "Cid", ""};
    g.turnOrder = {0, 2, 3, 1, 0};
    g.rankName[3] = "Cid";
    g.currentPlayer = 2;
    s.platform.showWindow(t.w, false);

    playTurn(s, 2);  // position 2 is player 3, who is out
    EXPECT_EQ(g.currentPlayer, 3);
    EXPECT_EQ(g.currentKind, kOut);
    EXPECT_EQ(t.w.lblSpAmZug.caption, "Turn of Cid");
    EXPECT_TRUE(t.platform.waits.empty()) << "no deployment, no attack, no question";
    EXPECT_FALSE(t.w.mnuZeigeKarten.enabled);

    // Player 1, who has cards and is human, may look at them.
    g.cardsHeld[1][4] = 1;
    setCurrentPlayer(s, 3);
    EXPECT_EQ(g.currentKind, kHuman);
    // A general without a name is not taken for an eliminated one.
    g.settings.name[1] = "";
    g.rankName[3] = "";
    g.rankName[4] = "";
    setCurrentPlayer(s, 3);
    EXPECT_EQ(g.currentKind, kHuman);
    // A position without a player leaves no one current.
    setCurrentPlayer(s, 4);
    EXPECT_EQ(g.currentPlayer, 0);
    EXPECT_EQ(g.currentKind, 0);
}

}  // namespace
}  // namespace velkor
