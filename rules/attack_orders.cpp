// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void checkAttackOptions(Session& s) {
    GameState& g = s.g;
    g.attackPossible = 0;
    g.airborneChosen = 0;
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == g.currentPlayer && g.armiesOn(c) >= 2 && enemyNeighbourOf(g, c))
            g.attackPossible = 1;
}

void askAttack(Session& s, int) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    g.attackChosen = 0;
    if (g.attackPossible == 0) return;
    showHeading(s, "Decide, if you will attack !");
    w.cmdJa.caption = "Attack !";
    w.cmdNein.caption = "No attacks !";
    w.cmdJa.visible = w.cmdNein.visible = true;
    g.attackChosen = waitForAnswer(s) == 1 ? 1 : 0;
    w.cmdJa.visible = w.cmdNein.visible = w.lblUeberschrift.visible = false;
}

void orderAttack(Session& s) {
    GameState& g = s.g;
    if (g.currentKind != kHuman) return;
    g.attackFrom = waitForCountry(s, [&](int c) {
        return g.countryOwner[c] == g.currentPlayer && g.armiesOn(c) >= 2 && enemyNeighbourOf(g, c);
    });
    g.attackTo = waitForCountry(s, [&](int c) {
        return g.countryOwner[c] != g.currentPlayer && isNeighbour(g, g.attackFrom, c);
    });
    s.w.spiel.lblEingabe.visible = true;
    while (!askNumber(s, g.armiesOn(g.attackFrom) - 1)) {
    }
    s.w.spiel.lblEingabe.visible = false;
    g.attackArmies = g.enteredNumber;
}

}  // namespace velkor
