// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void applyLevelRuleAtStart(Session& s) { showLevel(s, 1, s.g.settings.level); }

void applyLevelRuleOnElimination(Session&) {}

}  // namespace velkor
