// The armies each own country should receive for its defence. Completely
// held ranges count three times, and in mode 2 every gateway into such a
// range that is in foreign hands asks for the armies of the latest card
// exchange on the countries behind it.
#include "core/game_state.h"
#include "opponent/gateways.h"
#include "opponent/opponent.h"

namespace velkor {

void weighDefence(GameState& g, int mode) {
    const int me = g.currentPlayer;
    auto& threat = g.threatTable[threatField::kThreat];
    for (int range = 0; range < kContinents; ++range) {
        if (g.continentValue[range + 1] != 5) continue;
        // 1. Threats inside such a range weigh threefold.
        for (int k = continentTable[range].first; k <= continentTable[range].last; ++k)
            threat[k] *= 3;
        // 2. In the end game its gateways also need the next exchange's armies.
        if (mode != 2) continue;
        for (const Gateway& gate : gateways(g.settings.scenario)) {
            if (gate.range != range || g.countryOwner[gate.outside] == me) continue;
            g.defenceNeed[gate.inside] += g.exchangeArmies;
        }
    }
    for (int i = 1; i <= kCountries; ++i)
        if (threat[i] > 0) g.defenceNeed[i] += threat[i];
}

}  // namespace velkor
