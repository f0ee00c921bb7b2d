// How far the current player has got in each range of countries, and how
// many countries every power holds.
#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

namespace {

// The bands of one range by the number c of own countries in it: value 0 up
// to zeroUpTo, the lower band up to lowerUpTo, the middle band at middleAt
// (only the ranges of four), the upper band below the full range, 5 for all.
struct Bands {
    int zeroUpTo;
    int lowerUpTo;
    int middleAt;
};
constexpr Bands kBands[6] = {{1, 4, 0}, {0, 1, 2}, {1, 3, 0}, {1, 3, 0}, {3, 7, 0}, {0, 1, 2}};
// By ratio class q <= 1, 2, 3, >= 4.
constexpr int kLower[4] = {3, 2, 1, 0};
constexpr int kMiddle[4] = {4, 2, 1, 0};
constexpr int kUpper[4] = {4, 3, 2, 1};

int standing(int range, int c, int q) {
    const ContinentRange& r = continentTable[range];
    const Bands& b = kBands[range];
    if (c == r.last - r.first + 1) return 5;
    if (c <= b.zeroUpTo) return 0;
    const int cls = (q <= 1 ? 1 : q >= 4 ? 4 : q) - 1;
    if (c <= b.lowerUpTo) return kLower[cls];
    if (c == b.middleAt) return kMiddle[cls];
    return kUpper[cls];
}

}  // namespace

void rateContinents(GameState& g) {
    const int me = g.currentPlayer;
    for (int range = 0; range < kContinents; ++range) {
        int c = 0;
        int r = 0;
        int all = 0;
        for (int k = continentTable[range].first; k <= continentTable[range].last; ++k) {
            if (g.countryOwner[k] == me) ++c;
            r += g.armyTable[me + 1][k];
            for (int p = 1; p <= kPlayers; ++p) all += g.armyTable[p + 1][k];
        }
        const int e = all - r;
        const int q = r == 0 ? 4 : nearestWhole(e, r);
        g.continentValue[range + 1] = standing(range, c, q);
    }
}

void countOwners(GameState& g) {
    for (int k = 1; k <= kCountries; ++k) {
        const int p = g.countryOwner[k];
        if (p < 1 || p > kPlayers) continue;
        ++g.ownerCounts[p][0];
        ++g.ownerCounts[p][rangeOf(k) + 1];
    }
}

}  // namespace velkor
