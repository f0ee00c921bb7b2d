// The human's decision to attack and his orders, and the showing of the
// attacks a computer has chosen. What they show is in
// attack_orders_display.cpp.
#include <string>

#include "core/board_changes.h"
#include "core/session.h"
#include "rules/airborne.h"
#include "rules/attack_orders_display.h"
#include "rules/question_display.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

namespace {

void errorBox(Session& s, const std::string& text) {
    s.platform.messageBox(text, "Error", MsgIcon::kError, MsgButtons::kOk);
}

// An order never goes on without a country, however long the player takes.
int waitForCountryClick(Session& s) {
    while (!waitForInput(s, WaitKind::kClick)) {
    }
    return s.g.clickedCountry;
}

// Whether some neighbour of the country belongs to another power. The filled
// slots are counted first and then walked, as the map files pack them.
bool bordersEnemy(const GameState& g, int country) {
    const NeighbourRecord& record = g.neighbourTable[country];
    int filled = 0;
    for (int slot = 1; slot <= kNeighbourSlots; ++slot)
        if (record.neighbour(slot) != 0) ++filled;
    for (int slot = 1; slot <= filled; ++slot)
        if (g.countryOwner[record.neighbour(slot)] != g.countryOwner[country]) return true;
    return false;
}

// 2. The attacking country: own, at least two armies, and an enemy within
// reach, by land or, when the player orders one, from the air.
int chooseAttackingCountry(Session& s) {
    GameState& g = s.g;
    for (;;) {
        const int c = waitForCountryClick(s);
        const std::string& name = g.countryNames[c];
        const Refusal refusal = checkAttackSource(g, c);
        if (refusal == Refusal::kTooFewArmies) {
            errorBox(s, "In " + name + " the minimum is two armies\r\nto start an attack here !");
            continue;
        }
        if (refusal != Refusal::kNone) {
            errorBox(s, name + " is no part of your empire !");
            continue;
        }
        if (g.airborneChosen == 1) {
            g.airborneAttack = 1;
            return c;
        }
        if (bordersEnemy(g, c)) return c;
        if (offerAirborneAssault(s, name + " doesn't border directly to an enemy country !")) {
            g.airborneAttack = 1;
            return c;
        }
    }
}

// 4. The country attacked: foreign, and a neighbour unless the attack comes
// from the air.
int chooseAttackedCountry(Session& s) {
    GameState& g = s.g;
    const std::string& from = g.countryNames[g.attackFrom];
    for (;;) {
        const int c = waitForCountryClick(s);
        const std::string& name = g.countryNames[c];
        const Refusal refusal = checkAttackTarget(g, g.attackFrom, c, g.airborneAttack == 1);
        if (refusal == Refusal::kNone) return c;
        if (refusal == Refusal::kSameCountry) {
            errorBox(s, "In " + name + " you will start your attack !");
            continue;
        }
        if (refusal != Refusal::kNotNeighbour) {
            errorBox(s, name + " is already part of your empire !");
            continue;
        }
        if (offerAirborneAssault(s, from + " doesn't border directly to " + name + " !")) {
            g.airborneAttack = 1;
            return c;
        }
    }
}

void orderHumanAttack(Session& s) {
    GameState& g = s.g;
    // 1. The heading, and what to click.
    showAttackSourcePrompt(s, g.airborneChosen == 1);

    // 2. - 3. From where.
    g.attackFrom = chooseAttackingCountry(s);
    g.attackerArmies = g.armiesOn(g.attackFrom);
    showAttackTargetPrompt(s);

    // 4. - 5. Where to.
    g.attackTo = chooseAttackedCountry(s);
    g.defenderArmies = g.armiesOn(g.attackTo);

    // 6. How many; one army always stays behind. The order never goes on
    // without a number.
    showAttackNumberPrompt(s);
    while (!askNumber(s, g.attackerArmies - 1)) {
    }
    // The prompts have checked each part as it came; the order is made
    // whole here.
    orderAttackOn(g, g.attackFrom, g.attackTo, g.enteredNumber, g.airborneAttack == 1);

    // 7. The order stays on screen for the battle.
    showHumanAttackOrder(s);
}

void showComputerAttack(Session& s) {
    GameState& g = s.g;
    // 1. - 2. The attack the computer has chosen, with the counts.
    g.defenderArmies = g.armiesOn(g.attackTo);
    g.attackerArmies = g.armiesOn(g.attackFrom);
    showComputerAttackOrder(s);

    // 3. An airborne assault is announced; only the hard level keeps its
    // contingent whole.
    if (g.aiAirborne == 1) {
        std::uint8_t& contingent = g.airborneLeft[g.currentPlayer];
        if ((g.settings.level == kEasy || g.settings.level == kMedium) && contingent > 0)
            --contingent;
        announceComputerAirborne(s);
        g.airborneAttack = 1;
    }
}

}  // namespace

void checkAttackOptions(Session& s) {
    GameState& g = s.g;
    // 1. Nothing possible until shown otherwise.
    g.attackPossible = 0;
    g.airborneChosen = 0;

    // 2. An own country with two armies or more next to an enemy.
    bool anyStrong = false;
    for (int c = 1; c <= kCountries; ++c) {
        if (g.countryOwner[c] != g.currentPlayer || g.armiesOn(c) < 2) continue;
        anyStrong = true;
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = g.neighbourTable[c].neighbour(slot);
            if (n != 0 && g.countryOwner[n] != g.currentPlayer) {
                g.attackPossible = 1;
                return;
            }
        }
    }
    // 3. Nothing to attack with: the question says so.
    if (!anyStrong) return;

    // 4. The armies stand inside the player's own territory.
    if (offerAirborneAssault(s, "Your attack armies do not have direct opponents !"))
        g.airborneChosen = 1;
    // 5. The answer field cleared.
    g.yesNoAnswer = 0;
}

void askAttack(Session& s, int followUp) {
    GameState& g = s.g;
    // 1. No attack until one is chosen.
    g.attackChosen = 0;

    // 2. Nothing to attack: the player acknowledges, or the hour passes.
    if (g.attackPossible == 0) {
        showNoAttackPossible(s, followUp);
        waitForInput(s, WaitKind::kAcknowledge);
        hideNotice(s);
        return;
    }

    // 3. The question; no answer within the hour means no attack.
    showAttackQuestion(s, followUp);
    if (waitForAnswer(s) == 1) g.attackChosen = 1;
    g.yesNoAnswer = 0;
    hideQuestion(s);
}

void orderAttack(Session& s) {
    if (s.g.currentKind == kHuman)
        orderHumanAttack(s);
    else
        showComputerAttack(s);
}

}  // namespace velkor
