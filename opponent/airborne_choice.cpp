// Airborne assaults from the computer's strongest country onto countries it
// cannot reach by land: first against powers down to one or two countries,
// then against a power's hold on a whole range.
#include <algorithm>

#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

namespace {

using namespace airborneField;

bool bordersOwn(const GameState& g, int country) {
    for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
        const int n = g.neighbourTable[country].neighbour(slot);
        if (n != 0 && g.countryOwner[n] == g.currentPlayer) return true;
    }
    return false;
}

long armiesOf(const GameState& g, int player) {
    long total = 0;
    for (int c = 1; c <= kCountries; ++c) total += g.armyTable[player + 1][c];
    return total;
}

// 2. - 10. The assault chosen among the countries that border no own country.
void chooseAmongCandidates(GameState& g) {
    auto& o = g.attackOptions;
    const int me = g.currentPlayer;
    const int level = g.settings.level;

    // 2. The marks: a country t is a candidate when (t, t) holds t.
    bool strongEnough = false;
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == me && g.armyTable[me + 1][c] > 1) strongEnough = true;
    bool any = false;
    if (strongEnough) {
        for (int t = 1; t <= kCountries; ++t) {
            if (g.countryOwner[t] == me || bordersOwn(g, t)) continue;
            g.groupMatrix[t][t] = static_cast<std::uint8_t>(t);
            any = true;
        }
    }
    // 3. No candidate, no assault.
    if (!any) return;

    // 4. The source: most own armies, the lowest number among equals.
    for (int c = 1; c <= kCountries; ++c) {
        g.sortTable[c].item = static_cast<int>(c);
        g.sortTable[c].key = g.armyTable[me + 1][c];
    }
    sortEntries(g, kCountries, 1);
    const int source = g.sortTable[1].item;
    g.sortTable = {};
    const int sent = g.armyTable[me + 1][source] - 1;

    // 5. Every candidate rated.
    for (int t = 1; t <= kCountries; ++t) {
        if (g.groupMatrix[t][t] == 0) continue;
        o[kRated][t] = t;
        o[kArmies][t] = rateTarget(g, t, t);
        int priority = 0;
        if (o[kGrip][t] == 2 && (level == kEasy || o[kDefenderKind][t] == kHuman)) priority = 1;
        if (o[kDefenderCountries][t] == 1)
            priority = 3;
        else if (o[kDefenderCountries][t] == 2)
            priority = 2;
        o[kPriority][t] = priority;
        if (priority > 0) o[kMargin][t] = nearestWhole(sent, std::max<int>(o[kArmies][t], 1));
    }

    // 6. The candidates in order of priority.
    for (int c = 1; c <= kCountries; ++c) {
        g.sortTable[c].item = static_cast<int>(c);
        g.sortTable[c].key = static_cast<int>(o[kPriority][c]);
    }
    sortEntries(g, kCountries, 1);

    // 7. One power's strength stands for all: the owner of the first
    // country of the list.
    long ownTotal = 0;
    long pTotal = 0;
    const int first = g.sortTable[1].item;
    if (o[kRated][first] >= 1) {
        ownTotal = armiesOf(g, me);
        pTotal = armiesOf(g, g.countryOwner[first]);
    }
    const bool farStronger = ownTotal >= 2 * pTotal;

    // 8. The first target that fits, the most urgent priority first.
    int chosen = 0;
    auto walk = [&](auto fits) {
        for (int e = 1; e <= kCountries && chosen == 0; ++e) {
            const int t = g.sortTable[e].item;
            if (fits(t)) chosen = t;
        }
    };
    walk([&](int t) { return o[kPriority][t] == 3 && farStronger && o[kMargin][t] > 1; });
    if (chosen == 0)
        walk([&](int t) { return o[kPriority][t] == 2 && farStronger && o[kMargin][t] > 2; });
    if (chosen == 0)
        walk([&](int t) {
            return o[kPriority][t] == 1 && o[kMargin][t] > 2 &&
                   (o[kDefenderKind][t] == kHuman ||
                    (o[kDefenderKind][t] == kComputer && g.newArmies > 39));
        });

    // 9. The assault ordered.
    if (chosen != 0) {
        g.aiAttacks = 1;
        g.aiAirborne = 1;
        g.attackFrom = source;
        g.attackTo = chosen;
        g.attackArmies = sent;
    }
}

}  // namespace

void chooseAirborne(GameState& g) {
    // 1. Only with airborne ops on and an assault left.
    if (g.settings.airborne != 1 || g.airborneLeft[g.currentPlayer] == 0) return;
    chooseAmongCandidates(g);
    // 10. The work tables cleared.
    g.groupMatrix = {};
    g.attackOptions = {};
    g.sortTable = {};
}

}  // namespace velkor
