/*
 * Sets the captions, colours, visibility and prompt state of the game window's heading and input
 * line for each step of an attack order. The question and the notice pass through showQuestion and
 * showNotice, and followUp picks the wording for the first attack of a turn or a later one. The
 * source, target and number prompts each set w.prompt, which tells what the next click or entry
 * answers. showOrder reads attackFrom, attackTo, attackArmies and defenderArmies, so all four must
 * be set before either order is shown.
 */
#include "rules/attack_orders_display.h"

#include "core/session.h"
#include "rules/battle_helpers.h"
#include "rules/question_display.h"

namespace velkor {

namespace {

// Styles the heading but leaves its caption to the caller. The person's later prompts keep the red
// heading this sets at the source prompt.
void showAttackHeading(Session& s) {
    Control& heading = s.w.spiel.lblUeberschrift;
    heading.left = kHeadingLeftMargin;
    heading.foreColor = colour::red;
    heading.visible = true;
}

// The order stays on screen for the battle: the two countries and the
// armies on both sides.
void showOrder(Session& s) {
    const GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.caption =
        "Attack from " + g.countryNames[g.attackFrom] + " to " + g.countryNames[g.attackTo];
    w.lblEingabe.caption = attackCountsLine(g.attackArmies, g.defenderArmies);
}

}  // namespace

// followUp 0 gives the first-of-turn wording; any other value gives the wording for continuing.
void showNoAttackPossible(Session& s, int followUp) {
    showNotice(s, followUp == 0 ? "No possibilities to attack !"
                                : "At the moment no possibilities to continue your attack !");
}

void showAttackQuestion(Session& s, int followUp) {
    // The two prompts differ, so the answer is read either as starting attacks or as continuing
    // them.
    if (followUp == 0)
        showQuestion(s, "Decide, if you will attack !", "Attack !", "No attacks !",
                     Prompt::kAttackQuestion);
    else
        showQuestion(s, "Will you continue your attacks ?", "Continue attacks !", "Stop attacks !",
                     Prompt::kContinueAttackQuestion);
}

void showAttackSourcePrompt(Session& s, bool airborne) {
    SpielModel& w = s.w.spiel;
    showAttackHeading(s);
    w.lblUeberschrift.caption = "Attack";
    w.lblEingabe.caption = airborne
                               ? " Please click the country where your airborne assault starts ! "
                               : " Please click the country where your attack starts ! ";
    // A click on the map is read as a land or an airborne source, depending on this prompt.
    w.prompt = airborne ? Prompt::kAirborneSource : Prompt::kAttackSource;
    w.lblEingabe.visible = true;
}

void showAttackTargetPrompt(Session& s) {
    SpielModel& w = s.w.spiel;
    // Reads attackFrom, so the source must be chosen before this runs.
    w.lblUeberschrift.caption = "Attack from " + s.g.countryNames[s.g.attackFrom];
    w.lblEingabe.caption = " Please click the country you will attack !";
    w.prompt = Prompt::kAttackTarget;
}

void showAttackNumberPrompt(Session& s) {
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.caption = "Order the number of your attacking armies !";
    w.lblEingabe.caption = "Please enter number !";
    w.prompt = Prompt::kAttackArmies;
}

void showHumanAttackOrder(Session& s) {
    // ZahlArmeen is hidden before the order's counts take over the input line.
    s.w.spiel.ZahlArmeen.visible = false;
    showOrder(s);
}

void showComputerAttackOrder(Session& s) {
    // A computer order skips the source prompt, so the heading is styled here instead.
    showAttackHeading(s);
    showOrder(s);
    s.w.spiel.lblEingabe.visible = true;
}

}  // namespace velkor
