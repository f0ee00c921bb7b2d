// Placing the new armies: the human's number-and-country dialogue and the
// computer's plan shown country by country.
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "tests/support.h"

namespace velkor {
namespace {

// Country numbers index the owner array directly, so entry 0 stays unused. Countries 1 to 10 go to
// player 1 and the rest to player 2, and the human player 1 is the one to move.
struct Deployment : test::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        // Player 1 holds the first half of the map, player 2 the rest
        // (Peru, 11, among it).
        std::array<int, 43> owners{};
        for (int c = 1; c <= kCountries; ++c) owners[c] = c <= 10 ? 1 : 2;
        setOwners(owners);
        g.settings.name = {"", "Ann", "Bob", "", ""};
        g.currentPlayer = 1;
        g.currentKind = kHuman;
    }
    // Keeps only the heading, prompt and message-box lines of the log, in their order, so each
    // test compares the dialogue's wording without the other logged events.
    std::vector<std::string> header() const {
        std::vector<std::string> out;
        for (const auto& line : p.log)
            if (line.rfind("lblUeberschrift", 0) == 0 || line.rfind("lblEingabe", 0) == 0 ||
                line.rfind("msgbox", 0) == 0)
                out.push_back(line);
        return out;
    }
};

TEST_F(Deployment, HumanPlacesNumberAfterNumberOnOwnCountriesOnly) {
    // Three armies are placed: 2 on Peru is refused, 0 is refused, 2 go to country 5 and leave 1,
    // and that 1 goes to country 7. The counts below show each country already held one army, so 5
    // ends at 3 and 7 at 2.
    g.newArmies = 3;
    p.typeNumber("2").clickCountry(11);  // Peru is not his
    p.typeNumber("0").typeNumber("2").clickCountry(5);
    p.typeNumber("1").clickCountry(7);
    deployNewArmies(s);

    const std::vector<std::string> expected = {
        "lblUeberschrift: Deployment of 3 new armies",
        "lblEingabe: Please enter number !",
        "lblEingabe:  Please click one of your countries ! ",
        "msgbox Error: Peru is no part of your empire !",
        // Nothing was placed, and the number is asked again.
        "lblUeberschrift: Still to be stationed: 3 armies",
        "lblEingabe: Please enter number !",
        "msgbox Error: Zero entered !",
        "lblEingabe:  Please click one of your countries ! ",
        "lblUeberschrift: Still to be stationed: 1 army",
        "lblEingabe: Please enter number !",
        "lblEingabe:  Please click one of your countries ! ",
    };
    EXPECT_EQ(header(), expected);
    EXPECT_EQ(p.actionsLeft(), 0u);

    EXPECT_EQ(g.armiesOn(5), 3);
    EXPECT_EQ(g.armiesOn(7), 2);
    EXPECT_EQ(g.armiesOn(11), 1);
    // Row 3 belongs to a player who owns nothing here, so it stays empty.
    EXPECT_EQ(g.armyTable[3][5], 0) << "armies only in the owner's row";
    EXPECT_EQ(t.w.z[5].caption, "  3");
    EXPECT_EQ(t.w.z[7].caption, "  2");
    EXPECT_EQ(t.w.lblUeberschrift.left, kHeadingLeftMargin);
    EXPECT_FALSE(t.w.lblUeberschrift.visible);
    EXPECT_FALSE(t.w.lblEingabe.visible);
    EXPECT_FALSE(t.w.ZahlArmeen.visible);
}

TEST_F(Deployment, NumbersAboveWhatRemainsAreRefused) {
    g.newArmies = 5;
    // 6 exceeds the 5 still to place and is refused. The 5 then land on country 2, which held one
    // army, giving 6.
    p.typeNumber("6").typeNumber("5").clickCountry(2);
    deployNewArmies(s);
    EXPECT_EQ(test::linesStartingWith(p.log, "msgbox"),
              std::vector<std::string>{"msgbox Error: Maximum 5 armies !"});
    EXPECT_EQ(g.armiesOn(2), 6);
}

TEST_F(Deployment, ComputerPlanIsPlacedInCountryOrderAndCleared) {
    g.currentPlayer = 2;
    g.currentKind = kComputer;
    // Positive plan entries are shown in ascending country order, 12 before 40, and their sum, 4,
    // is the heading's total.
    g.deploymentPlan[12] = 1;
    g.deploymentPlan[40] = 3;
    g.deploymentPlan[30] = -2;  // not a placement
    // The menu stays usable while the computer deploys.
    g.settings.sound = 0;
    // The queued menu choice is handled while the plan is shown, as the sound setting turning to 1
    // proves.
    p.chooseMenu("Sound on");
    showComputerDeployment(s);
    EXPECT_EQ(g.settings.sound, 1);

    const std::vector<std::string> expected = {
        "lblUeberschrift: Deployment of 4 new armies",
        "lblEingabe:  1  army ---> Brazil ",
        "lblUeberschrift: Still to be stationed: 3 armies",
        "lblEingabe:  3  armies ---> New Guinea ",
    };
    EXPECT_EQ(header(), expected);
    EXPECT_EQ(g.armiesOn(12), 2);
    EXPECT_EQ(g.armiesOn(40), 4);
    EXPECT_EQ(g.armiesOn(30), 1);
    EXPECT_EQ(t.w.z[40].caption, "  4");
    // Every entry is reset afterwards, including the skipped negative one on country 30.
    for (int c = 1; c <= kCountries; ++c) EXPECT_EQ(g.deploymentPlan[c], 0) << c;
    EXPECT_FALSE(t.w.lblUeberschrift.visible);
    EXPECT_FALSE(t.w.lblEingabe.visible);
    EXPECT_EQ(t.w.lblUeberschrift.left, kHeadingLeftMargin);
}

}  // namespace
}  // namespace velkor
