// The computer's transfer: each group's spare armies handed out by the need
// its countries would have with a single army, all or nothing.
#include <gtest/gtest.h>

#include "core/board.h"
#include "opponent/opponent.h"
#include "rules/computer_moves.h"
#include "tests/opponent_boards.h"
#include "tests/support.h"

namespace velkor {
namespace {

using test::setBoard;
using test::setBorders;

struct OpponentTransfer : test::BoardFixture {
    void SetUp() override {
        test::BoardFixture::SetUp();
        g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
        g.settings.level = kEasy;
        g.settings.blitzkrieg = 1;
        g.currentPlayer = 2;
        g.currentKind = kComputer;
    }
};

TEST_F(OpponentTransfer, SpareArmiesFollowTheNeedWithinEachGroupOrNothingMoves) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> borders;
        std::initializer_list<test::Holding> board;
        std::vector<std::pair<int, int>> after;  // country, armies
    };
    const Case cases[] = {
        // A (5) with 9 armies and need 0, B (6) with 1 army and need 7 - 1:
        // spare 8, ratio 8 / 6, B planned 8.
        {"two countries",
         {{5, 6}, {6, 7}},
         {{5, 2, 9}, {6, 2, 1}, {7, 1, 7}},
         {{5, 1}, {6, 9}, {7, 7}}},
        // Needs 1, 1 and 1 with spare 4: 1.33 each gives 1, and the walk
        // adds the fourth army to the lowest number.
        {"three countries",
         {{1, 2}, {2, 3}, {1, 21}, {2, 22}, {3, 23}},
         {{1, 2, 5}, {2, 2, 1}, {3, 2, 1}, {21, 1, 2}, {22, 1, 2}, {23, 1, 2}},
         {{1, 3}, {2, 2}, {3, 2}}},
        // A country alone with a need keeps all its armies.
        {"single country with need", {{6, 7}}, {{6, 2, 9}, {7, 1, 7}}, {{6, 9}}},
        // A group elsewhere with spare armies and no need: its armies would
        // leave and nothing would receive them, so no army moves at all.
        {"a group without need blocks all",
         {{5, 6}, {6, 7}},
         {{5, 2, 9}, {6, 2, 1}, {7, 1, 7}, {30, 2, 3}},
         {{5, 9}, {6, 1}, {30, 3}}},
        // Two shares of 2 x 3 / 4 = 1.5 round to 2 each: the walk takes one
        // back from the lower number.
        {"planned above the spare",
         {{1, 2}, {1, 21}, {2, 22}, {3, 2}},
         {{1, 2, 1}, {2, 2, 1}, {3, 2, 4}, {21, 1, 3}, {22, 1, 3}},
         {{1, 2}, {2, 3}, {3, 1}}},
    };
    for (const Case& c : cases) {
        setBorders(g, c.borders);
        setBoard(g, 4, c.board);
        aiTransfer(s.g, ShownComputerMoves(s));
        for (auto [country, armies] : c.after)
            EXPECT_EQ(g.armiesOn(country), armies) << c.what << ", country " << country;
        EXPECT_EQ(g.armyTableCopy, decltype(g.armyTableCopy){}) << c.what;
        EXPECT_EQ(g.outflow, decltype(g.outflow){}) << c.what;
        EXPECT_EQ(g.threatTable, decltype(g.threatTable){}) << c.what;
        EXPECT_EQ(g.defenceNeed, decltype(g.defenceNeed){}) << c.what;
    }
}

TEST_F(OpponentTransfer, WithoutBlitzkriegEveryMoveIsCaptionedForTwoSeconds) {
    // Out of Alaska (1 army) and N.W. Territories (3), into Greenland (4).
    g.settings.blitzkrieg = 0;
    setBorders(g, {{1, 2}, {2, 3}, {3, 23}});
    setBoard(g, 4, {{1, 2, 2}, {2, 2, 4}, {3, 2, 1}, {23, 1, 5}});
    drawBoard(s);
    p.log.clear();
    p.waits.clear();
    aiTransfer(s.g, ShownComputerMoves(s));
    EXPECT_EQ(test::linesStartingWith(p.log, "lblUeberschrift: "),
              (std::vector<std::string>{"lblUeberschrift: Transfer from Alaska",
                                        "lblUeberschrift: Transfer from N.W. Territories",
                                        "lblUeberschrift: Transfer to Greenland"}));
    EXPECT_EQ(test::linesStartingWith(p.log, "lblEingabe: "),
              (std::vector<std::string>{"lblEingabe:  1  army ", "lblEingabe:  3  armies ",
                                        "lblEingabe:  4  armies "}));
    EXPECT_EQ(p.waits, (std::vector<std::string>{"pause", "pause", "pause"}));
    EXPECT_FALSE(t.w.lblUeberschrift.visible);
    EXPECT_FALSE(t.w.lblEingabe.visible);
    EXPECT_EQ(g.armiesOn(3), 5);
    EXPECT_EQ(t.w.z[3].caption, "  5");
    EXPECT_EQ(t.w.z[1].caption, "  1");

    // With Blitzkrieg the same moves happen without a word or a pause.
    g.settings.blitzkrieg = 1;
    setBoard(g, 4, {{1, 2, 2}, {2, 2, 4}, {3, 2, 1}, {23, 1, 5}});
    p.log.clear();
    p.waits.clear();
    aiTransfer(s.g, ShownComputerMoves(s));
    EXPECT_TRUE(p.waits.empty());
    EXPECT_EQ(g.armiesOn(3), 5);
    EXPECT_EQ(t.w.z[2].caption, "  1");
}

}  // namespace
}  // namespace velkor
