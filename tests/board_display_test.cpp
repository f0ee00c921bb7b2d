/*
 * Checks the pictures and texts the game draws on its window model: army count labels, flag
 * picture names, a country's flag and count, and the new-army status panel with its continent
 * lines. It also covers the battle panel layouts that borrow those lines, army counts too large
 * for 16 bits, and the level label. Each test drives a drawing routine on the fixture's session s
 * and reads captions, colours, positions and enabled or visible flags back from the window model
 * t.w.
 */
#include <gtest/gtest.h>

#include "core/board.h"
#include "rules/rules.h"
#include "tests/board_invariants.h"
#include "tests/support.h"

namespace velkor {
namespace {

// Counts below 1000 are padded to three characters and larger ones keep their last four: 12345
// shows 2345 and -1234 shows 1234, while -5 stays -5 without padding.
TEST(ArmyLabelText, ThreeWideUpTo999ThenLastFourCharacters) {
    const std::pair<int, const char*> cases[] = {
        {0, "  0"},   {7, "  7"},   {9, "  9"},     {10, " 10"},     {42, " 42"}, {99, " 99"},
        {100, "100"}, {999, "999"}, {1000, "1000"}, {12345, "2345"}, {-5, "-5"},  {-1234, "1234"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(armyLabelText(n), text) << n;
}

TEST(FlagFile, EuropeGivesSlotsThreeAndFourOtherFlagsTwoAndThree) {
    EXPECT_EQ(flagFile(1, 1, kWorld), "08.gif");
    EXPECT_EQ(flagFile(2, 4, kEurope), "15.gif");
    EXPECT_EQ(flagFile(3, 2, kWorld), "17.gif");
    EXPECT_EQ(flagFile(3, 2, kEurope), "24.gif");
    EXPECT_EQ(flagFile(3, 3, kEurope), "25.gif");
    EXPECT_EQ(flagFile(4, 2, kEurope), "26.gif");
    EXPECT_EQ(flagFile(4, 3, kWorld), "22.gif");
    EXPECT_EQ(flagFile(4, 4, kEurope), "23.gif");
    // Out of range: no picture, so the slot keeps the one it has.
    EXPECT_EQ(flagFile(1, 5, kWorld), "");
    EXPECT_EQ(flagFile(3, 2, 3), "");
    EXPECT_EQ(flagFile(1, 2, 3), "09.gif");
}

using BoardDisplay = test::BoardFixture;

TEST_F(BoardDisplay, DrawCountryShowsOwnersFlagAndArmiesOnTheScenariosImage) {
    loadScenario(kEurope);
    // Indexed by player: player 3, the owner drawn below, has flag slot 2, which flagFile(3, 2,
    // kEurope) turns into 24.gif.
    g.settings.flag = {0, 1, 2, 2, 3};
    loadFlagPictures(s);
    g.countryOwner[7] = 3;
    g.armyTable[4][7] = 12;
    drawCountry(s, 7);
    // Country 7's flag and count go to index 49 of img and z, while img[7] is left blank; country
    // 8 below uses index 50.
    EXPECT_EQ(t.w.img[49].caption, "24.gif");
    EXPECT_EQ(t.w.z[49].caption, " 12");
    EXPECT_EQ(t.w.img[7].caption, "");
    // A country without owner keeps the picture picked last.
    g.countryOwner[8] = 0;
    drawCountry(s, 8);
    EXPECT_EQ(t.w.img[50].caption, "24.gif");
}

TEST_F(BoardDisplay, NewArmiesCountCountriesContinentsAndCards) {
    struct Case {
        std::vector<int> held;  // countries of player 1, the rest to player 2
        int cardArmies;
        int expected;
        int bonusLine;  // a continent line that must be enabled, 0 = none
    };
    std::vector<int> all42(42);
    for (int c = 1; c <= 42; ++c) all42[c - 1] = c;
    std::vector<int> europe{14, 15, 16, 17, 18, 19, 20};
    std::vector<int> seventeen{1, 3, 5, 7, 10, 14, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41};
    // Expected counts follow countries / 3 with a minimum of 3, plus continent bonuses and card
    // armies. Europe's 7 countries give 7 / 3 = 2, raised to 3, then 5 for the continent, and 8
    // card armies make 16.
    const Case cases[] = {
        {{1, 30}, 0, 3, 0},    // the minimum of 3
        {seventeen, 0, 5, 0},  // 17 / 3 = 5
        {all42, 0, 14 + 5 + 2 + 5 + 3 + 7 + 2, 6},
        {europe, 0, 3 + 5, 5},  // 14..20 is the line named by continentNames(5)
        {europe, 8, 3 + 5 + 8, 5},
    };
    for (const Case& c : cases) {
        std::array<int, 43> owners{};
        owners.fill(2);
        for (int k : c.held) owners[k] = 1;
        setOwners(owners);
        g.currentPlayer = 1;
        g.cardArmies = c.cardArmies;
        refreshStatusPanel(s);
        EXPECT_EQ(g.newArmies, c.expected) << c.held.size() << " countries";
        // The country count label shows how many countries player 1 holds, in numberText's form.
        EXPECT_EQ(t.w.lblLaender.caption, numberText(static_cast<int>(c.held.size())));
        if (c.bonusLine) {
            EXPECT_TRUE(t.w.LabelKont[c.bonusLine].enabled);
            EXPECT_TRUE(t.w.Zahl[c.bonusLine].enabled);
            EXPECT_TRUE(t.w.lblArmKont.enabled);
        } else {
            EXPECT_FALSE(t.w.lblArmKont.enabled);
        }
    }
    EXPECT_EQ(t.w.LabelKont[5].caption, "Europe");
    EXPECT_EQ(t.w.LabelKont[3].caption, "Africa");
}

TEST_F(BoardDisplay, BattleLayoutsLendTheContinentLinesAndGiveThemBack) {
    setBattlePanelLayout(s, 1);
    EXPECT_FALSE(t.w.LabelKont[2].visible);
    EXPECT_TRUE(t.w.Zahl[5].visible);
    EXPECT_EQ(t.w.Zahl[5].left, 7040);
    EXPECT_EQ(t.w.Zahl[5].top, 1200);
    EXPECT_EQ(t.w.Zahl[5].align, Align::kLeft);
    setBattlePanelLayout(s, 0);
    EXPECT_EQ(t.w.Zahl[1].left, 6720);
    EXPECT_EQ(t.w.Zahl[1].foreColor, colour::red);
    EXPECT_EQ(t.w.Zahl[4].foreColor, colour::blue);
    EXPECT_EQ(t.w.LabelKont[3].left, 7800);
    EXPECT_EQ(t.w.Zahl[3].align, Align::kLeft);
    EXPECT_EQ(t.w.Zahl[2].align, Align::kRight);
    EXPECT_TRUE(t.w.LabelKont[3].visible);
    EXPECT_FALSE(t.w.lblSp[4].visible);

    // Compared with a freshly built SpielModel, so every field of the first six continent lines
    // must equal its designed value after both layouts have moved them.
    restorePanelLayout(s);
    SpielModel designed;
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(t.w.LabelKont[k], designed.LabelKont[k]) << k;
        EXPECT_EQ(t.w.Zahl[k], designed.Zahl[k]) << k;
    }
}

TEST_F(BoardDisplay, ArmyCountsBeyondSixteenBitsNeverWrap) {
    // Long games between computers pile up tens of thousands of armies.
    std::array<int, 43> owners{};
    owners.fill(2);
    owners[5] = 1;
    setOwners(owners);
    g.currentPlayer = 1;
    // Row 2 is player 1's; 30000 plus the 5000 planned is 35000, above the largest signed 16-bit
    // value, 32767.
    g.armyTable[2][5] = 30000;
    g.deploymentPlan[5] = 5000;
    showComputerDeployment(s);
    EXPECT_EQ(g.armiesOn(5), 35000);
    EXPECT_TRUE(test::boardIsSound(g));
    // The label shows the 5000 being deployed, not the new total.
    EXPECT_EQ(t.w.z[5].caption, "5000");
}

TEST_F(BoardDisplay, ShowLevelColoursActiveAndInactive) {
    showLevel(s, 1, kHard);
    EXPECT_EQ(t.w.lblLevel.caption, "Level: hard");
    EXPECT_EQ(t.w.lblLevelAktiv.caption, "Level active");
    EXPECT_EQ(t.w.lblLevel.foreColor, colour::yellow);
    EXPECT_EQ(t.w.lblLevelAktiv.foreColor, colour::green);
    // Passing 0 shows inactive in other colours; the unknown level 7 leaves the level caption as
    // the earlier call set it.
    showLevel(s, 0, 7);
    EXPECT_EQ(t.w.lblLevel.caption, "Level: hard");
    EXPECT_EQ(t.w.lblLevelAktiv.caption, "Level inactive");
    EXPECT_EQ(t.w.lblLevel.foreColor, (Rgb{0, 128, 0}));
    EXPECT_EQ(t.w.lblLevelAktiv.foreColor, colour::red);
}

}  // namespace
}  // namespace velkor
