// Plain stand-ins for the phases of a turn, just enough for a game to run
// from the deal to its end. Each keeps the name and the place in the turn
// cycle of the phase that replaces it.
#include <algorithm>

#include "core/board.h"
#include "core/session.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// Neighbour slots end at the first 0. Returns the first neighbour held by another owner, or 0 when
// there is none, and callers use that as a yes or no.
int enemyNeighbourOf(const GameState& g, int country) {
    for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
        const int n = g.neighbourTable[country].neighbour(slot);
        if (n == 0) break;
        if (g.countryOwner[n] != g.countryOwner[country]) return n;
    }
    return 0;
}

int countriesOf(const GameState& g, int player) {
    int count = 0;
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == player) ++count;
    return count;
}

// Waits for a click on a country that passes `fits`; a click on another
// country is simply not taken.
template <typename Fits>
int waitForCountry(Session& s, Fits fits) {
    // There is no way out but a fitting click. A wait that times out or a click on an unfitting
    // country simply loops again.
    for (;;) {
        if (waitForInput(s, WaitKind::kClick) && fits(s.g.clickedCountry))
            return s.g.clickedCountry;
    }
}

// Only the caption and visibility change; the heading's left stays wherever the last phase put it.
void showHeading(Session& s, const std::string& text) {
    s.w.spiel.lblUeberschrift.caption = text;
    s.w.spiel.lblUeberschrift.visible = true;
}

}  // namespace

void layCardDeck(Session& s) {
    GameState& g = s.g;
    // Cards 1 to 42 cycle through kinds 1, 2, 3 (card 4 is kind 1 again); every card after 42 is
    // kind 4. nextCard at 0 makes the first deal take card 1.
    for (int k = 1; k <= kCards; ++k) g.cardDeck[k] = static_cast<std::uint8_t>(k <= 42 ? (k - 1) % 3 + 1 : 4);
    g.nextCard = 0;
}

void dealCountries(Session& s) {
    GameState& g = s.g;
    std::array<int, kCountries> order{};
    for (int k = 0; k < kCountries; ++k) order[k] = k + 1;
    // A shuffle of the country numbers, swapping each place with one at or below it.
    for (int k = kCountries - 1; k > 0; --k) std::swap(order[k], order[s.random.upTo(k)]);
    for (int k = 0; k < kCountries; ++k)
        g.countryOwner[order[k]] = static_cast<std::uint8_t>(k % g.powers() + 1);
}

void placeFirstArmies(Session& s) {
    GameState& g = s.g;
    for (int c = 1; c <= kCountries; ++c) {
        g.armyTable[1][c] = static_cast<std::int16_t>(c);
        // Row 1 numbers the countries, and the owner's row, one below its number, gets the single
        // army.
        g.armyTable[g.countryOwner[c] + 1][c] = 1;
    }
}

void runStartEditor(Session& s) {
    // The countries are dealt automatically and the board is drawn; nobody places anything by
    // hand.
    dealCountries(s);
    placeFirstArmies(s);
    drawBoard(s);
}

void showStartSituation(Session&) {}

void rollTurnSequence(Session& s) {
    // Slots beyond the number of powers get 0, and the order is always slot order.
    for (int p = 1; p <= kPlayers; ++p)
        s.g.turnOrder[p] = static_cast<std::uint8_t>(p <= s.g.powers() ? p : 0);
}

// The configured level is always shown as in force, and no elimination changes it.
void applyLevelRuleAtStart(Session& s) { showLevel(s, 1, s.g.settings.level); }
void applyLevelRuleOnElimination(Session&) {}

void offerExchange(Session& s) {
    // Both flags are cleared, so no exchange is ever offered or made.
    s.g.canExchange = 0;
    s.g.exchangeChosen = 0;
}

void deployNewArmies(Session& s) {
    GameState& g = s.g;
    showHeading(s, "Deployment");
    const int country = waitForCountry(s, [&](int c) { return g.countryOwner[c] == g.currentPlayer; });
    // All of the turn's new armies go onto the one clicked country of the current player.
    g.armiesRef(country) = static_cast<std::int16_t>(g.armiesOn(country) + g.newArmies);
    showArmies(s, country);
    s.w.spiel.lblUeberschrift.visible = false;
}

void checkAttackOptions(Session& s) {
    GameState& g = s.g;
    g.attackPossible = 0;
    g.airborneChosen = 0;
    // An attack is possible once any own country has at least 2 armies and an enemy neighbour.
    // Airborne assaults are never chosen.
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == g.currentPlayer && g.armiesOn(c) >= 2 && enemyNeighbourOf(g, c))
            g.attackPossible = 1;
}

void askAttack(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    g.attackChosen = 0;
    // Without a possible attack nothing is asked, and attackChosen stays 0.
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
    // A computer's attack source, target and army count are left as they already stand.
    if (g.currentKind != kHuman) return;
    g.attackFrom = waitForCountry(s, [&](int c) {
        return g.countryOwner[c] == g.currentPlayer && g.armiesOn(c) >= 2 && enemyNeighbourOf(g, c);
    });
    g.attackTo = waitForCountry(s, [&](int c) {
        return g.countryOwner[c] != g.currentPlayer && isNeighbour(g, g.attackFrom, c);
    });
    s.w.spiel.lblEingabe.visible = true;
    // The largest number is one less than the source's armies, so one army always stays behind.
    while (!askNumber(s, g.armiesOn(g.attackFrom) - 1)) {
    }
    s.w.spiel.lblEingabe.visible = false;
    g.attackArmies = g.enteredNumber;
}

void fightBattle(Session& s) {
    GameState& g = s.g;
    const int attacker = g.countryOwner[g.attackFrom];
    const int defender = g.countryOwner[g.attackTo];
    int attacking = g.attackArmies;
    while (attacking > 0 && g.armiesOn(g.attackTo) > 0) {
        std::array<int, 3> a{}, d{};
        // Each round throws at most 3 dice a side. For example, attacker 6,3,2 against defender
        // 5,5 compares only two pairs: 6 beats 5, but 3 loses to 5.
        const int na = std::min(attacking, 3), nd = std::min<int>(g.armiesOn(g.attackTo), 3);
        for (int k = 0; k < na; ++k) a[k] = s.random.oneTo(6);
        for (int k = 0; k < nd; ++k) d[k] = s.random.oneTo(6);
        // Unthrown places stay 0 and sort to the end, and the loop below never reaches them.
        std::sort(a.begin(), a.end(), std::greater<>());
        std::sort(d.begin(), d.end(), std::greater<>());
        for (int k = 0; k < std::min(na, nd); ++k) {
            if (a[k] > d[k]) {
                --g.armiesRef(g.attackTo);
                ++g.casualties[defender];
            } else {
                --attacking;
                --g.armiesRef(g.attackFrom);
                ++g.casualties[attacker];
            }
        }
    }
    // The defender's row is cleared before ownership passes, and the surviving attackers move in.
    // Losses were already taken from the source during the rounds, so only the movers are
    // subtracted.
    if (g.armiesOn(g.attackTo) == 0) {
        g.armyTable[defender + 1][g.attackTo] = 0;
        g.countryOwner[g.attackTo] = static_cast<std::uint8_t>(attacker);
        g.armiesRef(g.attackTo) = static_cast<std::int16_t>(attacking);
        g.armiesRef(g.attackFrom) = static_cast<std::int16_t>(g.armiesOn(g.attackFrom) - attacking);
        // Losing the last country marks a capitulation, and holding every country ends the game
        // with the attacker ranked first.
        if (countriesOf(g, defender) == 0) g.capitulationDue = 1;
        if (countriesOf(g, attacker) == kCountries) {
            g.gameOver = 1;
            g.rankName[1] = g.settings.name[attacker];
        }
    }
    drawCountry(s, g.attackFrom);
    drawCountry(s, g.attackTo);
    pauseWithEvents(s, 1);
}

void capitulate(Session& s) {
    GameState& g = s.g;
    g.capitulationDue = 0;
    // The count decides the rank. With four powers the first power out gets rank 4 and the second
    // rank 3.
    ++g.eliminatedCount;
    for (int p = 1; p <= g.powers(); ++p) {
        const std::string& name = g.settings.name[p];
        // A name already ranked 2 to 4 is skipped, so an earlier loser keeps its place.
        if (countriesOf(g, p) == 0 && name != g.rankName[2] && name != g.rankName[3] &&
            name != g.rankName[4])
            g.rankName[g.powers() - g.eliminatedCount + 1] = name;
    }
}

// Both flags stay 0, so the transfer phase never asks or moves anything.
void checkTransferPossible(Session& s) { s.g.transferPossible = 0; }
void askTransfer(Session& s) { s.g.transferChosen = 0; }
void transferArmies(Session&) {}

}  // namespace velkor
