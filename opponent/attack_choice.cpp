// The computer's choice of attack: every border pair from an own country to a
// foreign one is rated, the best scores are tried in passes of falling
// margin, and in the deployment modes the choice decides where the new
// armies go.
#include <algorithm>

#include "core/game_state.h"
#include "opponent/opponent.h"

namespace velkor {

namespace {

using namespace attackField;

bool deploys(int mode) {
    return mode == 1 || mode == 2;
}

void takeOption(GameState& g, int a, int mode) {
    auto& o = g.attackOptions;
    const int from = g.borderPairs[a].from;
    g.deploymentPlan[from] = static_cast<int>(o[kAllotted][a]);
    if (g.needTotal == 0) {
        for (int c = 1; c <= kMaxPairs; ++c) o[kAllotted][c] = 0;
        // A from country in a group numbered above 21 was rated without the
        // new armies; they still go there rather than being lost.
        if (deploys(mode) && o[kGroup][a] == 0) g.deploymentPlan[from] = g.newArmies;
    } else {
        const int taken = o[kGroup][a];
        for (int c = 1; c <= kMaxPairs; ++c)
            if (o[kGroup][c] == taken) o[kAllotted][c] = 0;
        // Every other group's allotment goes onto the from country of its
        // lowest-numbered attack option.
        for (int group = 1; group <= kAiGroups; ++group) {
            if (group == taken) continue;
            for (int c = 1; c <= kMaxPairs; ++c) {
                if (o[kGroup][c] != group || o[kAllotted][c] <= 0) continue;
                g.deploymentPlan[g.borderPairs[c].from] = static_cast<int>(o[kAllotted][c]);
                for (int d = 1; d <= kMaxPairs; ++d)
                    if (o[kGroup][d] == group) o[kAllotted][d] = 0;
                break;
            }
        }
    }
    g.aiAttacks = 1;
    g.attackFrom = from;
    g.attackTo = g.borderPairs[a].to;
    g.attackArmies = o[kStrength][a] - 1;
}

// No attack qualifies: the new armies follow the defence need of every own
// country (counted twice, see weighDefence), or all go to the from country
// of the first valid option when nothing is threatened.
void spreadByNeed(GameState& g, int mode) {
    // 1. The plan starts empty.
    g.deploymentPlan = {};
    g.allotment = {};
    g.shareOf = {};
    g.threatTable = {};
    g.needTotal = 0;
    // 2. defenceNeed still holds what planDeployment weighed.
    evaluateThreats(g);
    weighDefence(g, 2);
    // 3. The need of all own countries together.
    for (int i = 1; i <= kCountries; ++i) g.needTotal += g.defenceNeed[i];
    // 4. Only a deployment places armies: by need, or all on the first attack's country when
    // nothing is threatened.
    if (!deploys(mode)) return;
    if (g.needTotal > 0) {
        for (int i = 1; i <= kCountries; ++i) {
            g.shareOf[i] =
                100.0f * static_cast<float>(g.defenceNeed[i]) / static_cast<float>(g.needTotal);
            g.allotment[i] =
                nearestWhole(static_cast<long>(g.newArmies) * g.defenceNeed[i], g.needTotal);
        }
        balanceAllotments(g, kCountries, g.newArmies, g.defenceNeed.data());
    } else {
        for (int c = 1; c <= kMaxPairs; ++c) {
            if (g.attackOptions[kValid][c] != 1) continue;
            g.allotment[g.borderPairs[c].from] = g.newArmies;
            break;
        }
    }
    for (int i = 1; i <= kCountries; ++i)
        if (g.allotment[i] > 0) g.deploymentPlan[i] = static_cast<int>(g.allotment[i]);
}

}  // namespace

void rateOptions(GameState& g, int mode) {
    auto& o = g.attackOptions;
    const int me = g.currentPlayer;
    const int level = g.settings.level;
    // 1. How many countries each power holds.
    countOwners(g);

    // 2. Every attack from an own country on an enemy neighbour, with its target rated.
    for (int i = 1; i <= kCountries; ++i) {
        if (g.countryOwner[i] != me) continue;
        const int first = g.neighbourTable[i].pairFirst();
        const int last = g.neighbourTable[i].pairLast();
        if (first == 0) continue;
        for (int k = first; k <= last; ++k) {
            const int n = g.borderPairs[k].to;
            if (n == 0 || g.countryOwner[n] == me || !isNeighbour(g, i, n)) continue;
            o[kValid][k] = 1;
            const int group = g.threatTable[threatField::kGroup][i];
            if (group >= 1 && group <= kAiGroups) {
                o[kAllotted][k] = g.allotment[group];
                o[kGroup][k] = group;
                o[kGrip][k] = 3;
            }
            o[kDefenders][k] = rateTarget(g, n, k);
            o[kStanding][k] = g.continentValue[rangeOf(n) + 1];
        }
        for (int k = first; k <= last; ++k)
            o[kStrength][k] = g.armyTable[me + 1][i] + o[kAllotted][k];
    }

    // 3. Every country in play holds at least one army; the guard only
    // keeps a broken board from dividing by 0.
    for (int k = 1; k <= kMaxPairs; ++k) {
        if (o[kValid][k] != 1) continue;
        const int margin = mode == 1 || mode == 3 ? nearestWhole(o[kStrength][k] - 1,
                                                                 std::max<int>(o[kDefenders][k], 1))
                                                  : o[kStrength][k] - o[kDefenders][k] - 1;
        o[kMargin][k] = margin;
    }

    // 4. The score of every option.
    const bool humanBonus = (g.settings.airborne == 1 && (level == kMedium || level == kHard)) ||
                            (g.settings.airborne != 1 && level == kHard);
    for (int k = 1; k <= kMaxPairs; ++k) {
        int score = 0;
        // 4.1
        const int margin = o[kMargin][k];
        if (margin == 2)
            score = 2;
        else if (margin == 3)
            score = 3;
        else if (margin > 3)
            score = 4;
        if (o[kValid][k] == 1) {
            // 4.2
            if (o[kStanding][k] >= 1 && o[kStanding][k] <= 4) score += o[kStanding][k];
            // 4.3
            const bool human = o[kDefenderKind][k] == kHuman;
            if (human && humanBonus) score += 3;
            // 4.4
            if (level == kEasy || human) {
                if (o[kGrip][k] == 1) score += 2;
                if (o[kGrip][k] == 2) score += 3;
            }
            // 4.5
            switch (o[kDefenderCountries][k]) {
                case 4:
                    score += 1;
                    break;
                case 3:
                    score += 2;
                    break;
                case 2:
                    score += 3;
                    break;
                case 1:
                    score += 5;
                    break;
                default:
                    break;
            }
        }
        o[kScore][k] = score;
    }
}

void chooseAttack(GameState& g, int mode, const ComputerMoves& moves) {
    auto& o = g.attackOptions;
    // 1. - 4. The options rated.
    rateOptions(g, mode);

    // 5. The sort is stable: equal scores keep the lower pair index first.
    for (int k = 1; k <= kMaxPairs; ++k) {
        g.sortTable[k].item = static_cast<int>(k);
        g.sortTable[k].key = static_cast<int>(o[kScore][k]);
    }
    sortEntries(g, kMaxPairs, 1);

    // 6. The best option that leaves a margin, asked for less on each pass.
    int taken = 0;
    for (int pass = 1; pass <= 3 && taken == 0; ++pass) {
        if (pass == 2 && mode == 3) break;
        if (pass == 3 && mode != 2 && mode != 4) break;
        if (pass > 1) g.deploymentPlan = {};
        const int bound = 3 - pass;  // margin above 2, 1, 0
        for (int e = 1; e <= kMaxPairs; ++e) {
            const int c = g.sortTable[e].item;
            if (c >= 1 && o[kValid][c] == 1 && o[kMargin][c] > bound) {
                taken = c;
                break;
            }
        }
    }

    // 7. - 8. That attack, or the armies spread by need.
    if (taken != 0)
        takeOption(g, taken, mode);
    else
        spreadByNeed(g, mode);

    // 9. The deployment shown.
    if (deploys(mode)) moves.deploy(g);

    // 10. An attack that may finish off a power, or break its hold on a
    // range, is not traded for an assault from the air.
    const int level = g.settings.level;
    const bool decisive =
        taken != 0 &&
        (o[kDefenderCountries][taken] <= 2 ||
         (o[kGrip][taken] == 2 && (level == kEasy || o[kDefenderKind][taken] == kHuman)));
    g.attackOptions = {};
    g.sortTable = {};
    if (!decisive) chooseAirborne(g);

    // 11. The step names the tables it used last; the continent standings
    // and the owner counts go too, so that nothing but the board carries
    // over into the next decision.
    g.threatTable = {};
    g.allotment = {};
    g.defenceNeed = {};
    g.needTotal = 0;
    clearWorkTables(g);
}

}  // namespace velkor
