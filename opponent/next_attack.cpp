// After every battle the computer decides afresh whether to go on: only while
// the armies it could still send exceed the total threat against it, and
// then only with a clearly superior attack; in the end game it presses on
// with any attack it can win on paper.
#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

void resetAiChoice(GameState& g) {
    g.aiAttacks = 0;
    g.aiAirborne = 0;
    g.attackFrom = 0;
    g.attackTo = 0;
    g.attackArmies = 0;
    g.attackerArmies = 0;
    g.defenderArmies = 0;
}

void chooseNextAttack(GameState& g) {
    const int me = g.currentPlayer;
    // 1. The threats as the board stands after the battle.
    evaluateThreats(g);

    // 2. In the end game every attack that can win is taken.
    if (isEndGame(g)) {
        chooseAttack(g, 4);
        g.threatTable = {};
        clearWorkTables(g);
        return;
    }

    // 3. The defence need, and the armies to spare beyond one per own country.
    for (int i = 1; i <= kCountries; ++i)
        if (g.threatTable[threatField::kThreat][i] > 0)
            g.defenceNeed[i] += g.threatTable[threatField::kThreat][i];
    g.needTotal = 0;
    for (int i = 1; i <= kCountries; ++i)
        if (g.defenceNeed[i] > 0) g.needTotal += g.defenceNeed[i];
    g.spareArmies = 0;
    for (int i = 1; i <= kCountries; ++i)
        if (g.countryOwner[i] == me) g.spareArmies += g.armyTable[me + 1][i] - 1;

    // 4. Another attack only with more armies to spare than the defence needs.
    if (g.spareArmies > g.needTotal) chooseAttack(g, 3);

    // 5. The work tables cleared.
    g.threatTable = {};
    g.defenceNeed = {};
    g.needTotal = 0;
    g.spareArmies = 0;
    clearWorkTables(g);
}

}  // namespace velkor
