// Plain stand-ins for the computer's decisions, enough for a computer power
// to take its turns: all new armies on its strongest front country, and an
// attack wherever it outnumbers a neighbour.
#include "core/board.h"
#include "core/session.h"
#include "opponent/opponent.h"

namespace velkor {

namespace {

// Picks the one attack with the largest margin, where the margin is the armies that can leave (all
// but one) minus the defenders. Only a strictly positive margin counts, so aiAttacks stays 0 when
// no own country outnumbers a neighbour. Ties keep the first pair found in country and slot order.
// Example: 5 armies against 3 gives margin 1 and attackArmies 4.
void chooseAttack(GameState& g) {
    g.aiAttacks = 0;
    int best = 0;
    for (int c = 1; c <= kCountries; ++c) {
        if (g.countryOwner[c] != g.currentPlayer || g.armiesOn(c) < 2) continue;
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = g.neighbourTable[c].neighbour(slot);
            // A 0 slot ends the walk, so the neighbours must fill the slots from the first one on.
            if (n == 0) break;
            if (g.countryOwner[n] == g.currentPlayer) continue;
            const int margin = g.armiesOn(c) - 1 - g.armiesOn(n);
            if (margin > best) {
                best = margin;
                g.aiAttacks = 1;
                g.attackFrom = c;
                g.attackTo = n;
                g.attackArmies = g.armiesOn(c) - 1;
            }
        }
    }
}

}  // namespace

// All new armies go to the front country with the most armies, the lowest number among equals.
// Without a front country nothing is placed, but the attack is still chosen.
void planDeployment(Session& s) {
    GameState& g = s.g;
    int target = 0;
    for (int c = 1; c <= kCountries; ++c) {
        if (g.countryOwner[c] != g.currentPlayer) continue;
        bool front = false;
        for (int slot = 1; slot <= kNeighbourSlots && !front; ++slot) {
            const int n = g.neighbourTable[c].neighbour(slot);
            if (n == 0) break;
            front = g.countryOwner[n] != g.currentPlayer;
        }
        if (front && (target == 0 || g.armiesOn(c) > g.armiesOn(target))) target = c;
    }
    if (target != 0) {
        g.armiesRef(target) = static_cast<std::int16_t>(g.armiesOn(target) + g.newArmies);
        showArmies(s, target);
    }
    chooseAttack(g);
}

void resetAiChoice(Session& s) { s.g.aiAttacks = 0; }
// After each battle the same largest-margin rule runs again on the changed board.
void chooseNextAttack(Session& s) { chooseAttack(s.g); }
void aiTransfer(Session&) {}

}  // namespace velkor
