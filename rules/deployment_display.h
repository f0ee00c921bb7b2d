// What the deployment of new armies shows: the heading with the armies
// still to be placed, the person's two questions, and the computer's plan
// country by country. Nothing here changes the board; the refusal of a
// country that is not the person's own is the rule's answer and stays
// beside it.
#pragma once

namespace velkor {

struct Session;

// "Deployment of … new armies" for the whole deployment.
void showDeploymentHeading(Session& s, int total);
// How many armies the person places next, and then where.
void showDeploymentNumberPrompt(Session& s, bool placedAny);
void showDeploymentCountryPrompt(Session& s);
// A country with its new armies.
void showPlacement(Session& s, int country);
// The heading counts down the armies not yet placed.
void showStillToBeStationed(Session& s, int remaining);
// The person has placed every army.
void hideDeployment(Session& s);
// One country of the computer's plan with the armies it got, on screen for
// a moment, and the armies still to come.
void showComputerPlacement(Session& s, int country, int armies, int remaining);
// The computer's plan is placed; the board stays a moment without heading.
void hideComputerDeployment(Session& s);

}  // namespace velkor
