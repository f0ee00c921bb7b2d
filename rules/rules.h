// The phases of a turn and of the start of a game, as the turn cycle calls
// them. Each works on the session's game state and main window.
#pragma once

namespace velkor {

struct Session;

// Start situation.
void layCardDeck(Session& s);
void dealCountries(Session& s);
void placeFirstArmies(Session& s);
void runStartEditor(Session& s);
void showStartSituation(Session& s);

// Turn sequence.
void rollTurnSequence(Session& s);

// Level rule.
void applyLevelRuleAtStart(Session& s);
void applyLevelRuleOnElimination(Session& s);

// Conquer cards.
void offerExchange(Session& s);

// New armies and deployment.
void deployNewArmies(Session& s);

// Attack orders and airborne assaults.
void checkAttackOptions(Session& s);
void askAttack(Session& s);
void orderAttack(Session& s);

// Battle and occupation.
void fightBattle(Session& s);

// Capitulation.
void capitulate(Session& s);

// Transfer of armies.
void checkTransferPossible(Session& s);
void askTransfer(Session& s);
void transferArmies(Session& s);

}  // namespace velkor
