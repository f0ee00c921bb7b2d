/*
 * Carries out each menu or close-box command on the session's game state and the main window's
 * menu items. The commands that end the game ask first and then throw GameEnded, true for quitting
 * and false for a new game, so the running game unwinds in the caller. The other commands call
 * into the file, report and help functions and return. Setting switches flip a value between 0 and
 * 1, mirror it in the menu's check mark and save the settings.
 */
#include "ui/menu_commands.h"

#include "core/course_report.h"
#include "core/session.h"
#include "core/situation_report.h"
#include "files/autosave.h"
#include "files/file_manager.h"
#include "files/files.h"
#include "rules/card_exchange_display.h"
#include "rules/rules.h"
#include "ui/advice_model.h"
#include "ui/help_windows.h"
#include "ui/spiel_window.h"

namespace velkor {

namespace {

// Only a Yes answer counts as consent.
bool confirm(Session& s, const std::string& text, const std::string& title) {
    return s.platform.messageBox(text, title, MsgIcon::kQuestion, MsgButtons::kYesNo) ==
           MsgResult::kYes;
}

// A recordRow above zero means a record has been begun, so it gets its closing snapshot here.
void closeRecordIfStarted(Session& s) {
    if (s.g.recordRow > 0) addSnapshot(s);
}

// Flips a switch of the settings and its check mark. The settings file keeps
// the level as configured, even when a lower one is in play.
void toggleSwitch(Session& s, int& setting, MenuCommand& item) {
    GameState& g = s.g;
    // Any value other than 0 becomes 0.
    setting = setting == 0 ? 1 : 0;
    item.checked = setting == 1;
    // Settings are saved only when startMode is 0. With a configured level of 3 and level 1 in
    // play, the file gets 3 and play goes on at 1.
    if (g.startMode == 0) {
        const int levelInPlay = g.settings.level;
        g.settings.level = g.configuredLevel;
        saveSettings(s);
        g.settings.level = levelInPlay;
    }
}

}  // namespace

void runMenuCommand(Session& s, PendingCommand command) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    switch (command) {
        case PendingCommand::kCloseBox:
            if (!confirm(s, "Quit VELKOR ?", "Velkor")) return;
            // Unlike kProgrammEnde, the close box first gives a started record its closing
            // snapshot.
            closeRecordIfStarted(s);
            throw GameEnded{true};
        case PendingCommand::kProgrammEnde:
            // Ends at once: a record that was started stays without its
            // closing snapshot.
            if (!confirm(s, "Quit VELKOR ?", "Velkor")) return;
            throw GameEnded{true};
        case PendingCommand::kHostNetworkGame:
            // Without a network part in the session, the network commands do nothing.
            if (s.network) s.network->hostNextGame(s);
            return;
        case PendingCommand::kJoinNetworkGame:
            if (s.network) s.network->askToJoin(s);
            return;
        case PendingCommand::kNeuesSpiel:
            if (!confirm(s, "Quit the current game ?", "New game ?")) return;
            // The record is closed, the autosave removed and the game window discarded, all before
            // startMode is reset and the game unwinds with false.
            closeRecordIfStarted(s);
            removeAutosave(s);
            discardSpielWindow(s);
            g.startMode = 0;
            throw GameEnded{false};
        case PendingCommand::kSound:
            toggleSwitch(s, g.settings.sound, w.mnuSound);
            return;
        case PendingCommand::kBlitzkrieg:
            toggleSwitch(s, g.settings.blitzkrieg, w.mnuBlitzkrieg);
            return;
        case PendingCommand::kAufzchngAn:
            // toggleSwitch runs first, so the test below sees the new value of the recorder
            // switch.
            toggleSwitch(s, g.settings.recorder, w.mnuAufzchngAn);
            // Switching on begins a new record even when this game was
            // recorded before; switching off gives the record its last
            // snapshot.
            if (g.settings.recorder == 1)
                startRecord(s);
            else
                closeRecordIfStarted(s);
            return;
        case PendingCommand::kSpielSpeichern:
            saveGame(s);
            return;
        case PendingCommand::kGesSpieleLaden:
            loadSavedGames(s);
            return;
        case PendingCommand::kGesSpieleLoeschen:
            deleteSavedGames(s);
            return;
        case PendingCommand::kAufzchngZeigen:
            showGameRecords(s);
            return;
        case PendingCommand::kAufzchngLoeschen:
            deleteGameRecords(s);
            return;
        case PendingCommand::kZeigeKarten:
            showConquerCards(s);
            return;
        case PendingCommand::kZeigeSpielstand:
            showSituationReport(s);
            return;
        case PendingCommand::kZeigeVerlauf:
            showCourseOfGame(s);
            return;
        case PendingCommand::kAdvice:
            showAdvice(s);
            return;
        case PendingCommand::kZeigeHighscore:
            showHallOfFame(s);
            return;
        case PendingCommand::kLoescheHighscore:
            deleteHallOfFame(s);
            return;
        case PendingCommand::kDocVelkor:
            showHelp(s);
            return;
        case PendingCommand::kInfoVelkor:
            showAbout(s);
            return;
        // kNone does nothing.
        case PendingCommand::kNone:
            return;
    }
}

}  // namespace velkor
