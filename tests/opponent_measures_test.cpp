// The computer opponent's view of the board: threats, groups, standings in
// the ranges, owner counts, defence need and what it knows of a defender.
#include <gtest/gtest.h>

#include "opponent/opponent.h"
#include "tests/opponent_boards.h"

namespace velkor {
namespace {

using test::setBoard;
using test::setBorders;

GameState freshState(int me = 2) {
    GameState g;
    g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
    g.currentPlayer = me;
    return g;
}

TEST(OpponentNearestWhole, HalvesGoToTheEvenNeighbour) {
    const int cases[][3] = {{5, 2, 2},  {7, 2, 4},  {1, 2, 0},  {3, 2, 2},  {9, 4, 2},
                            {13, 6, 2}, {8, 6, 1},  {0, 3, 0},  {-1, 2, 0}, {-3, 2, -2},
                            {10, 4, 2}, {14, 4, 4}, {17, 5, 3}, {2, 1, 2}};
    for (const auto& c : cases) EXPECT_EQ(nearestWhole(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST(OpponentThreats, ForeignArmiesAroundMinusOwnWithHumansWeighingThreeTimesAboveEasy) {
    // 5 (4 armies) borders the human's 6 (2 armies); 7 (4 armies) borders
    // 6 and the computer's 8 (3 armies); 9 borders only its own 7.
    struct Case {
        int level;
        int threat5, threat7, threat9;
    };
    const Case cases[] = {{kEasy, 0, 1, 0}, {kMedium, 2, 5, 0}, {kHard, 2, 5, 0}};
    for (const Case& c : cases) {
        GameState g = freshState();
        g.settings.level = c.level;
        setBorders(g, {{5, 6}, {6, 7}, {7, 8}, {7, 9}});
        setBoard(g, 3, {{5, 2, 4}, {6, 1, 2}, {7, 2, 4}, {8, 3, 3}, {9, 2, 6}});
        evaluateThreats(g);
        EXPECT_EQ(g.threatTable[threatField::kThreat][5], c.threat5) << "level " << c.level;
        EXPECT_EQ(g.threatTable[threatField::kThreat][7], c.threat7) << "level " << c.level;
        EXPECT_EQ(g.threatTable[threatField::kThreat][9], c.threat9) << "level " << c.level;
        EXPECT_EQ(g.threatTable[threatField::kOwnArmies][7], 4);
        // Foreign countries hold nothing in the table.
        EXPECT_EQ(g.threatTable[threatField::kOwnArmies][6], 0);
        EXPECT_EQ(g.threatTable[threatField::kThreat][6], 0);
    }
}

TEST(OpponentGroups, TheMergingProcedureNotConnectednessDecides) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> borders;
        std::vector<int> own;
        std::vector<std::pair<int, int>> groups;  // country, group
        int groupCount;
    };
    const Case cases[] = {
        // Two own neighbours, 11 and 12, end in different groups.
        {"worked example",
         {{11, 12}, {12, 30}, {30, 34}, {34, 14}},
         {11, 12, 14, 30, 34},
         {{11, 1}, {12, 2}, {14, 2}, {30, 2}, {34, 2}},
         2},
        // Every member of the first set is taken over by a later one; the
        // numbers close up so that group 1 exists.
        {"first set overwritten",
         {{11, 30}, {30, 34}, {34, 14}},
         {11, 14, 30, 34},
         {{11, 1}, {14, 1}, {30, 1}, {34, 1}},
         1},
        // An own country without own neighbours is a group of its own, and
        // foreign countries have none.
        {"islands",
         {{1, 2}, {2, 3}, {3, 20}, {20, 21}},
         {1, 2, 20},
         {{1, 1}, {2, 1}, {3, 0}, {20, 2}, {21, 0}},
         2},
    };
    for (const Case& c : cases) {
        GameState g = freshState();
        setBorders(g, c.borders);
        setBoard(g, 1, {});
        for (int k = 1; k <= kCountries; ++k) {
            const bool mine = std::find(c.own.begin(), c.own.end(), k) != c.own.end();
            g.armyTable[2][k] = mine ? 0 : 1;
            g.armyTable[3][k] = mine ? 2 : 0;
            g.countryOwner[k] = mine ? 2 : 1;
        }
        evaluateThreats(g);
        findGroups(g);
        for (auto [country, group] : c.groups)
            EXPECT_EQ(g.threatTable[threatField::kGroup][country], group)
                << c.name << ", country " << country;
        EXPECT_EQ(g.groupCount, c.groupCount) << c.name;
    }
}

TEST(OpponentContinents, StandingFollowsOwnCountriesAndTheRatioClass) {
    struct Case {
        int range;  // 0..5
        int own;    // own countries, the first of the range
        int r;      // own armies in the range
        int e;      // armies of the others in the range
        int value;
    };
    const Case cases[] = {
        {1, 3, 6, 6, 4},    // three of four, q = 1
        {1, 3, 6, 13, 3},   // q = 13 / 6 = 2.2, class 2
        {1, 2, 2, 4, 2},    // two of four: the middle band
        {1, 1, 2, 9, 0},    // one of four, q = 4.5 gives 4
        {1, 4, 4, 0, 5},    // the whole range
        {1, 0, 0, 8, 0},    // none
        {0, 2, 4, 10, 2},   // 2.5 gives 2
        {0, 2, 4, 14, 0},   // 3.5 gives 4
        {0, 2, 14, 7, 3},   // 0.5 gives 0
        {0, 2, 6, 9, 2},    // 1.5 gives 2
        {0, 1, 9, 7, 0},    // a single country of nine counts nothing
        {0, 8, 8, 1, 4},    // upper band, q = 0
        {4, 3, 30, 9, 0},   // three of twelve
        {4, 4, 4, 8, 2},    // lower band of twelve, q = 2
        {4, 11, 22, 1, 4},  // upper band of twelve
        {2, 6, 6, 18, 2},   // six of seven, q = 3
        {3, 5, 5, 1, 4},    // five of six
        {5, 3, 3, 20, 1},   // three of four, q >= 4
    };
    for (const Case& c : cases) {
        GameState g = freshState();
        setBoard(g, 3, {});
        const ContinentRange& range = continentTable[c.range];
        const int size = range.last - range.first + 1;
        const int others = size - c.own;
        for (int i = 0; i < size; ++i) {
            const int k = range.first + i;
            g.armyTable[4][k] = 0;
            if (i < c.own) {
                g.countryOwner[k] = 2;
                g.armyTable[3][k] = static_cast<std::int16_t>(i == 0 ? c.r - (c.own - 1) : 1);
            } else {
                g.countryOwner[k] = 1;
                g.armyTable[2][k] = static_cast<std::int16_t>(i == c.own ? c.e - (others - 1) : 1);
            }
        }
        rateContinents(g);
        EXPECT_EQ(g.continentValue[c.range + 1], c.value)
            << "range " << c.range + 1 << ", " << c.own << " own, " << c.r << " vs " << c.e;
    }
}

TEST(OpponentTargets, RateTargetNamesTheDefenderAndHisGripOnTheRange) {
    struct Case {
        int heldOf9;  // countries 1..n of range 1..9 held by player 1
        int kind;
        int grip;  // field 8 afterwards, starting from 3
    };
    const Case cases[] = {{9, kComputer, 2}, {8, kHuman, 1}, {7, kComputer, 3}};
    for (const Case& c : cases) {
        GameState g = freshState();
        g.settings.kind[1] = c.kind;
        setBoard(g, 3, {{20, 1, 1}, {21, 2, 1}});
        for (int k = 1; k <= c.heldOf9; ++k) {
            g.armyTable[4][k] = 0;
            g.countryOwner[k] = 1;
            g.armyTable[2][k] = static_cast<std::int16_t>(k);
        }
        countOwners(g);
        EXPECT_EQ(g.ownerCounts[1][0], c.heldOf9 + 1);
        EXPECT_EQ(g.ownerCounts[1][1], c.heldOf9);
        EXPECT_EQ(g.ownerCounts[1][3], 1);
        EXPECT_EQ(g.ownerCounts[2][4], 1);
        g.attackOptions[attackField::kGrip][17] = 3;
        EXPECT_EQ(rateTarget(g, 5, 17), 5);
        EXPECT_EQ(g.attackOptions[attackField::kDefenderCountries][17], c.heldOf9 + 1);
        EXPECT_EQ(g.attackOptions[attackField::kDefenderKind][17], c.kind);
        EXPECT_EQ(g.attackOptions[attackField::kGrip][17], c.grip) << c.heldOf9 << " of 9";
    }
}

TEST(OpponentDefence, HeldRangesTripleTheirThreatsAndForeignGatewaysAskForCardArmies) {
    struct Case {
        int scenario;
        int mode;
        std::vector<int> foreignGateways;
        std::vector<std::pair<int, int>> need;  // country, defenceNeed
    };
    // Range 10..13 held whole; threats 10: 2, 12: 1, and 5 outside it.
    const Case cases[] = {
        {kWorld, 1, {9, 22}, {{10, 6}, {11, 0}, {12, 3}, {13, 0}, {5, 4}}},
        // World: 9 -> 10 and 22 -> 12, only foreign gateways count.
        {kWorld, 2, {9}, {{10, 6 + 7}, {11, 0}, {12, 3}, {13, 0}, {5, 4}}},
        {kWorld, 2, {9, 22}, {{10, 6 + 7}, {11, 0}, {12, 3 + 7}, {13, 0}, {5, 4}}},
        // Europe: 7 -> 10, 11 and 21 -> 11; 11 collects twice.
        {kEurope, 2, {7, 21}, {{10, 6 + 7}, {11, 14}, {12, 3}, {13, 0}, {5, 4}}},
    };
    for (const Case& c : cases) {
        GameState g = freshState();
        g.settings.scenario = c.scenario;
        g.exchangeArmies = 7;
        setBoard(g, 2, {});
        for (int k : c.foreignGateways) {
            g.armyTable[3][k] = 0;
            g.countryOwner[k] = 1;
            g.armyTable[2][k] = 1;
        }
        g.continentValue = {0, 1, 5, 0, 0, 0, 0};
        g.threatTable[threatField::kThreat][10] = 2;
        g.threatTable[threatField::kThreat][12] = 1;
        g.threatTable[threatField::kThreat][5] = 4;
        weighDefence(g, c.mode);
        for (auto [country, need] : c.need)
            EXPECT_EQ(g.defenceNeed[country], need)
                << "scenario " << c.scenario << " mode " << c.mode << " country " << country;
        EXPECT_EQ(g.threatTable[threatField::kThreat][10], 6);
        EXPECT_EQ(g.threatTable[threatField::kThreat][5], 4);
    }
    // A second call adds to the first.
    GameState g = freshState();
    setBoard(g, 2, {});
    g.continentValue = {0, 0, 0, 0, 0, 0, 5};
    g.threatTable[threatField::kThreat][40] = 1;
    weighDefence(g, 1);
    weighDefence(g, 1);
    EXPECT_EQ(g.defenceNeed[40], 3 + 9);
}

}  // namespace
}  // namespace velkor
