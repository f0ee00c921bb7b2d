// What the attack questions and orders show: whether the person attacks,
// the headings and prompts of an order, and the order of the person or a
// computer as it stands during the battle. Nothing here changes the board;
// the refusals of a wrong click are the rule's own answers and stay beside
// it.
#pragma once

namespace velkor {

struct Session;

// Nothing to attack; the person acknowledges it. followUp tells the first
// question of the turn from the later ones.
void showNoAttackPossible(Session& s, int followUp);
// Whether to attack, or to go on attacking.
void showAttackQuestion(Session& s, int followUp);
// The attacking country, by land or from the air.
void showAttackSourcePrompt(Session& s, bool airborne);
// The country attacked, once the attacking one is known.
void showAttackTargetPrompt(Session& s);
// How many armies attack.
void showAttackNumberPrompt(Session& s);
// The person's order, in place for the battle.
void showHumanAttackOrder(Session& s);
// The order a computer has chosen, with the armies on both sides.
void showComputerAttackOrder(Session& s);

}  // namespace velkor
