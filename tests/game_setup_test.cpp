// The test support: a play folder starts empty and the sessions read the
// shipped data where they lie; the setup of a seeded game reaches Main
// through the settings file, and a built saved game loads as it was built.
#include "tests/support/game_setup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/map_data.h"
#include "files/files.h"
#include "files/saved_game_file.h"
#include "files/settings_file.h"
#include "tests/support.h"
#include "tests/support/saved_game_builder.h"

namespace velkor {
namespace {

// The second session is created only after the copying folder exists, and its data folder is then
// expected to be that folder rather than VELKOR_DATA_DIR.
TEST(TestPlayFolder, StartsEmptyAndTheSessionsReadTheShippedData) {
    test::PlayFolder folder;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    test::ScriptedSession t;
    // A failure to find a data file would throw here; the emptiness check after it shows that the
    // check copies nothing into the play folder.
    EXPECT_NO_THROW(checkDataFiles(t.session)) << "every data file found, none copied";
    EXPECT_EQ(t.platform.dataFolder().path(), std::filesystem::path(VELKOR_DATA_DIR));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    test::PlayFolder copies(test::FolderStart::kDataCopies);
    EXPECT_TRUE(std::filesystem::exists(copies.path() / "VELKOR.DOC"));
    test::ScriptedSession there;
    EXPECT_EQ(there.platform.dataFolder().path(), copies.path())
        << "a play folder with its own data is the data folder";
}

// apply turns the counted setup into the stored form: powers 3 becomes powersMinusOne 2, and
// humans 2 makes slots 1 and 2 human while the other slots stay computer. It then writes the
// settings file and sets the session seed.
TEST(GameSetup, WhatItSetsIsWhatMainReadsAndTheGeneralsStay) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    // This name is set in the game before apply, so the expected file below shows that apply keeps
    // names already held in the settings.
    t.g.settings.name[2] = "Ann";
    const test::GameSetup setup{.scenario = kEurope,
                                .powers = 3,
                                .humans = 2,
                                .level = kHard,
                                .airborne = 1,
                                .blitzkrieg = 1,
                                .sound = 1,
                                .recorder = 0,
                                .startSituation = 1,
                                .seed = 99};
    setup.apply(t.session);
    EXPECT_EQ(t.session.fixedSeed, 99u);
    EXPECT_EQ(t.g.introShown, 1) << "no splash unless asked for";

    Settings expected;
    expected.scenario = kEurope;
    expected.powersMinusOne = 2;
    expected.level = kHard;
    expected.airborne = expected.blitzkrieg = expected.sound = 1;
    expected.recorder = 0;
    expected.startSituation = 1;
    // Slot 0 is unused and stays 0. Slot 4 is still written as computer, although only three
    // powers play.
    expected.kind = {0, kHuman, kHuman, kComputer, kComputer};
    expected.name[2] = "Ann";
    // The file is decoded from its bytes rather than compared with g.settings, so this checks what
    // Main reads back.
    const DecodedSettings read = decodeSettings(test::fileBytes(kSettingsFileName));
    EXPECT_EQ(read.settings, expected);

    test::ScriptedSession fresh;
    // A setup that only asks for the splash leaves introShown at 0. It keeps the session's own
    // seed, and it writes a settings file equal to Settings{}.
    test::GameSetup{.splash = true}.apply(fresh.session);
    EXPECT_EQ(fresh.g.introShown, 0);
    EXPECT_EQ(fresh.session.fixedSeed, 12345u) << "no seed given: the session keeps its own";
    EXPECT_EQ(decodeSettings(test::fileBytes(kSettingsFileName)).settings, Settings{})
        << "an empty setup is the game's own defaults";
}

// dealtAmong(2, 5) hands the countries alternately to the two players with 5 armies each, and
// deckOf(3) puts 3 in every card slot.
TEST(SavedGameBuilder, TheGameIsDealtInTurnAndWrittenAsTheGameWritesIt) {
    test::PlayFolder folder;
    Settings generals;
    generals.powersMinusOne = 2;
    test::SavedGameBuilder built(generals);
    built.dealtAmong(2, 5).deckOf(3);
    EXPECT_EQ(built.game.powersMinusOne, 2);
    EXPECT_EQ(built.game.name, generals.name);
    for (int c : {1, 2, 41, 42}) {
        // For example, c = 41 gives 41 % 2 + 1 = 2, so player 2 owns it, while c = 42 gives player
        // 1.
        const int owner = c % 2 + 1;
        EXPECT_EQ(built.game.countryOwner[c], owner) << c;
        // A player's armies sit in row owner + 1, so player 2's armies are in row 3.
        EXPECT_EQ(built.game.armyTable[owner + 1][c], 5) << c;
        // Row 1 holds each country's own number.
        EXPECT_EQ(built.game.armyTable[1][c], c);
    }
    EXPECT_EQ(built.game.cardDeck[kCards], 3);
    // The builder writes with the game's own encoder, and decodeSavedGame reads it back, so a
    // passing round trip means the game can load what the builder wrote.
    ASSERT_TRUE(built.writeTo("03141435.SVD"));
    const SavedGameRead read = decodeSavedGame(test::fileBytes("03141435.SVD"));
    ASSERT_TRUE(read.ok()) << savedGameErrorName(read.error);
    EXPECT_EQ(read.game.name, built.game.name);
    EXPECT_EQ(read.game.countryOwner, built.game.countryOwner);
    EXPECT_EQ(read.game.armyTable, built.game.armyTable);
    // Every card slot from 1 to kCards reads back 3, and not only the last slot checked before
    // writing.
    for (int k = 1; k <= kCards; ++k) EXPECT_EQ(read.game.cardDeck[k], 3) << k;
}

}  // namespace
}  // namespace velkor
