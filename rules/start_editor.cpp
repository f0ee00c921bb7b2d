// The Start Situation Editor: the person at the screen occupies every free
// country for the leaders in turn and puts any number of armies on it. It
// also picks up a game saved while it ran.
#include <string>

#include "core/board.h"
#include "core/session.h"
#include "core/turn_cycle.h"
#include "rules/rules.h"
#include "ui/sound.h"
#include "ui/wait.h"

namespace velkor {

namespace {

// LabelLaend and LabelKarten stand right of the flag buttons while the
// editor runs, and go back to the status panel afterwards.
constexpr int kEditorLabelLeft = 5919;
constexpr int kEditorLaendTop = 480;
constexpr TwipPoint kLaendHome{4560, 195};
constexpr int kKartenHomeLeft = 4560;

void setFlagButtons(Session& s, bool powersInPlayEnabled) {
    for (int k = 1; k <= kPlayers; ++k)
        s.w.spiel.cmdFlg[k].enabled = powersInPlayEnabled && k <= s.g.powers();
}

void showLines(Control& label, const std::string& text, Rgb colour) {
    label.caption = text;
    label.foreColor = colour;
}

// The opening occupation is over once every leader has occupied one country.
bool openingOver(const GameState& g, int free) {
    return free <= kCountries - g.powers();
}

std::string countriesToOccupy(int free) {
    if (free == 1) return "1  country to occupy !";
    return numberText(free) + "  countries to occupy !";
}

// Only a free country is taken; an hour without a click changes nothing.
int waitForFreeCountry(Session& s) {
    GameState& g = s.g;
    for (;;) {
        if (!waitForInput(s, WaitKind::kClick)) continue;
        const int c = g.clickedCountry;
        if (g.countryOwner[c] == 0) return c;
        s.platform.messageBox(g.countryNames[c] + " already occupied !", "Error", MsgIcon::kError,
                              MsgButtons::kOk);
    }
}

}  // namespace

void runStartEditor(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;

    // Setup.
    // 1. Row 1 of the army table numbers the countries.
    for (int c = 1; c <= kCountries; ++c) g.armyTable[1][c] = static_cast<int>(c);
    int free = kCountries;
    // 2. A game saved while the editor ran: what was placed stays.
    if (g.placementUnfinished != 0) {
        g.placementUnfinished = 0;
        for (int c = 1; c <= kCountries; ++c) {
            if (g.countryOwner[c] == 0) continue;
            --free;
            drawCountry(s, c);
        }
    }
    // 3. The heading.
    w.lblUeberschrift.caption = "Start Situation Editor";
    w.lblUeberschrift.left = kHeadingLeftMargin;
    w.lblUeberschrift.visible = true;
    // 4. The leaders' war flags as buttons.
    for (int k = 1; k <= kPlayers; ++k) {
        w.cmdFlg[k].caption = g.flagPicture[k];
        w.cmdFlg[k].accessibleName = "Place the countries of " + g.settings.name[k] +
                                     ", war flag " + flagDescription(g.flagPicture[k]);
        w.cmdFlg[k].visible = true;
    }
    setFlagButtons(s, false);
    // 5. The status panel shows how many armies are still to place.
    w.LabelLaend.left = kEditorLabelLeft;
    w.LabelLaend.top = kEditorLaendTop;
    w.LabelLaend.visible = true;
    w.LabelKarten.enabled = true;
    w.LabelKarten.left = kEditorLabelLeft;
    w.LabelKarten.visible = true;
    w.lblEingabe.visible = true;
    // 6. Where a resumed game stands in the opening occupation: each leader
    // in slot order occupies one country first.
    bool opening = !openingOver(g, free);
    g.currentPlayer = opening ? kCountries - free + 1 : 1;
    // 7. The hint for the opening.
    bool hintShown = false;
    if (opening) {
        showLines(w.LabelLaend,
                  "First each leader has to occupy\r\none country, after that you can\r\n"
                  "locate armies as you like.",
                  colour::red);
    } else {
        showLines(w.LabelLaend, "Click the war flags to\r\nchange the locating leader.",
                  colour::blue);
        hintShown = true;
        setFlagButtons(s, true);
    }
    // 8. The first leader's turn.
    showTurnOf(s);

    // One pass for every free country.
    for (int pass = free; pass > 0; --pass) {
        // 1. - 2. The number field of the last pass goes, so that only the
        // click is asked for.
        w.LabelKarten.caption = countriesToOccupy(free);
        w.lblEingabe.caption = " Please click the country you'll occupy ! ";
        w.prompt = Prompt::kStartEditorCountry;
        w.ZahlArmeen.visible = false;
        // 3. - 4. The flag buttons may change the leader only until a
        // country is clicked.
        const int c = waitForFreeCountry(s);
        const int leader = g.currentPlayer;
        g.countryOwner[c] = static_cast<std::uint8_t>(leader);
        pickCountryPicture(s, c);
        setCountryPicture(s, c, g.countryPicture);
        setFlagButtons(s, false);
        // 5. The editor never goes on without a number.
        w.lblEingabe.caption = "Please enter number !";
        w.prompt = Prompt::kStartEditorArmies;
        while (!askNumber(s, 9999)) {
        }
        // 6. The armies go onto the country.
        g.armyTable[leader + 1][c] = static_cast<int>(g.armyTable[leader + 1][c] + g.enteredNumber);
        showArmies(s, c);
        --free;
        // 7. The opening ends when every leader holds a country.
        if (opening) {
            if (openingOver(g, free)) {
                opening = false;
            } else {
                g.currentPlayer = leader + 1;
                showTurnOf(s);
            }
        }
        // 8. After the opening the flags choose the placing leader.
        if (!opening) {
            if (!hintShown) {
                showLines(w.LabelLaend, "Click the war flags to change\r\nthe locating leader.",
                          colour::blue);
                hintShown = true;
            }
            setFlagButtons(s, true);
        }
    }

    // End.
    // 1. The editor's prompts go.
    w.AmZug.visible = false;
    w.lblSpAmZug.visible = false;
    w.lblEingabe.visible = false;
    w.ZahlArmeen.visible = false;
    for (int k = 1; k <= kPlayers; ++k) w.cmdFlg[k].visible = false;
    w.LabelLaend.visible = false;
    w.LabelKarten.visible = false;
    // 2. "Ready for combat... !"
    w.lblUeberschrift.caption = "Ready for combat... !";
    w.lblUeberschrift.left = kHeadingUsualLeft;
    if (g.settings.sound == 1) playSound(s, "06.WAV");
    // 3. A pause to read it.
    pauseWithEvents(s, 3);
    // 4. The status panel as it was.
    setFlagButtons(s, false);
    showLines(w.LabelLaend, "Countries", colour::black);
    w.LabelLaend.left = kLaendHome.left;
    w.LabelLaend.top = kLaendHome.top;
    w.LabelKarten.caption = "Conquer cards";
    w.LabelKarten.enabled = false;
    w.LabelKarten.left = kKartenHomeLeft;
}

}  // namespace velkor
