// The replay of a game record: the board of each snapshot in turn, three
// seconds each, and the result of a finished game. The record files are only
// read; nothing of the replay changes a file.
#include <string>
#include <vector>

#include "core/board.h"
#include "core/course_chart.h"
#include "core/map_data.h"
#include "core/session.h"
#include "core/situation_report.h"
#include "files/damaged_file.h"
#include "files/files.h"
#include "files/record_file.h"
#include "rules/rules.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

namespace {

constexpr const char* kMonthNames[13] = {
    "",     "January", "February",  "March",   "April",    "May",      "June",
    "July", "August",  "September", "October", "November", "December",
};

// Characters from..from + 1 (1-based) of a file name, "" where it is short.
std::string twoCharacters(const std::string& name, std::size_t from) {
    return name.size() >= from + 1 ? name.substr(from - 1, 2) : std::string{};
}

std::string monthName(const std::string& fileName) {
    const std::string mm = twoCharacters(fileName, 1);
    for (int m = 1; m <= 12; ++m) {
        const std::string digits = (m < 10 ? "0" : "") + std::to_string(m);
        if (mm == digits) return kMonthNames[m];
    }
    return {};
}

// The replay puts the record's generals into the configuration while it runs;
// afterwards the configuration is the player's again, however the replay
// ends (a menu command may end it at any pause).
class KeepConfiguration {
  public:
    explicit KeepConfiguration(GameState& g) : g_(g), saved_(g.settings) {}
    ~KeepConfiguration() {
        g_.settings.scenario = saved_.scenario;
        g_.settings.powersMinusOne = saved_.powersMinusOne;
        g_.settings.flag = saved_.flag;
        g_.settings.name = saved_.name;
    }
    KeepConfiguration(const KeepConfiguration&) = delete;
    KeepConfiguration& operator=(const KeepConfiguration&) = delete;

  private:
    GameState& g_;
    Settings saved_;
};

// The record whose header file is `file`, read and checked whole. The
// extension tells the scenario; the snapshot file lies beside the header.
RecordFilesRead readChosenRecord(Session& s, const std::string& file, int scenario) {
    const std::string snapshotName = recordSnapshotName(file, scenario);
    const std::string headerOnDisk = s.platform.findFile(file);
    const std::string snapshotOnDisk = s.platform.findFile(snapshotName);
    return readRecordFiles(headerOnDisk.empty() ? file : headerOnDisk,
                           snapshotOnDisk.empty() ? snapshotName : snapshotOnDisk);
}

int scenarioOfRecord(const Session& s, const std::string& file) {
    const int scenario = recordScenarioOf(file);
    return scenario != 0 ? scenario : s.g.settings.scenario;
}

// A record that cannot be shown is left as it is: nothing is written over it.
void refuseRecord(Session& s, const RecordFilesRead& read) {
    if (read.missing) {
        s.platform.messageBox("The game record file " + read.badFile +
                                  " cannot be read:\r\nthe file is missing or cannot be opened.",
                              "Error", MsgIcon::kError, MsgButtons::kOk);
        return;
    }
    tellDamaged(s, "The game record file " + read.badFile, describeRecordError(read.error),
                "It is left as it is and cannot be shown.");
}

// A country on which nobody has armies (only before the first snapshot that
// gives it an owner) shows no flag and no count of another country.
void drawReplayCountry(Session& s, int country) {
    if (s.g.countryOwner[country] == 0) s.g.countryPicture.clear();
    drawCountry(s, country);
}

// 3. The header's players and result go into the game state.
void takeHeader(GameState& g, const RecordHeader& h) {
    g.recordRound = h.snapshots;
    g.settings.powersMinusOne = h.powers - 1;
    for (int p = 1; p <= kPlayers; ++p) {
        g.settings.flag[p] = h.flag[p];
        g.settings.name[p] = h.name[p];
        g.rankName[p] = h.rankName[p];
        g.rankCasualties[p] = h.rankCasualties[p];
    }
}

// 6.1. The armies of players 1..4 on every country; the owner is the lowest
// player with armies there, and stays as it was where nobody has any.
void takeSnapshot(GameState& g, const Snapshot& shot) {
    for (int c = 1; c <= kCountries; ++c) {
        int owner = 0;
        for (int p = kPlayers; p >= 1; --p) {
            g.armyTable[p + 1][c] = shot.armies[c][p];
            if (shot.armies[c][p] > 0) owner = p;
        }
        if (owner != 0) g.countryOwner[c] = static_cast<std::uint8_t>(owner);
    }
}

}  // namespace

void showReplayResult(Session& s) {
    GameState& g = s.g;
    SpielstdModel& d = s.w.spielstd;
    d.reset();
    const int powers = g.powers();

    // 1. - 2. The fanfare and the window's title.
    if (g.settings.sound == 1) playSound(s, "07.WAV");
    d.title = g.settings.scenario == kEurope ? "Glory and honor to the conqueror of Europe !"
                                             : "Glory and honor to the conqueror of the world !";

    // 3. - 5. The ranks, their casualty lines and their flags, each
    // general found by name; the slots that did not play are greyed.
    Table<int, kPlayers> slotOfRank{};
    for (int r = 1; r <= kPlayers; ++r) {
        if (r > powers) g.rankName[r] = g.settings.name[r];
        slotOfRank[r] = slotNamed(g.settings.name, g.rankName[r], kPlayers);
    }
    showFinalStandings(d, finalStandings(powers, slotOfRank, g.settings.name, g.rankCasualties),
                       g.flagPicture);

    // 6. After an hour without OK the replay ends as if it had been pressed.
    showModalDialog(s, d, d.closeRequested);
}

bool checkGameRecord(Session& s, const std::string& fileName) {
    const RecordFilesRead record = readChosenRecord(s, fileName, scenarioOfRecord(s, fileName));
    if (record.error == RecordError::kNone) return true;
    refuseRecord(s, record);
    return false;
}

void runReplay(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    KeepConfiguration keep(g);

    // 1. - 2. The situation and the cards belong to a game in play; the
    // course of the game shows the record.
    w.mnuZeigeSpielstand.enabled = w.mnuZeigeKarten.enabled = false;
    const std::string& file = g.selectedFile;
    const std::string month = monthName(file);

    // 3. The whole record is read and checked before any of it is shown: a
    // damaged one is refused, and Main starts afresh. The extension tells
    // the scenario.
    const int scenario = scenarioOfRecord(s, file);
    RecordFilesRead record = readChosenRecord(s, file, scenario);
    if (record.error != RecordError::kNone) {
        refuseRecord(s, record);
        return;
    }
    takeHeader(g, record.header);
    const std::vector<CoursePoint> course = coursePointsOf(record.snapshots);
    g.course.clear();
    if (scenario != g.settings.scenario) {
        g.settings.scenario = scenario;
        w.Karte.caption = scenario == kEurope ? "02.gif" : "01.gif";
    }
    disableOtherScenarioImages(s);
    // The countries' names, for what a screen reader hears of the map.
    loadCountryNames(g);

    // 4. - 5. The war flags; a record is not deleted while it is shown.
    loadFlagPictures(s);
    w.mnuAufzchngLoeschen.enabled = false;

    // 6. One snapshot every three seconds.
    for (int n = 1; n <= g.recordRound; ++n) {
        takeSnapshot(g, record.snapshots[static_cast<std::size_t>(n - 1)]);
        // The course of the game goes as far as the board.
        g.course.push_back(course[static_cast<std::size_t>(n - 1)]);
        for (int c = 1; c <= kCountries; ++c) drawReplayCountry(s, c);
        if (n == 1) {
            w.cmdWeiter.caption = "Start";
            showStartSituation(s);
            w.cmdWeiter.visible = false;
            w.cmdWeiter.caption = "OK";
            for (int k = 1; k <= kPlayers; ++k) w.LSp[k].visible = w.lblSp[k].visible = false;
            w.lblUeberschrift.caption = "Game record  " + month + ", " + twoCharacters(file, 3) +
                                        "  " + twoCharacters(file, 5) + ":" +
                                        twoCharacters(file, 7) + " hrs";
            w.lblUeberschrift.visible = true;
        }
        if (g.settings.sound == 1) playSound(s, "02.WAV");
        pauseWithEvents(s, 3);
    }

    // 7. The record may be deleted again.
    w.mnuAufzchngLoeschen.enabled = true;
    w.lblUeberschrift.caption = "Game record ends ...";

    // 8. A finished game shows its result; an unfinished one only OK.
    if (!g.rankName[1].empty()) {
        showReplayResult(s);
    } else {
        w.cmdWeiter.visible = true;
        waitForInput(s, WaitKind::kAcknowledge);
        w.cmdWeiter.visible = false;
    }
}

}  // namespace velkor
