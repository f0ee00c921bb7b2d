// Moving into a conquered country. What it shows is in
// occupation_display.cpp.
#include "core/board_changes.h"
#include "core/session.h"
#include "rules/occupation_display.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// Europe's seven smallest countries take exactly one army from a computer:
// Ireland, Monaco, Portugal, Gibraltar, San Marino, Vatican City, Malta.
bool isEuropeanMiniState(int country) {
    for (int c : {2, 9, 12, 13, 23, 24, 26})
        if (c == country) return true;
    return false;
}

// Half, taken to the nearest whole number and halves to the even one:
// 3 gives 2, 5 gives 2, 7 gives 4.
int halfToEven(int n) {
    const int half = n / 2;
    if (n % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

int armiesMovingIn(Session& s) {
    GameState& g = s.g;
    if (g.currentKind == kHuman) {
        showOccupationQuestion(s);
        // The country is never left without an order: the question stays
        // open until the player answers it.
        while (!askNumber(s, g.attackerArmies - 1)) {
        }
        hideOccupationQuestion(s);
        return g.enteredNumber;
    }
    return computerOccupationArmies(g, g.aiAirborne == 1);
}

}  // namespace

int computerOccupationArmies(const GameState& g, bool airborne) {
    if (airborne) return halfToEven(g.attackerArmies);
    if (g.settings.scenario == kEurope && isEuropeanMiniState(g.attackTo)) return 1;
    return g.attackerArmies - 1;
}

void occupyCountry(Session& s) {
    // 1. The heading.
    showOccupationHeading(s);

    // 2. How many armies move in.
    const int n = armiesMovingIn(s);

    // 3. The country changes hands. The number asked and the computer's
    // share both leave one army behind, so the move is never refused.
    occupyConquered(s.g, n);

    // 4. How many armies moved in.
    showOccupation(s, n);
}

}  // namespace velkor
