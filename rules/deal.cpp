// The automatic start: the countries dealt at random in equal shares, one
// army on each.
#include "core/session.h"
#include "rules/rules.h"

namespace velkor {

namespace {

// A power drawn uniformly among those that `fits` accepts: 0..powers, drawn
// again while it is 0 or not accepted.
template <typename Fits>
int drawPower(Random& random, int powers, Fits fits) {
    int p;
    do p = random.upTo(powers);
    while (p == 0 || !fits(p));
    return p;
}

}  // namespace

void dealCountries(Session& s) {
    GameState& g = s.g;
    const int powers = g.powers();
    // 42 countries do not split into four equal shares: two powers get 11.
    const int quota = powers == 2 ? 21 : powers == 3 ? 14 : 10;
    const int dealtByQuota = powers == 4 ? 40 : kCountries;

    int held[kPlayers + 1] = {0, 0, 0, 0, 0};
    auto give = [&](int country, int p) {
        g.countryOwner[country] = static_cast<std::uint8_t>(p);
        ++held[p];
    };
    // 1. Each country to a power still below its share.
    for (int c = 1; c <= dealtByQuota; ++c)
        give(c, drawPower(s.random, powers, [&](int p) { return held[p] < quota; }));
    if (powers != 4) return;

    // 2. With four powers all hold 10 now: country 41 goes to any of them,
    // country 42 to one of the other three.
    give(41, drawPower(s.random, powers, [](int) { return true; }));
    const int owner41 = g.countryOwner[41];
    give(42, drawPower(s.random, powers, [&](int p) { return p != owner41; }));
}

void placeFirstArmies(Session& s) {
    GameState& g = s.g;
    for (int c = 1; c <= kCountries; ++c) {
        g.armyTable[1][c] = static_cast<int>(c);
        for (int p = 1; p <= kPlayers; ++p) g.armyTable[p + 1][c] = 0;
        const int owner = g.countryOwner[c];
        if (owner >= 1 && owner <= kPlayers) g.armyTable[owner + 1][c] = 1;
    }
}

}  // namespace velkor
