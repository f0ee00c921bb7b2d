// A battle, fought throw after throw to the end, and what follows from it:
// the casualties, the conquer card, the occupation, the end of a power or of
// the game. What it shows is in battle_display.cpp.
#include <algorithm>

#include "core/board_changes.h"
#include "core/session.h"
#include "rules/battle_display.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// One throw: up to three dice on each side, compared highest with highest;
// the defender wins ties. False when the board refused the losses, which
// ends the battle rather than throwing for ever.
bool fightThrow(Session& s, Battle& b) {
    GameState& g = s.g;
    // 1. The dice of both sides.
    const int attackerDice = std::min(g.attackArmies, 3);
    const int defenderDice = std::min<int>(g.defenderArmies, 3);
    throwDice(s, 1, attackerDice);
    throwDice(s, 2, defenderDice);

    // 2. The dice compared pair by pair; ties go to the defender.
    for (int k = 1; k <= std::min(attackerDice, defenderDice); ++k) {
        if (g.attackerDice[k] > g.defenderDice[k])
            ++b.defenderLoss;
        else
            ++b.attackerLoss;
    }

    // 3. The losses taken off the battle's armies and both countries.
    if (takeLosses(g, b.attackerLoss, b.defenderLoss) != Refusal::kNone) return false;
    b.attackerTotal = static_cast<int>(b.attackerTotal + b.attackerLoss);
    b.defenderTotal = static_cast<int>(b.defenderTotal + b.defenderLoss);

    // 4. - 5. The throw shown, and the armies left.
    showThrowOutcome(s, b);

    // 6. Ready for the next throw.
    b.attackerLoss = 0;
    b.defenderLoss = 0;
    return true;
}

int countriesOf(const GameState& g, int player) {
    int count = 0;
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == player) ++count;
    return count;
}

// The rank a power gets when it drops out: the first of four goes to rank 4,
// the last of any number to rank 2.
int rankOfElimination(int powers, int eliminated) {
    return std::clamp(powers - eliminated + 1, 2, kPlayers);
}

}  // namespace

void fightBattle(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    // The switch may be flipped from the menu while the battle runs; the
    // battle keeps the display it started with, the next one takes the new.
    const bool blitzkrieg = g.settings.blitzkrieg == 1;
    // Until the conquered country is occupied the board is between two
    // states; a game saved meanwhile is saved as it stood before the battle.
    const BoardMove move(g);

    // 1. The two sides, as they stand at the start.
    g.capitulationDue = 0;
    Battle b;
    b.attackerName = g.settings.name[g.currentPlayer];
    b.defender = g.countryOwner[g.attackTo];
    b.defenderName = g.settings.name[b.defender];

    // 2. An airborne assault lands first.
    if (g.airborneAttack == 1) {
        g.airborneAttack = 0;
        showAirborneLanding(s);
    }

    // 3. - 4. The battle picture and the battle display.
    showBattleStart(s, b, blitzkrieg);

    // 5. Throw after throw until one side has nothing left.
    while (g.defenderArmies > 0 && g.attackArmies > 0) {
        if (!blitzkrieg) showAttackBlink(s);
        if (!fightThrow(s, b)) break;
    }

    // 6. The display goes after the last throw.
    hideBattle(s, blitzkrieg);

    // 7. Both sides' losses count, whoever won.
    const int attacker = g.countryOwner[g.attackFrom];
    g.casualties[attacker] += b.attackerTotal;
    g.casualties[b.defender] += b.defenderTotal;

    // 8. - 9. The result, and the losses of the whole battle.
    const bool held = g.attackArmies == 0;
    showBattleResult(s, b, held);

    // 10. A person looks as long as he likes (an hour at most); the
    // computer's result stays four seconds.
    if (g.currentKind == kHuman) {
        w.cmdWeiter.visible = true;
        waitForInput(s, WaitKind::kAcknowledge);
        w.cmdWeiter.visible = false;
    } else {
        pauseWithEvents(s, 4);
    }

    // 11. The status panel as it was.
    hideBattleResult(s);

    // 12. The defender held: nothing is occupied.
    if (held) return;

    // 13. The conquer card of the turn, for its first conquest only.
    if (g.cardEarned == 0) {
        g.cardEarned = 1;
        dealCard(s);
        if (g.currentKind == kHuman && holdsAnyCard(g, g.currentPlayer))
            w.mnuZeigeKarten.enabled = true;
    }

    // 14. - 15. What is left on the attacking country, and the move in.
    g.attackerArmies = static_cast<int>(g.attackerArmies - b.attackerTotal);
    occupyCountry(s);

    // 16. The whole world in one hand ends the game.
    if (countriesOf(g, g.countryOwner[g.attackFrom]) == kCountries) {
        g.gameOver = 1;
        g.rankName[1] = g.settings.name[g.countryOwner[1]];
    }

    // 17. The defender's last country: he capitulates and takes his rank.
    if (countriesOf(g, b.defender) == 0) {
        g.capitulationDue = 1;
        ++g.eliminatedCount;
        g.rankName[rankOfElimination(g.powers(), g.eliminatedCount)] = b.defenderName;
        if ((g.powers() == 3 || g.powers() == 4) && (g.humanCount == 1 || g.humanCount == 2))
            applyLevelRuleOnElimination(s);
    }
}

}  // namespace velkor
