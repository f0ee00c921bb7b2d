// The board's rules as a test assertion.
#pragma once

#include <gtest/gtest.h>

#include "core/board_invariants.h"

namespace velkor::test {

// Succeeds when the board keeps its rules; otherwise names the first fault.
// Use as EXPECT_TRUE(boardIsSound(g)).
inline ::testing::AssertionResult boardIsSound(const GameState& g) {
    const std::string fault = boardFault(g);
    if (fault.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fault;
}

}  // namespace velkor::test
