// The computer's transfer after its attacks: within each group of own
// countries it keeps one army on every country, pools the rest and hands the
// pool back out by the need each country would have with a single army.
// Armies move only when the plan comes out even; otherwise none moves.
#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

void ComputerMoves::transfer(GameState& g) const {
    const int me = g.currentPlayer;
    for (int v = 1; v <= kCountries; ++v)
        if (g.countryOwner[v] == me && g.outflow[v] > 0)
            g.armyTable[me + 1][v] = static_cast<int>(g.armyTable[me + 1][v] - g.outflow[v]);
    for (int v = 1; v <= kCountries; ++v)
        if (g.countryOwner[v] == me && g.inflow[v] > 0)
            g.armyTable[me + 1][v] = static_cast<int>(g.armyTable[me + 1][v] + g.inflow[v]);
}

void aiTransfer(GameState& g, const ComputerMoves& moves) {
    const int me = g.currentPlayer;
    auto own = [&](int c) { return g.countryOwner[c] == me; };
    auto& group = g.threatTable[threatField::kGroup];
    // The group a country counts in, 0 for none: one pass over the
    // countries does what a pass per group would.
    auto groupOf = [&](int c) -> int {
        return group[c] >= 1 && group[c] <= kAiGroups ? static_cast<int>(group[c]) : 0;
    };

    // 1. The board kept aside; the plan is worked out on a copy.
    for (int row = 1; row <= 5; ++row) g.armyTableCopy[row] = g.armyTable[row];

    // 2. Threats, continents and groups of own countries as they stand.
    evaluateThreats(g);
    rateContinents(g);
    findGroups(g);
    g.groupMatrix = {};

    // 3. The armies each group can spare: all but one on every country.
    for (int c = 1; c <= kCountries; ++c)
        if (own(c) && groupOf(c) != 0) g.groupSpare[groupOf(c)] += g.armyTable[me + 1][c] - 1;

    // 4. Every own country down to a single army.
    g.threatTable = {};
    for (int c = 1; c <= kCountries; ++c)
        if (own(c)) g.armyTable[me + 1][c] = 1;

    // 5. The need as if every own country held a single army; the ranges
    // keep the standing of step 2.
    evaluateThreats(g);
    findGroups(g);
    g.groupMatrix = {};
    weighDefence(g, 2);

    // 6. The board back as it was.
    for (int row = 1; row <= 5; ++row) g.armyTable[row] = g.armyTableCopy[row];
    g.armyTableCopy = {};

    // 7. What each group needs.
    for (int c = 1; c <= kCountries; ++c)
        if (own(c) && groupOf(c) != 0) g.groupNeed[groupOf(c)] += g.defenceNeed[c];

    // 8. Each group's spare armies for every army it needs.
    for (int grp = 1; grp <= kAiGroups; ++grp)
        if (g.groupNeed[grp] > 0)
            g.groupRatio[grp] =
                static_cast<float>(g.groupSpare[grp]) / static_cast<float>(g.groupNeed[grp]);

    // 9. Rounded from the exact ratio need x spare / group need.
    for (int a = 1; a <= kCountries; ++a) {
        const int grp = groupOf(a);
        if (g.defenceNeed[a] <= 0 || grp == 0 || g.groupNeed[grp] <= 0) continue;
        g.allotmentRaw[a] = static_cast<float>(g.defenceNeed[a]) * g.groupRatio[grp];
        g.allotment[a] =
            nearestWhole(static_cast<long>(g.defenceNeed[a]) * g.groupSpare[grp], g.groupNeed[grp]);
    }

    // 10. What the plan gives each group.
    for (int c = 1; c <= kCountries; ++c)
        if (own(c) && groupOf(c) != 0) g.groupPlanned[groupOf(c)] += g.allotment[c];

    // 11. Each group's plan made to add up to its spare armies, an army at a time.
    for (int grp = 1; grp <= kAiGroups; ++grp) {
        const std::int64_t spare = g.groupSpare[grp];
        const std::int64_t planned = g.groupPlanned[grp];
        if (spare < 1 || planned < 1 || spare == planned) continue;
        const int step = planned < spare ? 1 : -1;
        std::int64_t left = planned < spare ? spare - planned : planned - spare;
        while (left > 0) {
            bool changed = false;
            for (int c = 1; c <= kCountries && left > 0; ++c) {
                if (group[c] != grp || g.allotment[c] <= 0) continue;
                g.allotment[c] += step;
                --left;
                changed = true;
            }
            if (!changed) break;
        }
    }

    // 12. Every own country is to end with its planned armies plus one.
    for (int v = 1; v <= kCountries; ++v) {
        if (!own(v)) continue;
        const int a = g.armyTable[me + 1][v];
        const int p = g.allotment[v];
        if (p == 0) {
            g.outflow[v] = a - 1;
        } else if (p > 0) {
            if (p + 1 < a) g.outflow[v] = a - p - 1;
            if (a < p + 1) g.inflow[v] = p + 1 - a;
        }
    }

    // 13. The armies moving out and those moving in, in total.
    for (int v = 1; v <= kCountries; ++v) {
        if (g.outflow[v] > 0) g.outflowTotal += g.outflow[v];
        if (g.inflow[v] > 0) g.inflowTotal += g.inflow[v];
    }

    // 14. All or nothing.
    if (g.outflowTotal > 0 && g.outflowTotal == g.inflowTotal) moves.transfer(g);

    // 15. The work tables cleared.
    clearWorkTables(g);
}

}  // namespace velkor
