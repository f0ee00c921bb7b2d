// The settings of a seeded game, as the tests, the tools and the simulator
// start one: filled in one place and written to the settings file, which
// Main reads at every start.
#pragma once

#include <cstdint>
#include <optional>

#include "core/game_state.h"

namespace velkor {
struct Session;
}

namespace velkor::test {

// Every field starts as the game's own default, so a setup names only what
// it changes: GameSetup{.scenario = kEurope, .powers = 3, .seed = 7}.
struct GameSetup {
    int scenario = kWorld;
    int powers = 4;
    int humans = 1;  // slots 1..humans are played at the mouse, the others by the computer
    int level = kMedium;
    int airborne = 0;
    int blitzkrieg = 0;
    int sound = 0;
    int recorder = 1;
    int startSituation = 2;  // 1 placed by hand, 2 dealt
    // The seed of the game's dice and deals; none keeps the session's own.
    std::optional<std::uint32_t> seed{};
    // The splash window shows as at the program's first start; without it
    // the game starts as every later one does.
    bool splash = false;

    // Writes the setup into the session's configuration (the generals'
    // names and flags stay as they are) and saves it for Main.
    void apply(Session& s) const;
};

}  // namespace velkor::test
