// The rules every board keeps between two moves: owners are players of the
// game, armies stand only in the owner's row, and every owned country holds
// at least one army.
#pragma once

#include <gtest/gtest.h>

#include "core/game_state.h"

namespace velkor::test {

// Succeeds when the board keeps its rules; otherwise names the first country
// that breaks one. Use as EXPECT_TRUE(boardIsSound(g)).
::testing::AssertionResult boardIsSound(const GameState& g);

}  // namespace velkor::test
