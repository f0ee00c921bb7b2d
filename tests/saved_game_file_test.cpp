// The saved-game file on its own: layout, both tag forms, the rotated turn
// order, counts too large for the file, and damaged files refused.
#include "files/saved_game_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "files/settings_file.h"

namespace velkor {
namespace {

// A two- or more-power game in the middle of play, as the writer sees it.
SavedGame sampleGame(int powers) {
    // Country c goes to power c % powers + 1, so with three powers country 1 belongs to power 2.
    // Rows 1 and owner + 1 of the army table both hold c, and the other tables get distinct small
    // values, so a field read from the wrong place shows up.
    SavedGame game;
    game.powersMinusOne = powers - 1;
    game.name = {"", "Ann", "Bj\u00f6rn", "Cid", "Dora Vega-Hill."};
    game.kind = {0, kHuman, kComputer, kHuman, kComputer};
    game.flag = {0, 1, 4, 2, 3};
    for (int c = 1; c <= kCountries; ++c) {
        const int owner = c % powers + 1;
        game.countryOwner[c] = static_cast<std::uint8_t>(owner);
        game.armyTable[1][c] = c;
        game.armyTable[owner + 1][c] = c;
    }
    for (int k = 1; k <= kCards; ++k) game.cardDeck[k] = static_cast<std::uint8_t>(k % 4 + 1);
    game.eliminatedCount = 0;
    game.exchangeCount = 3;
    game.exchangeArmies = 8;
    game.airborneLeft = {0, 3, 2, 1, 0};
    game.cardsHeld[1][1] = 2;
    game.cardsHeld[2][4] = 1;
    game.casualties = {0, 12, 40, 0, 7};
    for (int p = 1; p <= kPlayers; ++p) game.turnOrder[p] = static_cast<std::uint8_t>(p);
    return game;
}

// Reads the two bytes at at as an unsigned little-endian 16-bit value.
int word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

// Where the owners begin: behind nine tagged numbers and four names.
std::size_t ownersOffset(const SavedGame& game, int numberSize) {
    // Each tagged number takes a 2-byte tag plus 1 or 2 value bytes, so numberSize is 3 or 4. Each
    // name takes a 2-byte tag and a 2-byte length before its code-page bytes. In the byte form the
    // nine numbers end at 27.
    std::size_t at = 9 * static_cast<std::size_t>(numberSize);
    for (int p = 1; p <= kPlayers; ++p) at += 4 + toWindows1252(game.name[p]).size();
    return at;
}

TEST(SavedGameFile, BothTagFormsAreWrittenAsSetAndReadBackAlike) {
    // The same game is written once with every tag in the byte form and once in the integer form.
    // The checks below fit either form through numberSize.
    for (const int form : {kFormByte, kFormInteger}) {
        SCOPED_TRACE(form);
        SavedGame game = sampleGame(3);
        game.forms.powers = form;
        for (int p = 1; p <= kPlayers; ++p) game.forms.kind[p] = game.forms.flag[p] = form;
        const std::vector<std::uint8_t> bytes = encodeSavedGame(game);
        const int numberSize = form == kFormByte ? 3 : 4;

        // Field 1: the tag, then one byte or two.
        EXPECT_EQ(word(bytes, 0), form);
        // Three powers are stored as powersMinusOne, 2. Its low byte comes right after the tag in
        // both forms.
        EXPECT_EQ(bytes[2], 2);
        // Field 10: the first name behind its tag 8 and its length.
        const std::size_t name1 = 9 * static_cast<std::size_t>(numberSize);
        EXPECT_EQ(word(bytes, name1), 8);
        EXPECT_EQ(word(bytes, name1 + 2), 3);
        EXPECT_EQ(std::string(bytes.begin() + name1 + 4, bytes.begin() + name1 + 7), "Ann");
        // The umlaut is one byte of the code page.
        EXPECT_EQ(word(bytes, name1 + 7 + 2), 5);
        EXPECT_EQ(bytes[name1 + 7 + 4 + 2], 0xF6);
        // Owners, deck and eliminations, then three tagged rank names.
        const std::size_t owners = ownersOffset(game, numberSize);
        EXPECT_EQ(bytes[owners], game.countryOwner[1]);
        // After the owners come kCountries bytes, then kCards deck bytes, one elimination byte and
        // three empty rank names of 4 bytes each.
        std::size_t at = owners + kCountries + kCards + 1 + 3 * 4;
        // Field 20 without a tag, 21 .. 24 always with tag 2, 25 one byte.
        EXPECT_EQ(word(bytes, at), 3);
        EXPECT_EQ(word(bytes, at + 2), kFormInteger);
        EXPECT_EQ(word(bytes, at + 4), 8);
        EXPECT_EQ(word(bytes, at + 6), kFormInteger);
        // Skips field 20's two bytes and four tagged fields of 4 bytes each.
        at += 2 + 4 * 4;
        EXPECT_EQ(bytes[at], 0);
        // Field 26: country 1, rows 1..5.
        EXPECT_EQ(word(bytes, at + 1), 1);
        // Country 1's owner is 1 % 3 + 1 = 2, so besides row 1, row 3 (at offset 2 × 2) holds 1.
        EXPECT_EQ(word(bytes, at + 1 + 2 * (game.countryOwner[1] + 0)), 1);
        // Field 26 takes 420 bytes, 42 countries × 5 rows × 2 bytes, followed by 16, 8 and 4 more;
        // the last 4 are the turn order.
        EXPECT_EQ(bytes.size(), at + 1 + 420 + 16 + 8 + 4);

        const SavedGameRead read = decodeSavedGame(bytes);
        ASSERT_TRUE(read.ok()) << savedGameErrorName(read.error);
        // Decoding must give back the same game, forms included, and encoding that again must give
        // the same bytes.
        EXPECT_EQ(read.game, game);
        EXPECT_EQ(encodeSavedGame(read.game), bytes);
    }
}

TEST(SavedGameFile, MixedFormsLoadToTheSameFlag) {
    SavedGame game = sampleGame(4);
    game.forms.flag = {0, kFormByte, kFormInteger, kFormByte, kFormInteger};
    game.flag = {0, 2, 2, 2, 2};
    const SavedGameRead read = decodeSavedGame(encodeSavedGame(game));
    ASSERT_TRUE(read.ok());
    // Flags written in different forms all read as 2, and each keeps its own form for the next
    // write.
    EXPECT_EQ(read.game.flag, (Table<int, kPlayers>{0, 2, 2, 2, 2}));
    EXPECT_EQ(read.game.forms.flag, game.forms.flag);
}

TEST(SavedGameFile, TheTurnOrderIsStoredRotatedAndMemoryKeepsItsOwn) {
    GameState g;
    g.settings.powersMinusOne = 2;
    g.turnOrder = {0, 3, 1, 2, 0};
    // The stored order is memory's order among the powers in play, rotated one step left: 3,1,2
    // becomes 1,2,3 and 4,2,1,3 becomes 2,1,3,4. Slots beyond the powers keep their values.
    EXPECT_EQ(savedGameOf(g).turnOrder, (Table<std::uint8_t, kPlayers>{0, 1, 2, 3, 0}));
    EXPECT_EQ(g.turnOrder, (Table<std::uint8_t, kPlayers>{0, 3, 1, 2, 0}));
    // Two powers, with the slots not in play behind them; four powers.
    g.settings.powersMinusOne = 1;
    g.turnOrder = {0, 2, 1, 3, 4};
    EXPECT_EQ(savedGameOf(g).turnOrder, (Table<std::uint8_t, kPlayers>{0, 1, 2, 3, 4}));
    g.settings.powersMinusOne = 3;
    g.turnOrder = {0, 4, 2, 1, 3};
    EXPECT_EQ(savedGameOf(g).turnOrder, (Table<std::uint8_t, kPlayers>{0, 2, 1, 3, 4}));
    // An order not settled yet is stored as it is.
    g.turnOrder = {};
    EXPECT_EQ(savedGameOf(g).turnOrder, (Table<std::uint8_t, kPlayers>{}));
}

TEST(SavedGameFile, CountsTooLargeForTheFileAreCappedNeverWrapped) {
    GameState g;
    g.armyTable[1][1] = 1;
    g.countryOwner[1] = 1;
    g.armyTable[2][1] = 70000;
    g.casualties[2] = 40000;
    g.exchangeArmies = 99999;
    const SavedGame game = savedGameOf(g);
    // Armies of 70000, casualties of 40000 and exchange armies of 99999 are each written as 32767,
    // the largest signed 16-bit value, rather than wrapping.
    const std::vector<std::uint8_t> bytes = encodeSavedGame(game);
    // Read back field by field: the reader would refuse this board (no deck).
    const std::size_t armies = bytes.size() - 4 - 8 - 16 - 420;
    EXPECT_EQ(word(bytes, armies + 2), 32767);
    EXPECT_EQ(word(bytes, bytes.size() - 4 - 8 + 2), 32767);
    // Going back over field 25's byte, three tagged fields and a tag lands on field 21's value,
    // the exchange armies.
    EXPECT_EQ(word(bytes, armies - 1 - 3 * 4 - 2), 32767);
}

TEST(SavedGameFile, NamesAfterTheMomentOfSaving) {
    // The name is month, day, hour and minute, two digits each, then SVD for the World or SVE for
    // Europe.
    EXPECT_EQ(savedGameFileName(7, 1, 9, 5, kWorld), "07010905.SVD");
    EXPECT_EQ(savedGameFileName(3, 14, 14, 35, kEurope), "03141435.SVE");
}

TEST(SavedGameFile, DamagedFilesAreRefusedWithTheirReason) {
    using E = SavedGameError;
    const SavedGame game = sampleGame(2);  // one-byte forms
    const std::vector<std::uint8_t> good = encodeSavedGame(game);
    ASSERT_TRUE(decodeSavedGame(good).ok());
    const std::size_t owners = ownersOffset(game, 3);
    // In the byte form the first name follows nine 3-byte numbers, 9 × 3 = 27.
    const std::size_t name1 = 27;
    const std::size_t order = good.size() - 4;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        E expected;
    };
    // Each case damages its own copy of the good bytes. b[15 + 2] is the value byte of the sixth
    // tagged number. order − 8 − 16 − 420 is field 26's start, and + 3 is the high byte of country
    // 1's row 2, so 0xFF there makes it negative.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, E::kTruncated},
        {"one byte short", [](auto& b) { b.pop_back(); }, E::kTruncated},
        {"cut inside a name", [](auto& b) { b.resize(name1 + 5); }, E::kTruncated},
        {"longer than its content", [](auto& b) { b.push_back(0); }, E::kTrailingBytes},
        {"unknown tag of a number", [](auto& b) { b[0] = 5; }, E::kUnknownTypeCode},
        {"number tag where a text stands", [](auto& b) { b[name1] = 2; }, E::kUnknownTypeCode},
        {"text longer than a name",
         [](auto& b) {
             // Length 16, with 13 x's added to Ann's 3 bytes, is refused, while the sample's
             // 15-letter fourth name is read back.
             b[name1 + 2] = 16;
             b.insert(b.begin() + name1 + 4, 13, 'x');
         },
         E::kTextTooLong},
        {"control character in a name", [](auto& b) { b[name1 + 4] = 7; }, E::kTextUnprintable},
        {"three powers' owner in a two-power game", [&](auto& b) { b[owners] = 3; },
         E::kOwnerOutOfRange},
        {"flag 5", [](auto& b) { b[15 + 2] = 5; }, E::kFlagOutOfRange},
        {"five powers", [](auto& b) { b[2] = 4; }, E::kPowersOutOfRange},
        {"a deck position without a card", [&](auto& b) { b[owners + kCountries] = 0; },
         E::kCardOutOfRange},
        {"a turn order naming one power twice", [&](auto& b) { b[order + 1] = 1; },
         E::kTurnOrderInvalid},
        {"a turn order naming a slot not in play", [&](auto& b) { b[order] = 3; },
         E::kTurnOrderInvalid},
        {"negative armies", [&](auto& b) { b[order - 8 - 16 - 420 + 3] = 0xFF; },
         E::kArmiesOutOfRange},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        const SavedGameRead read = decodeSavedGame(bytes);
        EXPECT_EQ(read.error, c.expected) << c.what << ": " << savedGameErrorName(read.error);
        // On any error the game is left at its default, so nothing read before the fault comes
        // out.
        EXPECT_EQ(read.game, SavedGame{}) << c.what << ": nothing of it is given out";
    }
}

}  // namespace
}  // namespace velkor
