// The configured level holds only while the computers face one human (two or
// three of them) or two humans (two of them); in every other line-up they
// play easy. Once out of force, the level stays out for the rest of the game.
#include "core/board.h"
#include "core/session.h"
#include "rules/rules.h"

namespace velkor {

void applyLevelRuleAtStart(Session& s) {
    GameState& g = s.g;
    Settings& set = g.settings;

    // 1. Counted afresh for every game, even if the count was left over.
    g.humanCount = 0;
    for (int p = 1; p <= kPlayers; ++p) {
        g.humanNames[p].clear();
        g.computerNames[p].clear();
    }
    g.levelShown = set.level;

    // 2. The line-up at the start.
    bool inForce = false;
    switch (set.powers()) {
        case 2:
            break;
        case 3:
            // Only one human can keep the level, so one name is enough.
            for (int p = 1; p <= 3; ++p) {
                if (set.kind[p] != kHuman) continue;
                ++g.humanCount;
                g.humanNames[1] = set.name[p];
            }
            inForce = g.humanCount == 1;
            break;
        case 4:
            for (int p = 1; p <= 4; ++p) {
                if (set.kind[p] == kHuman) {
                    ++g.humanCount;
                    g.humanNames[p] = set.name[p];
                } else if (set.kind[p] == kComputer) {
                    g.computerNames[p] = set.name[p];
                }
            }
            inForce = g.humanCount == 1 || g.humanCount == 2;
            break;
        default:
            return;
    }
    if (!inForce) set.level = kEasy;

    // 3. - 4. The level credited and shown.
    g.creditedLevel = set.level;
    showLevel(s, inForce ? 1 : 0, g.levelShown);
}

void applyLevelRuleOnElimination(Session& s) {
    GameState& g = s.g;

    // 1. The level as it stands before the power went.
    g.levelShown = g.settings.level;

    // 2. One power out of four may go, as long as the line-up still holds:
    // the only human must stay, and two humans must not be left facing a
    // single computer.
    if (g.rankName[3].empty()) {
        const std::string& first = g.rankName[4];
        bool breaksLineUp = false;
        if (!first.empty()) {
            for (int p = 1; p <= kPlayers; ++p) {
                if (g.humanCount == 1 && first == g.humanNames[p]) breaksLineUp = true;
                if (g.humanCount == 2 && first == g.computerNames[p]) breaksLineUp = true;
            }
        }
        if (!breaksLineUp) return;
    }

    // 3. Out of force for good. The credit stays what it was at the start.
    g.humanCount = 0;
    g.settings.level = kEasy;
    showLevel(s, 0, g.levelShown);
}

}  // namespace velkor
