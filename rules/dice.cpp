// The dice of the battles (and of the turn sequence).
#include "core/session.h"
#include "rules/rules.h"

namespace velkor {

void rollDice(Session& s, int n) {
    GameState& g = s.g;
    for (int place = 1; place <= 6; ++place) g.diceRolled[place] = 0;
    // A whole number 0..6, drawn again while it is 0, so that every face
    // is equally likely.
    for (int place = 1; place <= n && place <= 6; ++place)
        g.diceRolled[place] = static_cast<std::uint8_t>(s.random.oneTo(6));
}

void throwDice(Session& s, int side, int n) {
    GameState& g = s.g;
    rollDice(s, n);
    // Places not thrown keep the key 0 and so sort to the end.
    for (int k = 1; k <= 3; ++k) g.sortTable[k] = {static_cast<int>(k), g.diceRolled[k]};
    sortEntries(g, 3, 1);
    Table<int, 3>& dice = side == 1 ? g.attackerDice : g.defenderDice;
    for (int k = 1; k <= 3; ++k) dice[k] = g.sortTable[k].key;
    g.sortTable = {};
}

}  // namespace velkor
