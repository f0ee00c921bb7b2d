/*
 * Fills a SavedGame from configured generals and chained deal and deck calls, then writes it in
 * the game's own file encoding.
 */
#include "tests/support/saved_game_builder.h"

#include "files/replace_file.h"

namespace velkor::test {

SavedGameBuilder::SavedGameBuilder(const Settings& generals) {
    game.powersMinusOne = generals.powersMinusOne;
    game.kind = generals.kind;
    game.flag = generals.flag;
    game.name = generals.name;
}

SavedGameBuilder& SavedGameBuilder::dealtAmong(int holders, int armies) {
    for (int c = 1; c <= kCountries; ++c) {
        // E.g. holders 2: country 1 goes to general 2 and country 2 to general 1, so the two
        // generals alternate across the map.
        const int owner = c % holders + 1;
        game.countryOwner[c] = static_cast<std::uint8_t>(owner);
        // Row 1 holds the country's own number; the owner's army count goes in row owner + 1.
        game.armyTable[1][c] = c;
        game.armyTable[owner + 1][c] = armies;
    }
    return *this;
}

SavedGameBuilder& SavedGameBuilder::deckOf(int kind) {
    game.cardDeck.fill(static_cast<std::uint8_t>(kind));
    return *this;
}

bool SavedGameBuilder::writeTo(const std::string& name) const {
    return replaceFile(name, encodeSavedGame(game));
}

}  // namespace velkor::test
