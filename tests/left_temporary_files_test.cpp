// The temporary files a killed run leaves behind go at the next start; no
// other file of the folder does.
#include "files/left_temporary_files.h"

#include <gtest/gtest.h>

#include "core/program.h"
#include "files/files.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// The table pins which names isOwnTemporaryFile takes as the game's. The suffix must be a
// lower-case ".tmp" exactly once, while the stem keeps its own letter case. The counter-cases mark
// the edges: a save stem of seven characters or with a letter is refused; AUTOSAVE takes only SVD
// and SVE; "-damaged-7" is taken but "-damaged-100" is not; picture and sound numbers past the
// listed ones (31.gif, 08.WAV) are refused.
TEST(LeftTemporaryFiles, OnlyTheGamesOwnNamesAreTheGames) {
    const struct {
        const char* name;
        bool own;
    } cases[] = {
        {"VELKOR03.INI.tmp", true},
        {"velkor03.ini.tmp", true},  // the file's own letter case on disk
        {"VELKOR03.SCR.tmp", true},
        {"VELKOR03.BAK.tmp", true},
        {"VELKOR03-damaged.INI.tmp", true},
        {"VELKOR03-damaged-7.INI.tmp", true},
        {"12130800.SVD.tmp", true},
        {"12130800.sve.tmp", true},
        {"12130800.SPL.tmp", true},
        {"12130800.SPE.tmp", true},
        {"12130800.HST.tmp", true},
        {"12130800.HSE.tmp", true},
        {"AUTOSAVE.SVD.tmp", true},
        {"AUTOSAVE.SVE.tmp", true},
        {"VELKOR02.BIN.tmp", true},
        {"VELKOR.DOC.tmp", true},
        {"30.gif.tmp", true},
        {"04@2x.png.tmp", true},
        {"02_ico@2x.png.tmp", true},
        {"07.WAV.tmp", true},
        // Anything else is the player's.
        {"VELKOR03.INI", false},
        {"VELKOR03.INI.TMP", false},
        {"VELKOR03.INI.tmp.tmp", false},
        {".tmp", false},
        {"notes.txt.tmp", false},
        {"1213080.SVD.tmp", false},
        {"1213080x.SVD.tmp", false},
        {"12130800.TXT.tmp", false},
        {"AUTOSAVE.SPL.tmp", false},
        {"VELKOR05.BIN.tmp", false},
        {"31.gif.tmp", false},
        {"08.WAV.tmp", false},
        {"03.ICO.tmp", false},
        {"VELKOR03-damaged-100.INI.tmp", false},
        {"VELKOR03.DMG.tmp", false},  // set aside by renaming, never written
    };
    // Streaming the name tags each failed expectation with the case that broke it.
    for (const auto& c : cases) EXPECT_EQ(isOwnTemporaryFile(c.name), c.own) << c.name;
}

TEST(LeftTemporaryFiles, AStartOfTheGameRemovesThemAndNothingElse) {
    test::PlayFolder folder;
    // These four are removed at start; "12130800.HST.TMP" among the player's files shows that an
    // upper-case suffix keeps a file out of the game's set.
    const std::vector<std::string> own = {"VELKOR03.INI.tmp", "12130800.SPE.tmp",
                                          "12130800.HST.tmp", "04@2x.png.tmp"};
    const std::vector<std::string> players = {"notes.txt.tmp", "12130800.HST.TMP"};
    // The two groups get different bytes, so a player's file that was rewritten rather than kept
    // would show up in the comparison below.
    for (const auto& name : own) test::writeFile(name, {1, 2, 3});
    for (const auto& name : players) test::writeFile(name, {4, 5});
    fs::create_directory("12130801.HST.tmp");  // not a file: not ours to remove

    // The program quits at its first menu choice, so any removal seen afterwards can only have
    // happened during start-up.
    test::ScriptedSession t;
    t.platform.chooseMenu("Quit program").answerMessageBox(MsgResult::kYes);
    test::GameSetup{.humans = kPlayers}.apply(t.session);
    EXPECT_EQ(runProgram(t.session), 0);

    for (const auto& name : own) EXPECT_FALSE(fs::exists(name)) << name;
    // Comparing the exact bytes, not just existence, shows each player's file was neither removed
    // nor replaced.
    for (const auto& name : players)
        EXPECT_EQ(test::fileBytes(name), (std::vector<std::uint8_t>{4, 5})) << name;
    // The directory must still be there, though its name matches the pattern the game's own save
    // files use.
    EXPECT_TRUE(fs::is_directory("12130801.HST.tmp"));
}

}  // namespace
}  // namespace velkor
