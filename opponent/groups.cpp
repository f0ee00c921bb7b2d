// Numbered groups of own countries that hang together. The merging below is
// the game's own procedure, not a search for connected regions: two own
// countries that border each other may end in different groups.
//
// The sets are kept as bit masks twice over: by set (which countries it
// holds) and by country (which sets hold it). A merge then moves whole masks;
// the countries two sets d apart share come from the sets' masks, and the
// pairs of sets d apart that share a country k from k's mask shifted by d, in
// the order the procedure visits them. The result, matrix included, is the
// same as walking the matrix cell by cell.
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

namespace {

using Mask = std::uint64_t;  // bit n stands for country or set n (1..42)

constexpr Mask bit(int n) {
    return Mask{1} << n;
}

struct Sets {
    Mask members[kCountries + 2]{};  // members[j]: the countries of set j
    Mask holders[kCountries + 2]{};  // holders[m]: the sets that hold country m
    Mask used = 0;                   // the sets that hold any country

    void add(int m, int j) {
        members[j] |= bit(m);
        holders[m] |= bit(j);
        used |= bit(j);
    }

    // The countries that two sets d apart share.
    Mask sharedAt(int d) const {
        Mask shared = 0;
        for (Mask lower = used & (used >> d); lower != 0; lower &= lower - 1) {
            const int j = std::countr_zero(lower);
            shared |= members[j] & members[j + d];
        }
        return shared;
    }

    // Set `from` goes into set `into` and is left empty.
    void merge(int from, int into) {
        for (Mask moved = members[from]; moved != 0; moved &= moved - 1) {
            const int m = std::countr_zero(moved);
            holders[m] = (holders[m] | bit(into)) & ~bit(from);
        }
        members[into] |= members[from];
        members[from] = 0;
        used &= ~bit(from);
    }
};

}  // namespace

void findGroups(GameState& g) {
    const int me = g.currentPlayer;
    auto& matrix = g.groupMatrix;  // matrix[m][j] = m when country m is in set j
    auto& group = g.threatTable[threatField::kGroup];

    // What the matrix holds already takes part, as in the cell-by-cell walk;
    // it is almost always empty, as the callers leave it.
    Sets sets;
    static const std::remove_reference_t<decltype(matrix)> empty{};
    if (std::memcmp(&matrix, &empty, sizeof matrix) != 0)
        for (int m = 1; m <= kCountries; ++m)
            for (int j = 1; j <= kCountries; ++j)
                if (matrix[m][j] != 0) sets.add(m, j);

    // 1. Set i holds i and its own neighbours; foreign countries have none.
    for (int i = 1; i <= kCountries; ++i) {
        if (g.threatTable[threatField::kOwnArmies][i] <= 0) continue;
        sets.add(i, i);
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = g.neighbourTable[i].neighbour(slot);
            if (n != 0 && g.countryOwner[n] == me) sets.add(n, i);
        }
    }

    // 2. Sets d apart that share a country k merge into the lower one: for
    // each d, country by country, lower set by lower set. A merge empties
    // set j + d, so the pairs still to come are read again after it.
    for (int d = 1; d <= kCountries - 1; ++d) {
        // Only the countries two sets d apart share; after a merge the ones
        // still to come are found again.
        for (Mask countries = sets.sharedAt(d); countries != 0;) {
            const int k = std::countr_zero(countries);
            Mask pairs = sets.holders[k] & (sets.holders[k] >> d);
            const bool merging = pairs != 0;
            while (pairs != 0) {
                const int j = std::countr_zero(pairs);
                sets.merge(j + d, j);
                pairs = sets.holders[k] & (sets.holders[k] >> d) & ~(bit(j + 1) - 1);
            }
            countries = (merging ? sets.sharedAt(d) : countries) & ~(bit(k + 1) - 1);
        }
    }

    // The matrix as the walk leaves it.
    matrix = {};
    for (int j = 1; j <= kCountries; ++j)
        for (Mask m = sets.members[j]; m != 0; m &= m - 1) {
            const int country = std::countr_zero(m);
            matrix[country][j] = static_cast<std::uint8_t>(country);
        }

    // 3. Numbering in set order; a later set overwrites an earlier number.
    int number = 1;
    for (int j = 1; j <= kCountries; ++j) {
        if (sets.members[j] == 0) continue;
        for (Mask m = sets.members[j]; m != 0; m &= m - 1) group[std::countr_zero(m)] = number;
        ++number;
    }

    // 4. The number of groups.
    auto highest = [&] {
        std::int64_t top = 0;
        for (int m = 1; m <= kCountries; ++m)
            if (group[m] > top) top = group[m];
        return top;
    };
    g.groupCount = static_cast<int>(highest());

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
        g.groupCount = static_cast<int>(highest());
    }
}

}  // namespace velkor
