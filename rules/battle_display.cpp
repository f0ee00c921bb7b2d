#include "rules/battle_display.h"

#include "core/board.h"
#include "core/session.h"
#include "rules/battle_helpers.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// The battle picture of LSp3, bottom right on the map.
constexpr int kBattlePictureLeft = 6960;
constexpr int kBattlePictureTop = 6800;

void playIfSoundOn(Session& s, const char* file) {
    if (s.g.settings.sound == 1) playSound(s, file);
}

void showOwnersFlag(Session& s, int country) {
    pickCountryPicture(s, country);
    setCountryPicture(s, country, s.g.countryPicture);
}

std::string dieText(int pips) {
    return pips == 0 ? std::string{} : numberText(pips);
}

std::string armyWord(int n) {
    return n == 1 ? "army" : "armies";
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

}  // namespace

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

void showBattleStart(Session& s, const Battle& b, bool blitzkrieg) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    // The battle picture, in its own size, for the whole battle.
    Control& picture = w.LSp[3];
    picture.caption = "29.gif";
    picture.accessibleName = "Battle: " + b.attackerName + " attacks " +
                             g.countryNames[g.attackTo] + " of " + b.defenderName;
    picture.border = false;
    picture.stretch = false;
    picture.left = kBattlePictureLeft;
    picture.top = kBattlePictureTop;
    picture.visible = true;

    // With Blitzkrieg the countries blink once for the whole battle;
    // otherwise the panel makes room for every throw's dice.
    if (blitzkrieg) {
        showAttackBlink(s);
    } else {
        setBattlePanelLayout(s, 0);
        w.LabelKont[1].caption = "Dice pips " + b.attackerName + ":";
        w.LabelKont[4].caption = "Dice pips " + b.defenderName + ":";
    }
}

void showThrowOutcome(Session& s, const Battle& b) {
    GameState& g = s.g;
    showArmies(s, g.attackFrom);
    showArmies(s, g.attackTo);
    // The switch is read at every throw: flipped from the menu in the middle
    // of a battle, it hides or shows the dice from the next throw on.
    if (g.settings.blitzkrieg != 1) showThrow(s, b);
    s.w.spiel.lblEingabe.caption = attackCountsLine(g.attackArmies, g.defenderArmies);
}

void hideBattle(Session& s, bool blitzkrieg) {
    SpielModel& w = s.w.spiel;
    w.lblEingabe.visible = false;
    if (!blitzkrieg) pauseWithEvents(s, 3);
    w.LSp[3].visible = false;
}

void showBattleResult(Session& s, const Battle& b, bool held) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    setBattlePanelLayout(s, 1);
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

    // The losses of the whole battle.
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
}

void hideBattleResult(Session& s) {
    SpielModel& w = s.w.spiel;
    restorePanelLayout(s);
    w.lblUeberschrift.visible = false;
    w.lblUeberschrift.foreColor = colour::black;
}

}  // namespace velkor
