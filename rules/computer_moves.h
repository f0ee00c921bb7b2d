// The computer's placements and transfers as the game shows them: each one
// on the board for a moment, with its heading, while the menu stays alive.
#pragma once

#include "opponent/opponent.h"

namespace velkor {

struct Session;

struct ShownComputerMoves : ComputerMoves {
    explicit ShownComputerMoves(Session& session) : s(session) {}
    void deploy(GameState& g) const override;
    void transfer(GameState& g) const override;
    Session& s;
};

}  // namespace velkor
