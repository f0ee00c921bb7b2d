// The exchange of conquer cards at the start of a turn (and after a
// capitulation). What it shows, and the card dialog the menu opens, are in
// card_exchange_display.cpp.
#include "core/session.h"
#include "rules/card_exchange_display.h"
#include "rules/rules.h"

namespace velkor {

bool holdsAnyCard(const GameState& g, int player) {
    if (player < 1 || player > kPlayers) return false;
    for (int kind = 1; kind <= 4; ++kind)
        if (g.cardsHeld[player][kind] > 0) return true;
    return false;
}

void offerExchange(Session& s) {
    GameState& g = s.g;
    // 1. The panel's card line stays grey until an exchange brings armies.
    g.exchangeChosen = 0;
    dimCardLine(s);

    // 2. - 3. Only a set is offered: the human decides, the computer always
    // exchanges.
    checkExchange(s);
    if (g.canExchange == 1) {
        if (g.currentKind == kHuman) {
            askCardExchange(s);
            if (g.exchangeChosen == 1) {
                exchangeCards(s);
                g.cardArmies += g.exchangeArmies;
            }
        } else if (g.currentKind == kComputer) {
            showComputerExchange(s);
            exchangeCards(s);
            g.cardArmies += g.exchangeArmies;
            endComputerExchange(s);
        }
    }

    // 4. - 5. The panel shows the armies gained; with no card left there is
    // nothing to look at.
    showCardLine(s);
}

}  // namespace velkor
