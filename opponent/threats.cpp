// How strongly each own country is threatened: the foreign armies around it
// minus its own, where a human's armies weigh three times at medium and hard
// level.
#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

void evaluateThreats(GameState& g) {
    const int me = g.currentPlayer;
    const bool humansWeighMore = g.settings.level == kMedium || g.settings.level == kHard;
    auto& own = g.threatTable[threatField::kOwnArmies];
    auto& threat = g.threatTable[threatField::kThreat];
    for (int i = 1; i <= kCountries; ++i) {
        const int a = g.armyTable[me + 1][i];
        if (a <= 0) continue;
        own[i] = a;
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = g.neighbourTable[i].neighbour(slot);
            if (n == 0 || g.countryOwner[n] == me) continue;
            const int owner = g.countryOwner[n];
            const bool human = owner >= 1 && owner <= kPlayers && g.settings.kind[owner] == kHuman;
            const int w = humansWeighMore && human ? 3 : 1;
            for (int p = 1; p <= kPlayers; ++p) {
                const int b = g.armyTable[p + 1][n];
                if (b > 0) threat[i] += std::int64_t{b} * w;
            }
        }
    }
    for (int i = 1; i <= kCountries; ++i) {
        threat[i] -= own[i];
        if (threat[i] < 0) threat[i] = 0;
    }
}

}  // namespace velkor
