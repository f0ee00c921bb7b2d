// The "Start situation" summary: how many countries each power holds. Its
// flags, lines and OK button stay on screen for the turn sequence.
#include <string>

#include "core/board.h"
#include "core/session.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

namespace {

std::string occupiedLine(int countries, const std::string& name) {
    // Blanks in front keep the counts roughly in a column.
    const std::string front = countries >= 10 ? "" : "  ";
    const char* what = countries == 1 ? "  country occupied  by  " : "  countries occupied  by  ";
    return front + numberText(countries) + what + name;
}

}  // namespace

void showStartSituation(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    const int powers = g.powers();

    // 1. The countries each power holds.
    int held[kPlayers + 1] = {0, 0, 0, 0, 0};
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] >= 1 && g.countryOwner[c] <= kPlayers) ++held[g.countryOwner[c]];
    // 2. OK to go on.
    w.cmdWeiter.visible = true;
    // 3. Slots that do not play keep a greyed line and no flag.
    for (int k = 1; k <= kPlayers; ++k) {
        w.LSp[k].visible = k <= powers;
        w.lblSp[k].enabled = k <= powers;
        w.lblSp[k].visible = true;
    }
    // 4. The heading.
    w.lblUeberschrift.caption = "Start situation";
    w.lblUeberschrift.visible = true;
    // 5. Each power's flag and countries.
    for (int k = 1; k <= kPlayers; ++k) {
        w.LSp[k].caption = g.flagPicture[k];
        w.LSp[k].accessibleName = playerFlagDescription(g, k);
        w.lblSp[k].caption = occupiedLine(k <= powers ? held[k] : 0, g.settings.name[k]);
    }
    // 6. After an hour without OK the game simply goes on.
    waitForInput(s, WaitKind::kAcknowledge);
}

}  // namespace velkor
