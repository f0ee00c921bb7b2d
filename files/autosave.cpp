#include "files/autosave.h"

#include <optional>
#include <tuple>

#include "core/session.h"
#include "files/file_manager.h"
#include "files/files.h"
#include "files/replace_file.h"
#include "files/saved_game_file.h"

namespace velkor {

namespace {

// The name the file has on disk, or "" when there is none.
std::string autosaveOnDisk(Session& s, int scenario) {
    return s.platform.findFile(autosaveFileName(scenario));
}

bool writtenBefore(const LocalTime& a, const LocalTime& b) {
    return std::tie(a.year, a.month, a.day, a.secondsSinceMidnight) <
           std::tie(b.year, b.month, b.day, b.secondsSinceMidnight);
}

struct Unfinished {
    std::string name;
    LocalTime written;
};

// The unfinished game on disk. A game of one scenario removes the other's
// file as it begins, so both are there only when something else put them
// there: the one written last is the game played last.
std::optional<Unfinished> unfinishedGame(Session& s) {
    std::optional<Unfinished> found;
    for (const int scenario : {kWorld, kEurope}) {
        const std::string name = autosaveOnDisk(s, scenario);
        if (name.empty()) continue;
        const std::optional<LocalTime> written = s.platform.fileModified(name);
        if (!written) continue;
        if (!found || writtenBefore(found->written, *written)) found = Unfinished{name, *written};
    }
    return found;
}

}  // namespace

std::string autosaveFileName(int scenario) {
    return scenario == kEurope ? "AUTOSAVE.SVE" : "AUTOSAVE.SVD";
}

void writeAutosave(Session& s) {
    GameState& g = s.g;
    if (!s.keepUnfinishedGame) return;
    SavedGame game = savedGameOf(g);
    // A save by hand comes in the middle of a turn, and the file stores the
    // order rotated so that the loaded game goes on with the next power. This
    // one is written before anyone of the round has moved: the order as it
    // stands lets the loaded game begin the round again with the power whose
    // turn it is.
    game.turnOrder = g.turnOrder;
    const int scenario = g.settings.scenario;
    const std::string onDisk = autosaveOnDisk(s, scenario);
    // Every round again: a message would only nag, and the file of the
    // round before is the best there is.
    replaceFile(onDisk.empty() ? autosaveFileName(scenario) : onDisk, encodeSavedGame(game));
}

void removeOtherScenariosAutosave(Session& s) {
    const std::string other =
        autosaveOnDisk(s, s.g.settings.scenario == kEurope ? kWorld : kEurope);
    if (!other.empty()) s.platform.deleteFile(other);
}

void removeAutosave(Session& s) {
    for (const int scenario : {kWorld, kEurope}) {
        const std::string name = autosaveOnDisk(s, scenario);
        if (!name.empty()) s.platform.deleteFile(name);
    }
}

void offerUnfinishedGame(Session& s) {
    GameState& g = s.g;
    // 1. The unfinished game, if there is one.
    const std::optional<Unfinished> unfinished = unfinishedGame(s);
    if (!unfinished) return;
    // 2. A damaged one is reported like any saved game and kept aside, where
    // the next game's round does not write over it.
    if (!checkSavedGame(s, unfinished->name, /*keepDamaged=*/true)) return;
    // 3. Its moment as the file manager shows a saved game of that moment.
    const LocalTime& t = unfinished->written;
    const std::string moment =
        entryText(savedGameFileName(t.month, t.day, t.hour, t.minute, g.settings.scenario));
    const MsgResult answer =
        s.platform.messageBox("Continue the unfinished game\r\nof " + moment + " ?", "Velkor",
                              MsgIcon::kQuestion, MsgButtons::kYesNo);
    // 4. "No" leaves the file to the next game, which writes over it.
    if (answer != MsgResult::kYes) return;
    g.selectedFile = unfinished->name;
    g.startMode = 1;
}

}  // namespace velkor
