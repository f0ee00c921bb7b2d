// The computer's transfer after its attacks: within each group of own
// countries it keeps one army on every country, pools the rest and hands the
// pool back out by the need each country would have with a single army.
// Armies move only when the plan comes out even; otherwise none moves.
#include "core/board.h"
#include "core/session.h"
#include "opponent/opponent.h"
#include "ui/wait.h"

namespace velkor {

namespace {

void showMove(Session& s, const char* heading, int country, int armies) {
    SpielModel& w = s.w.spiel;
    // Assigned piece by piece so the captions reuse what they hold.
    w.lblUeberschrift.caption = heading;
    w.lblUeberschrift.caption += s.g.countryNames[country];
    w.lblEingabe.caption = numberText(armies);
    w.lblEingabe.caption += armies == 1 ? "  army " : "  armies ";
}

void moveArmies(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    const int me = g.currentPlayer;
    const bool quiet = g.settings.blitzkrieg == 1;
    // The armies leave their senders a while before they arrive; a game
    // saved meanwhile keeps them where they stood.
    const BoardMove move(g);
    if (!quiet) {
        w.lblUeberschrift.visible = true;
        w.lblEingabe.visible = true;
    }
    for (int v = 1; v <= kCountries; ++v) {
        if (g.countryOwner[v] != me || g.outflow[v] <= 0) continue;
        if (!quiet) showMove(s, "Transfer from ", v, g.outflow[v]);
        g.armyTable[me + 1][v] = static_cast<int>(g.armyTable[me + 1][v] - g.outflow[v]);
        showArmies(s, v);
        if (!quiet) pauseWithEvents(s, 2);
    }
    for (int v = 1; v <= kCountries; ++v) {
        if (g.countryOwner[v] != me || g.inflow[v] <= 0) continue;
        if (!quiet) showMove(s, "Transfer to ", v, g.inflow[v]);
        g.armyTable[me + 1][v] = static_cast<int>(g.armyTable[me + 1][v] + g.inflow[v]);
        showArmies(s, v);
        if (!quiet) pauseWithEvents(s, 2);
    }
    if (!quiet) {
        w.lblUeberschrift.visible = false;
        w.lblEingabe.visible = false;
    }
}

}  // namespace

void aiTransfer(Session& s) {
    GameState& g = s.g;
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
    if (g.outflowTotal > 0 && g.outflowTotal == g.inflowTotal) moveArmies(s);

    // 15. The work tables cleared.
    clearWorkTables(g);
}

}  // namespace velkor
