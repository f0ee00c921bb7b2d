// Main: prepares one game, runs it, and asks for the next.
#include <ctime>

#include "core/board.h"
#include "core/course_report.h"
#include "core/map_data.h"
#include "core/session.h"
#include "core/situation_report.h"
#include "core/turn_cycle.h"
#include "files/autosave.h"
#include "files/files.h"
#include "rules/rules.h"
#include "ui/konfig.h"
#include "ui/sound.h"
#include "ui/spiel_window.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// The generator is seeded once per game from the time of day (to the
// millisecond where the clock has it), unless a fixed seed was given.
std::uint32_t seedFromTimeOfDay(Session& s) {
    if (s.fixedSeed) return *s.fixedSeed;
    const LocalTime t = s.platform.localTime();
    return static_cast<std::uint32_t>(t.secondsSinceMidnight * 1000.0) ^
           static_cast<std::uint32_t>(t.day * 86400000u);
}

// On the first start of the run the data files are checked while the splash
// shows, a file at a time with the window's events handled in between, so
// the window appears at once; its five seconds count from its appearance.
// Nothing goes on to the configuration before the check has passed.
void showSplashWindow(Session& s) {
    GameState& g = s.g;
    if (g.introShown != 0) {
        checkDataFiles(s);
        if (g.settings.sound == 1) playSound(s, "06.WAV");
        return;
    }
    s.platform.showWindow(s.w.intro, false);
    const double shown = s.platform.now();
    checkDataFiles(s, pumpEvents);
    if (g.settings.sound == 1) playSound(s, "06.WAV");
    pauseWithEvents(s, 5 - (s.platform.now() - shown));
    s.platform.closeWindow(s.w.intro);
    g.introShown = 1;
}

void setFileCommands(Session& s, bool enabled) {
    s.w.spiel.mnuSpielSpeichern.enabled = enabled;
    s.w.spiel.mnuAufzchngAn.enabled = enabled;
}

}  // namespace

void runMain(Session& s) {
    GameState& g = s.g;
    // 1. The data files are checked with the splash (step 6); the program
    // ends there if one is missing or damaged.
    // 2. Files are opened and closed within each operation, so none is open.
    // 3. - 5. A fresh game state, the settings, and a hall of fame where none is.
    resetGameState(g);
    loadSettings(s);
    if (s.platform.findFile("VELKOR03.SCR").empty()) createHallOfFame(s);
    // 6. The splash window, on the first start of the run only.
    const bool firstStart = g.introShown == 0;
    showSplashWindow(s);
    // 7. The main window.
    showSpielWindow(s);

    if (g.startMode == 2) {
        // 20. A replay takes the place of a game.
        setFileCommands(s, false);
        runReplay(s);
        g.startMode = 0;
        discardSpielWindow(s);
        return;
    }

    // Before the configuration, the first start offers the game that a
    // crash or a closed window left unfinished.
    if (firstStart && g.startMode == 0) offerUnfinishedGame(s);

    // 9. - 12. Configuration, map and chance.
    showKonfig(s);
    g.configuredLevel = g.settings.level;
    disableOtherScenarioImages(s);
    loadCountryNames(g);
    loadContinentNames(g);
    loadMapData(s);
    s.random.seed(seedFromTimeOfDay(s));
    // A hosted game finds its players at other machines here.
    if (s.network) s.network->configured(s);

    // 13. The start situation of a new game.
    if (g.startMode == 0) {
        layCardDeck(s);
        if (g.settings.startSituation == 2) {
            dealCountries(s);
            placeFirstArmies(s);
        } else {
            runStartEditor(s);
        }
    }
    // 14. The level rule at the start.
    applyLevelRuleAtStart(s);
    // 15. A loaded game.
    if (g.startMode == 1) {
        g.settings.startSituation = 2;
        if (g.placementUnfinished != 0) {
            runStartEditor(s);
            g.startMode = 0;
            g.settings.startSituation = 1;
        }
        if ((g.powers() == 3 || g.powers() == 4) && (g.humanCount == 1 || g.humanCount == 2)) {
            applyLevelRuleOnElimination(s);
            g.creditedLevel = g.settings.level;
        }
    }
    // 16. - 18. The start situation shown, and the dice decide the turn order.
    if (g.settings.startSituation == 2) drawBoard(s);
    showStartSituation(s);
    rollTurnSequence(s);

    // 21. - 23. The file commands, the recorder, and the rounds.
    setFileCommands(s, true);
    noteCoursePoint(g);
    if (g.settings.recorder == 1) startRecord(s);
    runTurnCycle(s);
    noteCoursePoint(g);

    // 24. - 25. The end of the game; nothing is left to go on with.
    removeAutosave(s);
    showSituationReport(s);
    enterResult(s);
    if (g.settings.recorder == 1) addSnapshot(s);
    askNewGameOrQuit(s);
}

void askNewGameOrQuit(Session& s) {
    // The menu stays usable while the question waits: the course of the
    // finished game, its situation or the hall of fame can still be looked
    // at, and a game-ending command ends the program or starts a game from
    // here as it does anywhere else.
    const MsgResult answer =
        s.platform.askKeepingMenus("Start a new game ?", "New game or quit VELKOR ?",
                                   MsgIcon::kQuestion, MsgButtons::kYesNo, [&] { pumpEvents(s); });
    if (answer != MsgResult::kYes) throw GameEnded{true};
    discardSpielWindow(s);
    s.g.startMode = 0;
}

}  // namespace velkor
