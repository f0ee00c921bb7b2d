/*
 * Writes the game state onto the window model held in Session: each country's flag picture, army
 * label and screen-reader name, the status panel's counts and continent lines, and the level
 * labels. Drawing a country runs pickCountryPicture, which stores the owner's flag in the shared
 * g.countryPicture. setCountryPicture then puts that picture on the country's image, and
 * showArmies writes the label and name. loadFlagPictures has to fill g.flagPicture before anything
 * is drawn. The continent lines LabelKont and Zahl serve two uses: setBattlePanelLayout rearranges
 * them for a battle, and restorePanelLayout puts them back for refreshStatusPanel.
 */
#include "core/board.h"
#include "core/session.h"

namespace velkor {

// Fits the count into the small label beside a country: 5 becomes " 5", so one- and two-digit
// counts take the same two places, 42 stays "42", and a text longer than four characters keeps
// only its last four.
std::string armyLabelText(int n) {
    const std::string text = numberText(n);
    if (n >= 0 && n <= 9) return " " + text;
    if (n >= 10 && n <= 99) return text;
    if (n >= 100 && n <= 999) return text.substr(1);
    return text.size() > 4 ? text.substr(text.size() - 4) : text;
}

std::string armyLabelText(const GameState& g, int country) {
    return armyLabelText(g.armiesOn(country));
}

// Both tables are indexed from 1 by slot and flag, so row 0 and column 0 are empty and an
// out-of-range pair gives an empty name. Example: slot 3 with flag 2 gives "24.gif" in Europe and
// "17.gif" in the World.
std::string flagFile(int slot, int flag, int scenario) {
    static const char* const kFiles[5][5] = {
        {},
        {"", "08.gif", "09.gif", "10.gif", "11.gif"},
        {"", "12.gif", "13.gif", "14.gif", "15.gif"},
        {"", "16.gif", "17.gif", "18.gif", "19.gif"},
        {"", "20.gif", "21.gif", "22.gif", "23.gif"},
    };
    if (slot < 1 || slot > 4 || flag < 1 || flag > 4) return {};
    // Europe's third and fourth generals fly other flags 2 and 3.
    if (slot >= 3 && (flag == 2 || flag == 3)) {
        if (scenario == kEurope) {
            static const char* const kEurope[5][4] = {
                {}, {}, {}, {"", "", "24.gif", "25.gif"}, {"", "", "26.gif", "27.gif"}};
            return kEurope[slot][flag];
        }
        // For these slot and flag pairs only the World falls through to the common table; any
        // other scenario gets no picture.
        if (scenario != kWorld) return {};
    }
    return kFiles[slot][flag];
}

std::string flagDescription(const std::string& picture) {
    static const char* const kDesigns[20] = {
        "red with a white cross",
        "blue with a yellow disc",
        "yellow and black, parted diagonally",
        "white with a red diagonal cross",
        "green with a white stripe",
        "orange over blue",
        "purple with a white star",
        "cyan and black quarters",
        "dark green with a red triangle",
        "red with a yellow upright stripe",
        "navy blue with a white cross",
        "blue with a white square",
        "black with an orange chevron",
        "blue and white chequers",
        "magenta and white, halved",
        "sky blue with a black diagonal",
        "white with three red stripes",
        "yellow with a blue corner",
        "green with a yellow diamond",
        "orange with a black ring",
    };
    // "08.gif" .. "27.gif", in any letter case.
    if (picture.size() != 6 || picture[0] < '0' || picture[0] > '9' || picture[1] < '0' ||
        picture[1] > '9')
        return {};
    // Only the length and the first two characters are read: "12.gif" gives 12 and the design at
    // index 4, while a number outside 8..27 gives an empty text.
    const int number = (picture[0] - '0') * 10 + (picture[1] - '0');
    if (number < 8 || number > 27) return {};
    return kDesigns[number - 8];
}

std::string playerFlagDescription(const GameState& g, int player) {
    if (player < 1 || player > kPlayers) return {};
    // The name always appears; the design follows after a colon only when the picture is one of
    // the known files.
    std::string text = "War flag of " + g.settings.name[player];
    const std::string design = flagDescription(g.flagPicture[player]);
    if (!design.empty()) text += ": " + design;
    return text;
}

void describeCountry(const GameState& g, int country, std::string& out) {
    // Written into `out` piece by piece: the computer moves armies without
    // touching the heap, and the name's buffer is big enough by then.
    out.clear();
    // An unknown country leaves `out` empty, and an unowned one leaves just its name, with no
    // owner or armies.
    if (country < 1 || country > kCountries) return;
    out += g.countryNames[country];
    const int owner = g.countryOwner[country];
    if (owner < 1 || owner > kPlayers) return;
    const int armies = g.armiesOn(country);
    out += ": ";
    out += g.settings.name[owner];
    out += ",";
    out += numberText(armies);
    // A single army takes the singular word; 0 and 2 or more take "armies".
    out += armies == 1 ? " army" : " armies";
}

std::string countryDescription(const GameState& g, int country) {
    std::string text;
    describeCountry(g, country, text);
    return text;
}

// A slot whose flag has no file keeps whatever picture it held before.
void loadFlagPictures(Session& s) {
    GameState& g = s.g;
    for (int p = 1; p <= kPlayers; ++p) {
        std::string file = flagFile(p, g.settings.flag[p], g.settings.scenario);
        if (!file.empty()) g.flagPicture[p] = std::move(file);
    }
}

void pickCountryPicture(Session& s, int country) {
    // The picture goes into the shared g.countryPicture, which drawCountry then hands to
    // setCountryPicture.
    const int owner = s.g.countryOwner[country];
    if (owner >= 1 && owner <= kPlayers) s.g.countryPicture = s.g.flagPicture[owner];
}

namespace {
int imageIndex(const GameState& g, int country) {
    // Europe's controls follow the World's 42 in the same arrays, so Europe's country 5 uses index
    // 47.
    return g.settings.scenario == kEurope ? country + 42 : country;
}
}  // namespace

void setCountryPicture(Session& s, int country, const std::string& picture) {
    s.w.spiel.img[imageIndex(s.g, country)].caption = picture;
}

void showArmies(Session& s, int country) {
    const int k = imageIndex(s.g, country);
    s.w.spiel.z[k].caption = armyLabelText(s.g, country);
    // Owner and armies change together with the label, so a screen reader
    // hears the country as the map shows it.
    describeCountry(s.g, country, s.w.spiel.img[k].accessibleName);
}

void drawCountry(Session& s, int country) {
    pickCountryPicture(s, country);
    setCountryPicture(s, country, s.g.countryPicture);
    showArmies(s, country);
}

// Countries are drawn 1..kCountries in turn, and each one overwrites g.countryPicture.
void drawBoard(Session& s) {
    for (int c = 1; c <= kCountries; ++c) drawCountry(s, c);
}

int armiesForCountries(int countries) {
    // One army per three countries, never fewer than three: 8 countries give 3, 14 give 4, 31 give
    // 10.
    return countries / 3 < 3 ? 3 : countries / 3;
}

void refreshStatusPanel(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    // 1. Grey out the continent lines and their sum.
    for (int line = 1; line <= 6; ++line) w.LabelKont[line].enabled = w.Zahl[line].enabled = false;
    w.lblArmKont.enabled = false;

    // 2. and 3. The countries held and the armies they earn.
    int held = 0;
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == g.currentPlayer) ++held;
    w.lblLaender.caption = numberText(held);
    const int forCountries = armiesForCountries(held);
    w.lblArmLaend.caption = numberText(forCountries);

    // 4. A continent is held when the player's row has armies on all of it.
    // The panel's lines follow the name index, not the range order.
    int bonusSum = 0;
    // armyTable's rows are offset by one, so the current player's armies are in row currentPlayer
    // + 1.
    const int row = g.currentPlayer + 1;
    for (const ContinentRange& range : continentTable) {
        // With no valid current player, no continent counts as held.
        bool holds = g.currentPlayer >= 1 && g.currentPlayer <= kPlayers;
        for (int c = range.first; holds && c <= range.last; ++c)
            if (g.armyTable[row][c] <= 0) holds = false;
        if (!holds) continue;
        // The bonuses add up in bonusSum for step 5. Example: 14 countries (4 armies), a continent
        // bonus of 5 and 6 card armies make newArmies 15.
        bonusSum += range.bonus;
        w.LabelKont[range.nameIndex].enabled = w.Zahl[range.nameIndex].enabled = true;
    }

    // 5. The armies of this turn.
    g.newArmies = static_cast<int>(forCountries + bonusSum + g.cardArmies);

    // 6. Names and the bonus sum.
    for (int line = 1; line <= 6; ++line) w.LabelKont[line].caption = g.continentNames[line];
    w.lblArmKont.caption = numberText(bonusSum);
    // The sum line is lit only when some continent is held; step 1 greyed it.
    if (bonusSum > 0) w.lblArmKont.enabled = true;
}

namespace {

// Applies f to the panel's controls in display order; lblArmKart is left out, and each caller sets
// it itself.
template <typename F>
void forEachPanelControl(SpielModel& w, F f) {
    f(w.LabelLaend);
    f(w.lblLaender);
    f(w.lblArmLaend);
    f(w.Ln1);
    for (int k = 1; k <= 6; ++k) {
        f(w.LabelKont[k]);
        f(w.Zahl[k]);
    }
    f(w.lblArmKont);
    f(w.Ln2);
    f(w.LabelKarten);
}

}  // namespace

void showStatusPanel(Session& s) {
    SpielModel& w = s.w.spiel;
    forEachPanelControl(w, [](Control& c) { c.visible = true; });
    w.lblArmKart.visible = true;
    w.lblArmKart.caption = numberText(s.g.cardArmies);
}

void hideStatusPanel(Session& s) {
    SpielModel& w = s.w.spiel;
    forEachPanelControl(w, [](Control& c) { c.visible = false; });
    // Only lblArmKart's caption is cleared here, as the loop above does not reach it.
    w.lblArmKart.caption.clear();
}

// Mode 0 lays the six continent lines out for a throw's dice, and any other mode for the battle
// summary. In both, every line first loses its texts and is enabled and heard by screen readers
// before the mode makes its own choices.
void setBattlePanelLayout(Session& s, int mode) {
    SpielModel& w = s.w.spiel;
    w.lblSp[4].visible = false;
    for (int k = 1; k <= 6; ++k) {
        for (Control* c : {&w.LabelKont[k], &w.Zahl[k]}) {
            c->caption.clear();
            c->accessibleName.clear();
            c->enabled = true;
            c->hiddenFromScreenReaders = false;
        }
    }
    // A screen reader hears each loss once, from the label that says it
    // whole: the word beside it, and in the summary the title before it,
    // only repeat it.
    if (mode == 0) {
        w.Zahl[3].hiddenFromScreenReaders = w.Zahl[6].hiddenFromScreenReaders = true;
    } else {
        for (Control* c : {&w.LabelKont[1], &w.Zahl[2], &w.LabelKont[4], &w.Zahl[5]})
            c->hiddenFromScreenReaders = true;
    }
    for (Control* c : {&w.LabelKont[1], &w.LabelKont[2], &w.LabelKont[3], &w.LabelKont[4],
                       &w.LabelKont[5], &w.LabelKont[6], &w.Zahl[1], &w.Zahl[4]})
        c->align = Align::kRight;

    // Line pairs (first row, second row) and their places per mode; left 0
    // means hidden.
    struct Place {
        Control* first;
        Control* second;
        // left0 is the place in mode 0, and left1 in every other mode.
        int left0, left1;
        Align align1;
    };
    const Place places[] = {
        {&w.LabelKont[1], &w.LabelKont[4], 6460, 6460, Align::kRight},
        {&w.Zahl[1], &w.Zahl[4], 6720, 6900, Align::kRight},
        {&w.LabelKont[2], &w.LabelKont[5], 6960, 0, Align::kRight},
        {&w.Zahl[2], &w.Zahl[5], 7200, 7040, Align::kLeft},
        {&w.LabelKont[3], &w.LabelKont[6], 7800, 0, Align::kRight},
        {&w.Zahl[3], &w.Zahl[6], 7920, 0, Align::kLeft},
    };
    // Each pair shares one horizontal place: the first row sits at top 960 in red and the second
    // at 1200 in blue. In the summary mode the pairs with left1 0 (LabelKont 2/5, LabelKont 3/6
    // and Zahl 3/6) are hidden.
    for (const Place& p : places) {
        const int left = mode == 0 ? p.left0 : p.left1;
        p.first->top = 960;
        p.second->top = 1200;
        p.first->foreColor = colour::red;
        p.second->foreColor = colour::blue;
        for (Control* c : {p.first, p.second}) {
            c->visible = left != 0;
            // A hidden control keeps its previous left.
            if (left != 0) c->left = left;
        }
    }
    // Zahl2 and Zahl5 are right-aligned for the dice, left-aligned for the summary.
    w.Zahl[2].align = w.Zahl[5].align = mode == 0 ? Align::kRight : Align::kLeft;
}

void restorePanelLayout(Session& s) {
    SpielModel& w = s.w.spiel;
    for (int k = 1; k <= 6; ++k) {
        const int top = kPanelRowTops[(k - 1) % 3];
        Control& line = w.LabelKont[k];
        Control& number = w.Zahl[k];
        for (Control* c : {&line, &number}) {
            c->hiddenFromScreenReaders = false;
            c->align = Align::kLeft;
            // Every line starts greyed and hidden; refreshStatusPanel enables the lines of held
            // continents and showStatusPanel makes them visible.
            c->enabled = false;
            c->visible = false;
            c->foreColor = colour::blue;
            c->top = top;
        }
        line.left = k <= 3 ? 4560 : 6600;
        line.caption.clear();
        line.accessibleName.clear();
        number.accessibleName.clear();
        number.left = k <= 3 ? 6000 : 8040;
    }
    // Each line shows its continent's bonus, right-aligned in three places.
    for (const ContinentRange& range : continentTable) {
        const std::string digits = std::to_string(range.bonus);
        // Padded on the left to three characters: a bonus of 5 becomes "  5" and 10 becomes " 10".
        w.Zahl[range.nameIndex].caption = std::string(3 - digits.size(), ' ') + digits;
    }
}

void showLevel(Session& s, int active, int level) {
    SpielModel& w = s.w.spiel;
    static const char* const kNames[4] = {"", "Level: easy", "Level: medium", "Level: hard"};
    // A level outside 1..3 leaves the caption as it was, though levelShown still records the
    // value.
    if (level >= 1 && level <= 3) w.lblLevel.caption = kNames[level];
    w.lblLevelAktiv.caption = active != 0 ? "Level active" : "Level inactive";
    w.lblLevel.foreColor = active != 0 ? colour::yellow : colour::darkGreen;
    w.lblLevelAktiv.foreColor = active != 0 ? colour::green : colour::red;
    s.g.levelShown = level;
}

}  // namespace velkor
