// Moving armies between two neighbouring own countries after the attacks.
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "tests/support.h"

namespace velkor {
namespace {

using Transfer = test::BoardFixture;

// Player 1 holds Alaska (1), N.W. Territories (2), Alberta (4), Ontario (5),
// Argentine (13) and Queensland (42); player 2 the rest.
constexpr int kAlaska = 1, kNWTerritories = 2, kAlberta = 4, kOntario = 5, kArgentine = 13,
              kKamschatka = 33, kQueensland = 42;

// Index 0 stays 2 but is never read by setOwners, which starts at country 1.
std::array<int, 43> lineUp() {
    std::array<int, 43> owners{};
    owners.fill(2);
    for (int c : {kAlaska, kNWTerritories, kAlberta, kOntario, kArgentine, kQueensland})
        owners[c] = 1;
    return owners;
}

TEST_F(Transfer, PossibleOnlyFromSeveralArmiesBesideAnOwnCountry) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> armies;  // country, armies of its owner
        int expected;
    };
    // Argentine has no own neighbour and Kamschatka is the enemy's, so only Alberta's two armies
    // beside own countries make a transfer possible.
    const Case cases[] = {
        {"one army everywhere", {}, 0},
        {"armies only among enemies", {{kArgentine, 6}, {kKamschatka, 9}}, 0},
        {"two armies beside an own country", {{kArgentine, 6}, {kAlberta, 2}}, 1},
    };
    for (const Case& c : cases) {
        // Every case deals afresh with one army per country, so no case's armies carry over into
        // the next.
        setOwners(lineUp());
        for (auto [country, armies] : c.armies) g.armiesRef(country) = static_cast<int16_t>(armies);
        g.currentPlayer = 1;
        checkTransferPossible(s);
        EXPECT_EQ(g.transferPossible, c.expected) << c.what;
    }
}

TEST_F(Transfer, QuestionOrNoticeSetsTheChoice) {
    struct Case {
        int possible;
        int answer;  // 1 yes, 2 no, 0 the hour passes
        const char* heading;
        int chosen;
    };
    const Case cases[] = {
        {0, 0, "At the moment no possibilities to transfer armies !", 0},
        {1, 1, "Will you transfer armies ?", 1},
        {1, 2, "Will you transfer armies ?", 0},
        {1, 0, "Will you transfer armies ?", 0},
    };
    for (const Case& c : cases) {
        // Processing first lets the previous case's closing question reach the log before the log
        // is cleared.
        p.processEvents();  // the log sees the question of the last case go
        p.log.clear();
        // With no answer scripted the wait runs out, and askTransfer must treat that as no.
        p.letTimePass = c.answer == 0;
        // The notice in the impossible case needs an acknowledgment to close.
        if (c.possible == 0) p.pressOk();
        if (c.answer != 0) p.answer(c.answer == 1);
        g.transferPossible = c.possible;
        // Starting from 1 makes the cases that expect 0 show that askTransfer cleared the choice.
        g.transferChosen = 1;
        askTransfer(s);
        EXPECT_EQ(g.transferChosen, c.chosen) << c.heading << " " << c.answer;
        EXPECT_EQ(p.log.front(), std::string("lblUeberschrift: ") + c.heading);
        if (c.possible == 1) {
            EXPECT_EQ(p.log[1], "cmdJa: Transfer !");
            EXPECT_EQ(p.log[2], "cmdNein: No changes !");
        }
        EXPECT_FALSE(t.w.lblUeberschrift.visible);
        EXPECT_FALSE(t.w.cmdJa.visible || t.w.cmdNein.visible || t.w.cmdWeiter.visible);
        // Each scripted press and answer must have been used.
        EXPECT_EQ(p.actionsLeft(), 0u);
    }
}

TEST_F(Transfer, WrongClicksAreRefusedThenTheArmiesMove) {
    setOwners(lineUp());
    g.currentPlayer = 1;
    g.armiesRef(kAlaska) = 5;
    g.armiesRef(kArgentine) = 3;
    p.log.clear();
    // Kamschatka is the enemy's, N.W. Territories has one army, and Argentine has no own
    // neighbour; then Alaska twice (once as source, once as the refused destination), Kamschatka,
    // Queensland not bordering, Alberta; then 5 is refused because one army stays behind.
    p.clickCountry(kKamschatka)
        .clickCountry(kNWTerritories)
        .clickCountry(kArgentine)
        .clickCountry(kAlaska)  // the source
        .clickCountry(kAlaska)
        .clickCountry(kKamschatka)
        .clickCountry(kQueensland)
        .clickCountry(kAlberta)  // the destination
        .typeNumber("5")
        .typeNumber("4");
    transferArmies(s);

    const std::vector<std::string> expected = {
        "lblUeberschrift: Transfer of armies",
        "lblEingabe:  Please click the country where transfer starts ! ",
        "msgbox Error: Kamschatka is no part of your empire !",
        "msgbox Error: In N.W. Territories the minimum is two armies\r\nfor transferring from here "
        "!",
        "msgbox Error: Argentine doesn't border directly to an own country !",
        "lblUeberschrift: Transfer of armies from Alaska",
        "lblEingabe:  Please click the destination of the transfer ! ",
        "msgbox Error: In Alaska your transfer starts !",
        "msgbox Error: Kamschatka is no part of your empire !",
        "msgbox Error: Queensland doesn't border directly to Alaska !",
        "lblUeberschrift: Order the number of armies to transfer !",
        "lblEingabe: Please enter number !",
        "msgbox Error: Maximum 4 armies !",
    };
    EXPECT_EQ(p.log, expected);
    // Alaska 5 minus 4 leaves 1, and Alberta 1 plus 4 makes 5.
    EXPECT_EQ(g.armiesOn(kAlaska), 1);
    EXPECT_EQ(g.armiesOn(kAlberta), 5);
    // Counts are shown right-aligned in three characters.
    EXPECT_EQ(t.w.z[kAlaska].caption, "  1");
    EXPECT_EQ(t.w.z[kAlberta].caption, "  5");
    EXPECT_FALSE(t.w.lblUeberschrift.visible || t.w.lblEingabe.visible || t.w.ZahlArmeen.visible);
    EXPECT_EQ(t.w.lblUeberschrift.left, kHeadingLeftMargin);
}

TEST_F(Transfer, ArmiesMovedOnceMayMoveOnUntilNoChanges) {
    setOwners(lineUp());
    g.currentPlayer = 1;
    g.armiesRef(kAlaska) = 5;
    // Scripts three questions: two transfers answered yes, then a final no.
    p.answer(true).clickCountry(kAlaska).clickCountry(kAlberta).typeNumber("4");
    p.answer(true).clickCountry(kAlberta).clickCountry(kOntario).typeNumber("4");
    p.answer(false);
    // The turn's transfer phase.
    int transfers = 0;
    // Follows the turn's transfer phase: check, ask, move, until nothing is possible or the answer
    // is no.
    for (;;) {
        checkTransferPossible(s);
        askTransfer(s);
        if (g.transferPossible == 0 || g.transferChosen != 1) break;
        transferArmies(s);
        ++transfers;
    }
    // Alaska sends 4 to Alberta (5), then Alberta sends 4 of them on to Ontario (5), leaving 1
    // each behind.
    EXPECT_EQ(transfers, 2);
    EXPECT_EQ(g.armiesOn(kAlaska), 1);
    EXPECT_EQ(g.armiesOn(kAlberta), 1);
    EXPECT_EQ(g.armiesOn(kOntario), 5);
    // The question is asked three times: twice answered yes and once answered no.
    EXPECT_EQ(test::linesStartingWith(p.log, "lblUeberschrift: Will you transfer armies ?").size(),
              3u);
}

}  // namespace
}  // namespace velkor
