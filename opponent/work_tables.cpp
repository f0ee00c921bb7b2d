// Arithmetic and bookkeeping that every decision of the computer shares.
#include <array>

#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

int nearestWhole(long numerator, long denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    long quotient = numerator / denominator;
    long rest = numerator % denominator;
    if (rest < 0) {
        rest += denominator;
        --quotient;
    }
    if (2 * rest > denominator || (2 * rest == denominator && quotient % 2 != 0)) ++quotient;
    return static_cast<int>(quotient);
}

void balanceAllotments(GameState& g, int count, int total, const std::int64_t* weights) {
    auto& allot = g.allotment;
    int sum = 0;
    bool anyAbove0 = false;
    for (int i = 1; i <= count; ++i) {
        sum += allot[i];
        anyAbove0 = anyAbove0 || allot[i] > 0;
    }
    if (sum < total && !anyAbove0) {
        // Every share rounded to 0 while armies remain: the walk below has
        // nothing to raise. The armies go one each to the largest needs,
        // the lower number first among equals. Every rounded share was at
        // most one half, so one round always places them all.
        int left = total - sum;
        std::array<bool, kCountries + 1> given{};
        bool givenInRound = false;
        while (left > 0) {
            int best = 0;
            for (int i = 1; i <= count; ++i)
                if (!given[i] && weights[i] > 0 && (best == 0 || weights[i] > weights[best]))
                    best = i;
            if (best == 0) {
                if (!givenInRound) break;  // no need anywhere: nothing to follow
                given = {};
                givenInRound = false;
                continue;
            }
            given[best] = true;
            givenInRound = true;
            ++allot[best];
            --left;
        }
        return;
    }
    const int step = sum < total ? 1 : -1;
    int left = sum < total ? total - sum : sum - total;
    while (left > 0) {
        bool changed = false;
        for (int i = 1; i <= count && left > 0; ++i) {
            if (allot[i] <= 0) continue;
            allot[i] += step;
            --left;
            changed = true;
        }
        if (!changed) break;
    }
}

bool isEndGame(const GameState& g) {
    const int me = g.currentPlayer;
    int foreign = 0;
    long own = 0;
    long others = 0;
    for (int c = 1; c <= kCountries; ++c) {
        if (g.countryOwner[c] != me) ++foreign;
        for (int p = 1; p <= kPlayers; ++p) (p == me ? own : others) += g.armyTable[p + 1][c];
    }
    return foreign <= 4 && own > others;
}

void clearWorkTables(GameState& g) {
    g.threatTable = {};
    g.groupMatrix = {};
    g.groupCount = 0;
    g.attackOptions = {};
    g.defenceNeed = {};
    g.groupNeed = {};
    g.shareOf = {};
    g.allotment = {};
    g.continentValue = {};
    g.ownerCounts = {};
    g.needTotal = 0;
    g.spareArmies = 0;
    g.groupSpare = {};
    g.groupRatio = {};
    g.allotmentRaw = {};
    g.groupPlanned = {};
    g.outflow = {};
    g.inflow = {};
    g.outflowTotal = 0;
    g.inflowTotal = 0;
}

}  // namespace velkor
