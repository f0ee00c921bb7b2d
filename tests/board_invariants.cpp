/*
 * Walks countries 1..kCountries and fails at the first broken rule, naming the country by number
 * and name. An owner must lie in 0..kPlayers, an owned country must hold at least one army in its
 * owner's row (owner + 1), and no other player's row may hold armies there.
 */
#include "tests/board_invariants.h"

#include <string>

namespace velkor::test {

::testing::AssertionResult boardIsSound(const GameState& g) {
    for (int c = 1; c <= kCountries; ++c) {
        const int owner = g.countryOwner[c];
        const std::string where = "country " + std::to_string(c) + " (" + g.countryNames[c] + ")";
        if (owner < 0 || owner > kPlayers)
            return ::testing::AssertionFailure() << where << " has owner " << owner;
        if (owner != 0 && g.armyTable[owner + 1][c] < 1)
            return ::testing::AssertionFailure() << where << " of player " << owner << " holds "
                                                 << g.armyTable[owner + 1][c] << " armies";
        for (int player = 1; player <= kPlayers; ++player) {
            // With owner 0 no row is skipped, so an unowned country must have every player's row
            // empty.
            if (player == owner || g.armyTable[player + 1][c] == 0) continue;
            return ::testing::AssertionFailure()
                   << where << " of player " << owner << " has " << g.armyTable[player + 1][c]
                   << " armies in the row of player " << player;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace velkor::test
