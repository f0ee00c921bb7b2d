/*
 * Drives the heading and entry line while a conquered country is occupied. The heading names the
 * target, the number question sets the occupation prompt for the person, and showOccupation
 * redraws both countries, shows the count for a pause and then hides both labels.
 */
#include "rules/occupation_display.h"

#include "core/board.h"
#include "core/session.h"
#include "ui/wait.h"

namespace velkor {

void showOccupationHeading(Session& s) {
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.caption = "Occupation of " + s.g.countryNames[s.g.attackTo];
    w.lblUeberschrift.visible = true;
}

void showOccupationQuestion(Session& s) {
    SpielModel& w = s.w.spiel;
    w.lblEingabe.caption = "Please enter number !";
    w.lblEingabe.visible = true;
    w.prompt = Prompt::kOccupationArmies;
}

void hideOccupationQuestion(Session& s) {
    s.w.spiel.ZahlArmeen.visible = false;
}

void showOccupation(Session& s, int armies) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    showArmies(s, g.attackFrom);
    showArmies(s, g.attackTo);
    // 1 reads " army ! " and 3 reads " armies ! ".
    w.lblEingabe.caption = " with" + numberText(armies) + (armies == 1 ? " army ! " : " armies ! ");
    // The label is made visible here because a computer's occupation never passes through the
    // question that shows it.
    w.lblEingabe.visible = true;
    pauseWithEvents(s, 3);
    w.lblUeberschrift.visible = false;
    w.lblEingabe.visible = false;
}

}  // namespace velkor
