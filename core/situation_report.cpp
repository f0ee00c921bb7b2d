// The situation report: every power with its flag, its casualties and its
// standing; at the end of a game the final result, with the fanfare and the
// trophy in the main window.
#include "core/situation_report.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/board.h"
#include "core/session.h"
#include "ui/sound.h"
#include "ui/spielstd_model.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// Casualties are counted 32 bits wide, so a player who retired must sort
// behind every count a player still in command can reach.
constexpr std::int32_t kRetiredKey = std::numeric_limits<std::int32_t>::max();

// The slot (1..powers) whose name is `name`, or 0.
int slotNamed(const GameState& g, const std::string& name, int powers) {
    if (name.empty()) return 0;
    for (int p = 1; p <= powers; ++p)
        if (g.settings.name[p] == name) return p;
    return 0;
}

// Blanks before the number keep the columns roughly aligned in the
// proportional font.
std::string paddingFor(std::int64_t casualties) {
    if (casualties < 10) return std::string(8, ' ');
    if (casualties < 100) return std::string(6, ' ');
    if (casualties < 1000) return std::string(4, ' ');
    if (casualties < 10000) return std::string(2, ' ');
    return {};
}

// The rows at the end of a game follow the ranks. A rank whose name no slot
// carries takes the first slot not yet placed, so every power still gets one
// row.
void orderByRank(GameState& g, int powers) {
    Table<bool, kPlayers> placed{};
    Table<int, kPlayers> slotOfRow{};
    for (int r = 1; r <= powers; ++r) {
        int p = slotNamed(g, g.rankName[r], powers);
        // With two powers only the loser is looked up: the winner is the
        // other one.
        if (powers == 2 && r == 1) p = 0;
        if (p != 0 && !placed[p]) {
            slotOfRow[r] = p;
            placed[p] = true;
        }
    }
    if (powers == 2 && slotOfRow[2] != 0) {
        slotOfRow[1] = 3 - slotOfRow[2];
        placed[slotOfRow[1]] = true;
    }
    for (int r = 1; r <= powers; ++r) {
        if (slotOfRow[r] != 0) continue;
        for (int p = 1; p <= powers && slotOfRow[r] == 0; ++p)
            if (!placed[p]) {
                slotOfRow[r] = p;
                placed[p] = true;
            }
    }
    for (int r = 1; r <= powers; ++r) {
        g.sortTable[r].item = slotOfRow[r];
        g.sortTable[r].key = g.casualties[slotOfRow[r]];
    }
}

constexpr const char* kLoserWord[kPlayers + 1][kPlayers + 1] = {
    // [powers][row]
    {},
    {},
    {"", "Winner !", "Looser !"},
    {"", "Winner !", "2nd Looser !", "1st Looser !"},
    {"", "Winner !", "3rd Looser !", "2nd Looser !", "1st Looser !"},
};

// Shows the report modally until OK is pressed (at most an hour).
void showModally(Session& s) {
    SpielstdModel& d = s.w.spielstd;
    showModalDialog(s, d, d.closeRequested, &d.inUse);
}

}  // namespace

std::string casualtyLine(int row, std::int64_t casualties, const std::string& name) {
    const std::string start = std::to_string(row) + " ";
    if (casualties == 1) return start + std::string(8, ' ') + " 1  army lost by   " + name;
    // The blanks keep the numbers roughly in a column in a proportional font.
    return start + paddingFor(casualties) + numberText(casualties) + "  armies lost by  " + name;
}

void showSituationReport(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    SpielstdModel& d = s.w.spielstd;
    // The menu stays usable while a notice is up; the report never opens
    // over itself.
    if (d.inUse) return;
    d.reset();
    const int powers = g.powers();
    const bool over = g.gameOver == 1;

    // 1. The end of the game: fanfare, and the trophy in the main window.
    if (over) {
        if (g.settings.sound == 1) playSound(s, "07.WAV");
        w.lblUeberschrift.visible = false;
        w.lblSpAmZug.visible = false;
        w.cmdWeiter.top = 1680;
        w.cmdWeiter.visible = false;
        w.AmZug.left = 2430;
        w.AmZug.caption = "30.gif";
        // The trophy keeps its own size, as a picture does that is not
        // stretched.
        w.AmZug.stretch = false;
        w.AmZug.width = w.AmZug.height = 1440;
        w.AmZug.visible = true;
        // The flag's name would outlive the flag.
        w.AmZug.accessibleName = "Trophy of " + g.rankName[1] + ": a golden cup in a laurel wreath";
        d.title = g.settings.scenario == kEurope
                      ? "Glory and honor to the conqueror of Europe !"
                      : "Glory and honor to the conqueror of the world !";
    } else {
        d.title = "Current casualties";
    }

    // 2. Every slot with its casualties, in slot order.
    for (int r = 1; r <= kPlayers; ++r) g.sortTable[r] = {r, g.casualties[r]};

    // 3. - 4. Status words and the order of the rows.
    const int eliminated = std::max(0, std::min(g.eliminatedCount, powers - 1));
    if (over) {
        orderByRank(g, powers);
        for (int r = 1; r <= powers; ++r) {
            d.lblInfo[r].caption = kLoserWord[powers][r];
            d.lblInfo[r].foreColor = r == 1 ? colour::yellow : colour::red;
            g.rankCasualties[r] = g.casualties[g.sortTable[r].item];
        }
        for (int r = powers + 1; r <= kPlayers; ++r) g.rankCasualties[r] = 0;
    } else {
        // The eliminated hold the last ranks; they go to the bottom rows.
        for (int rank = powers - eliminated + 1; rank <= powers; ++rank)
            if (const int p = slotNamed(g, g.rankName[rank], powers))
                g.sortTable[p].key = kRetiredKey;
        sortEntries(g, powers, 0);
        for (int r = 1; r <= powers; ++r) {
            const bool retired = r > powers - eliminated;
            d.lblInfo[r].caption = retired ? "retired" : "in command";
            if (retired) d.lblInfo[r].foreColor = colour::red;
        }
    }
    for (int r = powers + 1; r <= kPlayers; ++r) {
        d.lblInfo[r].caption = "inactive";
        d.lblInfo[r].enabled = false;
        d.lblSp[r].enabled = false;
        d.LSp[r].visible = false;
    }

    // 5. - 6. The text line and the flag of each row.
    for (int r = 1; r <= kPlayers; ++r) {
        const int p = g.sortTable[r].item;
        d.lblSp[r].caption = casualtyLine(r, g.casualties[p], g.settings.name[p]);
        d.LSp[r].caption = g.flagPicture[p];
        // A screen reader hears whose flag it is and whose standing the
        // status word gives.
        if (r <= powers) {
            d.LSp[r].accessibleName = playerFlagDescription(g, p);
            d.lblInfo[r].accessibleName =
                "Standing of " + g.settings.name[p] + ": " + d.lblInfo[r].caption;
        }
    }

    // 7. The sort table cleared, and the report shown.
    g.sortTable = {};
    showModally(s);
}

}  // namespace velkor
