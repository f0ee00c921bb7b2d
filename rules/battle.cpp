// A battle, fought throw after throw to the end, with its display on the map,
// in the heading and on the status panel.
#include <algorithm>

#include "core/board.h"
#include "core/board_changes.h"
#include "core/session.h"
#include "rules/battle_helpers.h"
#include "rules/rules.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// The battle picture of LSp3, bottom right on the map.
constexpr int kBattlePictureLeft = 6960;
constexpr int kBattlePictureTop = 6800;

struct Battle {
    std::string attackerName;
    std::string defenderName;
    int defender = 0;
    // Losses of the current throw and of the whole battle.
    int attackerLoss = 0;
    int defenderLoss = 0;
    int attackerTotal = 0;
    int defenderTotal = 0;
};

void playIfSoundOn(Session& s, const char* file) {
    if (s.g.settings.sound == 1) playSound(s, file);
}

void showOwnersFlag(Session& s, int country) {
    pickCountryPicture(s, country);
    setCountryPicture(s, country, s.g.countryPicture);
}

// The paratroopers come down on the attacked country.
void showAirborneLanding(Session& s) {
    GameState& g = s.g;
    playIfSoundOn(s, "04.WAV");
    for (int k = 0; k < 3; ++k) {
        setCountryPicture(s, g.attackTo, "03.gif");
        pauseWithEvents(s, 1);
        showOwnersFlag(s, g.attackTo);
        pauseWithEvents(s, 0.3);
    }
    if (g.settings.sound == 1) pauseWithEvents(s, 2);
}

// Both countries of the battle blink with the battle picture.
void showAttackBlink(Session& s) {
    GameState& g = s.g;
    playIfSoundOn(s, "02.WAV");
    for (int k = 0; k < 3; ++k) {
        setCountryPicture(s, g.attackFrom, "28.gif");
        setCountryPicture(s, g.attackTo, "28.gif");
        pauseWithEvents(s, 1);
        showOwnersFlag(s, g.attackFrom);
        showOwnersFlag(s, g.attackTo);
        pauseWithEvents(s, 0.3);
    }
}

std::string dieText(int pips) {
    return pips == 0 ? std::string{} : numberText(pips);
}

// The dice and losses of one throw in the dice layout of the status panel:
// the attacker in the first row, the defender in the second.
void showThrow(Session& s, const Battle& b) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    auto row = [&](int first, const Table<int, 3>& dice, int loss, const std::string& name) {
        w.Zahl[first].caption = dieText(dice[1]);
        w.LabelKont[first + 1].caption = dieText(dice[2]);
        w.Zahl[first + 1].caption = dieText(dice[3]);
        w.LabelKont[first + 2].caption = numberText(loss);
        w.Zahl[first + 2].caption = loss == 1 ? "army lost" : "armies lost";
        // Single digits mean nothing to a screen reader; each says whose die it is.
        const char* const kOrdinal[4] = {"", "First", "Second", "Third"};
        Control* dieLabels[4] = {nullptr, &w.Zahl[first], &w.LabelKont[first + 1],
                                 &w.Zahl[first + 1]};
        for (int k = 1; k <= 3; ++k)
            dieLabels[k]->accessibleName = dice[k] == 0 ? std::string{}
                                                        : std::string(kOrdinal[k]) + " die of " +
                                                              name + ":" + numberText(dice[k]);
        w.LabelKont[first + 2].accessibleName =
            name + " lost" + numberText(loss) + (loss == 1 ? " army" : " armies");
    };
    row(1, g.attackerDice, b.attackerLoss, b.attackerName);
    row(4, g.defenderDice, b.defenderLoss, b.defenderName);
}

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
    showArmies(s, g.attackFrom);
    showArmies(s, g.attackTo);

    // 4. - 5. The throw shown, unless Blitzkrieg is on, and the armies left.
    if (g.settings.blitzkrieg != 1) showThrow(s, b);
    s.w.spiel.lblEingabe.caption = attackCountsLine(g.attackArmies, g.defenderArmies);

    // 6. Ready for the next throw.
    b.attackerLoss = 0;
    b.defenderLoss = 0;
    return true;
}

std::string armyWord(int n) {
    return n == 1 ? "army" : "armies";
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

    // 3. The battle picture, in its own size, for the whole battle.
    Control& picture = w.LSp[3];
    picture.caption = "29.gif";
    picture.accessibleName = "Battle: " + b.attackerName + " attacks " +
                             g.countryNames[g.attackTo] + " of " + b.defenderName;
    picture.border = false;
    picture.stretch = false;
    picture.left = kBattlePictureLeft;
    picture.top = kBattlePictureTop;
    picture.visible = true;

    // 4. The battle display.
    if (blitzkrieg) {
        showAttackBlink(s);
    } else {
        setBattlePanelLayout(s, 0);
        w.LabelKont[1].caption = "Dice pips " + b.attackerName + ":";
        w.LabelKont[4].caption = "Dice pips " + b.defenderName + ":";
    }

    // 5. Throw after throw until one side has nothing left.
    while (g.defenderArmies > 0 && g.attackArmies > 0) {
        if (!blitzkrieg) showAttackBlink(s);
        if (!fightThrow(s, b)) break;
    }

    // 6. The display goes after the last throw.
    w.lblEingabe.visible = false;
    if (!blitzkrieg) pauseWithEvents(s, 3);
    picture.visible = false;

    // 7. Both sides' losses count, whoever won.
    const int attacker = g.countryOwner[g.attackFrom];
    g.casualties[attacker] += b.attackerTotal;
    g.casualties[b.defender] += b.defenderTotal;

    // 8. The result.
    setBattlePanelLayout(s, 1);
    const bool held = g.attackArmies == 0;
    if (held) {
        w.lblUeberschrift.foreColor = colour::blue;
        w.lblUeberschrift.caption =
            g.countryNames[g.attackTo] + " holds the field vs. " + b.attackerName + " !";
        playIfSoundOn(s, "07.WAV");
    } else {
        pickCountryPicture(s, g.attackFrom);
        setCountryPicture(s, g.attackTo, g.countryPicture);
        w.lblUeberschrift.caption =
            b.attackerName + " occupies " + g.countryNames[g.attackTo] + " !";
        playIfSoundOn(s, "03.WAV");
    }
    w.lblUeberschrift.visible = true;

    // 9. The losses of the whole battle.
    w.LabelKont[1].caption = "Losses " + b.attackerName + ":";
    w.Zahl[1].caption = numberText(b.attackerTotal);
    w.Zahl[2].caption = armyWord(b.attackerTotal);
    w.LabelKont[4].caption = "Losses " + b.defenderName + ":";
    w.Zahl[4].caption = numberText(b.defenderTotal);
    w.Zahl[5].caption = armyWord(b.defenderTotal);
    w.Zahl[1].accessibleName = "Losses of " + b.attackerName + ":" + numberText(b.attackerTotal) +
                               " " + armyWord(b.attackerTotal);
    w.Zahl[4].accessibleName = "Losses of " + b.defenderName + ":" + numberText(b.defenderTotal) +
                               " " + armyWord(b.defenderTotal);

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
    restorePanelLayout(s);
    w.lblUeberschrift.visible = false;
    w.lblUeberschrift.foreColor = colour::black;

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
