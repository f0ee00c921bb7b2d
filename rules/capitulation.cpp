// A power that lost its last country capitulates: it is told so, its conquer
// cards are loot of the conqueror, and the conqueror may turn them into
// armies at once, in the middle of his attacks.
#include <string>

#include "core/board_changes.h"
#include "core/session.h"
#include "rules/rules.h"
#include "ui/aussch_model.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

namespace {

constexpr const char* kMemoirs =
    "Write your war memoirs. And during retirement you'll\r\n"
    "have sufficient time to enhance your strategic skill playing\r\n"
    "VELKOR v3.1...";

// The battle has just written the loser's name into the rank of this
// elimination: rank 3 of three powers; rank 4, then rank 3, of four.
const std::string& loserName(const GameState& g) {
    if (g.powers() == 4 && g.eliminatedCount == 1) return g.rankName[4];
    return g.rankName[3];
}

int slotNamed(const GameState& g, const std::string& name) {
    if (name.empty()) return 0;
    for (int p = 1; p <= kPlayers; ++p)
        if (g.settings.name[p] == name) return p;
    return 0;
}

int cardCount(const GameState& g, int player) {
    int count = 0;
    for (int kind = 1; kind <= 4; ++kind) count += g.cardsHeld[player][kind];
    return count;
}

}  // namespace

void capitulate(Session& s) {
    GameState& g = s.g;
    AusschModel& d = s.w.aussch;
    const int conqueror = g.currentPlayer;
    const bool computerConqueror = g.currentKind == kComputer;

    // 1. - 2. The sound, and no card armies carried over.
    if (g.settings.sound == 1) playSound(s, "05.WAV");
    g.cardArmies = 0;

    // 3. The loser, found by the name the battle ranked him under.
    const std::string loser = loserName(g);
    const int loserSlot = slotNamed(g, loser);
    d.reset();
    d.lblTitle.caption = "Time to retire,\r\n" + loser + " !";
    const std::string opening = "With " + g.countryNames[g.attackTo] +
                                " you lose your last country and\r\n" + "capitulate against " +
                                g.settings.name[conqueror] + ".\r\n\r\n";

    if (loserSlot == 0 || cardCount(g, loserSlot) == 0) {
        // 4. Nothing to hand over.
        d.setForm(AusschForm::kNoCards);
        d.lblDescription.caption = opening + kMemoirs;
    } else {
        // 5. The loser's cards are loot of the conqueror.
        handOverCards(g, loserSlot, conqueror);
        checkExchange(s);
        if (g.canExchange == 1) {
            d.setForm(AusschForm::kExchange);
            d.lblDescription.caption = opening +
                                       "Your conquer cards are loot of the conqueror, who can\r\n"
                                       "exchange the cards immediately or later for additional\r\n"
                                       "new armies !\r\n\r\n" +
                                       kMemoirs;
        } else {
            d.setForm(AusschForm::kLoot);
            d.lblDescription.caption =
                opening + "Your conquer cards are loot of the conqueror !\r\n\r\n" + kMemoirs;
        }
    }

    // 6. A computer conqueror does not stop for the notice; a human does.
    if (computerConqueror) {
        d.cmdOK.visible = false;
        d.defaultButton = nullptr;
        s.platform.showWindow(d, false);
        pauseWithEvents(s, 8);
    } else {
        s.platform.showWindow(d, true);
        // After an hour without OK the game goes on as if it had been pressed.
        waitForDialog(s, d.closeRequested);
    }
    s.platform.closeWindow(d);

    // 7. The exchanges, as at the start of a turn.
    g.canExchange = 0;
    do offerExchange(s);
    while (g.canExchange == 1 && (computerConqueror || g.exchangeChosen == 1));

    // 8. Only the armies of these exchanges; countries and continents were
    // paid for at the start of the turn.
    g.newArmies = static_cast<int>(g.cardArmies);
    g.cardArmies = 0;

    // 9. The computer deploys through the turn cycle, even with nothing to
    // place, so that it chooses its next attack afresh.
    if (computerConqueror)
        g.capitulationCards = 1;
    else if (g.newArmies > 0)
        deployNewArmies(s);
}

}  // namespace velkor
