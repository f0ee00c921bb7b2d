// The order of play: every power throws six dice, the highest total moves
// first. A loaded game keeps and shows the order it was saved with.
#include <string>

#include "core/board.h"
#include "core/session.h"
#include "files/files.h"
#include "rules/rules.h"
#include "ui/wait.h"

namespace velkor {

namespace {

int throwSixDice(Session& s) {
    rollDice(s, 6);
    int total = 0;
    for (int d = 1; d <= 6; ++d) total += s.g.diceRolled[d];
    return total;
}

bool allDiffer(const int (&total)[kPlayers + 1], int powers) {
    for (int a = 1; a <= powers; ++a)
        for (int b = a + 1; b <= powers; ++b)
            if (total[a] == total[b]) return false;
    return true;
}

// Steps 7 and 8: after an hour without OK the display is closed all the same.
void waitAndClose(Session& s) {
    SpielModel& w = s.w.spiel;
    waitForInput(s, WaitKind::kAcknowledge);
    w.cmdWeiter.visible = false;
    w.lblUeberschrift.visible = false;
    for (int p = 1; p <= kPlayers; ++p) w.LSp[p].visible = w.lblSp[p].visible = false;
}

// The saved game is read once more for what the configuration dialog may
// not change; the board and the generals as they stand now win over it.
void rereadSavedGame(Session& s) {
    GameState& g = s.g;
    const auto owners = g.countryOwner;
    for (int row = 2; row <= 5; ++row) g.armyTableCopy[row] = g.armyTable[row];
    const auto kinds = g.settings.kind;
    const auto flags = g.settings.flag;
    const auto names = g.settings.name;
    const SettingForms forms = g.settingForm;

    loadSavedGame(s);

    g.countryOwner = owners;
    for (int row = 2; row <= 5; ++row) g.armyTable[row] = g.armyTableCopy[row];
    g.settings.kind = kinds;
    g.settings.flag = flags;
    g.settings.name = names;
    g.settingForm.kind = forms.kind;
    g.settingForm.flag = forms.flag;
    loadFlagPictures(s);
}

}  // namespace

void rollTurnSequence(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    const int powers = g.powers();

    // 1. The heading.
    w.lblUeberschrift.caption = "Turn sequence";
    w.lblUeberschrift.visible = true;

    // 2. A loaded game whose order was settled before it was saved.
    if (g.startMode == 1 && g.turnOrder[1] != 0) {
        rereadSavedGame(s);
        showStoredTurnSequence(s);
        return;
    }

    // 3. On a tie every power throws again; slots not in play total 0.
    int total[kPlayers + 1] = {0, 0, 0, 0, 0};
    do {
        for (int k = 1; k <= powers; ++k) total[k] = throwSixDice(s);
    } while (!allDiffer(total, powers));

    // 4. The stable sort leaves the slots not in play behind, in slot order.
    for (int k = 1; k <= kPlayers; ++k) {
        g.sortTable[k].item = static_cast<int>(k);
        g.sortTable[k].key = static_cast<int>(total[k]);
    }
    sortEntries(g, kPlayers, 1);
    for (int p = 1; p <= kPlayers; ++p)
        g.turnOrder[p] = static_cast<std::uint8_t>(g.sortTable[p].item);

    // 5. - 6. The lines of slots not in play stay greyed.
    for (int p = 1; p <= kPlayers; ++p) {
        const int player = g.turnOrder[p];
        const int pips = g.sortTable[p].key;
        w.LSp[p].caption = g.flagPicture[player];
        w.LSp[p].accessibleName = playerFlagDescription(g, player);
        // Three blanks after a one-digit total keep the columns roughly even.
        const std::string prefix = std::to_string(p) + (pips <= 9 ? ".   " : ". ");
        w.lblSp[p].caption =
            prefix + numberText(pips) + "  pips diced  by  " + g.settings.name[player];
    }

    // 7. - 8. Shown until OK, then cleared away.
    waitAndClose(s);
}

void showStoredTurnSequence(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    for (int p = 1; p <= kPlayers; ++p) {
        // 1. Each position's flag and general.
        const int player = g.turnOrder[p];
        std::string name;
        if (player >= 1 && player <= kPlayers) {
            w.LSp[p].caption = g.flagPicture[player];
            w.LSp[p].accessibleName = playerFlagDescription(g, player);
            name = g.settings.name[player];
        }
        // 2. Its line.
        w.lblSp[p].caption = std::to_string(p) + " " + "   " + name;
    }
    // 3. Shown until OK, then cleared away.
    waitAndClose(s);
}

}  // namespace velkor
