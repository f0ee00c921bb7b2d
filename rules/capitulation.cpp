// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void capitulate(Session& s) {
    GameState& g = s.g;
    g.capitulationDue = 0;
    ++g.eliminatedCount;
    for (int p = 1; p <= g.powers(); ++p) {
        const std::string& name = g.settings.name[p];
        if (countriesOf(g, p) == 0 && name != g.rankName[2] && name != g.rankName[3] &&
            name != g.rankName[4])
            g.rankName[g.powers() - g.eliminatedCount + 1] = name;
    }
}

}  // namespace velkor
