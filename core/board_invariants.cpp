/*
 * Walks every country, then every player's card counts, then every power's rank, and returns a
 * text naming the first broken rule with its country or player; an empty string means every check
 * passed.
 */
#include "core/board_invariants.h"

namespace velkor {

std::string boardFault(const GameState& g) {
    const int powers = g.powers();
    for (int c = 1; c <= kCountries; ++c) {
        const int owner = g.countryOwner[c];
        auto where = [&] {
            return "country " + std::to_string(c) + " (" + g.countryNames[c] + ")";
        };
        // Owner 0 stands for unowned; an owner above powers() is a player not in this game.
        if (owner < 0 || owner > powers) return where() + " has owner " + std::to_string(owner);
        // armyTable rows are offset by one, so owner p's armies are in row p + 1.
        if (owner != 0 && g.armyTable[owner + 1][c] < 1)
            return where() + " of player " + std::to_string(owner) + " holds " +
                   std::to_string(g.armyTable[owner + 1][c]) + " armies";
        for (int player = 1; player <= kPlayers; ++player) {
            // Every row except the owner's must be zero, and for an unowned country that means
            // every row.
            if (player == owner || g.armyTable[player + 1][c] == 0) continue;
            return where() + " of player " + std::to_string(owner) + " has " +
                   std::to_string(g.armyTable[player + 1][c]) + " armies in the row of player " +
                   std::to_string(player);
        }
    }
    // The deck is a ring, so the players together may well hold more than
    // its 44 cards; only a count below zero is wrong.
    for (int p = 1; p <= kPlayers; ++p)
        for (int kind = 1; kind <= 4; ++kind)
            if (g.cardsHeld[p][kind] < 0)
                return "player " + std::to_string(p) + " holds a negative count of cards of kind " +
                       std::to_string(kind);
    for (int p = 1; p <= powers; ++p) {
        const std::string& name = g.settings.name[p];
        bool ranked = false;
        // Ranks are read from 2 up; a power's name in any of those places marks it as out of the
        // game.
        for (int rank = 2; rank <= kPlayers; ++rank)
            ranked |= !g.rankName[rank].empty() && g.rankName[rank] == name;
        int owned = 0;
        for (int c = 1; c <= kCountries; ++c)
            if (g.countryOwner[c] == p) ++owned;
        if (ranked && owned > 0)
            return "player " + std::to_string(p) + " is out of the game but owns " +
                   std::to_string(owned) + " countries";
    }
    return {};
}

}  // namespace velkor
