// The rules every board keeps between two battles. The tests and the
// simulator check them after every battle.
#pragma once

#include <string>

#include "core/game_state.h"

namespace velkor {

// "" when the board keeps its rules, otherwise what breaks the first one:
// owners are players of the game (or 0 before the deal), every owned
// country holds at least one army, armies stand only in the owner's row,
// no count that grows with the game (cards, casualties, exchanges) went
// below zero, and the players out of the game (by rankName) own nothing.
std::string boardFault(const GameState& g);

}  // namespace velkor
