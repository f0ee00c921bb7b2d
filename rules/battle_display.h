// What a battle shows: the paratroopers' landing, the blinking countries,
// the battle picture, each throw's dice and losses on the status panel, and
// the result. Nothing here changes the board or decides the battle.
#pragma once

#include <string>

namespace velkor {

struct Session;

// The two sides of a battle and its losses: of the throw being shown and of
// the whole battle so far.
struct Battle {
    std::string attackerName;
    std::string defenderName;
    int defender = 0;
    int attackerLoss = 0;
    int defenderLoss = 0;
    int attackerTotal = 0;
    int defenderTotal = 0;
};

// The paratroopers come down on the attacked country.
void showAirborneLanding(Session& s);
// Both countries of the battle blink with the battle picture.
void showAttackBlink(Session& s);
// The battle picture bottom right on the map, and, unless Blitzkrieg is on,
// the status panel in its dice layout with the two sides' names.
void showBattleStart(Session& s, const Battle& b, bool blitzkrieg);
// A throw's outcome: both countries' armies, the dice and losses unless
// Blitzkrieg is on, and the armies left on both sides.
void showThrowOutcome(Session& s, const Battle& b);
// The display goes after the last throw; without Blitzkrieg the last throw
// stays on screen a moment first.
void hideBattle(Session& s, bool blitzkrieg);
// Who won, with the sound of it, and the losses of the whole battle.
void showBattleResult(Session& s, const Battle& b, bool held);
// The status panel and the heading as they were before the battle.
void hideBattleResult(Session& s);

}  // namespace velkor
