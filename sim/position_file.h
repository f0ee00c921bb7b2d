// Positions in the form `velkor-sim decide` reads them, and the decision the
// computer took on them.
#pragma once

#include <string>

#include "core/game_state.h"
#include "sim/json.h"

namespace velkor {
struct Session;
}

namespace velkor::sim {

// Loads the map of the configured scenario, with the main window open as in
// a game.
void prepareBoard(Session& s);

// Sets the game to a position in the form decide reads; a value out of range
// is refused with JsonError. The map of the position's scenario must be on
// `g` already (loadScenarioMap); the names of its countries are set here.
void readPosition(GameState& g, const Json& position);

// The decide input for the board and turn as they stand (without braces
// around it, so that a decision can follow in the same object).
std::string positionFields(const GameState& g);

// What the computer decided: armies after it, the attack chosen, the
// airborne contingents. The object decide prints.
std::string decisionJson(const GameState& g);

// Writes `text` to `path` through a temporary file beside it.
void writeWhole(const std::string& path, const std::string& text);

}  // namespace velkor::sim
