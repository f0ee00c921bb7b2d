// The main window `Spiel`: map, header area, status panel and menu.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/window_model.h"

namespace velkor {

// The input the main window asks for, named by the phase that asks with the
// prompt's captions. Whoever answers without reading (the scripted players,
// the advice) goes by this, so a caption can be reworded freely.
enum class Prompt : std::uint8_t {
    kNone,
    kStartEditorCountry,      // a free country to occupy
    kStartEditorArmies,       // the armies to put on it
    kFirstDeploymentArmies,   // how many new armies to place first
    kDeploymentArmies,        // how many of the rest to place next
    kDeploymentCountry,       // the own country that takes them
    kAttackQuestion,          // whether to attack
    kContinueAttackQuestion,  // whether to go on attacking
    kAttackSource,            // where the attack starts
    kAirborneSource,          // where the airborne assault starts
    kAttackTarget,            // the country attacked
    kAttackArmies,            // how many armies attack
    kOccupationArmies,        // how many move into the conquered country
    kTransferQuestion,        // whether to transfer armies
    kTransferSource,          // where the transfer starts
    kTransferDestination,     // where it goes
    kTransferArmies,          // how many armies move
};

struct SpielModel : WindowModel {
    SpielModel();

    // Map area.
    Control Karte;
    std::array<Control, 85> img;  // img[1..42] World, img[43..84] Europe
    std::array<Control, 85> z;    // army labels belonging to img[k]

    // Header area.
    Control AmZug;
    Control lblSpAmZug;
    Control lblUeberschrift;
    Control lblEingabe;
    Control ZahlArmeen;
    Control cmdOK;
    Control cmdWeiter;
    Control cmdJa;
    Control cmdNein;
    std::array<Control, 5> cmdFlg;  // 1..4
    std::array<Control, 5> LSp;     // 1..4
    std::array<Control, 5> lblSp;   // 1..4
    Control lblLevel;
    Control lblLevelAktiv;

    // Status panel.
    Control LabelLaend;
    Control lblLaender;
    Control lblArmLaend;
    Control Ln1;
    std::array<Control, 7> LabelKont;  // 1..6
    std::array<Control, 7> Zahl;       // 1..6
    Control lblArmKont;
    Control Ln2;
    Control LabelKarten;
    Control lblArmKart;

    // Menu.
    MenuCommand mnuNeuesSpiel, mnuHostNetworkGame, mnuJoinNetworkGame, mnuSpielSpeichern, mnuGesSpieleLaden, mnuGesSpieleLoeschen,
        mnuProgrammEnde;
    MenuCommand mnuAufzchngAn, mnuAufzchngZeigen, mnuAufzchngLoeschen;
    MenuCommand mnuZeigeHighscore, mnuLoescheHighscore;
    MenuCommand mnuZeigeSpielstand, mnuZeigeKarten, mnuZeigeVerlauf, mnuAdvice;
    MenuCommand mnuSound, mnuBlitzkrieg;
    MenuCommand mnuDocVelkor, mnuInfoVelkor;

    // What the window asks for at the moment; see Prompt.
    Prompt prompt = Prompt::kNone;

    // The country images the last advice marked (img indexes).
    std::vector<int> adviceMarks;

    // Puts every control and menu command back as the window is designed.
    void reset();
};

// Country image positions (left, top) in twips, [country 1..42].
struct TwipPoint {
    int left, top;
};
extern const std::array<TwipPoint, 43> kWorldImagePos;
extern const std::array<TwipPoint, 43> kEuropeImagePos;

// Left edges of the heading lblUeberschrift: at the left margin for the
// phases that ask something, and its designed place.
inline constexpr int kHeadingLeftMargin = 120;
inline constexpr int kHeadingUsualLeft = 840;

// The designed status-panel places that the battle display borrows.
inline constexpr int kPanelRowTops[3] = {480, 675, 870};

}  // namespace velkor
