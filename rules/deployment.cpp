// Placing the new armies of a turn: by the human, number and country at a
// time, and the computer's plan shown country by country.
#include <string>

#include "core/board.h"
#include "core/board_changes.h"
#include "core/session.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

namespace {

std::string stillToBeStationed(int remaining) {
    return "Still to be stationed:" + numberText(remaining) +
           (remaining == 1 ? " army" : " armies");
}

void showDeploymentHeading(Session& s, int total) {
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.left = kHeadingLeftMargin;
    // Always the plural, whatever the number.
    w.lblUeberschrift.caption = "Deployment of" + numberText(total) + " new armies";
    w.lblUeberschrift.visible = true;
    w.lblEingabe.visible = true;
}

}  // namespace

void deployNewArmies(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    // 1. The heading names every army of this deployment.
    showDeploymentHeading(s, g.newArmies);

    // 2. Number first, then the country that takes all of it.
    int remaining = g.newArmies;
    bool placedAny = false;
    for (;;) {
        w.lblEingabe.caption = "Please enter number !";
        if (remaining <= 0) break;
        w.prompt = placedAny ? Prompt::kDeploymentArmies : Prompt::kFirstDeploymentArmies;
        // An hour without an answer places nothing: the question stays.
        while (!askNumber(s, remaining)) {
        }
        const int number = g.enteredNumber;

        w.lblEingabe.caption = " Please click one of your countries ! ";
        w.prompt = Prompt::kDeploymentCountry;
        w.ZahlArmeen.visible = false;
        while (!waitForInput(s, WaitKind::kClick)) {
        }
        const int country = g.clickedCountry;
        if (deployArmies(g, country, number) == Refusal::kNone) {
            showArmies(s, country);
            remaining -= number;
            placedAny = true;
        } else {
            // The armies stay unplaced; the number is asked again.
            s.platform.messageBox(g.countryNames[country] + " is no part of your empire !", "Error",
                                  MsgIcon::kError, MsgButtons::kOk);
        }
        if (remaining > 0) w.lblUeberschrift.caption = stillToBeStationed(remaining);
    }

    // 3. All placed.
    w.lblUeberschrift.visible = false;
    w.lblEingabe.visible = false;
}

void showComputerDeployment(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    // 1. - 2. Only positive entries are placements.
    int total = 0;
    for (int c = 1; c <= kCountries; ++c)
        if (g.deploymentPlan[c] > 0) total += g.deploymentPlan[c];
    showDeploymentHeading(s, total);

    // 3. Country by country, each on screen for a moment. The plan holds
    // only the current player's own countries; the board takes no other.
    for (int c = 1; c <= kCountries; ++c) {
        const int k = g.deploymentPlan[c];
        if (k <= 0) continue;
        w.lblEingabe.caption =
            numberText(k) + (k == 1 ? "  army ---> " : "  armies ---> ") + g.countryNames[c] + " ";
        deployArmies(g, c, k);
        drawCountry(s, c);
        pauseWithEvents(s, 2);
        total -= k;
        w.lblUeberschrift.caption = stillToBeStationed(total);
    }

    // 4. The plan is used up.
    w.lblUeberschrift.visible = false;
    w.lblEingabe.visible = false;
    pauseWithEvents(s, 2);
    g.deploymentPlan.fill(0);
}

}  // namespace velkor
