#include "rules/card_exchange_display.h"

#include "core/session.h"
#include "rules/rules.h"
#include "ui/cards_model.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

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

// The sound of a set, and the dialog with the cards and its question.
void openExchangeDialog(Session& s) {
    if (s.g.settings.sound == 1) playSound(s, "01.WAV");
    s.w.cards.open(s.g);
    s.w.cards.lblFrage.visible = true;
}

}  // namespace

void dimCardLine(Session& s) {
    SpielModel& w = s.w.spiel;
    w.LabelKarten.enabled = false;
    w.lblArmKart.enabled = false;
}

void askCardExchange(Session& s) {
    CardsModel& cards = s.w.cards;
    openExchangeDialog(s);
    cards.cmdOK.visible = false;
    cards.cmdTausch.visible = true;
    cards.cmdNichtTausch.visible = true;
    cards.clientHeight = kCardsQuestionHeight;
    showCardsModally(s);
}

void showComputerExchange(Session& s) {
    CardsModel& cards = s.w.cards;
    openExchangeDialog(s);
    // A new game may not start in the middle of the computer's exchange.
    s.w.spiel.mnuNeuesSpiel.enabled = false;
    cards.lblFrage.caption = "The cards will be exchanged now for\r\n" +
                             numberText(s.g.nextExchangeArmies) + " additional armies !";
    cards.cmdOK.visible = false;
    cards.cmdTausch.visible = false;
    cards.cmdNichtTausch.visible = false;
    cards.clientHeight = kCardsNoticeHeight;
    const InUse inUse(cards);
    s.platform.showWindow(cards, /*modal*/ false);
    pauseWithEvents(s, 3);
    s.platform.closeWindow(cards);
}

void endComputerExchange(Session& s) {
    s.w.spiel.mnuNeuesSpiel.enabled = true;
}

void showCardLine(Session& s) {
    const GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    if (g.cardArmies > 0) {
        w.LabelKarten.enabled = true;
        w.lblArmKart.enabled = true;
    }
    if (!holdsAnyCard(g, g.currentPlayer)) w.mnuZeigeKarten.enabled = false;
}

void showConquerCards(Session& s) {
    CardsModel& cards = s.w.cards;
    // The menu stays usable while the computer's notice is up; the dialog is
    // never opened over itself.
    if (cards.inUse) return;
    cards.open(s.g);
    cards.lblFrage.visible = false;
    cards.cmdTausch.visible = false;
    cards.cmdNichtTausch.visible = false;
    cards.clientHeight = kCardsOnlyHeight;
    showCardsModally(s);
}

}  // namespace velkor
