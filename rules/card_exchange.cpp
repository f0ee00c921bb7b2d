// The exchange of conquer cards at the start of a turn (and after a
// capitulation), and the card dialog the menu shows.
#include "core/session.h"
#include "rules/rules.h"
#include "ui/cards_model.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

bool holdsAnyCard(const GameState& g, int player) {
    if (player < 1 || player > kPlayers) return false;
    for (int kind = 1; kind <= 4; ++kind)
        if (g.cardsHeld[player][kind] > 0) return true;
    return false;
}

namespace {

// Marks the dialog as on screen for as long as it is; a game ended from a
// pump meanwhile must not leave it marked for the next game.
struct InUse {
    explicit InUse(CardsModel& c) : cards(c) { cards.inUse = true; }
    ~InUse() { cards.inUse = false; }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;
    CardsModel& cards;
};

// Shows the dialog modally until one of its buttons is pressed. An hour
// without an answer closes it as "Exchange later !" would.
void showCardsModally(Session& s) {
    CardsModel& cards = s.w.cards;
    const InUse inUse(cards);
    s.platform.showWindow(cards, /*modal*/ true);
    waitForDialog(s, cards.closeRequested);
    s.platform.closeWindow(cards);
}

}  // namespace

void offerExchange(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    CardsModel& cards = s.w.cards;
    // 1. The panel's card line stays grey until an exchange brings armies.
    g.exchangeChosen = 0;
    w.LabelKarten.enabled = false;
    w.lblArmKart.enabled = false;

    // 2. - 3. Only a set is offered: the human decides, the computer always
    // exchanges.
    checkExchange(s);
    if (g.canExchange == 1) {
        if (g.settings.sound == 1) playSound(s, "01.WAV");
        cards.open(g);
        cards.lblFrage.visible = true;
        if (g.currentKind == kHuman) {
            cards.cmdOK.visible = false;
            cards.cmdTausch.visible = true;
            cards.cmdNichtTausch.visible = true;
            cards.clientHeight = kCardsQuestionHeight;
            showCardsModally(s);
            if (g.exchangeChosen == 1) {
                exchangeCards(s);
                g.cardArmies += g.exchangeArmies;
            }
        } else if (g.currentKind == kComputer) {
            // A new game may not start in the middle of the computer's
            // exchange.
            w.mnuNeuesSpiel.enabled = false;
            cards.lblFrage.caption = "The cards will be exchanged now for\r\n" +
                                     numberText(g.nextExchangeArmies) + " additional armies !";
            cards.cmdOK.visible = false;
            cards.cmdTausch.visible = false;
            cards.cmdNichtTausch.visible = false;
            cards.clientHeight = kCardsNoticeHeight;
            {
                const InUse inUse(cards);
                s.platform.showWindow(cards, /*modal*/ false);
                pauseWithEvents(s, 3);
                s.platform.closeWindow(cards);
            }
            exchangeCards(s);
            g.cardArmies += g.exchangeArmies;
            w.mnuNeuesSpiel.enabled = true;
        }
    }

    // 4. - 5. The panel shows the armies gained; with no card left there is
    // nothing to look at.
    if (g.cardArmies > 0) {
        w.LabelKarten.enabled = true;
        w.lblArmKart.enabled = true;
    }
    if (!holdsAnyCard(g, g.currentPlayer)) w.mnuZeigeKarten.enabled = false;
}

void showConquerCards(Session& s) {
    GameState& g = s.g;
    CardsModel& cards = s.w.cards;
    // The menu stays usable while the computer's notice is up; the dialog is
    // never opened over itself.
    if (cards.inUse) return;
    cards.open(g);
    cards.lblFrage.visible = false;
    cards.cmdTausch.visible = false;
    cards.cmdNichtTausch.visible = false;
    cards.clientHeight = kCardsOnlyHeight;
    showCardsModally(s);
}

}  // namespace velkor
