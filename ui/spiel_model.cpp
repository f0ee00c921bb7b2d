/*
 * Builds the main window: the places of the 42 country images on each map, small factories for
 * labels, images, buttons, lines and menu commands, and SpielModel's constructor and reset. The
 * constructor runs reset first, then registers every control by name, sets the screen-reader order
 * and lays out the six menus. reset can be rerun; it rewrites every control and command to its
 * designed state. Image k takes the World table for 1..42 and the Europe table, shifted by 42, for
 * 43..84.
 */
#include "ui/spiel_model.h"

#include <string>

#include "ui/fonts.h"

namespace velkor {

// Entry 0 is an unused {0, 0}, so a country number indexes the table directly; each entry is left
// and top in twips.
const std::array<TwipPoint, 43> kWorldImagePos{{
    {0, 0},       {510, 2100},  {1260, 2040}, {3105, 1800}, {945, 2295},  {1560, 2295},
    {1860, 2505}, {165, 3390},  {1245, 2880}, {885, 4035},  {1215, 4305}, {1200, 4980},
    {1965, 4905}, {1845, 5970}, {3480, 1800}, {3225, 2235}, {4005, 2610}, {4365, 2355},
    {4650, 2160}, {5310, 2025}, {4785, 2640}, {4740, 3375}, {4005, 4095}, {5280, 4215},
    {4665, 4875}, {4695, 5685}, {5940, 5505}, {5385, 3015}, {5760, 2445}, {5985, 1965},
    {6615, 1845}, {7230, 1845}, {6855, 2520}, {7980, 2370}, {7890, 2835}, {8775, 3210},
    {7635, 3195}, {6510, 3345}, {7170, 4095}, {7740, 4905}, {8865, 4635}, {8190, 5760},
    {8850, 5610},
}};

// Read with k − 42: img[43] takes entry 1 and img[84] entry 42.
const std::array<TwipPoint, 43> kEuropeImagePos{{
    {0, 0},       {2055, 2085}, {2520, 4245}, {3105, 4320}, {3720, 4125}, {3600, 4725},
    {3915, 5025}, {3360, 5220}, {4245, 5325}, {3810, 5790}, {3240, 5955}, {2910, 6315},
    {2295, 6555}, {2790, 6765}, {4080, 2790}, {4545, 2700}, {5250, 2220}, {3900, 3540},
    {4215, 4500}, {4620, 4905}, {4245, 4905}, {4155, 6180}, {5235, 5955}, {4680, 5805},
    {4815, 6255}, {4785, 6735}, {5595, 6780}, {6675, 2265}, {6000, 2715}, {5820, 3135},
    {5640, 3525}, {5370, 4110}, {7035, 3690}, {4920, 4680}, {5535, 4530}, {5550, 4965},
    {6075, 4935}, {5220, 5475}, {5775, 5565}, {6450, 5535}, {5580, 5985}, {6165, 6285},
    {7245, 5805},
}};

namespace {

// The heading font for lblUeberschrift and the small font of the army labels z[k].
const Font kHeading{"Times New Roman", 15.75, true};
const Font kArmyFont{"Small Fonts", 6.75, false};

// Reserved for each image's accessible name; a longer name still fits, std::string just allocates
// then.
constexpr std::size_t kCountryNameRoom = 80;

// DEEP_SEA of tools/art_map.py: the panel under the level display.
constexpr Rgb kLevelPanel{0, 3, 14};

Control label(int left, int top, const std::string& caption, const Font& font, Rgb fore,
              bool visible) {
    // The factories add the visibility, and for images the border, to the shared make functions'
    // results.
    Control c = makeLabel(left, top, caption, font, fore);
    c.visible = visible;
    return c;
}

Control image(int left, int top, int w, int h, bool border, bool visible) {
    Control c = makeImage(left, top, w, h);
    c.border = border;
    c.visible = visible;
    return c;
}

Control button(int left, int top, int w, int h, const std::string& caption, bool visible) {
    // Every button of this window uses kSansBold.
    Control c = makeButton(left, top, w, h, caption, kSansBold);
    c.visible = visible;
    return c;
}

Control line(int x1, int y1, int x2, int y2, Rgb colour, bool visible) {
    Control c;
    c.kind = ControlKind::kLine;
    c.left = x1;
    c.top = y1;
    // A line keeps its end point as signed offsets: Ln1 from (4560, 435) to (8839, 435) gets width
    // 4279 and height 0.
    c.width = x2 - x1;
    c.height = y2 - y1;
    c.foreColor = colour;
    c.visible = visible;
    return c;
}

// A control name with its number: ("img", 7, 2) gives "img07". Made for
// every one of the window's 190 numbered controls at every start, so
// without the cost of a formatted print.
std::string numbered(const char* stem, int k, int digits = 1) {
    std::string number = std::to_string(k);
    const auto width = static_cast<std::size_t>(digits);
    // Only short numbers are padded and none is cut: ("LSp", 3) gives "LSp3", and ("img", 84, 2)
    // stays "img84".
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    return stem + number;
}

MenuCommand command(const std::string& caption, bool enabled, bool separatorAfter = false,
                    const std::string& shortcut = {}) {
    // An empty shortcut means the command shows no key.
    MenuCommand m;
    m.caption = caption;
    m.shortcut = shortcut;
    m.enabled = enabled;
    m.separatorAfter = separatorAfter;
    return m;
}

}  // namespace

SpielModel::SpielModel() {
    id = WindowId::kSpiel;
    // reset runs before registration, so each control is added already holding its designed
    // values.
    reset();
    add("Karte", Karte);
    // Names run img01..img84 and z01..z84; entry 0 of each array is never registered.
    for (int k = 1; k <= 84; ++k) add(numbered("img", k, 2), img[k]);
    for (int k = 1; k <= 84; ++k) add(numbered("z", k, 2), z[k]);
    add("AmZug", AmZug);
    add("lblSpAmZug", lblSpAmZug);
    add("lblUeberschrift", lblUeberschrift);
    add("lblEingabe", lblEingabe);
    add("ZahlArmeen", ZahlArmeen);
    add("cmdOK", cmdOK);
    add("cmdWeiter", cmdWeiter);
    add("cmdJa", cmdJa);
    add("cmdNein", cmdNein);
    // The four-entry arrays take one-digit names, cmdFlg1..cmdFlg4, and their entry 0 stays
    // unused.
    for (int k = 1; k <= 4; ++k) add(numbered("cmdFlg", k), cmdFlg[k]);
    for (int k = 1; k <= 4; ++k) add(numbered("LSp", k), LSp[k]);
    for (int k = 1; k <= 4; ++k) add(numbered("lblSp", k), lblSp[k]);
    add("lblLevel", lblLevel);
    add("lblLevelAktiv", lblLevelAktiv);
    add("LabelLaend", LabelLaend);
    add("lblLaender", lblLaender);
    add("lblArmLaend", lblArmLaend);
    add("Ln1", Ln1);
    for (int k = 1; k <= 6; ++k) add(numbered("LabelKont", k), LabelKont[k]);
    for (int k = 1; k <= 6; ++k) add(numbered("Zahl", k), Zahl[k]);
    add("lblArmKont", lblArmKont);
    add("Ln2", Ln2);
    add("LabelKarten", LabelKarten);
    add("lblArmKart", lblArmKart);

    // Enter presses cmdOK, the button beside the number box.
    defaultButton = &cmdOK;
    menuFont = kSans;
    // A screen reader hears what the window asks first (heading, prompt,
    // number box, buttons) and then the map and the status panel.
    readingOrder = {&lblUeberschrift, &lblEingabe, &ZahlArmeen, &cmdOK,     &cmdWeiter,
                    &cmdJa,           &cmdNein,    &AmZug,      &lblSpAmZug};
    for (int k = 1; k <= 4; ++k) readingOrder.push_back(&cmdFlg[k]);
    // Each general's flag image comes just before its label.
    for (int k = 1; k <= 4; ++k) {
        readingOrder.push_back(&LSp[k]);
        readingOrder.push_back(&lblSp[k]);
    }
    // The map follows the header, then all 84 country images of both scenarios.
    readingOrder.push_back(&Karte);
    for (int k = 1; k <= 84; ++k) readingOrder.push_back(&img[k]);
    readingOrder.insert(readingOrder.end(),
                        {&lblLevel, &lblLevelAktiv, &LabelLaend, &lblLaender, &lblArmLaend});
    // The panel line by line: a continent with its bonus.
    for (int k = 1; k <= 6; ++k) {
        readingOrder.push_back(&LabelKont[k]);
        readingOrder.push_back(&Zahl[k]);
    }
    readingOrder.insert(readingOrder.end(), {&lblArmKont, &LabelKarten, &lblArmKart});
    // Each menu opens with Alt and a letter of its own; the commands keep
    // their captions free of marks and are reached with the arrow keys.
    menus = {
        {"mnuSpiel",
         "&Game...",
         {&mnuNeuesSpiel, &mnuHostNetworkGame, &mnuJoinNetworkGame, &mnuSpielSpeichern, &mnuGesSpieleLaden, &mnuGesSpieleLoeschen,
          &mnuProgrammEnde}},
        {"mnuSpielaufzeichnungen",
         "Game &records...",
         {&mnuAufzchngAn, &mnuAufzchngZeigen, &mnuAufzchngLoeschen}},
        {"mnuHighscore", "&Highscore...", {&mnuZeigeHighscore, &mnuLoescheHighscore}},
        {"mnuAnzeigen",
         "&Situation/Conquer cards...",
         {&mnuZeigeSpielstand, &mnuZeigeKarten, &mnuAdvice, &mnuZeigeVerlauf}},
        {"mnuKonfig", "Sound/&Blitzkrieg...", {&mnuSound, &mnuBlitzkrieg}},
        {"mnuInfo", "&?...", {&mnuDocVelkor, &mnuInfoVelkor}},
    };
}

void SpielModel::reset() {
    title = "Velkor v3.1";
    // Clearing prompt means the scripted players and the advice see kNone until a phase asks
    // again.
    prompt = Prompt::kNone;
    clientWidth = 9180;
    clientHeight = 7305;
    icon = "01.ICO";

    Karte = image(0, 1560, 9195, 5760, true, true);
    Karte.stretch = true;
    Karte.accessibleName = "Map";
    for (int k = 1; k <= 84; ++k) {
        // k = 1 gives kWorldImagePos[1] = {510, 2100}; k = 43 gives kEuropeImagePos[1] = {2055,
        // 2085}.
        const TwipPoint p = k <= 42 ? kWorldImagePos[k] : kEuropeImagePos[k - 42];
        // Every image is made visible and clickable here, whatever the scenario.
        img[k] = image(p.left, p.top, 255, 255, false, true);
        img[k].clickable = true;
        img[k].stretch = true;
        // The army label stands 15 twips right of its image and 165 above it: for img[1] at (510,
        // 2100) it sits at (525, 1935).
        z[k] = label(p.left + 15, p.top - 165, "", kArmyFont, colour::yellow, true);
        // The country's name says its armies too.
        z[k].hiddenFromScreenReaders = true;
        // Room for "country: general, armies", so that moving armies does
        // not touch the heap.
        img[k].accessibleName.reserve(kCountryNameRoom);
    }

    // All header and status-panel controls start hidden; only the map, the country images, the
    // army labels and the two level labels start visible.
    AmZug = image(120, 120, 285, 285, true, false);
    AmZug.stretch = true;
    AmZug.accessibleName = "War flag of the general whose turn it is";
    lblSpAmZug = label(495, 165, "", kSansBold, colour::black, false);
    lblUeberschrift = label(840, 480, "", kHeading, colour::black, false);
    lblEingabe = label(120, 1005, "Please enter number !", kSans, colour::black, false);
    lblEingabe.hasBackColor = true;
    lblEingabe.backColor = colour::cyan;
    lblEingabe.border = true;

    ZahlArmeen = Control{};
    ZahlArmeen.kind = ControlKind::kTextBox;
    ZahlArmeen.left = 1726;
    ZahlArmeen.top = 1000;
    ZahlArmeen.width = 495;
    ZahlArmeen.height = 285;
    ZahlArmeen.hasBackColor = true;
    ZahlArmeen.backColor = colour::white;
    // At most four characters can go into the army count.
    ZahlArmeen.maxLength = 4;
    ZahlArmeen.font = kSans;
    ZahlArmeen.visible = false;
    ZahlArmeen.accessibleName = "Number of armies";

    cmdOK = button(2300, 1000, 495, 285, "OK", false);
    // cmdWeiter reads OK as well, but it is the larger acknowledge button, separate from cmdOK
    // beside the number box.
    cmdWeiter = button(120, 1080, 1335, 375, "OK", false);
    cmdJa = button(5400, 360, 3615, 375, "", false);
    cmdNein = button(5400, 840, 3615, 375, "", false);
    // Entry 0 is unused; the flags form a 2 × 2 grid, with 1 and 2 on top and 3 and 4 below.
    const TwipPoint flg[5] = {{0, 0}, {4305, 435}, {4800, 435}, {4305, 900}, {4800, 900}};
    for (int k = 1; k <= 4; ++k) {
        cmdFlg[k] = button(flg[k].left, flg[k].top, 375, 375, "", false);
        cmdFlg[k].kind = ControlKind::kPictureButton;
        cmdFlg[k].enabled = false;
        cmdFlg[k].accessibleName = "War flag of general " + std::to_string(k);
        // The rows of flag image and general label stand 360 twips apart: general 1 at 120,
        // general 4 at 1200.
        const int top = 120 + (k - 1) * 360;
        LSp[k] = image(3600, top, 285, 285, true, false);
        LSp[k].stretch = true;
        LSp[k].accessibleName = "War flag";
        lblSp[k] = label(4200, top, "", kSansBold, colour::black, false);
    }
    lblLevel = label(225, 6705, "", kSansBold, colour::buttonFace, true);
    lblLevelAktiv = label(225, 6945, "", kSansBold, colour::buttonFace, true);
    // Both maps carry a deep-sea panel under the level display
    // (tools/art_map.py); dark green is drawn in a shade that reads on it.
    for (Control* c : {&lblLevel, &lblLevelAktiv}) {
        c->hasGroundColor = true;
        c->groundColor = kLevelPanel;
    }

    LabelLaend = label(4560, 195, "Countries", kSansBold, colour::blue, false);
    lblLaender = label(6135, 195, "", kSansBold, colour::blue, false);
    lblLaender.align = Align::kRight;
    lblArmLaend = label(8775, 195, "", kSansBold, colour::blue, false);
    lblArmLaend.align = Align::kRight;
    Ln1 = line(4560, 435, 8839, 435, colour::blue, false);
    // Continent k's bonus text is bonus[k]; entry 0 is unused.
    const char* bonus[7] = {"", "  5", "  2", "  3", "  7", "  5", "  2"};
    for (int k = 1; k <= 6; ++k) {
        // Continents 1..3 fill the left column and 4..6 the right, each column reusing the three
        // row tops: continent 5 gets left 6600 and top kPanelRowTops[1] = 675.
        const int left = k <= 3 ? 4560 : 6600;
        const int top = kPanelRowTops[(k - 1) % 3];
        LabelKont[k] = label(left, top, "", kSansBold, colour::blue, false);
        // The continent rows and their total start disabled as well as hidden.
        LabelKont[k].enabled = false;
        Zahl[k] = label(k <= 3 ? 6000 : 8040, top, bonus[k], kSansBold, colour::blue, false);
        Zahl[k].enabled = false;
    }
    lblArmKont = label(8775, 675, "", kSansBold, colour::blue, false);
    lblArmKont.align = Align::kRight;
    lblArmKont.enabled = false;
    Ln2 = line(4560, 1110, 8839, 1110, colour::blue, false);
    LabelKarten = label(4560, 1155, "Conquer cards", kSansBold, colour::blue, false);
    lblArmKart = label(8775, 1155, "", kSansBold, colour::blue, false);
    lblArmKart.align = Align::kRight;

    // The usual desktop keys for the usual commands.
    mnuNeuesSpiel = command("New game", true, true, "Ctrl+N");
    // Enabled by a program that plays over the network.
    mnuHostNetworkGame = command("Host a network game...", false);
    mnuJoinNetworkGame = command("Join a network game...", false, true);
    mnuSpielSpeichern = command("Save current game", true, true, "Ctrl+S");
    // Load and Delete saved games, like the record commands, start disabled; refreshFileMenu
    // enables them when matching files exist.
    mnuGesSpieleLaden = command("Load saved games", false, false, "Ctrl+O");
    mnuGesSpieleLoeschen = command("Delete saved games", false, true);
    mnuProgrammEnde = command("Quit program", true, false, "Ctrl+Q");
    mnuAufzchngAn = command("Game recorder on", true, true);
    mnuAufzchngZeigen = command("Show game records", false);
    mnuAufzchngLoeschen = command("Delete game records", false);
    mnuZeigeHighscore = command("Show highscore", true);
    mnuLoescheHighscore = command("Delete highscore", true);
    mnuZeigeSpielstand = command("Show situation", true);
    mnuZeigeKarten = command("Show conquer cards", false);
    mnuZeigeVerlauf = command("Course of the game", true);
    // Enabled while a person's prompt waits.
    mnuAdvice = command("Advice", false, false, "Ctrl+H");
    mnuSound = command("Sound on", true);
    mnuBlitzkrieg = command("Blitzkrieg on", true);
    mnuDocVelkor = command("Help", true, false, "F1");
    mnuInfoVelkor = command("About Velkor", true);
    // Each top-level menu is enabled again, whatever the state of the commands inside it.
    for (Menu& m : menus) m.enabled = true;
}

}  // namespace velkor
