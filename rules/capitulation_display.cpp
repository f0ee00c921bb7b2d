/*
 * Plays the capitulation sound and fills the shared capitulation dialog, whose title names the
 * loser. Its text is an opening about the lost country, then the wording for the loot, then the
 * memoirs line. The loot value picks the dialog's form and its wording. A computer conqueror gets
 * a timed window without a button. A person's conqueror gets a modal window that waits for
 * closeRequested. The window is closed on both paths.
 */
#include "rules/capitulation_display.h"

#include "core/session.h"
#include "ui/aussch_model.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

namespace {

constexpr const char* kMemoirs =
    "Write your war memoirs. And during retirement you'll\r\n"
    "have sufficient time to enhance your strategic skill playing\r\n"
    "VELKOR v3.1...";

}  // namespace

void soundCapitulation(Session& s) {
    if (s.g.settings.sound == 1) playSound(s, "05.WAV");
}

void showCapitulationNotice(Session& s, const std::string& loser, int conqueror,
                            CapitulationLoot loot, bool computerConqueror) {
    const GameState& g = s.g;
    AusschModel& d = s.w.aussch;
    // The dialog model is shared, so it is reset before any caption or form is set.
    d.reset();
    d.lblTitle.caption = "Time to retire,\r\n" + loser + " !";
    // attackTo still names the conquered country, so this must run before the attack fields
    // change.
    const std::string opening = "With " + g.countryNames[g.attackTo] +
                                " you lose your last country and\r\n" + "capitulate against " +
                                g.settings.name[conqueror] + ".\r\n\r\n";
    // Each loot value picks its own form and wording. The memoirs text always comes last.
    switch (loot) {
        case CapitulationLoot::kNoCards:
            d.setForm(AusschForm::kNoCards);
            d.lblDescription.caption = opening + kMemoirs;
            break;
        case CapitulationLoot::kExchange:
            d.setForm(AusschForm::kExchange);
            d.lblDescription.caption = opening +
                                       "Your conquer cards are loot of the conqueror, who can\r\n"
                                       "exchange the cards immediately or later for additional\r\n"
                                       "new armies !\r\n\r\n" +
                                       kMemoirs;
            break;
        case CapitulationLoot::kCards:
            d.setForm(AusschForm::kLoot);
            d.lblDescription.caption =
                opening + "Your conquer cards are loot of the conqueror !\r\n\r\n" + kMemoirs;
            break;
    }

    // With OK hidden and no default button, nothing answers the window, so it stays for an
    // eight-second pause.
    if (computerConqueror) {
        d.cmdOK.visible = false;
        d.defaultButton = nullptr;
        s.platform.showWindow(d, false);
        pauseWithEvents(s, 8);
    } else {
        s.platform.showWindow(d, true);
        // After an hour without OK the game goes on as if it had been pressed.
        waitForDialog(s, d.closeRequested);
    }
    // The window is closed on both paths, including when the hour runs out on the person's wait.
    s.platform.closeWindow(d);
}

}  // namespace velkor
