/*
 * Shows a dealt conquer card without changing the cards held. It puts the kind's picture and
 * spoken name on the panel's card control at the top middle of the panel, plays the deal sound
 * when sound is on, and blinks the card.
 */
#include "rules/conquer_cards_display.h"

#include <string>

#include "core/session.h"
#include "ui/cards_model.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

void showDealtCard(Session& s, int kind) {
    GameState& g = s.g;
    Control& card = s.w.spiel.LSp[4];
    const bool known = kind >= 1 && kind <= 4;
    // A kind outside 1 to 4 gets an empty picture and a name with no kind, but it still blinks.
    g.cardPicture = known ? kCardPicture[kind] : "";
    card.caption = g.cardPicture;
    static const char* const kKinds[5] = {"", "infantry", "cavalry", "artillery", "joker"};
    card.accessibleName = std::string("Conquer card dealt: ") + (known ? kKinds[kind] : "");
    card.left = 4245;
    card.top = 315;
    if (g.settings.sound == 1) playSound(s, "01.WAV");

    // Each round shows the card before its pause and hides it before the shorter one, so after
    // three rounds the card stays hidden.
    for (int blink = 0; blink < 3; ++blink) {
        card.visible = true;
        pauseWithEvents(s, 1);
        card.visible = false;
        pauseWithEvents(s, 0.3);
    }
}

}  // namespace velkor
