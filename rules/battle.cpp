// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void fightBattle(Session& s) {
    GameState& g = s.g;
    const int attacker = g.countryOwner[g.attackFrom];
    const int defender = g.countryOwner[g.attackTo];
    int attacking = g.attackArmies;
    while (attacking > 0 && g.armiesOn(g.attackTo) > 0) {
        std::array<int, 3> a{}, d{};
        const int na = std::min(attacking, 3), nd = std::min<int>(g.armiesOn(g.attackTo), 3);
        for (int k = 0; k < na; ++k) a[k] = s.random.oneTo(6);
        for (int k = 0; k < nd; ++k) d[k] = s.random.oneTo(6);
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
    if (g.armiesOn(g.attackTo) == 0) {
        g.armyTable[defender + 1][g.attackTo] = 0;
        g.countryOwner[g.attackTo] = static_cast<std::uint8_t>(attacker);
        g.armiesRef(g.attackTo) = static_cast<std::int16_t>(attacking);
        g.armiesRef(g.attackFrom) = static_cast<std::int16_t>(g.armiesOn(g.attackFrom) - attacking);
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

void rollDice(Session&, int) {}
void throwDice(Session&, int, int) {}
void occupyCountry(Session&) {}

}  // namespace velkor
