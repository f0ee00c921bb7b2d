// Saving and loading games in play, and the file manager that chooses and
// deletes saved games and game records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/board.h"
#include "core/program.h"
#include "files/file_manager.h"
#include "files/files.h"
#include "files/record_file.h"
#include "files/replace_file.h"
#include "files/saved_game_file.h"
#include "opponent/opponent.h"
#include "rules/computer_moves.h"
#include "rules/rules.h"
#include "tests/board_invariants.h"
#include "tests/opponent_boards.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "tests/support/saved_game_builder.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// Reads at most 1 << 16 (65536) bytes. A missing or unreadable file fails the check with its name
// but still yields an empty vector, so the caller's comparisons fail instead of the test crashing.
std::vector<std::uint8_t> bytesOf(const std::string& name) {
    auto bytes = readFileBytes(name, 1 << 16);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// The single byte only makes the file exist. The temporary stream is flushed and closed at the end
// of the statement, before the next line runs.
void touch(const std::string& name) {
    std::ofstream(name) << "x";
}

// A World record of two powers after one round, with a header that names
// `snapshots` snapshots: more than one makes it a damaged record.
void writeRecordOfOneRound(const std::string& headerName, int snapshots) {
    // Slot 0 of flag and name is left blank because these tables are used from index 1 on.
    RecordHeader header;
    header.powers = 2;
    header.flag = {0, 1, 3, 1, 2};
    header.name = {"", "Ann", "Ben", "Cid", "Dee"};
    header.snapshots = snapshots;
    Snapshot board;
    // Each country gets one army, and the parity of its number picks the column: country 1 goes to
    // column 2, country 2 to column 1, and so on.
    for (int c = 1; c <= kCountries; ++c) board.armies[c][1 + c % 2] = 1;
    // ASSERT_TRUE inside a void helper returns from the helper only. The calling test goes on, and
    // its own checks then fail.
    ASSERT_TRUE(replaceFile(headerName, encodeRecordHeader(header)));
    // Exactly one snapshot file is written, whatever `snapshots` says. A header naming 2 therefore
    // promises more than the folder holds.
    ASSERT_TRUE(replaceFile(recordSnapshotName(headerName, kWorld), encodeSnapshot(board)));
}

// The only saved game of the folder and what it holds.
SavedGame onlySavedGame(const std::string& pattern = "*.SVD") {
    // The immediately invoked lambda lets `names` stay const. A file counts only if its name
    // passes both the pattern and isMomentFileName.
    const auto names = std::vector<std::string>{[&] {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator("."))
            if (matchesPattern(e.path().filename().string(), pattern) &&
                isMomentFileName(e.path().filename().string()))
                found.push_back(e.path().filename().string());
        return found;
    }()};
    // Any count other than one fails. With none, a default SavedGame is returned so the caller's
    // checks fail without crashing. With several, the first in the unspecified directory order is
    // decoded.
    EXPECT_EQ(names.size(), 1u);
    if (names.empty()) return {};
    // The decoded game is returned even on an error; the failure message carries the error's name.
    const SavedGameRead read = decodeSavedGame(bytesOf(names.front()));
    EXPECT_TRUE(read.ok()) << savedGameErrorName(read.error);
    return read.game;
}

// Player p's armies are in row p + 1, so player 1 sums row 2 over countries 1..kCountries. The
// 64-bit sum cannot overflow on 32-bit cells.
std::int64_t armiesOf(const std::array<std::array<std::int32_t, kCountries + 1>, 6>& table,
                      int player) {
    std::int64_t sum = 0;
    for (int c = 1; c <= kCountries; ++c) sum += table[player + 1][c];
    return sum;
}

// Lays the card deck after the base board setup, before any test body runs.
struct SavedGames : test::BoardFixture {
    void SetUp() override {
        test::BoardFixture::SetUp();
        layCardDeck(s);
    }
};

TEST_F(SavedGames, SavingNamesTheFileAfterTheMomentAndEnablesLoading) {
    g.settings.powersMinusOne = 2;
    test::setBoard(g, 1, {{5, 2, 4}, {9, 3, 2}});
    g.turnOrder = {0, 3, 1, 2, 0};
    // The file name is built from the clock as month, day, hour and minute: 13 December 08:00
    // gives 12130800.
    saveGame(s);  // the scripted clock stands at 13 December, 08:00
    // The file's last four bytes are 1, 2, 3, 0, while the in-memory order is {0, 3, 1, 2, 0}. The
    // next check shows that saving leaves that in-memory order untouched.
    const auto bytes = bytesOf("12130800.SVD");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()),
              (std::vector<std::uint8_t>{1, 2, 3, 0}));
    EXPECT_EQ(g.turnOrder, (Table<std::uint8_t, kPlayers>{0, 3, 1, 2, 0}));
    EXPECT_TRUE(t.w.mnuGesSpieleLaden.enabled);
    EXPECT_TRUE(t.w.mnuGesSpieleLoeschen.enabled);

    // A second save within the minute replaces the first.
    g.armyTable[2][1] = 77;
    // The same minute gives the same name. onlySavedGame must then find exactly one file holding
    // the new 77. No .tmp file may be left behind by the replacement.
    saveGame(s);
    EXPECT_EQ(onlySavedGame().armyTable[2][1], 77);
    EXPECT_FALSE(fs::exists("12130800.SVD.tmp"));
}

TEST_F(SavedGames, AFailedWriteIsReportedAndLeavesTheOlderFileIntact) {
    // A board of a game in play: the older file is sound, and is written
    // over, not kept as a damaged one.
    test::setBoard(g, 1, {{5, 2, 4}});
    g.settings.powersMinusOne = 1;
    saveGame(s);
    const auto before = bytesOf("12130800.SVD");
    // A directory in the way of the temporary file makes the write fail.
    fs::create_directory("12130800.SVD.tmp");
    g.armyTable[2][1] = 55;
    // Cleared so the expected log holds only what the failing save reports.
    p.log.clear();
    saveGame(s);
    EXPECT_EQ(
        p.log,
        (std::vector<std::string>{"msgbox Error: The game cannot be saved in 12130800.SVD !"}));
    EXPECT_EQ(bytesOf("12130800.SVD"), before);
}

TEST_F(SavedGames, LoadingRepairsEmptyCountriesAndNoticesUnfinishedPlacement) {
    // Country 9 is saved with zero armies. After loading it holds one, while country 5 keeps its
    // 4.
    test::setBoard(g, 1, {{5, 2, 4}, {9, 2, 0}});
    g.settings.powersMinusOne = 1;
    saveGame(s);
    // Resetting first makes every checked value come from the file, not from what memory still
    // held.
    resetGameState(g);
    g.selectedFile = "12130800.SVD";
    ASSERT_TRUE(loadSavedGame(s));
    EXPECT_EQ(g.armiesOn(9), 1) << "every owned country holds an army";
    EXPECT_EQ(g.armiesOn(5), 4);
    EXPECT_EQ(g.placementUnfinished, 0);

    // Saved during the placement: countries without an owner.
    g.countryOwner[12] = 0;
    g.armyTable[2][12] = 0;
    g.armyTable[3][12] = 0;
    saveGame(s);
    resetGameState(g);
    g.selectedFile = "12130800.SVD";
    ASSERT_TRUE(loadSavedGame(s));
    EXPECT_EQ(g.placementUnfinished, 1);
    for (int row = 2; row <= 5; ++row) EXPECT_EQ(g.armyTable[row][12], 0);
}

TEST_F(SavedGames, ASaveDuringTheComputersTransferLosesNoArmyOnTheWay) {
    // Out of Alaska and N.W. Territories into Greenland, two seconds a move;
    // the save comes in the first pause, when the first armies have left.
    g.settings.blitzkrieg = 0;
    g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
    g.currentPlayer = 2;
    g.currentKind = kComputer;
    test::setBorders(g, {{1, 2}, {2, 3}, {3, 23}});
    test::setBoard(g, 4, {{1, 2, 2}, {2, 2, 4}, {3, 2, 1}, {23, 1, 5}});
    // Kept to compare per-player totals: the saved file must match the board before the transfer,
    // not one with armies in transit.
    const auto before = g.armyTable;
    // The menu choice is queued before the transfer starts, and the transfer's pause consumes it.
    p.chooseMenu("Save current game");
    aiTransfer(s.g, ShownComputerMoves(s));
    // Zero actions left proves the queued save was taken during the transfer.
    ASSERT_EQ(p.actionsLeft(), 0u);
    // Country 3 started with 1 army and ends with 5, so the armies arrived after the save.
    EXPECT_EQ(g.armiesOn(3), 5) << "the transfer itself went on";

    const SavedGame saved = onlySavedGame();
    for (int player = 1; player <= kPlayers; ++player)
        EXPECT_EQ(armiesOf(saved.armyTable, player), armiesOf(before, player));
    for (int c = 1; c <= kCountries; ++c)
        EXPECT_GE(saved.armyTable[saved.countryOwner[c] + 1][c], 1);
    EXPECT_FALSE(g.boardMoving);
}

// A damaged saved game or game record chosen in the file manager is refused
// before the player is asked to quit the running game, which then goes on.
TEST(SavedGameInPlay, ADamagedFileIsRefusedBeforeTheRunningGameIsQuit) {
    // Five bytes, which the expected message reports as a file that ends too early.
    const std::vector<std::uint8_t> damaged{17, 0, 1, 2, 0};
    struct Case {
        const char* menu;
        const char* file;
        const char* told;
        const char* question;
    };
    // One saved game and one game record. Both entries read "03/14  14:35 hrs", because the list
    // text comes from the shared moment name 03141435.
    const Case cases[] = {
        {"Load saved games", "03141435.SVD",
         "msgbox Damaged file: The saved game 03141435.SVD is damaged:\r\n"
         "the file ends too early.\r\n\r\nIt is left as it is and cannot be loaded.",
         "msgbox Load game ?"},
        // A header that names two snapshots, and one snapshot.
        {"Show game records", "03141435.HST",
         "msgbox Damaged file: The game record file 03141435.HST is damaged:\r\n"
         "it holds fewer snapshots than its header names.\r\n\r\n"
         "It is left as it is and cannot be shown.",
         "msgbox Show game record ?"},
    };
    // Each case gets its own folder and session, so no file, log or wait carries over to the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // A game of two humans waits under its start situation.
        test::PlayFolder folder;
        test::ScriptedSession t;
        test::GameSetup{.powers = 2, .humans = kPlayers}.apply(t.session);
        // Both files are written in every case, so either menu finds its entry under the same
        // moment.
        writeRecordOfOneRound("03141435.SPL", 2);
        ASSERT_TRUE(replaceFile("03141435.SVD", damaged));
        // The refused file must stay byte for byte as it was.
        const std::vector<std::uint8_t> before = bytesOf(c.file);
        // Only one message box is answered, the one for quitting the program. Had the "Load" or
        // "Show" question come, the script would not match and actions would be left.
        t.platform.chooseMenu(c.menu)
            .selectListItem("File manager", "ListView", "03/14  14:35 hrs")
            .pressDialogButton("File manager", "cmdAction")
            .chooseMenu("Quit program")
            .answerMessageBox(MsgResult::kYes);
        EXPECT_EQ(runProgram(t.session), 0);
        EXPECT_EQ(t.platform.actionsLeft(), 0u);
        const auto& log = t.platform.log;
        EXPECT_EQ(test::linesStartingWith(log, "msgbox Damaged file:"),
                  (std::vector<std::string>{c.told}));
        EXPECT_TRUE(test::linesStartingWith(log, c.question).empty())
            << "the game is not quit for a file that cannot be read";
        // One main window was shown, so the running game was not restarted.
        EXPECT_EQ(test::linesStartingWith(log, "show Velkor v3.1").size(), 1u);
        EXPECT_EQ(t.g.startMode, 0);
        EXPECT_EQ(bytesOf(c.file), before);
        // Both waits were the same acknowledgement of the start situation.
        EXPECT_EQ(t.platform.waits,
                  (std::vector<std::string>{"acknowledge", "dialog", "dialog", "acknowledge"}));
    }
}

TEST(SavedGameInPlay, ASaveDuringManualPlacementResumesInTheEditor) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    test::GameSetup{.powers = 2, .humans = kPlayers, .startSituation = 1}.apply(t.session);
    // Each leader occupies one country, then the game is saved and loaded.
    t.platform.clickCountry(1).typeNumber("3").clickCountry(2).typeNumber("2").chooseMenu(
        "Save current game");
    int step = 0;
    // Called each time the session waits. The step counter tells the first wait, after the save,
    // from the second, after the load.
    t.platform.whenIdle = [&](WaitKind) {
        ++step;
        if (step == 1) {
            // entryText turns the saved file's name into the text the file manager lists, so the
            // script selects exactly that file.
            const auto saved = t.platform.listFiles("*.SVD");
            ASSERT_EQ(saved.size(), 1u);
            t.platform.chooseMenu("Load saved games")
                .selectListItem("File manager", "ListView", entryText(saved.front()))
                .pressDialogButton("File manager", "cmdAction")
                .answerMessageBox(MsgResult::kYes);
        } else if (step == 2) {
            // The loaded game waits in the editor for the third country.
            EXPECT_EQ(g.startMode, 1);
            EXPECT_EQ(g.placementUnfinished, 0) << "cleared as the editor resumed";
            EXPECT_EQ(g.countryOwner[1], 1);
            EXPECT_EQ(g.armiesOn(1), 3);
            EXPECT_EQ(g.countryOwner[2], 2);
            EXPECT_EQ(g.armiesOn(2), 2);
            EXPECT_EQ(g.countryOwner[3], 0);
            // Two powers with 40 countries free: the opening is over, leader
            // 1 places, and the flags may change the leader.
            EXPECT_EQ(g.currentPlayer, 1);
            EXPECT_TRUE(t.w.cmdFlg[2].enabled);
            t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
        }
    };
    EXPECT_EQ(runProgram(t.session), 0);
    // Exactly two waits: the quit at step 2 ended the program.
    EXPECT_EQ(step, 2);
    const auto& log = t.platform.log;
    // The editor heading appears twice, once for the first placement and once for the resumed one.
    EXPECT_EQ(test::linesStartingWith(log, "lblUeberschrift: Start Situation Editor").size(), 2u);
    EXPECT_EQ(test::linesStartingWith(log, "msgbox Load game ?: Quit the current game ?").size(),
              1u);
    // The program's last message is the quit question answered at step 2.
    EXPECT_EQ(log.back(), "msgbox Velkor: Quit VELKOR ?");
}

TEST_F(SavedGames, ASaveDuringABattleKeepsTheBoardAsItStoodBeforeIt) {
    // Alaska's 31 armies take N.W. Territory; the game is saved while its
    // result is shown, when the conquered country stands empty.
    g.settings.powersMinusOne = 1;
    g.settings.blitzkrieg = 1;
    test::setBoard(g, 2, {{1, 1, 31}, {2, 2, 1}, {3, 1, 2}});
    // These are the values the saved file must show, copied before the battle changes them.
    g.casualties = {0, 4, 6, 0, 0};
    g.currentPlayer = 1;
    g.currentKind = kHuman;
    g.attackFrom = 1;
    g.attackTo = 2;
    g.attackArmies = 30;
    g.attackerArmies = 31;
    g.defenderArmies = 1;
    const auto owners = g.countryOwner;
    const auto armies = g.armyTable;
    const auto casualties = g.casualties;
    bool saved = false;
    p.whenIdle = [&](WaitKind kind) {
        // Only the first acknowledgement saves, so later acknowledgements of the same battle do
        // not write again.
        if (kind == WaitKind::kAcknowledge && !saved) {
            saved = true;
            EXPECT_EQ(g.armiesOn(2), 0) << "the moment between the battle and the occupation";
            p.chooseMenu("Save current game").pressOk();
        } else if (kind == WaitKind::kNumber) {
            p.typeNumber("5");
        }
    };
    fightBattle(s);
    ASSERT_TRUE(saved);
    // Player 1 owns country 2 afterwards, so the save did not stop the occupation.
    EXPECT_EQ(g.countryOwner[2], 1) << "the battle itself went on";
    EXPECT_FALSE(g.boardMoving);

    const SavedGame game = onlySavedGame();
    // All three tables match the copies taken before the battle, not the moment the save was
    // chosen, when country 2 stood empty.
    EXPECT_EQ(game.countryOwner, owners);
    EXPECT_EQ(game.armyTable, armies);
    EXPECT_EQ(game.casualties, casualties);
}

TEST(SavedGameInPlay, ALoadedThreePowerGameAfterAnEliminationPlaysAtEasy) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    test::GameSetup{.powers = 3, .level = kHard}.apply(t.session);
    // The third general is out; the first two hold the map.
    test::SavedGameBuilder saved(g.settings);
    saved.dealtAmong(2, 2).deckOf(2);
    saved.game.eliminatedCount = 1;
    // The eliminated third general's name is entered in the ranking.
    saved.game.rankName[3] = g.settings.name[3];
    saved.game.turnOrder = {0, 2, 3, 1, 0};
    ASSERT_TRUE(saved.writeTo("03141435.SVD"));
    // startMode 1 with selectedFile makes runProgram begin with this file, as the level checks in
    // the first wait show.
    g.startMode = 1;
    g.selectedFile = "03141435.SVD";
    t.platform.whenIdle = [&](WaitKind) {
        EXPECT_EQ(g.creditedLevel, kEasy);
        EXPECT_EQ(g.settings.level, kEasy);
        // The configured level stays on display as "hard", while easy is in force and the level is
        // shown inactive.
        EXPECT_EQ(t.w.lblLevelAktiv.caption, "Level inactive");
        EXPECT_EQ(t.w.lblLevel.caption, "Level: hard");
        // Cleared so the checks run at the first wait only.
        t.platform.whenIdle = nullptr;
        t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
    };
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_EQ(t.platform.actionsLeft(), 0u);
}

TEST(SavedGameInPlay, NamesAndFlagsChangedForALoadedGameOutliveTheSecondReading) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    test::GameSetup{.powers = 2, .humans = kPlayers}.apply(t.session);
    test::SavedGameBuilder saved(g.settings);
    saved.dealtAmong(2, 3).deckOf(3);
    saved.game.turnOrder = {0, 2, 1, 3, 4};
    ASSERT_TRUE(saved.writeTo("03141435.SVD"));
    g.startMode = 1;
    g.selectedFile = "03141435.SVD";
    // "Sp1" is the first player's name, here "Zed". Player 2's flag becomes 4 through the flag
    // dialog, before the game starts.
    t.platform.typeDialogText("Velkor Configuration", "Sp1", "Zed")
        .pressDialogButton("Velkor Configuration", "cmdFlg2")
        .pressDialogButton("Choice of war flags", "cmdFlg4")
        .pressDialogButton("Choice of war flags", "cmdStart");
    int acknowledged = 0;
    t.platform.whenIdle = [&](WaitKind kind) {
        ASSERT_EQ(kind, WaitKind::kAcknowledge);
        // The first acknowledgement is passed with OK; the checks run at the second.
        if (++acknowledged < 2) {
            t.platform.pressOk();
            return;
        }
        // The stored order, shown without dice, with the names as changed.
        EXPECT_EQ(t.w.lblSp[1].caption, "1    Lord Hestwick");
        EXPECT_EQ(t.w.lblSp[2].caption, "2    Zed");
        EXPECT_EQ(g.settings.flag[2], 4);
        EXPECT_EQ(g.settingForm.flag[2], kFormInteger);
        EXPECT_EQ(g.turnOrder, (Table<std::uint8_t, kPlayers>{0, 2, 1, 3, 4}));
        t.platform.whenIdle = nullptr;
        t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
    };
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_EQ(acknowledged, 2);
}

// ---- the file manager ----

struct FileManager : test::BoardFixture {
    // Every file holds one byte. Two moment-named .SVD files and three .HST/.SPL pairs form the
    // World set. notes.SVD and AUTOSAVE.SVD have no moment names. The .SVE file and the .HSE/.SPE
    // pair belong to Europe, as the tests below show.
    void SetUp() override {
        test::BoardFixture::SetUp();
        for (const char* name :
             {"03141435.SVD", "11300910.SVD", "03141436.SVE", "notes.SVD", "AUTOSAVE.SVD",
              "01020304.HST", "01020304.SPL", "05060708.HST", "05060708.SPL", "09101112.HST",
              "09101112.SPL", "01020304.HSE", "01020304.SPE"})
            touch(name);
    }
};

TEST_F(FileManager, EntriesShowDateAndTimeAndNameTheirFile) {
    // The 8-digit stem reads as month, day, hour, minute: 03141435 shows as "03/14  14:35 hrs".
    // nameFromEntry gives the stem back.
    EXPECT_EQ(entryText("03141435.SVD"), "03/14  14:35 hrs");
    EXPECT_EQ(nameFromEntry("03/14  14:35 hrs"), "03141435");

    // The list holds only the two moment-named World saves: notes.SVD, AUTOSAVE.SVD and the .SVE
    // are left out.
    g.fileManagerMode = kLoadSavedGame;
    p.selectListItem("File manager", "ListView", "11/30  09:10 hrs")
        .pressDialogButton("File manager", "cmdAction");
    showFileManager(s);
    EXPECT_EQ(g.selectedFile, "11300910.SVD");
    // startMode 1 marks a saved game to load; a game record below gives 2.
    EXPECT_EQ(g.startMode, 1);
    const auto& log = p.log;
    EXPECT_EQ(test::linesStartingWith(log, "File manager."),
              (std::vector<std::string>{
                  "File manager.ListView: 03/14  14:35 hrs | 11/30  09:10 hrs",
                  "File manager.lblInfoText: Click the saved game you want to load.",
                  "File manager.cmdAbbruch: Cancel", "File manager.cmdAction: Load"}))
        << "the action button only after a click; no other scenario, no foreign name";

    // Europe lists its own saved games and records only.
    loadScenario(kEurope);
    g.fileManagerMode = kShowGameRecord;
    p.log.clear();
    p.selectListItem("File manager", "ListView", "01/02  03:04 hrs")
        .pressDialogButton("File manager", "cmdAction");
    showFileManager(s);
    // Under Europe the entry 01/02 names the .SPE file, and the World pair with the same stem is
    // not listed.
    EXPECT_EQ(g.selectedFile, "01020304.SPE");
    EXPECT_EQ(g.startMode, 2);
    EXPECT_EQ(test::linesStartingWith(p.log, "File manager.ListView"),
              (std::vector<std::string>{"File manager.ListView: 01/02  03:04 hrs"}));
}

TEST_F(FileManager, DeletingTwoRecordsRemovesFourFilesAfterOneQuestion) {
    t.w.mnuAufzchngZeigen.enabled = t.w.mnuAufzchngLoeschen.enabled = true;
    // The second item is added to the selection rather than replacing it.
    p.selectListItem("File manager", "ListView", "01/02  03:04 hrs")
        .selectListItem("File manager", "ListView", "09/10  11:12 hrs", /*add*/ true)
        // "No" keeps the dialog open with its selection.
        .pressDialogButton("File manager", "cmdAction")
        .answerMessageBox(MsgResult::kNo)
        .pressDialogButton("File manager", "cmdAction")
        .answerMessageBox(MsgResult::kYes);
    deleteGameRecords(s);
    EXPECT_EQ(p.actionsLeft(), 0u);
    // The question is counted twice, once for the "No" and once for the "Yes". Yet one deletion
    // removes both records.
    EXPECT_EQ(test::linesStartingWith(p.log, "msgbox Delete ?: Are you sure ?").size(), 2u);
    // Each chosen record loses its .HST and .SPL file. The Europe pair with the stem 01020304 is
    // not touched.
    for (const char* gone : {"01020304.HST", "01020304.SPL", "09101112.HST", "09101112.SPL"})
        EXPECT_FALSE(fs::exists(gone)) << gone;
    for (const char* kept : {"05060708.HST", "05060708.SPL", "01020304.HSE", "01020304.SPE"})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    // 05060708 remains, so showing records stays enabled.
    EXPECT_TRUE(t.w.mnuAufzchngZeigen.enabled) << "a record is left";
    EXPECT_EQ(g.fileManagerCancelled, 0);
}

TEST_F(FileManager, DeletingTheLastSavedGamesDisablesLoadingAndDeleting) {
    // Leaves AUTOSAVE.SVD and the Europe .SVE besides the two deleted files. The menu items still
    // end disabled.
    fs::remove("notes.SVD");
    t.w.mnuGesSpieleLaden.enabled = t.w.mnuGesSpieleLoeschen.enabled = true;
    p.selectListItem("File manager", "ListView", "03/14  14:35 hrs")
        .selectListItem("File manager", "ListView", "11/30  09:10 hrs", true)
        .pressDialogButton("File manager", "cmdAction")
        .answerMessageBox(MsgResult::kYes);
    deleteSavedGames(s);
    EXPECT_FALSE(fs::exists("03141435.SVD"));
    EXPECT_FALSE(fs::exists("11300910.SVD"));
    EXPECT_TRUE(fs::exists("03141436.SVE")) << "the other scenario's file stays";
    EXPECT_FALSE(t.w.mnuGesSpieleLaden.enabled);
    EXPECT_FALSE(t.w.mnuGesSpieleLoeschen.enabled);
}

TEST_F(FileManager, CancelLeavesTheRunningGameAlone) {
    g.startMode = 0;
    p.selectListItem("File manager", "ListView", "03/14  14:35 hrs")
        .pressDialogButton("File manager", "cmdAbbruch");
    // After Cancel, loadSavedGames returns with the start mode, the cancel flag and the open
    // windows as they were.
    loadSavedGames(s);  // returns: nothing ends the game
    EXPECT_EQ(g.startMode, 0);
    EXPECT_EQ(g.fileManagerCancelled, 0);
    EXPECT_TRUE(p.openWindows.size() == 1 && p.openWindows[0] == &t.w);
    // "No" to quitting keeps the game as well.
    const SavedGame game = [&] {
        layCardDeck(s);
        test::setBoard(g, 1, {{3, 2, 3}});
        g.settings.powersMinusOne = 1;
        return savedGameOf(g);
    }();
    ASSERT_TRUE(replaceFile("03141435.SVD", encodeSavedGame(game)));
    p.selectListItem("File manager", "ListView", "03/14  14:35 hrs")
        .pressDialogButton("File manager", "cmdAction")
        .answerMessageBox(MsgResult::kNo);
    // "No" to quitting leaves startMode at 0, and that question is the last message.
    loadSavedGames(s);
    EXPECT_EQ(g.startMode, 0);
    EXPECT_EQ(p.log.back(), "msgbox Load game ?: Quit the current game ?");
}

TEST(SavedGameInPlay, ShowingARecordRestartsMainForItsReplay) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    test::GameSetup{.humans = kPlayers}.apply(t.session);
    // It is read whole before the question.
    writeRecordOfOneRound("01020304.SPL", 1);
    t.platform.chooseMenu("Show game records")
        .selectListItem("File manager", "ListView", "01/02  03:04 hrs")
        .pressDialogButton("File manager", "cmdAction")
        .answerMessageBox(MsgResult::kYes);
    int idle = 0;
    t.platform.whenIdle = [&](WaitKind) {
        // The replay waits under the record's start situation.
        ++idle;
        EXPECT_EQ(t.g.startMode, 2);
        t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
    };
    EXPECT_EQ(runProgram(t.session), 0);
    // One wait only, in the replay, where startMode is 2.
    EXPECT_EQ(idle, 1);
    EXPECT_EQ(t.g.selectedFile, "01020304.SPL");
    const auto& log = t.platform.log;
    EXPECT_EQ(
        test::linesStartingWith(log, "msgbox Show game record ?: Quit the current game ?").size(),
        1u);
    // The game, then the replay in a window of its own.
    EXPECT_EQ(test::linesStartingWith(log, "show Velkor v3.1").size(), 2u);
    // Ann is the record's first name, so the replay's first line shows the record's start
    // situation.
    EXPECT_EQ(test::linesStartingWith(log, "lblSp1:  21  countries occupied  by  Ann").size(), 1u)
        << "the record's start situation is shown";
}

// ---- a whole game ----

TEST(SavedGameInPlay, SavedInRoundTwoThenLoadedAndPlayedToTheEnd) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    test::GameSetup{.powers = 2, .humans = kPlayers, .blitzkrieg = 1, .seed = 2026}.apply(
        t.session);
    // The bot plays both humans, seeded like the game.
    HumanBot bot(t.session, t.platform, 2026);

    // Round 1 ends: save in round 2. Round 4 ends: load what was saved.
    struct Watch : GameObserver {
        ScriptedPlatform& p;
        int rounds = 0;
        bool loaded = false;
        explicit Watch(ScriptedPlatform& platform) : p(platform) {}
        void roundEnded(Session& s) override {
            ++rounds;
            // The queued menu choice saves at the first round's end, so the file holds round 2.
            if (rounds == 1) p.chooseMenu("Save current game");
            // `loaded` also tells the idle hook that the load has been queued.
            if (rounds == 4 && !loaded) {
                loaded = true;
                const auto saved = listedFiles(s, "*.SVD");
                ASSERT_EQ(saved.size(), 1u);
                p.chooseMenu("Load saved games")
                    .selectListItem("File manager", "ListView", entryText(saved.front()))
                    .pressDialogButton("File manager", "cmdAction")
                    .answerMessageBox(MsgResult::kYes);
            }
        }
    } watch(t.platform);
    t.session.observer = &watch;

    // The loaded game starts from the board of the file.
    bool compared = false;
    // The bot's hook is copied before it is replaced. The new hook calls it last, so the bot keeps
    // playing; without the copy, the lambda would call itself.
    auto play = t.platform.whenIdle;
    t.platform.whenIdle = [&](WaitKind kind) {
        // startMode 1 marks the loaded game's start. `compared` keeps the check to that single
        // wait.
        if (watch.loaded && !compared && g.startMode == 1) {
            compared = true;
            const SavedGame saved = onlySavedGame();
            EXPECT_EQ(g.countryOwner, saved.countryOwner);
            for (int c = 1; c <= kCountries; ++c)
                EXPECT_EQ(g.armiesOn(c), saved.armyTable[saved.countryOwner[c] + 1][c]);
            EXPECT_EQ(g.cardsHeld, saved.cardsHeld);
        }
        play(kind);
    };
    EXPECT_EQ(runProgram(t.session), 0);
    EXPECT_TRUE(compared);
    EXPECT_TRUE(test::boardIsSound(g));
    // One owner holds every country: the loaded game was played to the end.
    for (int c = 1; c <= kCountries; ++c) EXPECT_EQ(g.countryOwner[c], g.countryOwner[1]);
    const auto& log = t.platform.log;
    EXPECT_EQ(test::linesStartingWith(log, "show Velkor v3.1").size(), 2u);
    // The stored order is shown without dice.
    EXPECT_EQ(test::linesStartingWith(log, "lblSp1: 1    ").size(), 1u);
    // The game's end asks for a new game or to quit, and that is the last message.
    EXPECT_EQ(log.back(), "msgbox New game or quit VELKOR ?: Start a new game ?");
}

}  // namespace
}  // namespace velkor
