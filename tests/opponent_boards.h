// Hand-made boards for the computer opponent's tests and benchmarks: a small
// map given by its borders, and owners and armies from a compact table.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/session.h"
#include "opponent/opponent.h"

namespace velkor::test {

// A map with only the given borders (each written once, it works both
// ways), laid out like the shipped files: neighbours ascending, packed, and
// the border pairs grouped by from country in ascending order of the to
// country.
inline void setBorders(GameState& g, std::initializer_list<std::pair<int, int>> borders) {
    std::vector<std::vector<int>> around(kCountries + 1);
    for (auto [a, b] : borders) {
        around[a].push_back(b);
        around[b].push_back(a);
    }
    g.neighbourTable = {};
    g.borderPairs = {};
    int pair = 0;
    for (int c = 1; c <= kCountries; ++c) {
        std::sort(around[c].begin(), around[c].end());
        NeighbourRecord& r = g.neighbourTable[c];
        for (std::size_t i = 0; i < around[c].size(); ++i)
            r.b[i + 1] = static_cast<std::uint8_t>(around[c][i]);
        if (around[c].empty()) continue;
        r.b[14] = static_cast<std::uint8_t>(pair + 1);
        for (int n : around[c]) {
            ++pair;
            g.borderPairs[pair].from = static_cast<std::uint8_t>(c);
            g.borderPairs[pair].to = static_cast<std::uint8_t>(n);
        }
        r.b[15] = static_cast<std::uint8_t>(pair);
    }
}

struct Holding {
    int country;
    int owner;
    int armies;
};

// The listed countries as given; every other country belongs to `rest`
// with one army.
inline void setBoard(GameState& g, int rest, std::initializer_list<Holding> holdings) {
    for (int c = 1; c <= kCountries; ++c) {
        for (int row = 2; row <= 5; ++row) g.armyTable[row][c] = 0;
        g.armyTable[1][c] = static_cast<std::int16_t>(c);
        g.countryOwner[c] = static_cast<std::uint8_t>(rest);
        g.armyTable[rest + 1][c] = 1;
    }
    for (const Holding& h : holdings) {
        g.armyTable[g.countryOwner[h.country] + 1][h.country] = 0;
        g.countryOwner[h.country] = static_cast<std::uint8_t>(h.owner);
        g.armyTable[h.owner + 1][h.country] = static_cast<std::int16_t>(h.armies);
    }
}

// Puts a computer's deployment plan on the board without showing it.
struct QuietPlacement : ComputerMoves {
    void deploy(GameState& g) const override {
        for (int c = 1; c <= kCountries; ++c) {
            g.armiesRef(c) = static_cast<std::int16_t>(g.armiesOn(c) + g.deploymentPlan[c]);
            g.deploymentPlan[c] = 0;
        }
    }
};

// A mid-game board of four powers on the World map (which must be loaded),
// with player 2, a computer, to move: it holds South America and Australia
// whole, both under threat, keeps a reserve in Venezuela and fronts on every
// other power; player 1 is human.
inline void midGameWorld(GameState& g) {
    // clang-format off
    static constexpr int kOwner[kCountries + 1] = {0,
        1, 1, 3, 1, 1, 4, 1, 1, 2,              // North America 1..9
        2, 2, 2, 2,                             // South America 10..13
        3, 3, 4, 3, 3, 4, 4,                    // Europe 14..20
        4, 4, 4, 2, 4, 4,                       // Africa 21..26
        4, 3, 3, 3, 1, 1, 1, 3, 1, 3, 2, 3,     // Asia 27..38
        2, 2, 2, 2};                            // Australia 39..42
    static constexpr int kArmies[kCountries + 1] = {0,
        3, 2, 4, 5, 1, 6, 2, 7, 9,
        30, 1, 6, 2,
        3, 5, 2, 1, 4, 8, 3,
        2, 7, 1, 3, 2, 5,
        6, 1, 2, 4, 3, 2, 5, 1, 2, 3, 6, 8,
        2, 1, 1, 1};
    // clang-format on
    for (int c = 1; c <= kCountries; ++c) {
        for (int row = 2; row <= 5; ++row) g.armyTable[row][c] = 0;
        g.armyTable[1][c] = static_cast<std::int16_t>(c);
        g.countryOwner[c] = static_cast<std::uint8_t>(kOwner[c]);
        g.armyTable[kOwner[c] + 1][c] = static_cast<std::int16_t>(kArmies[c]);
    }
    g.settings.powersMinusOne = 3;
    g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
    g.settings.level = kMedium;
    g.settings.airborne = 1;
    g.settings.blitzkrieg = 1;
    g.airborneLeft = {0, 3, 3, 3, 3};
    g.exchangeArmies = 8;
    g.currentPlayer = 2;
    g.currentKind = kComputer;
    g.newArmies = 11;
}

}  // namespace velkor::test
