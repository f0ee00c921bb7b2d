// Numbered groups of own countries that hang together. The merging below is
// the game's own procedure, not a search for connected regions: two own
// countries that border each other may end in different groups.
#include <array>

#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

void findGroups(GameState& g) {
    const int me = g.currentPlayer;
    auto& set = g.groupMatrix;  // set[m][j] = m when country m is in set j
    auto& group = g.threatTable[3];

    // 1. Set i holds i and its own neighbours; foreign countries have none.
    for (int i = 1; i <= kCountries; ++i) {
        if (g.threatTable[1][i] <= 0) continue;
        set[i][i] = static_cast<std::uint8_t>(i);
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = g.neighbourTable[i].neighbour(slot);
            if (n != 0 && g.countryOwner[n] == me) set[n][i] = static_cast<std::uint8_t>(n);
        }
    }

    // Only countries that stand in some set can ever hold anything, as rows
    // (merging moves values within a row) and as columns (a merge writes only
    // into a column that already holds something). Walking just those, in
    // the same order, gives the same sets and saves most of the work.
    std::array<std::uint8_t, kCountries> members{};
    int count = 0;
    for (int m = 1; m <= kCountries; ++m) {
        bool used = false;
        for (int j = 1; j <= kCountries && !used; ++j) used = set[m][j] != 0 || set[j][m] != 0;
        if (used) members[count++] = static_cast<std::uint8_t>(m);
    }

    // 2. Sets d apart that share a country k merge into the lower one.
    for (int d = 1; d <= kCountries - 1; ++d) {
        for (int r = 0; r < count; ++r) {
            const int k = members[r];
            for (int c = 0; c < count && members[c] <= kCountries - d; ++c) {
                const int j = members[c];
                if (set[k][j] == 0 || set[k][j] != set[k][j + d]) continue;
                for (int q = 0; q < count; ++q) {
                    const int m = members[q];
                    if (set[m][j] == 0) set[m][j] = set[m][j + d];
                    set[m][j + d] = 0;
                }
            }
        }
    }

    // 3. Numbering in set order; a later set overwrites an earlier number.
    int number = 1;
    for (int j = 1; j <= kCountries; ++j) {
        bool any = false;
        for (int m = 1; m <= kCountries; ++m) {
            if (set[m][j] == 0) continue;
            group[m] = number;
            any = true;
        }
        if (any) ++number;
    }

    // 4.
    auto highest = [&] {
        int top = 0;
        for (int m = 1; m <= kCountries; ++m)
            if (group[m] > top) top = group[m];
        return top;
    };
    g.groupCount = highest();

    // 5. The first set may have lost every member to later ones.
    bool has1 = false;
    bool has2 = false;
    for (int m = 1; m <= kCountries; ++m) {
        has1 = has1 || group[m] == 1;
        has2 = has2 || group[m] == 2;
    }
    if (!has1 && has2) {
        for (int m = 1; m <= kCountries; ++m)
            if (group[m] == 2) group[m] = 1;
        g.groupCount = highest();
    }
}

}  // namespace velkor
