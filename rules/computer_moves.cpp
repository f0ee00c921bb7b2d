/*
 * Shows and applies a computer player's moves. deploy hands the whole step to
 * showComputerDeployment and ignores the state passed in. transfer first takes every positive
 * outflow off the player's own countries, then adds every positive inflow, and redraws each
 * country as it changes. Unless Blitzkrieg is on, each step is captioned and held for two seconds.
 */
#include "rules/computer_moves.h"

#include "core/board.h"
#include "core/session.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// Writes the heading and country name, then the count with "army" for exactly one.
void showMove(Session& s, const char* heading, int country, int armies) {
    SpielModel& w = s.w.spiel;
    // Assigned piece by piece so the captions reuse what they hold.
    w.lblUeberschrift.caption = heading;
    w.lblUeberschrift.caption += s.g.countryNames[country];
    w.lblEingabe.caption = numberText(armies);
    w.lblEingabe.caption += armies == 1 ? "  army " : "  armies ";
}

}  // namespace

void ShownComputerMoves::deploy(GameState&) const {
    showComputerDeployment(s);
}

void ShownComputerMoves::transfer(GameState& g) const {
    SpielModel& w = s.w.spiel;
    const int me = g.currentPlayer;
    const bool quiet = g.settings.blitzkrieg == 1;
    // The armies leave their senders a while before they arrive; a game
    // saved meanwhile keeps them where they stood.
    const BoardMove move(g);
    if (!quiet) {
        w.lblUeberschrift.visible = true;
        w.lblEingabe.visible = true;
    }
    // All outflows go before any inflow. A country with outflow 3 and inflow 2 first drops by 3,
    // then rises by 2.
    for (int v = 1; v <= kCountries; ++v) {
        if (g.countryOwner[v] != me || g.outflow[v] <= 0) continue;
        if (!quiet) showMove(s, "Transfer from ", v, g.outflow[v]);
        // The current player's armies are kept in row me + 1 of armyTable.
        g.armyTable[me + 1][v] = static_cast<int>(g.armyTable[me + 1][v] - g.outflow[v]);
        showArmies(s, v);
        if (!quiet) pauseWithEvents(s, 2);
    }
    for (int v = 1; v <= kCountries; ++v) {
        if (g.countryOwner[v] != me || g.inflow[v] <= 0) continue;
        if (!quiet) showMove(s, "Transfer to ", v, g.inflow[v]);
        g.armyTable[me + 1][v] = static_cast<int>(g.armyTable[me + 1][v] + g.inflow[v]);
        showArmies(s, v);
        if (!quiet) pauseWithEvents(s, 2);
    }
    // The labels are hidden only when they were shown, which matches the quiet check above.
    if (!quiet) {
        w.lblUeberschrift.visible = false;
        w.lblEingabe.visible = false;
    }
}

}  // namespace velkor
