/*
 * Sets the heading, the entry line and the prompt on the main window for a deployment of new
 * armies. The person's deployment opens with the heading, then the number and country questions
 * alternate while the heading counts down, and hideDeployment closes it. The computer's deployment
 * has the heading, then one paused placement per country, then hideComputerDeployment. Apart from
 * redrawing countries, nothing here touches the board.
 */
#include "rules/deployment_display.h"

#include <string>

#include "core/board.h"
#include "core/session.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// Exactly 1 reads "army"; any other count, 0 included, reads "armies".
std::string stillToBeStationed(int remaining) {
    return "Still to be stationed:" + numberText(remaining) +
           (remaining == 1 ? " army" : " armies");
}

}  // namespace

void showDeploymentHeading(Session& s, int total) {
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.left = kHeadingLeftMargin;
    // Always the plural, whatever the number.
    w.lblUeberschrift.caption = "Deployment of" + numberText(total) + " new armies";
    w.lblUeberschrift.visible = true;
    w.lblEingabe.visible = true;
}

void showDeploymentNumberPrompt(Session& s, bool placedAny) {
    SpielModel& w = s.w.spiel;
    w.lblEingabe.caption = "Please enter number !";
    // placedAny is set by the deployment loop after the first accepted placement, so only the
    // opening question of a deployment carries the first-deployment prompt.
    w.prompt = placedAny ? Prompt::kDeploymentArmies : Prompt::kFirstDeploymentArmies;
}

void showDeploymentCountryPrompt(Session& s) {
    SpielModel& w = s.w.spiel;
    w.lblEingabe.caption = " Please click one of your countries ! ";
    w.prompt = Prompt::kDeploymentCountry;
    // The number entry is hidden so that only a click on the map answers this prompt.
    w.ZahlArmeen.visible = false;
}

void showPlacement(Session& s, int country) {
    showArmies(s, country);
}

void showStillToBeStationed(Session& s, int remaining) {
    s.w.spiel.lblUeberschrift.caption = stillToBeStationed(remaining);
}

void hideDeployment(Session& s) {
    SpielModel& w = s.w.spiel;
    // The entry line goes back to the number question before it is hidden,
    // so the next deployment opens on it.
    w.lblEingabe.caption = "Please enter number !";
    w.lblUeberschrift.visible = false;
    w.lblEingabe.visible = false;
}

void showComputerPlacement(Session& s, int country, int armies, int remaining) {
    SpielModel& w = s.w.spiel;
    w.lblEingabe.caption = numberText(armies) + (armies == 1 ? "  army ---> " : "  armies ---> ") +
                           s.g.countryNames[country] + " ";
    // The country is redrawn before the pause, and the heading's countdown changes only after it.
    // This keeps each placement readable on its own before the next one overwrites the entry line.
    drawCountry(s, country);
    pauseWithEvents(s, 2);
    w.lblUeberschrift.caption = stillToBeStationed(remaining);
}

void hideComputerDeployment(Session& s) {
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.visible = false;
    w.lblEingabe.visible = false;
    // The pause comes after hiding, so the finished board stays a moment without a heading.
    pauseWithEvents(s, 2);
}

}  // namespace velkor
