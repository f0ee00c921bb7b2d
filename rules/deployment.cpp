// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void deployNewArmies(Session& s) {
    GameState& g = s.g;
    showHeading(s, "Deployment");
    const int country = waitForCountry(s, [&](int c) { return g.countryOwner[c] == g.currentPlayer; });
    g.armiesRef(country) = static_cast<std::int16_t>(g.armiesOn(country) + g.newArmies);
    showArmies(s, country);
    s.w.spiel.lblUeberschrift.visible = false;
}

void showComputerDeployment(Session&) {}

}  // namespace velkor
