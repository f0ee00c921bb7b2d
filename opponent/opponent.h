// The computer opponent: how a computer power reads the board and decides its
// deployment, its attacks and its transfers. Every decision recomputes its
// measures from the board, keeps them in the work tables of GameState, and
// clears those tables before it returns, so the board is its only memory.
// The computer uses no random numbers.
#pragma once

#include <cstdint>

namespace velkor {

struct GameState;

// ---- The fields of the work tables, by name ----

// threatTable[field][country].
namespace threatField {
inline constexpr int kOwnArmies = 1;  // the deciding power's armies on it
inline constexpr int kThreat = 2;     // the foreign armies around, weighed, less its own
inline constexpr int kGroup = 3;      // its group of own countries, 0 for none
}  // namespace threatField

// attackOptions[field][border pair] while a ground attack is chosen.
namespace attackField {
inline constexpr int kScore = 1, kValid = 2, kDefenders = 3, kStrength = 4, kMargin = 5,
                     kStanding = 6, kDefenderCountries = 7, kGrip = 8, kDefenderKind = 9,
                     kAllotted = 10, kGroup = 11;
}  // namespace attackField

// attackOptions[field][country] while an airborne target is chosen.
namespace airborneField {
inline constexpr int kRated = 1, kPriority = 2, kMargin = 3, kArmies = 6, kDefenderCountries = 7,
                     kGrip = 8, kDefenderKind = 9;
}  // namespace airborneField

// ---- What the turn cycle calls ----

// How the computer's moves reach the board. The decisions only plan; the
// game shows each placement and each army moved for a moment while it puts
// them on the board (rules/computer_moves.h), and a caller that wants only
// the decision uses these, which move at once.
struct ComputerMoves {
    virtual ~ComputerMoves() = default;
    // Adds the positive entries of deploymentPlan to the current player's
    // countries and empties the plan.
    virtual void deploy(GameState& g) const;
    // Takes outflow off and then adds inflow to the current player's
    // countries (the armies leave before they arrive).
    virtual void transfer(GameState& g) const;
};

// Places the new armies and chooses the first attack of the turn (or the
// next one after the computer eliminated a power).
void planDeployment(GameState& g, const ComputerMoves& moves = ComputerMoves());
// Forgets the attack chosen last.
void resetAiChoice(GameState& g);
// After a battle: another attack, or aiAttacks left at 0.
void chooseNextAttack(GameState& g);
// Redistributes the armies of each group of own countries by defence need.
void aiTransfer(GameState& g, const ComputerMoves& moves = ComputerMoves());

// ---- The steps of the decisions ----

// mode 1 = first choice of the turn, 2 = first choice in the end game,
// 3 = further choice, 4 = further choice in the end game. Modes 1 and 2
// also deploy.
void chooseAttack(GameState& g, int mode, const ComputerMoves& moves = ComputerMoves());
// Fills attackOptions with validity, strengths, margins and scores: the
// rating half of chooseAttack, before anything is sorted or chosen.
void rateOptions(GameState& g, int mode);
// May replace the choice by an airborne assault.
void chooseAirborne(GameState& g);
// At most 4 foreign countries left and more armies than all others together.
bool isEndGame(const GameState& g);

// ---- The measures ----

void evaluateThreats(GameState& g);
void findGroups(GameState& g);
void rateContinents(GameState& g);
void countOwners(GameState& g);
// mode 1 or 2; adds to defenceNeed.
void weighDefence(GameState& g, int mode);
// Returns the armies on target and describes its defender in the column.
int rateTarget(GameState& g, int target, int column);

// ---- Shared by the decisions ----

// The nearest whole number to numerator / denominator, halves to the even
// neighbour, computed without floating point so a half stays a half.
int nearestWhole(long numerator, long denominator);
// Makes allotment 1..count add up to total: the allotments above 0 get one
// more (or one less) each in number order, round after round. When every
// allotment is 0, the largest weights (1-based, like the allotments) get
// one each instead.
void balanceAllotments(GameState& g, int count, int total, const std::int64_t* weights);
// Every work table of the opponent back to 0.
void clearWorkTables(GameState& g);

}  // namespace velkor
