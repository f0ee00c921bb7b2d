// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void rollTurnSequence(Session& s) {
    for (int p = 1; p <= kPlayers; ++p)
        s.g.turnOrder[p] = static_cast<std::uint8_t>(p <= s.g.powers() ? p : 0);
}

void showStoredTurnSequence(Session&) {}

}  // namespace velkor
