// The file manager: one small dialog for loading and deleting saved games and
// for showing and deleting game records. Loading and showing only name the
// file and restart Main; deleting happens in the dialog.
#include "files/file_manager.h"

#include <cctype>

#include "core/session.h"
#include "files/autosave.h"
#include "files/files.h"
#include "ui/spiel_window.h"
#include "ui/wait.h"

namespace velkor {

namespace {

struct ModeLook {
    const char* info;
    const char* action;
    bool several;
    bool records;
};

// Modes 1..4.
constexpr ModeLook kModes[5] = {
    {"", "", false, false},
    {"Click the saved game you want to load.", "Load", false, false},
    {"Click the saved games you want to delete.", "Delete", true, false},
    {"Click the game record you want to load.", "Load", false, true},
    {"Click the game records you want to delete.", "Delete", true, true},
};

bool isWorld(const Session& s) {
    return s.g.settings.scenario != kEurope;
}

std::string savedGameExtension(const Session& s) {
    return isWorld(s) ? ".SVD" : ".SVE";
}
std::string recordSnapshotExtension(const Session& s) {
    return isWorld(s) ? ".HST" : ".HSE";
}
std::string recordHeaderExtension(const Session& s) {
    return isWorld(s) ? ".SPL" : ".SPE";
}

// The extension of the files a mode lists.
std::string listedExtension(const Session& s, int mode) {
    return kModes[mode].records ? recordSnapshotExtension(s) : savedGameExtension(s);
}

bool confirm(Session& s, const std::string& text, const std::string& title) {
    return s.platform.messageBox(text, title, MsgIcon::kQuestion, MsgButtons::kYesNo) ==
           MsgResult::kYes;
}

// Deletes the files; the ones that would not go are named in one message.
// A file that is not there is nothing to delete.
void deleteFiles(Session& s, const std::vector<std::string>& names) {
    std::string kept;
    for (const std::string& name : names) {
        if (s.platform.findFile(name).empty()) continue;
        if (!s.platform.deleteFile(name)) kept += (kept.empty() ? "" : ", ") + name;
    }
    if (!kept.empty())
        s.platform.messageBox(kept + " cannot be deleted !", "Error", MsgIcon::kError,
                              MsgButtons::kOk);
}

// Opening the dialog: text, caption and selection of the mode, one entry per
// file of the scenario in play.
void openFileManager(Session& s, int mode) {
    DateimanagModel& d = s.w.dateimanag;
    d.reset();
    d.lblInfoText.caption = kModes[mode].info;
    d.cmdAction.caption = kModes[mode].action;
    d.ListView.multiSelect = kModes[mode].several;
    d.ListView.accessibleName = kModes[mode].records ? "Game records" : "Saved games";
    for (const std::string& name : listedFiles(s, "*" + listedExtension(s, mode))) {
        d.FileListe.push_back(name);
        d.ListView.items.push_back(entryText(name));
    }
}

// cmdAction; returns whether the dialog closes.
bool act(Session& s, int mode) {
    GameState& g = s.g;
    DateimanagModel& d = s.w.dateimanag;
    std::vector<std::string> chosen;
    for (const int i : d.ListView.selected) chosen.push_back(nameFromEntry(d.ListView.items[i]));
    // Nothing selected any more (a click took the selection away): nothing
    // to do.
    if (chosen.empty()) return false;
    switch (mode) {
        case kLoadSavedGame:
            g.selectedFile = chosen.front() + savedGameExtension(s);
            g.startMode = 1;
            return true;
        case kShowGameRecord:
            g.selectedFile = chosen.front() + recordHeaderExtension(s);
            g.startMode = 2;
            return true;
        case kDeleteSavedGames:
        case kDeleteGameRecords: {
            // "No" keeps the dialog open with its selection.
            if (!confirm(s, "Are you sure ?", "Delete ?")) return false;
            std::vector<std::string> names;
            for (const std::string& base : chosen) {
                if (mode == kDeleteSavedGames) {
                    names.push_back(base + savedGameExtension(s));
                } else {
                    // The snapshots first, then the header.
                    names.push_back(base + recordSnapshotExtension(s));
                    names.push_back(base + recordHeaderExtension(s));
                }
            }
            deleteFiles(s, names);
            return true;
        }
    }
    return true;
}

// After loading or showing was chosen: the one question, then a fresh Main.
void quitForTheChosenFile(Session& s, const std::string& title) {
    GameState& g = s.g;
    if (g.fileManagerCancelled != 0) {
        g.fileManagerCancelled = 0;
        g.startMode = 0;
        return;
    }
    if (g.startMode == 0) return;
    // A file that cannot be read or is damaged does not end the running
    // game: it is checked whole before the question.
    const bool readable =
        g.startMode == 1 ? checkSavedGame(s, g.selectedFile) : checkGameRecord(s, g.selectedFile);
    if (!readable || !confirm(s, "Quit the current game ?", title)) {
        g.startMode = 0;
        return;
    }
    removeAutosave(s);
    discardSpielWindow(s);
    throw GameEnded{false};
}

// After a deletion: the two commands go off when no file of the kind is left.
void disableWhenNoneLeft(Session& s, const std::string& pattern, MenuCommand& show,
                         MenuCommand& remove) {
    s.g.fileManagerCancelled = 0;
    if (listedFiles(s, pattern).empty()) show.enabled = remove.enabled = false;
}

}  // namespace

std::string entryText(const std::string& f) {
    if (f.size() < 8) return f;
    return f.substr(0, 2) + "/" + f.substr(2, 2) + "  " + f.substr(4, 2) + ":" + f.substr(6, 2) +
           " hrs";
}

std::string nameFromEntry(const std::string& t) {
    if (t.size() < 12) return t;
    return t.substr(0, 2) + t.substr(3, 2) + t.substr(7, 2) + t.substr(10, 2);
}

std::vector<std::string> listedFiles(Session& s, const std::string& pattern) {
    // Only names of the program's own form: any other name would not survive
    // being rebuilt from its entry, and the rebuilt name might be another
    // file's. The unfinished game (AUTOSAVE) is offered at the start instead.
    std::vector<std::string> names = s.platform.listFiles(pattern);
    std::erase_if(names, [](const std::string& name) { return !isMomentFileName(name); });
    return names;
}

bool isMomentFileName(const std::string& f) {
    if (f.size() != 12 || f[8] != '.') return false;
    for (int i = 0; i < 8; ++i)
        if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
    return true;
}

void showFileManager(Session& s) {
    GameState& g = s.g;
    DateimanagModel& d = s.w.dateimanag;
    const int mode = g.fileManagerMode;
    if (mode < kLoadSavedGame || mode > kDeleteGameRecords) return;
    openFileManager(s, mode);
    s.platform.showWindow(d, true);
    for (;;) {
        d.request = 0;
        // No close box: the dialog waits as long as it takes.
        while (!waitForDialog(s, d.request)) {
        }
        if (d.request == kDateimanagCancel) {
            g.fileManagerCancelled = 1;
            break;
        }
        if (act(s, mode)) break;
    }
    s.platform.closeWindow(d);
    d.reset();
}

void loadSavedGames(Session& s) {
    s.g.fileManagerMode = kLoadSavedGame;
    showFileManager(s);
    quitForTheChosenFile(s, "Load game ?");
}

void showGameRecords(Session& s) {
    s.g.fileManagerMode = kShowGameRecord;
    showFileManager(s);
    quitForTheChosenFile(s, "Show game record ?");
}

void deleteSavedGames(Session& s) {
    s.g.fileManagerMode = kDeleteSavedGames;
    showFileManager(s);
    SpielModel& w = s.w.spiel;
    disableWhenNoneLeft(s, "*" + savedGameExtension(s), w.mnuGesSpieleLaden,
                        w.mnuGesSpieleLoeschen);
}

void deleteGameRecords(Session& s) {
    s.g.fileManagerMode = kDeleteGameRecords;
    showFileManager(s);
    SpielModel& w = s.w.spiel;
    disableWhenNoneLeft(s, "*" + recordSnapshotExtension(s), w.mnuAufzchngZeigen,
                        w.mnuAufzchngLoeschen);
}

}  // namespace velkor
