// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void checkTransferPossible(Session& s) { s.g.transferPossible = 0; }

void askTransfer(Session& s) { s.g.transferChosen = 0; }

void transferArmies(Session&) {}

}  // namespace velkor
