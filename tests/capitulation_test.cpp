// A power loses its last country: the notice, the loot of cards, and the
// armies the conqueror may gain from them at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/rules.h"
#include "tests/support.h"

namespace velkor {
namespace {

// Title of the capitulation dialog; the scripted log writes each shown control as title.control:
// text.
const std::string kTitle = "In the Compi\u00e8gne forest 1940 or in Karlshorst 1945...";
constexpr int kSouthAfrica = 25;

using Cards = std::array<int, 5>;  // kinds 1..4

// Builds the moment after player 3's last country fell to player 1: countries 21 to 26 are player
// 1's, every other country is player 2's, and player 3 holds none.
struct Capitulation : test::BoardFixture {
    // Player 3 ("Ivo Drabenko") has just lost South Africa, his last country,
    // to player 1 ("Corvin Malde").
    void lostLastCountry(int powers, int eliminated, int conquerorKind) {
        g.settings.powersMinusOne = powers - 1;
        std::array<int, 43> owners{};
        owners.fill(2);
        for (int c = 21; c <= 26; ++c) owners[c] = 1;
        setOwners(owners);
        g.attackTo = kSouthAfrica;
        g.rankName = {};
        g.eliminatedCount = eliminated;
        // The loser's name sits in rank slot 4 when four powers play and eliminatedCount is 1, and
        // in slot 3 otherwise; with 2 eliminated of four, slot 4 gets another name.
        g.rankName[powers == 4 && eliminated == 1 ? 4 : 3] = "Ivo Drabenko";
        if (powers == 4 && eliminated == 2) g.rankName[4] = "H.T. Ambrose";
        g.capitulationDue = 1;
        g.currentPlayer = 1;
        g.currentKind = conquerorKind;
    }
    // Writes kinds 1..4 only; slot 0 of the hand is left as it was.
    void give(int player, const Cards& cards) {
        for (int kind = 1; kind <= 4; ++kind) g.cardsHeld[player][kind] = cards[kind];
    }
    Cards held(int player) const {
        Cards c{};
        for (int kind = 1; kind <= 4; ++kind) c[kind] = g.cardsHeld[player][kind];
        return c;
    }
    // Returns the text of the last logged line for that control, after the title, the dot and ': '
    // (the 3 extra characters). It returns an empty string when the control was never shown.
    std::string shown(const std::string& control) const {
        const auto lines = test::linesStartingWith(p.log, kTitle + "." + control + ": ");
        return lines.empty() ? "" : lines.back().substr(kTitle.size() + control.size() + 3);
    }
};

const std::string kOpening =
    "With South Africa you lose your last country and\r\n"
    "capitulate against Corvin Malde.\r\n"
    "\r\n";
const std::string kMemoirs =
    "Write your war memoirs. And during retirement you'll\r\n"
    "have sufficient time to enhance your strategic skill playing\r\n"
    "VELKOR v3.1...";

TEST_F(Capitulation, TextAndHeightFollowTheLootAndTheCardsGoToTheConqueror) {
    struct Case {
        const char* what;
        int powers, eliminated;
        Cards loser, conqueror;
        int height, okTop;
        std::string description;
        Cards conquerorAfter;
    };
    // Heights grow with the loot sentence. The conqueror's kind 1 plus the loser's two of kind 1
    // make three of a kind, which is no set, while kinds 1 and 2 with 3 and 4 make one.
    const Case cases[] = {
        {"no cards", 3, 1, {}, {0, 1, 1, 0, 0}, 2895, 2040, kOpening + kMemoirs, {0, 1, 1, 0, 0}},
        {"loot without a set",
         4,
         1,
         {0, 2, 0, 0, 0},
         {0, 1, 0, 0, 0},
         3260,
         2400,
         kOpening + "Your conquer cards are loot of the conqueror !\r\n\r\n" + kMemoirs,
         {0, 3, 0, 0, 0}},
        {"loot that makes a set",
         4,
         2,
         {0, 0, 0, 1, 1},
         {0, 1, 1, 0, 0},
         3640,
         2793,
         kOpening +
             "Your conquer cards are loot of the conqueror, who can\r\n"
             "exchange the cards immediately or later for additional\r\n"
             "new armies !\r\n\r\n" +
             kMemoirs,
         {0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        lostLastCountry(c.powers, c.eliminated, kHuman);
        give(1, c.conqueror);
        give(3, c.loser);
        p.log.clear();
        // Button presses are queued in the scripted platform before capitulate runs and are used
        // as the dialogs open.
        p.pressDialogButton(kTitle, "cmdOK");
        // The exchange is offered, and put off.
        if (c.height == 3640) p.pressDialogButton("Conquer cards Corvin Malde", "cmdNichtTausch");
        capitulate(s);

        EXPECT_EQ(shown("lblTitle"), "Time to retire,\r\nIvo Drabenko !") << c.what;
        EXPECT_EQ(shown("lblDescription"), c.description) << c.what;
        EXPECT_EQ(shown("cmdOK"), "OK") << c.what;
        EXPECT_EQ(t.session.w.aussch.clientHeight, c.height) << c.what;
        EXPECT_EQ(t.session.w.aussch.cmdOK.top, c.okTop) << c.what;
        EXPECT_EQ(held(1), c.conquerorAfter) << c.what;
        EXPECT_EQ(held(3), Cards{}) << c.what;
        EXPECT_EQ(g.newArmies, 0) << c.what;
        EXPECT_EQ(g.capitulationCards, 0) << c.what;
        // Every queued press was used, and only the main window is still open afterwards.
        EXPECT_EQ(p.actionsLeft(), 0u) << c.what;
        EXPECT_TRUE(p.openWindows.size() == 1 && p.openWindows[0] == &t.w) << c.what;
    }
}

TEST_F(Capitulation, HumanConquerorDeploysTheCapturedCardArmiesAtOnce) {
    lostLastCountry(3, 1, kHuman);
    give(1, {0, 1, 1, 0, 0});
    give(3, {0, 0, 0, 1, 0});
    // Accepting the exchange, typing 4 and clicking South Africa deploys the four card armies on
    // the country just won.
    p.pressDialogButton(kTitle, "cmdOK")
        .pressDialogButton("Conquer cards Corvin Malde", "cmdTausch")
        .typeNumber("4")
        .clickCountry(kSouthAfrica);
    capitulate(s);

    EXPECT_EQ(p.actionsLeft(), 0u);
    EXPECT_EQ(test::linesStartingWith(p.log, "lblUeberschrift: Deployment of").front(),
              "lblUeberschrift: Deployment of 4 new armies");
    // South Africa keeps its 1 army and gains 4; kinds 1, 2 and 3 are exchanged, emptying player
    // 1's hand.
    EXPECT_EQ(g.armiesOn(kSouthAfrica), 1 + 4);
    EXPECT_EQ(g.exchangeCount, 1);
    EXPECT_EQ(held(1), Cards{});
    EXPECT_EQ(g.newArmies, 4);
    EXPECT_EQ(g.cardArmies, 0);
}

TEST_F(Capitulation, ComputerConquerorSeesTheNoticeWithoutOkAndDeploysEvenNothing) {
    struct Case {
        Cards loser;
        int newArmies;
    };
    // Without loot, the conqueror's kinds 1 and 2 are no set and nothing is deployed; the loser's
    // kind 3 completes a set worth 4.
    const Case cases[] = {{{}, 0}, {{0, 0, 0, 1, 0}, 4}};
    for (const Case& c : cases) {
        lostLastCountry(3, 1, kComputer);
        g.settings.sound = 1;
        give(1, {0, 1, 1, 0, 0});
        give(3, c.loser);
        p.log.clear();
        p.sounds.clear();
        p.waits.clear();
        const double before = p.clock;
        capitulate(s);

        EXPECT_EQ(p.sounds.front(), "05.WAV");
        EXPECT_EQ(shown("lblTitle"), "Time to retire,\r\nIvo Drabenko !");
        EXPECT_EQ(shown("cmdOK"), "") << "no OK for the computer";
        // The notice stays up at least 8 seconds of the scripted clock without waiting on any
        // dialog.
        EXPECT_GE(p.clock - before, 8.0);
        EXPECT_EQ(std::count(p.waits.begin(), p.waits.end(), "dialog"), 0);
        EXPECT_EQ(g.capitulationCards, 1);
        EXPECT_EQ(g.newArmies, c.newArmies);
        EXPECT_EQ(g.cardArmies, 0);
        EXPECT_TRUE(p.openWindows.size() == 1 && p.openWindows[0] == &t.w);
    }
}

}  // namespace
}  // namespace velkor
