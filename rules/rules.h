// The phases of a turn and of the start of a game, as the turn cycle calls
// them. Each works on the session's game state and main window.
#pragma once

namespace velkor {

struct Session;
struct GameState;

// Start situation.
void layCardDeck(Session& s);
void dealCountries(Session& s);
void placeFirstArmies(Session& s);
void runStartEditor(Session& s);
void showStartSituation(Session& s);

// Turn sequence.
void rollTurnSequence(Session& s);
void showStoredTurnSequence(Session& s);

// Level rule.
void applyLevelRuleAtStart(Session& s);
void applyLevelRuleOnElimination(Session& s);

// Conquer cards.
// Whether the player (1..4) holds a card of any kind; false for any other number.
bool holdsAnyCard(const GameState& g, int player);
void dealCard(Session& s);
void checkExchange(Session& s);
void exchangeCards(Session& s);
void offerExchange(Session& s);

// New armies and deployment.
void deployNewArmies(Session& s);
void showComputerDeployment(Session& s);

// Attack orders and airborne assaults.
void checkAttackOptions(Session& s);
// followUp 0 before the first attack of a turn, 1 after an attack.
void askAttack(Session& s, int followUp);
void orderAttack(Session& s);

// Battle and occupation.
void rollDice(Session& s, int n);
// side 1 = attacker, 2 = defender.
void throwDice(Session& s, int side, int n);
void fightBattle(Session& s);
void occupyCountry(Session& s);
// How many armies a computer moves into the country it won: half of them
// after an airborne assault, one into a small European state, otherwise all
// but the one that stays behind.
int computerOccupationArmies(const GameState& g, bool airborne);

// Capitulation.
void capitulate(Session& s);

// Transfer of armies.
void checkTransferPossible(Session& s);
void askTransfer(Session& s);
void transferArmies(Session& s);

}  // namespace velkor
