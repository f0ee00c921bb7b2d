// The unfinished game: kept at the start of every round, offered at the next
// start of the program, and gone once its game has ended.
#include "files/autosave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>

#include "core/board.h"
#include "core/program.h"
#include "files/file_manager.h"
#include "files/files.h"
#include "files/saved_game_file.h"
#include "rules/rules.h"
#include "tests/opponent_boards.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// What a crash does to the program: it stops wherever it is, without a word.
struct Crash {};

// Dates a file as written at that local time of 2026.
void setWritten(const std::string& name, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    fs::last_write_time(name, std::chrono::file_clock::from_sys(when));
}

// Three generals at the mouse, as the settings file gives them to Main.
void configureThreeHumans(test::ScriptedSession& t) {
    test::GameSetup{.powers = 3, .humans = kPlayers, .blitzkrieg = 1, .seed = 2026, .splash = true}
        .apply(t.session);
}

// A saved game of two powers, as the running game writes it.
std::vector<std::uint8_t> aSavedGame() {
    test::ScriptedSession maker;
    layCardDeck(maker.session);
    test::setBoard(maker.g, 1, {{3, 2, 3}});
    maker.g.settings.powersMinusOne = 1;
    return encodeSavedGame(savedGameOf(maker.g));
}

const char* const kQuestion = "msgbox Velkor: Continue the unfinished game";

TEST(UnfinishedGame, ACrashInRoundThreeIsOfferedAtTheNextStartAndGoesOnFromThatRound) {
    test::PlayFolder folder;

    // 1. A game breaks off in round 3, at its first battle or at the latest
    // as the round ends; nothing is quit and nothing unwinds through Main.
    SavedGame roundThree;
    std::uint8_t firstOfRoundThree = 0;
    {
        test::ScriptedSession t;
        configureThreeHumans(t);
        t.g.introShown = 1;
        HumanBot bot(t.session, t.platform, 2026);
        struct CrashInRoundThree : GameObserver {
            int rounds = 0;
            SavedGame* board;
            std::uint8_t* first;
            void roundEnded(Session& s) override {
                if (++rounds == 3) throw Crash{};
                // What round 3 begins with.
                if (rounds == 2) *board = savedGameOf(s.g), *first = s.g.turnOrder[1];
            }
            void battleFought(Session&) override {
                if (rounds == 2) throw Crash{};
            }
        } crash;
        crash.board = &roundThree;
        crash.first = &firstOfRoundThree;
        t.session.observer = &crash;
        EXPECT_THROW(runProgram(t.session), Crash);
        ASSERT_EQ(crash.rounds, 2) << "the crash came in round 3";
    }
    ASSERT_TRUE(fs::exists("AUTOSAVE.SVD"));
    setWritten("AUTOSAVE.SVD", 3, 14, 14, 35);
    const std::vector<std::uint8_t> kept = test::fileBytes("AUTOSAVE.SVD");
    const std::vector<std::string> asked{std::string(kQuestion) + "\r\nof 03/14  14:35 hrs ?"};

    // 2. "No": a new game as always; the file waits for the next game's
    // first round, which this one does not reach.
    {
        test::ScriptedSession t;
        t.platform.answerMessageBox(MsgResult::kNo)
            .chooseMenu("Quit program")
            .answerMessageBox(MsgResult::kYes);
        EXPECT_EQ(runProgram(t.session), 0);
        EXPECT_EQ(t.platform.actionsLeft(), 0u);
        EXPECT_EQ(test::linesStartingWith(t.platform.log, kQuestion), asked);
        EXPECT_EQ(t.platform.log[0], "show Velkor") << "after the splash";
        EXPECT_EQ(t.g.startMode, 0);
        EXPECT_FALSE(t.w.mnuGesSpieleLaden.enabled) << "the file manager has nothing to list";
        EXPECT_EQ(test::fileBytes("AUTOSAVE.SVD"), kept);
    }

    // 3. "Yes": the configuration of a loaded game, then round 3 again as
    // it began, with the power whose turn it was.
    {
        test::ScriptedSession t;
        t.platform.answerMessageBox(MsgResult::kYes);
        bool compared = false;
        int firstToMove = 0;
        t.platform.whenIdle = [&](WaitKind) {
            if (!compared) {
                compared = true;
                EXPECT_EQ(t.g.startMode, 1);
                EXPECT_EQ(t.g.selectedFile, "AUTOSAVE.SVD");
                EXPECT_TRUE(savedGameOf(t.g) == roundThree) << "the board as it was saved";
            }
            if (t.g.currentPlayer == 0) {
                t.platform.pressOk();
                return;
            }
            firstToMove = t.g.currentPlayer;
            t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
        };
        EXPECT_EQ(runProgram(t.session), 0);
        EXPECT_TRUE(compared);
        EXPECT_EQ(test::linesStartingWith(t.platform.log, kQuestion), asked);
        EXPECT_EQ(test::linesStartingWith(t.platform.log, "show Velkor Configuration").size(), 1u);
        EXPECT_EQ(firstToMove, firstOfRoundThree);
        // Quitting keeps the game for the next start: the round written
        // again, the same as before.
        EXPECT_EQ(test::fileBytes("AUTOSAVE.SVD"), kept);
    }
}

TEST(UnfinishedGame, AGamePlayedToItsEndLeavesNone) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    test::GameSetup{
        .scenario = kEurope, .powers = 2, .humans = kPlayers, .blitzkrieg = 1, .seed = 7}
        .apply(t.session);
    HumanBot bot(t.session, t.platform, 7);
    struct Watch : GameObserver {
        int rounds = 0, written = 0;
        void roundEnded(Session&) override {
            ++rounds;
            written += fs::exists("AUTOSAVE.SVE");
        }
    } watch;
    t.session.observer = &watch;
    EXPECT_EQ(runProgram(t.session), 0);
    ASSERT_GT(watch.rounds, 0);
    EXPECT_EQ(watch.written, watch.rounds) << "kept through every round";
    EXPECT_EQ(t.platform.log.back(), "msgbox New game or quit VELKOR ?: Start a new game ?");
    EXPECT_FALSE(fs::exists("AUTOSAVE.SVE"));
    EXPECT_FALSE(fs::exists("AUTOSAVE.SVD"));
}

// The ways a running game ends, once its first round has begun.
TEST(UnfinishedGame, AnotherGameRemovesItAndQuittingKeepsIt) {
    struct Case {
        const char* end;
        std::function<void(ScriptedPlatform&)> act;
        bool kept;
    };
    const Case cases[] = {
        {"Quit program",
         [](ScriptedPlatform& p) {
             p.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
         },
         true},
        {"close box", [](ScriptedPlatform& p) { p.closeBox().answerMessageBox(MsgResult::kYes); },
         true},
        {"New game",
         [](ScriptedPlatform& p) {
             p.chooseMenu("New game")
                 .answerMessageBox(MsgResult::kYes)
                 .chooseMenu("Quit program")
                 .answerMessageBox(MsgResult::kYes);
         },
         false},
        {"a loaded game",
         [](ScriptedPlatform& p) {
             p.chooseMenu("Load saved games")
                 .selectListItem("File manager", "ListView", "12/13  08:00 hrs")
                 .pressDialogButton("File manager", "cmdAction")
                 .answerMessageBox(MsgResult::kYes)
                 .chooseMenu("Quit program")
                 .answerMessageBox(MsgResult::kYes);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        test::PlayFolder folder;
        test::ScriptedSession t;
        configureThreeHumans(t);
        t.g.introShown = 1;
        // A saved game of the program's own to load.
        test::writeFile("12130800.SVD", aSavedGame());
        bool ended = false;
        t.platform.whenIdle = [&](WaitKind) {
            if (t.g.currentPlayer == 0) {
                t.platform.pressOk();
            } else if (!ended) {
                ended = true;
                EXPECT_TRUE(fs::exists("AUTOSAVE.SVD")) << "written as the round began";
                c.act(t.platform);
            }
        };
        EXPECT_EQ(runProgram(t.session), 0);
        EXPECT_TRUE(ended);
        EXPECT_EQ(t.platform.actionsLeft(), 0u);
        EXPECT_EQ(fs::exists("AUTOSAVE.SVD"), c.kept);
    }
}

TEST(UnfinishedGame, ADamagedOneIsReportedAndKeptAndTheStartGoesOn) {
    test::PlayFolder folder;
    const std::vector<std::uint8_t> damaged{17, 0, 1, 2, 0};
    test::writeFile("AUTOSAVE.SVD", damaged);
    test::ScriptedSession t;
    t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
    EXPECT_EQ(runProgram(t.session), 0);
    const auto& log = t.platform.log;
    EXPECT_EQ(
        test::linesStartingWith(log, "msgbox Damaged file:"),
        (std::vector<std::string>{"msgbox Damaged file: The saved game AUTOSAVE.SVD is damaged:\r\n"
                                  "the file ends too early.\r\n\r\n"
                                  "It is kept as AUTOSAVE-damaged.SVD and cannot be loaded."}));
    EXPECT_TRUE(test::linesStartingWith(log, kQuestion).empty());
    EXPECT_EQ(test::linesStartingWith(log, "show Velkor Configuration").size(), 1u);
    EXPECT_EQ(t.g.startMode, 0);
    EXPECT_FALSE(fs::exists("AUTOSAVE.SVD")) << "out of the way of the next round";
    EXPECT_EQ(test::fileBytes("AUTOSAVE-damaged.SVD"), damaged);
}

// Both scenarios' files are there only after a crash between writing one and
// removing the other: the one written last is offered.
TEST(UnfinishedGame, OfTwoTheOneWrittenLastIsOffered) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    t.g.settings.scenario = kWorld;
    const std::vector<std::uint8_t> game = aSavedGame();
    test::writeFile("AUTOSAVE.SVD", game);
    test::writeFile("AUTOSAVE.SVE", game);
    setWritten("AUTOSAVE.SVD", 5, 1, 9, 0);
    setWritten("AUTOSAVE.SVE", 5, 1, 9, 1);
    t.platform.answerMessageBox(MsgResult::kYes);
    offerUnfinishedGame(t.session);
    EXPECT_EQ(t.platform.log.back(), std::string(kQuestion) + "\r\nof 05/01  09:01 hrs ?");
    EXPECT_EQ(t.g.selectedFile, "AUTOSAVE.SVE");
    EXPECT_EQ(t.g.startMode, 1);
}

}  // namespace
}  // namespace velkor
