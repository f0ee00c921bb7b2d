/*
 * Loads, shows and discards the main window, keyed on the session's spielOpen flag, and enables
 * the file-manager commands for the files present. loadSpielWindow resets the window only when it
 * is not yet open. A second call therefore leaves the menu state and the map as they stand.
 */
#include "ui/spiel_window.h"

#include "core/session.h"
#include "files/file_manager.h"

namespace velkor {

void refreshFileMenu(Session& s) {
    SpielModel& w = s.w.spiel;
    // Any scenario other than kWorld lists the Europe patterns.
    const bool world = s.g.settings.scenario == kWorld;
    // On when the file manager has something to list.
    const bool saved = !listedFiles(s, world ? "*.SVD" : "*.SVE").empty();
    const bool records = !listedFiles(s, world ? "*.HST" : "*.HSE").empty();
    // Only ever enabled here: the window starts with them disabled.
    if (saved) w.mnuGesSpieleLaden.enabled = w.mnuGesSpieleLoeschen.enabled = true;
    if (records) w.mnuAufzchngZeigen.enabled = w.mnuAufzchngLoeschen.enabled = true;
}

void loadSpielWindow(Session& s) {
    if (s.w.spielOpen) return;
    SpielModel& w = s.w.spiel;
    w.reset();
    // The flag is set before refreshFileMenu, so the window already counts as open while its menu
    // is filled.
    s.w.spielOpen = true;
    w.Karte.caption = s.g.settings.scenario == kEurope ? "02.gif" : "01.gif";
    w.Karte.accessibleName =
        s.g.settings.scenario == kEurope ? "Map of Europe" : "Map of the World";
    refreshFileMenu(s);
}

void showSpielWindow(Session& s) {
    loadSpielWindow(s);
    // On every show the network commands follow s.network, overriding the disabled state that
    // reset gives them.
    s.w.spiel.mnuHostNetworkGame.enabled = s.w.spiel.mnuJoinNetworkGame.enabled =
        s.network != nullptr;
    s.platform.showWindow(s.w.spiel, false);
}

void discardSpielWindow(Session& s) {
    if (!s.w.spielOpen) return;
    s.platform.closeWindow(s.w.spiel);
    s.w.spielOpen = false;
}

}  // namespace velkor
