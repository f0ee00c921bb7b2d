// Stand-in until this phase is built: just enough for a game to run.
#include "rules/rules.h"
#include "rules/standin_helpers.h"

namespace velkor {

using namespace standin;

void offerExchange(Session& s) {
    s.g.canExchange = 0;
    s.g.exchangeChosen = 0;
}

void dealCard(Session&) {}
void checkExchange(Session& s) { s.g.canExchange = 0; }
void exchangeCards(Session&) {}
void showConquerCards(Session&) {}

}  // namespace velkor
