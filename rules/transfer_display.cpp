/*
 * Builds what the transfer shows, in the order transferArmies calls it. The source prompt makes
 * the input label visible; the destination and number prompts only change the label's caption, the
 * margin heading and w.prompt, so they rely on following it. The Prompt value each one sets tells
 * which answer is awaited. hideTransferPrompts then hides the heading, the label and the number
 * field together.
 */
#include "rules/transfer_display.h"

#include "core/board.h"
#include "core/session.h"
#include "rules/question_display.h"

namespace velkor {

void showNoTransferPossible(Session& s) {
    showNotice(s, "At the moment no possibilities to transfer armies !");
}

void showTransferQuestion(Session& s) {
    showQuestion(s, "Will you transfer armies ?", "Transfer !", "No changes !",
                 Prompt::kTransferQuestion);
}

void showTransferSourcePrompt(Session& s) {
    SpielModel& w = s.w.spiel;
    showMarginHeading(s, "Transfer of armies");
    w.lblEingabe.caption = " Please click the country where transfer starts ! ";
    w.prompt = Prompt::kTransferSource;
    w.lblEingabe.visible = true;
}

void showTransferDestinationPrompt(Session& s, int source) {
    SpielModel& w = s.w.spiel;
    showMarginHeading(s, "Transfer of armies from " + s.g.countryNames[source]);
    w.lblEingabe.caption = " Please click the destination of the transfer ! ";
    w.prompt = Prompt::kTransferDestination;
}

void showTransferNumberPrompt(Session& s) {
    SpielModel& w = s.w.spiel;
    showMarginHeading(s, "Order the number of armies to transfer !");
    w.lblEingabe.caption = "Please enter number !";
    w.prompt = Prompt::kTransferArmies;
}

void hideTransferPrompts(Session& s) {
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.visible = false;
    w.lblEingabe.visible = false;
    w.ZahlArmeen.visible = false;
}

// Only these two countries need redrawing, because the move changes no other army count.
void showTransfer(Session& s, int source, int destination) {
    showArmies(s, source);
    showArmies(s, destination);
}

}  // namespace velkor
