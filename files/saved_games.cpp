// Saving the running game and reading it back.
#include <cctype>
#include <vector>

#include "core/board.h"
#include "core/session.h"
#include "files/damaged_file.h"
#include "files/files.h"
#include "files/replace_file.h"
#include "files/saved_game_file.h"

namespace velkor {

namespace {

// The saved game in `fileName`; when it is missing or damaged, the player is
// told why and the result is false. A damaged file is left as it is, since
// nothing writes over it, unless `keepDamaged` asks to move it aside under
// its kept-copy name (the unfinished game, which the next round would
// otherwise write over).
bool readSavedGame(Session& s, const std::string& fileName, SavedGame& game,
                   bool keepDamaged = false) {
    const std::string onDisk = s.platform.findFile(fileName);
    // One byte more than the longest saved game shows a file that is too long.
    const auto bytes = onDisk.empty() ? std::nullopt : readFileBytes(onDisk, kLongestSavedGame + 1);
    if (!bytes) {
        s.platform.messageBox("The saved game " + fileName +
                                  " cannot be read:\r\nthe file is missing or cannot be opened.",
                              "Error", MsgIcon::kError, MsgButtons::kOk);
        return false;
    }
    const SavedGameRead read = decodeSavedGame(*bytes);
    if (!read.ok()) {
        const std::string copy = keepDamaged ? setDamagedFileAside(s, onDisk) : std::string();
        const bool kept = !copy.empty();
        tellDamaged(s, "The saved game " + onDisk, describeSavedGameError(read.error),
                    kept ? "It is kept as " + copy + " and cannot be loaded."
                         : "It is left as it is and cannot be loaded.");
        return false;
    }
    game = read.game;
    return true;
}

// A saved game of the same minute is written over, unless it is damaged:
// then it is kept under its kept-copy name first, and the player is told.
// False when it is damaged and could not be kept: the save must not take
// its place.
bool keepDamagedSaveAside(Session& s, const std::string& onDisk) {
    const auto bytes = readFileBytes(onDisk, kLongestSavedGame + 1);
    if (!bytes) return true;  // unreadable is no proof of damage; the write will tell
    const SavedGameRead read = decodeSavedGame(*bytes);
    if (read.ok()) return true;
    const std::string copy = setDamagedFileAside(s, onDisk);
    tellDamaged(s, "The saved game " + onDisk, describeSavedGameError(read.error),
                copy.empty()
                    ? "It could not be set aside, so the game is not saved in its place."
                    : "It is kept as " + copy + ", and the game is saved\r\nunder its name.");
    return !copy.empty();
}

bool endsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char a = s[s.size() - tail.size() + i];
        const char b = tail[i];
        if (std::toupper(static_cast<unsigned char>(a)) != b) return false;
    }
    return true;
}

}  // namespace

void saveGame(Session& s) {
    GameState& g = s.g;
    // 1. and 4. The turn order is rotated in the copy that is written; the
    // game in memory keeps its own.
    const SavedGame game = savedGameOf(g);
    // 2. A second save within the same minute replaces the first.
    const LocalTime t = s.platform.localTime();
    const std::string name =
        savedGameFileName(t.month, t.day, t.hour, t.minute, g.settings.scenario);
    std::string onDisk = s.platform.findFile(name);
    if (!onDisk.empty() && !keepDamagedSaveAside(s, onDisk)) return;
    onDisk = s.platform.findFile(name);
    // 3. Written through a temporary file, or the player is told.
    if (!replaceFile(onDisk.empty() ? name : onDisk, encodeSavedGame(game))) {
        s.platform.messageBox("The game cannot be saved in " + name + " !", "Error",
                              MsgIcon::kError, MsgButtons::kOk);
        return;
    }
    s.w.spiel.mnuGesSpieleLaden.enabled = true;
    s.w.spiel.mnuGesSpieleLoeschen.enabled = true;
}

bool checkSavedGame(Session& s, const std::string& fileName, bool keepDamaged) {
    SavedGame game;
    return readSavedGame(s, fileName, game, keepDamaged);
}

bool loadSavedGame(Session& s) {
    GameState& g = s.g;
    // 1. All or nothing: a damaged file changes nothing.
    SavedGame game;
    if (!readSavedGame(s, g.selectedFile, game)) return false;
    // The scenario is the one the extension names.
    if (endsWith(g.selectedFile, ".SVD")) g.settings.scenario = kWorld;
    if (endsWith(g.selectedFile, ".SVE")) g.settings.scenario = kEurope;
    applySavedGame(game, g);
    // 2. The war flags.
    loadFlagPictures(s);
    // 3. Saved while the countries were placed by hand.
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == 0) g.placementUnfinished = 1;
    // 4. Every owned country holds at least one army.
    for (int c = 1; c <= kCountries; ++c) {
        const int owner = g.countryOwner[c];
        if (owner >= 1 && owner <= kPlayers && g.armyTable[owner + 1][c] == 0)
            g.armyTable[owner + 1][c] = 1;
    }
    return true;
}

}  // namespace velkor
