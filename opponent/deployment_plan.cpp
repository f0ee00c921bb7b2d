// A computer power's deployment: the new armies are divided among its groups
// by the defence that its completely held ranges need, then the choice of
// attack decides where they go.
#include "core/board_changes.h"
#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

void ComputerMoves::deploy(GameState& g) const {
    for (int c = 1; c <= kCountries; ++c)
        if (g.deploymentPlan[c] > 0) deployArmies(g, c, g.deploymentPlan[c]);
    g.deploymentPlan.fill(0);
}

void planDeployment(GameState& g, const ComputerMoves& moves) {
    // 1. Threats, continents and groups of own countries.
    evaluateThreats(g);
    rateContinents(g);
    findGroups(g);
    g.groupMatrix = {};

    // 2. The end game attacks harder.
    const int mode = isEndGame(g) ? 2 : 1;

    // 3. The defence need of every own country.
    weighDefence(g, 1);

    // 4. Only the need inside completely held ranges is shared out by group.
    if (g.groupCount > 1) {
        for (int group = 1; group <= kAiGroups; ++group) {
            for (int range = 0; range < kContinents; ++range) {
                if (g.continentValue[range + 1] != 5) continue;
                for (int i = continentTable[range].first; i <= continentTable[range].last; ++i)
                    if (g.threatTable[threatField::kGroup][i] == group)
                        g.groupNeed[group] += g.defenceNeed[i];
            }
        }
    }

    // 5. The need of all groups together.
    g.needTotal = 0;
    for (int group = 1; group <= kAiGroups; ++group) g.needTotal += g.groupNeed[group];

    if (g.needTotal > 0) {
        // 6. The rounding works on the exact ratio newArmies x need / total,
        // so a half is never lost to the single-precision share.
        for (int group = 1; group <= kAiGroups; ++group) {
            g.shareOf[group] =
                100.0f * static_cast<float>(g.groupNeed[group]) / static_cast<float>(g.needTotal);
            g.allotment[group] =
                nearestWhole(static_cast<long>(g.newArmies) * g.groupNeed[group], g.needTotal);
        }
        balanceAllotments(g, kAiGroups, g.newArmies, g.groupNeed.data());
    } else {
        // 7. Each group is rated as if it received all of them; only the
        // group of the chosen attack will.
        for (int group = 1; group <= kAiGroups; ++group) g.allotment[group] = g.newArmies;
    }

    // 8. The work tables cleared, and the attack chosen.
    g.groupNeed = {};
    g.shareOf = {};
    chooseAttack(g, mode, moves);
    clearWorkTables(g);
}

}  // namespace velkor
