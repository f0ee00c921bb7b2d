#include "ui/konfig.h"

#include "core/board.h"
#include "core/session.h"
#include "files/files.h"
#include "ui/events.h"
#include "ui/spiel_window.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// A switch flips as the program has always flipped it: 0 becomes 1, anything
// else becomes 0.
int flipped(int value) {
    return value == 0 ? 1 : 0;
}

// Selects an option as the dialog itself does it: the others of its group go
// off and its handler runs, just as when the user selects it.
void select(Session& s, Control& option) {
    onValueChanged(s, s.w.konfig, option, 1);
}

void showFlag(Session& s, int slot) {
    s.w.konfig.cmdFlg[slot].caption = s.g.flagPicture[slot];
    const std::string design = flagDescription(s.g.flagPicture[slot]);
    s.w.konfig.cmdFlg[slot].accessibleName = "Choose the war flag of general " +
                                             std::to_string(slot) +
                                             (design.empty() ? "" : ", now " + design);
}

void enableSlot(KonfigModel& k, int slot, bool enabled) {
    for (Control* c : {&k.cmdFlg[slot], &k.Sp[slot], &k.optSpM[slot], &k.optSpC[slot]})
        c->enabled = enabled;
}

void scenarioSelected(Session& s, int scenario) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    w.Karte.caption = scenario == kEurope ? "02.gif" : "01.gif";
    w.Karte.accessibleName = scenario == kEurope ? "Map of Europe" : "Map of the World";
    g.settings.scenario = scenario;
    // The file commands follow the files of the scenario chosen: on exactly
    // when there is something to load, show or delete.
    w.mnuGesSpieleLaden.enabled = w.mnuGesSpieleLoeschen.enabled = false;
    w.mnuAufzchngZeigen.enabled = w.mnuAufzchngLoeschen.enabled = false;
    refreshFileMenu(s);
    // Only the third and fourth generals fly other flags in Europe.
    for (int slot = 3; slot <= 4; ++slot) {
        const int flag = g.settings.flag[slot];
        if (flag == 2 || flag == 3) g.flagPicture[slot] = flagFile(slot, flag, scenario);
        showFlag(s, slot);
    }
}

void powersSelected(Session& s, int powersMinusOne) {
    KonfigModel& k = s.w.konfig;
    enableSlot(k, 3, powersMinusOne >= 2);
    enableSlot(k, 4, powersMinusOne >= 3);
    s.g.settings.powersMinusOne = powersMinusOne;
    s.g.settingForm.powers = kFormInteger;
}

void setSwitchesEnabled(KonfigModel& k, bool enabled) {
    for (Control* c :
         {&k.frmContintent, &k.optScenWelt, &k.optScenEur, &k.frmMächte, &k.optM2, &k.optM3,
          &k.optM4, &k.frmAusgLg, &k.optAusgLga, &k.optAusgLgm, &k.cmdStandard})
        c->enabled = enabled;
}

// Steps 4 to 11 of opening the dialog, from the settings in memory.
void showSettings(Session& s) {
    const Settings& set = s.g.settings;
    KonfigModel& k = s.w.konfig;
    // 4. Ticks set by the dialog flip no switch.
    k.chkSound.value = set.sound == 1;
    k.chkBk.value = set.blitzkrieg == 1;
    k.chkLL.value = set.airborne == 1;
    // 5. The scenario.
    select(s, set.scenario == kWorld ? k.optScenWelt : k.optScenEur);
    // 6. An out-of-range value selects nothing.
    Control* powers[4] = {nullptr, &k.optM2, &k.optM3, &k.optM4};
    if (set.powersMinusOne >= 1 && set.powersMinusOne <= 3) select(s, *powers[set.powersMinusOne]);
    // 7. The level.
    Control* levels[4] = {nullptr, &k.optLevL, &k.optLevM, &k.optLevS};
    if (set.level >= kEasy && set.level <= kHard) select(s, *levels[set.level]);
    // 8. - 9. Each slot's kind and general.
    for (int slot = 1; slot <= kPlayers; ++slot) {
        select(s, set.kind[slot] == kHuman ? k.optSpM[slot] : k.optSpC[slot]);
        k.Sp[slot].caption = set.name[slot];
    }
    // 10. - 11. The start situation and the recorder.
    select(s, set.startSituation == 1 ? k.optAusgLgm : k.optAusgLga);
    k.chkAufzchg.value = set.recorder == 1;
}

void openKonfig(Session& s) {
    GameState& g = s.g;
    KonfigModel& k = s.w.konfig;
    // 1. The war flags.
    loadFlagPictures(s);
    // 2. A loaded game keeps its scenario, powers and start situation.
    // A saved game that cannot be read (the player has been told) gives way
    // to a new game.
    if (g.startMode == 1 && !loadSavedGame(s)) g.startMode = 0;
    setSwitchesEnabled(k, g.startMode == 0);
    // 3. Every slot's flag and the settings shown.
    for (int slot = 1; slot <= kPlayers; ++slot) showFlag(s, slot);
    showSettings(s);
}

// OK: every name box must hold a valid name, and no two the same one.
bool acceptNames(Session& s) {
    GameState& g = s.g;
    KonfigModel& k = s.w.konfig;
    static const char* const kOrdinal[5] = {"", "first", "second", "third", "fourth"};
    // 1. Slots that do not play are checked too.
    for (int slot = 1; slot <= kPlayers; ++slot) {
        const std::string& name = k.Sp[slot].caption;
        if (name.empty() || name.back() == ' ') {
            s.platform.messageBox(
                std::string("No valid name of the ") + kOrdinal[slot] + " player !", "Error",
                MsgIcon::kError, MsgButtons::kOk);
            k.Sp[slot].focusRequested = true;
            return false;
        }
    }
    // 2. Letter case counts.
    for (int a = 1; a <= kPlayers; ++a)
        for (int b = a + 1; b <= kPlayers; ++b)
            if (k.Sp[a].caption == k.Sp[b].caption) {
                s.platform.messageBox("Please, change one or more names !", "Error",
                                      MsgIcon::kError, MsgButtons::kOk);
                return false;
            }
    // 3. A loaded game never reaches the settings file.
    for (int slot = 1; slot <= kPlayers; ++slot) g.settings.name[slot] = k.Sp[slot].caption;
    if (g.startMode == 0 && !(g.settings == g.settingsAsRead)) saveSettings(s);
    return true;
}

void chooseFlag(Session& s, int slot) {
    FlgWahlModel& f = s.w.flgwahl;
    f.reset();
    f.flagSlot = slot;
    for (int flag = 1; flag <= 4; ++flag) {
        f.cmdFlg[flag].caption = flagFile(slot, flag, s.g.settings.scenario);
        f.cmdFlg[flag].accessibleName =
            "War flag " + std::to_string(flag) + ": " + flagDescription(f.cmdFlg[flag].caption);
    }
    s.platform.showWindow(f, true);
    // OK is the only way out.
    while (!waitForDialog(s, f.closeRequested)) {
    }
    s.platform.closeWindow(f);
}

}  // namespace

void showKonfig(Session& s) {
    KonfigModel& k = s.w.konfig;
    k.reset();
    openKonfig(s);
    s.platform.showWindow(k, true);
    for (;;) {
        k.request = 0;
        // The dialog has no close box and no Cancel: it waits as long as it
        // takes for OK.
        while (!waitForDialog(s, k.request)) {
        }
        if (k.request == kKonfigOkRequest) {
            if (acceptNames(s)) break;
        } else {
            chooseFlag(s, k.request - kKonfigFlagRequest + 1);
        }
    }
    s.platform.closeWindow(k);
}

void konfigValueChanged(Session& s, Control& c) {
    GameState& g = s.g;
    Settings& set = g.settings;
    KonfigModel& k = s.w.konfig;
    SpielModel& w = s.w.spiel;
    if (c.kind == ControlKind::kCheckBox) {
        // The user's click flips the switch; the box's tick went with it.
        if (&c == &k.chkSound) {
            set.sound = flipped(set.sound);
            w.mnuSound.checked = set.sound == 1;
        } else if (&c == &k.chkBk) {
            set.blitzkrieg = flipped(set.blitzkrieg);
            w.mnuBlitzkrieg.checked = set.blitzkrieg == 1;
        } else if (&c == &k.chkAufzchg) {
            set.recorder = flipped(set.recorder);
            w.mnuAufzchngAn.checked = set.recorder == 1;
        } else if (&c == &k.chkLL) {
            set.airborne = flipped(set.airborne);
        }
        return;
    }
    if (c.kind != ControlKind::kOptionButton || c.value != 1) return;
    if (&c == &k.optScenWelt) scenarioSelected(s, kWorld);
    if (&c == &k.optScenEur) scenarioSelected(s, kEurope);
    if (&c == &k.optM2) powersSelected(s, 1);
    if (&c == &k.optM3) powersSelected(s, 2);
    if (&c == &k.optM4) powersSelected(s, 3);
    if (&c == &k.optLevL) set.level = kEasy;
    if (&c == &k.optLevM) set.level = kMedium;
    if (&c == &k.optLevS) set.level = kHard;
    if (&c == &k.optAusgLgm) set.startSituation = 1;
    if (&c == &k.optAusgLga) set.startSituation = 2;
    for (int slot = 1; slot <= kPlayers; ++slot) {
        if (&c == &k.optSpM[slot]) set.kind[slot] = kHuman;
        if (&c == &k.optSpC[slot]) set.kind[slot] = kComputer;
        if (&c == &k.optSpM[slot] || &c == &k.optSpC[slot]) g.settingForm.kind[slot] = kFormInteger;
    }
}

void applyStandardValues(Session& s) {
    GameState& g = s.g;
    KonfigModel& k = s.w.konfig;
    SpielModel& w = s.w.spiel;
    // 1. The defaults of a first start, set by a control of the dialog.
    g.settings = Settings{};
    for (int slot = 1; slot <= kPlayers; ++slot) g.settingForm.flag[slot] = kFormInteger;
    // 2. The main window as a first start shows it.
    w.Karte.caption = "01.gif";
    w.Karte.accessibleName = "Map of the World";
    w.mnuAufzchngAn.checked = true;
    w.mnuSound.checked = false;
    w.mnuBlitzkrieg.checked = false;
    // 3. The standard war flags.
    const char* const pictures[5] = {"", "08.gif", "14.gif", "16.gif", "21.gif"};
    for (int slot = 1; slot <= kPlayers; ++slot) {
        g.flagPicture[slot] = pictures[slot];
        showFlag(s, slot);
    }
    // 4. The standard switches, scenario, powers and slots.
    k.chkSound.value = k.chkBk.value = k.chkLL.value = 0;
    select(s, k.optScenWelt);
    select(s, k.optM4);
    enableSlot(k, 3, true);
    enableSlot(k, 4, true);
    select(s, k.optLevM);
    select(s, k.optSpM[1]);
    for (int slot = 2; slot <= kPlayers; ++slot) select(s, k.optSpC[slot]);
    for (int slot = 1; slot <= kPlayers; ++slot) k.Sp[slot].caption = g.settings.name[slot];
    select(s, k.optAusgLga);
    k.chkAufzchg.value = 1;
}

void flagChosen(Session& s, int flag) {
    GameState& g = s.g;
    const int slot = s.w.flgwahl.flagSlot;
    if (slot < 1 || slot > kPlayers) return;
    g.settings.flag[slot] = flag;
    g.settingForm.flag[slot] = kFormInteger;
    const std::string picture = flagFile(slot, flag, g.settings.scenario);
    if (!picture.empty()) g.flagPicture[slot] = picture;
    showFlag(s, slot);
}

}  // namespace velkor
