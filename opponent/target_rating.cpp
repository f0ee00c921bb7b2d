// What the computer knows about the defender of a country it may attack.
#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

int rateTarget(GameState& g, int target, int column) {
    auto& o = g.attackOptions;
    int armies = 0;
    int defender = 0;
    for (int p = 1; p <= kPlayers; ++p) {
        armies += g.armyTable[p + 1][target];
        if (g.armyTable[p + 1][target] > 0) defender = p;
    }
    if (defender == 0) return armies;
    o[9][column] = g.settings.kind[defender];
    o[7][column] = g.ownerCounts[defender][0];
    const int range = rangeOf(target);
    const int size = continentTable[range].last - continentTable[range].first + 1;
    const int held = g.ownerCounts[defender][range + 1];
    // The defender's grip on the range: 2 all of it, 1 all but one.
    if (held == size)
        o[8][column] = 2;
    else if (held == size - 1)
        o[8][column] = 1;
    return armies;
}

}  // namespace velkor
