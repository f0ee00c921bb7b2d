// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void layCardDeck(Session& s) {
    GameState& g = s.g;
    for (int k = 1; k <= kCards; ++k) g.cardDeck[k] = static_cast<std::uint8_t>(k <= 42 ? (k - 1) % 3 + 1 : 4);
    g.nextCard = 0;
}

void dealCountries(Session& s) {
    GameState& g = s.g;
    std::array<int, kCountries> order{};
    for (int k = 0; k < kCountries; ++k) order[k] = k + 1;
    for (int k = kCountries - 1; k > 0; --k) std::swap(order[k], order[s.random.upTo(k)]);
    for (int k = 0; k < kCountries; ++k)
        g.countryOwner[order[k]] = static_cast<std::uint8_t>(k % g.powers() + 1);
}

void placeFirstArmies(Session& s) {
    GameState& g = s.g;
    for (int c = 1; c <= kCountries; ++c) {
        g.armyTable[1][c] = static_cast<std::int16_t>(c);
        g.armyTable[g.countryOwner[c] + 1][c] = 1;
    }
}

void runStartEditor(Session& s) {
    dealCountries(s);
    placeFirstArmies(s);
    drawBoard(s);
}

void showStartSituation(Session&) {}

}  // namespace velkor
