// A power that lost its last country capitulates: it is told so, its conquer
// cards are loot of the conqueror, and the conqueror may turn them into
// armies at once, in the middle of his attacks. What it shows is in
// capitulation_display.cpp.
#include <string>

#include "core/board_changes.h"
#include "core/session.h"
#include "rules/capitulation_display.h"
#include "rules/rules.h"

namespace velkor {

namespace {

// The battle has just written the loser's name into the rank of this
// elimination: rank 3 of three powers; rank 4, then rank 3, of four.
const std::string& loserName(const GameState& g) {
    if (g.powers() == 4 && g.eliminatedCount == 1) return g.rankName[4];
    return g.rankName[3];
}

int slotNamed(const GameState& g, const std::string& name) {
    if (name.empty()) return 0;
    for (int p = 1; p <= kPlayers; ++p)
        if (g.settings.name[p] == name) return p;
    return 0;
}

int cardCount(const GameState& g, int player) {
    int count = 0;
    for (int kind = 1; kind <= 4; ++kind) count += g.cardsHeld[player][kind];
    return count;
}

}  // namespace

void capitulate(Session& s) {
    GameState& g = s.g;
    const int conqueror = g.currentPlayer;
    const bool computerConqueror = g.currentKind == kComputer;

    // 1. - 2. The sound, and no card armies carried over.
    soundCapitulation(s);
    g.cardArmies = 0;

    // 3. The loser, found by the name the battle ranked him under.
    const std::string loser = loserName(g);
    const int loserSlot = slotNamed(g, loser);

    CapitulationLoot loot = CapitulationLoot::kNoCards;
    if (loserSlot != 0 && cardCount(g, loserSlot) != 0) {
        // 4. - 5. The loser's cards are loot of the conqueror.
        handOverCards(g, loserSlot, conqueror);
        checkExchange(s);
        loot = g.canExchange == 1 ? CapitulationLoot::kExchange : CapitulationLoot::kCards;
    }

    // 6. A computer conqueror does not stop for the notice; a human does.
    showCapitulationNotice(s, loser, conqueror, loot, computerConqueror);

    // 7. The exchanges, as at the start of a turn.
    g.canExchange = 0;
    do offerExchange(s);
    while (g.canExchange == 1 && (computerConqueror || g.exchangeChosen == 1));

    // 8. Only the armies of these exchanges; countries and continents were
    // paid for at the start of the turn.
    g.newArmies = static_cast<int>(g.cardArmies);
    g.cardArmies = 0;

    // 9. The computer deploys through the turn cycle, even with nothing to
    // place, so that it chooses its next attack afresh.
    if (computerConqueror)
        g.capitulationCards = 1;
    else if (g.newArmies > 0)
        deployNewArmies(s);
}

}  // namespace velkor
