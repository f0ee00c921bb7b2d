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

// Shows the report modally until OK is pressed (at most an hour).
void showModally(Session& s) {
    SpielstdModel& d = s.w.spielstd;
    showModalDialog(s, d, d.closeRequested, &d.inUse);
}

}  // namespace

void showFinalStandings(SpielstdModel& d, const FinalStandings& rows,
                        const Table<std::string, kPlayers>& flagPicture) {
    for (int r = 1; r <= kPlayers; ++r) {
        const StandingRow& row = rows[r];
        d.lblInfo[r].caption = row.word;
        if (row.inactive) {
            d.lblInfo[r].enabled = false;
            d.lblSp[r].enabled = false;
            d.LSp[r].visible = false;
        } else {
            d.lblInfo[r].foreColor = row.winner ? colour::yellow : colour::red;
        }
        d.lblSp[r].caption = row.line;
        if (row.slot != 0) d.LSp[r].caption = flagPicture[row.slot];
    }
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

    // 2. - 6. The rows: at the end the final standings by rank, during the
    // game every slot by its casualties, the retired at the bottom.
    Table<int, kPlayers> slotOfRow{};
    if (over) {
        slotOfRow = slotsByRank(powers, g.settings.name, g.rankName);
        Table<std::int64_t, kPlayers> casualtiesOfRank{};
        for (int r = 1; r <= kPlayers; ++r) casualtiesOfRank[r] = g.casualties[slotOfRow[r]];
        // The hall of fame and the record take the casualties by rank.
        for (int r = 1; r <= kPlayers; ++r)
            g.rankCasualties[r] = r <= powers ? casualtiesOfRank[r] : 0;
        showFinalStandings(d, finalStandings(powers, slotOfRow, g.settings.name, casualtiesOfRank),
                           g.flagPicture);
    } else {
        for (int r = 1; r <= kPlayers; ++r) g.sortTable[r] = {r, g.casualties[r]};
        // The eliminated hold the last ranks; they go to the bottom rows.
        const int eliminated = std::max(0, std::min(g.eliminatedCount, powers - 1));
        for (int rank = powers - eliminated + 1; rank <= powers; ++rank)
            if (const int p = slotNamed(g.settings.name, g.rankName[rank], powers))
                g.sortTable[p].key = kRetiredKey;
        sortEntries(g, powers, 0);
        for (int r = 1; r <= powers; ++r) {
            const bool retired = r > powers - eliminated;
            d.lblInfo[r].caption = retired ? "retired" : "in command";
            if (retired) d.lblInfo[r].foreColor = colour::red;
        }
        for (int r = powers + 1; r <= kPlayers; ++r) {
            d.lblInfo[r].caption = "inactive";
            d.lblInfo[r].enabled = false;
            d.lblSp[r].enabled = false;
            d.LSp[r].visible = false;
        }
        for (int r = 1; r <= kPlayers; ++r) {
            const int p = slotOfRow[r] = g.sortTable[r].item;
            d.lblSp[r].caption = casualtyLine(r, g.casualties[p], g.settings.name[p]);
            d.LSp[r].caption = g.flagPicture[p];
        }
    }
    // A screen reader hears whose flag it is and whose standing the status
    // word gives.
    for (int r = 1; r <= powers; ++r) {
        const int p = slotOfRow[r];
        d.LSp[r].accessibleName = playerFlagDescription(g, p);
        d.lblInfo[r].accessibleName =
            "Standing of " + g.settings.name[p] + ": " + d.lblInfo[r].caption;
    }

    // 7. The sort table cleared, and the report shown.
    g.sortTable = {};
    showModally(s);
}

}  // namespace velkor
