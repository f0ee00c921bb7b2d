// A saved game built in memory and written where the file manager finds it,
// for the tests that load a game.
#pragma once

#include <string>

#include "files/saved_game_file.h"

namespace velkor::test {

struct SavedGameBuilder {
    // A game of the generals configured in `generals`: their number, kinds,
    // flags and names; no country dealt yet.
    explicit SavedGameBuilder(const Settings& generals);

    // Country c goes to general c % holders + 1 with `armies` armies, so
    // the first `holders` generals share the map in turn.
    SavedGameBuilder& dealtAmong(int holders, int armies);
    // Every card of the deck of one kind.
    SavedGameBuilder& deckOf(int kind);

    // Written as the game writes a saved game; false when it could not be.
    bool writeTo(const std::string& name) const;

    SavedGame game;
};

}  // namespace velkor::test
