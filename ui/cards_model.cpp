/*
 * Builds the conquer cards dialog. reset lays out four card pictures with a count label beneath
 * each, the exchange question and three buttons at fixed twip positions, and open calls reset
 * before filling in the current player's captions. "Exchange now !" sets the game's exchangeChosen
 * and then asks to close, while the other two buttons only ask to close. reset sets the height to
 * kCardsQuestionHeight; a smaller height cuts off the controls that lie lower down.
 */
#include "ui/cards_model.h"

#include <string>

#include "core/session.h"
#include "ui/fonts.h"

namespace velkor {

namespace {

// The four cards stand side by side, each with its count below it.
constexpr int kCardLeft[5] = {0, 180, 1035, 1890, 2745};
constexpr int kCardTop = 120;
constexpr int kCardWidth = 720;
constexpr int kCardHeight = 975;
constexpr int kCountTop = 1155;

// kind is 1..4 and indexes kCardLeft directly; slot 0 is unused.
Control cardImage(int kind) {
    Control c;
    c.kind = ControlKind::kImage;
    c.left = kCardLeft[kind];
    c.top = kCardTop;
    c.width = kCardWidth;
    c.height = kCardHeight;
    c.border = true;
    c.stretch = true;
    return c;
}

Control countLabel(int kind) {
    Control c;
    c.kind = ControlKind::kLabel;
    c.left = kCardLeft[kind];
    c.top = kCountTop;
    c.width = kCardWidth;
    c.height = 255;
    c.align = Align::kCenter;
    c.font = kSansBold;
    return c;
}

Control button(int left, int top, int width, const std::string& caption) {
    return makeButton(left, top, width, 375, caption, kSansBold);
}

}  // namespace

CardsModel::CardsModel() {
    id = WindowId::kCards;
    reset();
    add("imgGrn", imgGrn);
    add("imgKav", imgKav);
    add("imgCan", imgCan);
    add("imgJok", imgJok);
    add("lblGrn", lblGrn);
    add("lblKav", lblKav);
    add("lblCan", lblCan);
    add("lblJok", lblJok);
    add("lblFrage", lblFrage);
    add("cmdOK", cmdOK);
    add("cmdTausch", cmdTausch);
    add("cmdNichtTausch", cmdNichtTausch);
    defaultButton = &cmdOK;
}

void CardsModel::reset() {
    title.clear();
    clientWidth = 3645;
    clientHeight = kCardsQuestionHeight;
    closeBox = false;
    movable = true;

    // Indexed by card kind, with a null slot 0, so that kinds 1..4 index the arrays directly.
    Control* images[5] = {nullptr, &imgGrn, &imgKav, &imgCan, &imgJok};
    Control* counts[5] = {nullptr, &lblGrn, &lblKav, &lblCan, &lblJok};
    for (int kind = 1; kind <= 4; ++kind) {
        *images[kind] = cardImage(kind);
        *counts[kind] = countLabel(kind);
    }

    // Sized to its text: the lines are laid out by hand and must not wrap.
    lblFrage = Control{};
    lblFrage.left = 120;
    lblFrage.top = 1500;
    lblFrage.autoSize = true;
    lblFrage.font = kSansBold;

    // OK sits where the text begins: the two are never seen together.
    cmdOK = button(1155, 1680, 1335, "OK");
    // The exchange buttons span 3240 to 3615, so only kCardsQuestionHeight (4020) reaches them;
    // the notice and cards-only heights of 2445 and 2400 cut them off.
    cmdTausch = button(120, 3240, 1635, "Exchange now !");
    cmdNichtTausch = button(1890, 3240, 1635, "Exchange later !");

    // Cleared so that a rebuilt dialog does not close at once from the last use's click.
    closeRequested = 0;
}

void CardsModel::open(const GameState& g) {
    reset();
    const int p = g.currentPlayer;
    // With a current player outside 1..kPlayers, the title carries no name and every count is
    // zero.
    const bool player = p >= 1 && p <= kPlayers;
    // 1. - 3. Whose cards, their pictures and how many of each.
    title = "Conquer cards " + (player ? g.settings.name[p] : std::string{});
    Control* images[5] = {nullptr, &imgGrn, &imgKav, &imgCan, &imgJok};
    Control* counts[5] = {nullptr, &lblGrn, &lblKav, &lblCan, &lblJok};
    for (int kind = 1; kind <= 4; ++kind) {
        images[kind]->caption = kCardPicture[kind];
        // The only numbers of the game written without a leading blank.
        const int held = player ? g.cardsHeld[p][kind] : 0;
        // A zero count leaves the label blank, but its accessible name still says "0 infantry
        // cards".
        counts[kind]->caption = held > 0 ? std::to_string(held) : std::string{};
        static const char* const kKinds[5] = {"", "infantry", "cavalry", "artillery", "joker"};
        images[kind]->accessibleName = std::string("Conquer card: ") + kKinds[kind];
        counts[kind]->accessibleName =
            std::to_string(held) + " " + kKinds[kind] + (held == 1 ? " card" : " cards");
    }
    // 4. The exchange question.
    lblFrage.caption = "You are able to exchange your cards\r\nfor" +
                       numberText(g.nextExchangeArmies) +
                       " additional armies.\r\n\r\n"
                       "You have to decide, if you'll do so\r\n"
                       "now or later... Don't forget: conquer\r\n"
                       "cards are your decisive instrument\r\n"
                       "to win the war !";
}

void CardsModel::onControlClick(Session& s, Control& c) {
    // Hidden buttons are ignored. Exchanging writes the choice into the session's game state
    // before the close request, so the logic can read it once the dialog closes.
    if (&c == &cmdTausch && c.visible) {
        s.g.exchangeChosen = 1;
        closeRequested = 1;
    } else if ((&c == &cmdNichtTausch || &c == &cmdOK) && c.visible) {
        closeRequested = 1;
    }
}

}  // namespace velkor
