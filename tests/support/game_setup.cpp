/*
 * Copies a GameSetup into the session's settings and saves them to the settings file, which Main
 * reads at start.
 */
#include "tests/support/game_setup.h"

#include "core/session.h"
#include "files/files.h"

namespace velkor::test {

void GameSetup::apply(Session& s) const {
    Settings& set = s.g.settings;
    set.scenario = scenario;
    set.powersMinusOne = powers - 1;
    set.level = level;
    set.airborne = airborne;
    set.blitzkrieg = blitzkrieg;
    set.sound = sound;
    set.recorder = recorder;
    set.startSituation = startSituation;
    // Slots 1..humans become human and the rest computer.
    for (int p = 1; p <= kPlayers; ++p) set.kind[p] = p <= humans ? kHuman : kComputer;
    if (!splash) s.g.introShown = 1;
    if (seed) s.fixedSeed = *seed;
    saveSettings(s);  // Main reads the configuration from the file
}

}  // namespace velkor::test
