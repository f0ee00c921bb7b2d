// The hall of fame: created at the first start, a winner's result entered
// at the end of every game, shown and deleted from the menu. The file is
// only ever replaced whole (temporary file and rename), and a damaged file
// is set aside under another name before a fresh table takes its place.
#include <algorithm>
#include <string>

#include "core/session.h"
#include "files/damaged_file.h"
#include "files/files.h"
#include "files/hall_of_fame_file.h"
#include "files/replace_file.h"
#include "ui/highscor_model.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// Read one byte past a whole table, so a longer file is seen as such.
constexpr std::size_t kReadLimit = kHallOfFameBytes + 1;

// The name the file has on disk, or the name to create it under.
std::string fileName(Session& s, const char* name) {
    const std::string real = s.platform.findFile(name);
    return real.empty() ? std::string(name) : real;
}

void tell(Session& s, const std::string& text) {
    s.platform.messageBox(text, "Error", MsgIcon::kError, MsgButtons::kOk);
}

bool writeTable(Session& s, const char* name, const HallOfFame& table) {
    const std::string real = fileName(s, name);
    if (replaceFile(real, encodeHallOfFame(table))) return true;
    tell(s, "The file " + real + " could not be written.");
    return false;
}

// The table of "VELKOR03.SCR". A missing file is created empty. A damaged
// one is renamed out of the way (never overwritten) and replaced by an empty
// table, and the player is told. Returns false when the file can neither be
// read nor set aside: then nothing may be written over it.
bool readTable(Session& s, HallOfFame& table) {
    table = emptyHallOfFame();
    const std::string real = s.platform.findFile(kHallOfFameFileName);
    if (real.empty()) {
        createHallOfFame(s);
        return true;
    }
    const auto bytes = readFileBytes(real, kReadLimit);
    if (!bytes) {
        tell(s, "The hall of fame " + real + " cannot be read.");
        return false;
    }
    const HallOfFameRead read = decodeHallOfFame(*bytes);
    if (read.ok()) {
        table = read.table;
        return true;
    }
    const std::string kept = keptCopyName(s, real);
    if (kept.empty() || !s.platform.renameFile(real, kept)) {
        tellDamaged(s, "The hall of fame " + real, read.reason,
                    "It could not be set aside and is left as it is.");
        return false;
    }
    tellDamaged(s, "The hall of fame " + real, read.reason,
                "It is kept as " + kept + ", and a new, empty hall of fame\r\ntakes its place.");
    createHallOfFame(s);
    return true;
}

std::string twoDigits(int n) {
    n = ((n % 100) + 100) % 100;
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// The winner's kind, found by his name among the slots; if no slot carries
// it, the kind of the power that holds the world.
int winnerKind(const GameState& g) {
    for (int p = 1; p <= kPlayers; ++p)
        if (g.settings.name[p] == g.rankName[1]) return g.settings.kind[p];
    const int owner = g.countryOwner[1];
    if (owner >= 1 && owner <= kPlayers) return g.settings.kind[owner];
    return kHuman;
}

void showHighscor(Session& s, const HallOfFame& table) {
    HighscorModel& d = s.w.highscor;
    if (d.inUse) return;
    d.reset();
    d.fill(table);
    showModalDialog(s, d, d.closeRequested, &d.inUse);
}

}  // namespace

void createHallOfFame(Session& s) {
    writeTable(s, kHallOfFameFileName, emptyHallOfFame());
}

void enterResult(Session& s) {
    GameState& g = s.g;
    const int powers = g.powers();
    // 1. The score of the winner's casualties.
    const std::int64_t casualties = g.rankCasualties[1];
    const std::int32_t score = scoreOf(g.settings.airborne, powers, g.creditedLevel, casualties);

    // 2. - 3. Only a result strictly better than place 10 enters; a score of
    // 32767 therefore never does.
    HallOfFame old;
    if (!readTable(s, old)) return;
    for (int k = 1; k <= kPlaces; ++k) g.sortTable[k] = {k, old[k].score};
    if (!(score < g.sortTable[kPlaces].key)) {
        g.sortTable = {};
        return;
    }

    // 4. The table as it was, before anything changes.
    if (!writeTable(s, kHallOfFameBackupName, old)) {
        g.sortTable = {};
        return;
    }

    // 5. The new result takes place 10.
    HallOfFame places = old;
    Place& entry = places[kPlaces];
    const LocalTime today = s.platform.localTime();
    entry = Place{};
    entry.month = twoDigits(today.month);
    entry.day = twoDigits(today.day);
    entry.year = twoDigits(today.year);
    entry.kind = winnerKind(g);
    entry.general = g.rankName[1];
    // The file holds casualties in 16 bits; a result that enters has at most
    // 9999 of them, and the writer clamps whatever is larger.
    entry.casualties = casualties;
    entry.level = std::clamp(g.creditedLevel, 1, 3);
    entry.opponents = powers - 1;
    entry.score = score;
    g.sortTable[kPlaces].key = score;

    // 6. Stable and ascending: the new result passes only worse scores, so
    // an equal older one keeps the better place.
    sortEntries(g, kPlaces, 0);

    // 7. The places in their new order.
    HallOfFame sorted;
    for (int i = 1; i <= kPlaces; ++i) sorted[i] = places[g.sortTable[i].item];
    g.sortTable = {};
    if (!writeTable(s, kHallOfFameFileName, sorted)) return;

    // 8. The dialog shows the places as the file now holds them: the name
    // padded to its field, the casualties as the field keeps them.
    showHighscor(s, decodeHallOfFame(encodeHallOfFame(sorted)).table);
}

void showHallOfFame(Session& s) {
    HallOfFame table;
    readTable(s, table);
    showHighscor(s, table);
}

void deleteHallOfFame(Session& s) {
    // 1. - 2. The question first.
    const MsgResult answer = s.platform.messageBox(
        "Will you really delete the\r\nhighscore file ?\r\n\r\nThe current file will be\r\n"
        "saved as VELKOR03.BAK.",
        "Attention !", MsgIcon::kQuestion, MsgButtons::kYesNo);
    if (answer != MsgResult::kYes) return;

    // 3. The current file becomes the backup. With no current file there is
    // nothing to keep, and the backup of the last change stays as it is.
    const std::string current = s.platform.findFile(kHallOfFameFileName);
    if (!current.empty()) {
        s.platform.deleteFile(kHallOfFameBackupName);
        if (!s.platform.renameFile(current, kHallOfFameBackupName)) {
            // Never write over a table that could not be kept.
            tell(s, "The file " + current + " could not be renamed to " + kHallOfFameBackupName +
                        ".\r\nThe hall of fame stays as it is.");
            return;
        }
    }
    createHallOfFame(s);
}

}  // namespace velkor
