// Conquer cards: dealing one from the deck, and what a set of them is worth.
// What the dealt card shows is in conquer_cards_display.cpp.
#include "core/board_changes.h"
#include "core/session.h"
#include "rules/conquer_cards_display.h"
#include "rules/rules.h"

namespace velkor {

void dealCard(Session& s) {
    GameState& g = s.g;
    // 1. The deck is a ring: held cards stay in it, so after the 44th card
    // the same kinds come round again.
    if (g.nextCard == kCards) g.nextCard = 0;
    ++g.nextCard;

    // 2. The player holds one more card of its kind.
    const int kind = g.cardDeck[g.nextCard];
    const int p = g.currentPlayer;
    if (p >= 1 && p <= kPlayers && kind >= 1 && kind <= 4) ++g.cardsHeld[p][kind];

    // 3. - 4. The card shows at the top middle of the panel, blinks three
    // times and ends hidden.
    showDealtCard(s, kind);
}

void checkExchange(Session& s) {
    GameState& g = s.g;
    // 1. No set until one is found.
    g.canExchange = 0;
    // 2. What the next exchange of the game gives: 4, 6, 8, 10, 12, 15, 20,
    // 25 ...
    const int last = g.exchangeArmies;
    if (last == 0)
        g.nextExchangeArmies = 4;
    else if (last >= 4 && last <= 10)
        g.nextExchangeArmies = last + 2;
    else if (last == 12)
        g.nextExchangeArmies = last + 3;
    else
        g.nextExchangeArmies = last + 5;
    // 3. Three cards of one kind are no set.
    if (firstCardSetHeld(g, g.currentPlayer) >= 0) g.canExchange = 1;
}

void exchangeCards(Session& s) {
    // Callers exchange only right after checkExchange found a set; a player
    // without one hands in nothing and gains nothing.
    handInCardSet(s.g, s.g.currentPlayer);
}

}  // namespace velkor
