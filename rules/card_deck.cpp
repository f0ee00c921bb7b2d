// The conquer-card deck, laid once per game: 14 cards of each plain kind
// and two jokers.
#include "core/session.h"
#include "rules/rules.h"

namespace velkor {

void layCardDeck(Session& s) {
    GameState& g = s.g;
    constexpr int kJoker = 4;
    constexpr int kPerKind = 14;

    // 1. - 2. The jokers' places. A second draw on the first joker's place
    // moves seven places on (or back, in the upper half), so the jokers
    // never share a place and never lie at 43 or 44.
    const int j1 = s.random.oneTo(42);
    int j2 = s.random.oneTo(42);
    if (j2 == j1) j2 = j1 <= 21 ? j1 + 7 : j1 - 7;

    // 3. The deck laid with the two jokers in place.
    for (int pos = 1; pos <= kCards; ++pos) g.cardDeck[pos] = 0;
    g.cardDeck[j1] = kJoker;
    g.cardDeck[j2] = kJoker;

    // 4. Every other place gets a plain kind that has not yet been given
    // fourteen times.
    int given[4] = {0, 0, 0, 0};
    for (int pos = 1; pos <= kCards; ++pos) {
        if (g.cardDeck[pos] == kJoker) continue;
        int kind;
        do kind = s.random.upTo(3);
        while (kind == 0 || given[kind] >= kPerKind);
        ++given[kind];
        g.cardDeck[pos] = static_cast<std::uint8_t>(kind);
    }
    // The first card dealt is the one at place 1.
    g.nextCard = 0;
}

}  // namespace velkor
