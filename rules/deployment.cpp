// Placing the new armies of a turn: by the human, number and country at a
// time, and the computer's plan shown country by country. What it shows is
// in deployment_display.cpp.
#include "core/board_changes.h"
#include "core/session.h"
#include "rules/deployment_display.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

void deployNewArmies(Session& s) {
    GameState& g = s.g;
    // 1. The heading names every army of this deployment.
    showDeploymentHeading(s, g.newArmies);

    // 2. Number first, then the country that takes all of it.
    int remaining = g.newArmies;
    bool placedAny = false;
    while (remaining > 0) {
        showDeploymentNumberPrompt(s, placedAny);
        // An hour without an answer places nothing: the question stays.
        while (!askNumber(s, remaining)) {
        }
        const int number = g.enteredNumber;

        showDeploymentCountryPrompt(s);
        while (!waitForInput(s, WaitKind::kClick)) {
        }
        const int country = g.clickedCountry;
        if (deployArmies(g, country, number) == Refusal::kNone) {
            showPlacement(s, country);
            remaining -= number;
            placedAny = true;
        } else {
            // The armies stay unplaced; the number is asked again.
            s.platform.messageBox(g.countryNames[country] + " is no part of your empire !", "Error",
                                  MsgIcon::kError, MsgButtons::kOk);
        }
        if (remaining > 0) showStillToBeStationed(s, remaining);
    }

    // 3. All placed.
    hideDeployment(s);
}

void showComputerDeployment(Session& s) {
    GameState& g = s.g;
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
        deployArmies(g, c, k);
        total -= k;
        showComputerPlacement(s, c, k, total);
    }

    // 4. The plan is used up.
    hideComputerDeployment(s);
    g.deploymentPlan.fill(0);
}

}  // namespace velkor
