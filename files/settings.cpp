#include "core/session.h"
#include "files/files.h"
#include "ui/spiel_window.h"

namespace velkor {

// The settings file is not read or written yet: the configuration lives in
// memory for the run of the program, starting from the defaults.
void loadSettings(Session& s) {
    GameState& g = s.g;
    loadSpielWindow(s);
    g.settingsAsRead = g.settings;
    SpielModel& w = s.w.spiel;
    w.mnuSound.enabled = true;
    if (g.settings.sound == 1) w.mnuSound.checked = true;
    if (g.settings.blitzkrieg == 1) w.mnuBlitzkrieg.checked = true;
    if (g.settings.recorder == 1) w.mnuAufzchngAn.checked = true;
}

void saveSettings(Session&) {}

}  // namespace velkor
