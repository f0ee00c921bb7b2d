// The computer's deployment and its choice of attacks: scores and margins,
// the passes by mode, the placement plan, the decision to go on attacking,
// and airborne assaults.
#include <gtest/gtest.h>

#include <numeric>

#include "opponent/opponent.h"
#include "rules/computer_moves.h"
#include "tests/opponent_boards.h"
#include "tests/support.h"

namespace velkor {
namespace {

using test::setBoard;
using test::setBorders;

int pairIndex(const GameState& g, int from, int to) {
    for (int k = 1; k <= kMaxPairs; ++k)
        if (g.borderPairs[k].from == from && g.borderPairs[k].to == to) return k;
    ADD_FAILURE() << "no pair " << from << " -> " << to;
    return 0;
}

void expectWorkTablesClear(const GameState& g) {
    const GameState fresh;
    EXPECT_EQ(g.threatTable, fresh.threatTable);
    EXPECT_EQ(g.groupMatrix, fresh.groupMatrix);
    EXPECT_EQ(g.groupCount, 0);
    EXPECT_EQ(g.attackOptions, fresh.attackOptions);
    EXPECT_EQ(g.defenceNeed, fresh.defenceNeed);
    EXPECT_EQ(g.groupNeed, fresh.groupNeed);
    EXPECT_EQ(g.shareOf, fresh.shareOf);
    EXPECT_EQ(g.allotment, fresh.allotment);
    EXPECT_EQ(g.continentValue, fresh.continentValue);
    EXPECT_EQ(g.ownerCounts, fresh.ownerCounts);
    EXPECT_EQ(g.needTotal, 0);
    for (int k = 1; k <= kSortEntries; ++k) EXPECT_EQ(g.sortTable[k].key, 0) << k;
}

struct OpponentChoice : ::testing::Test {
    void SetUp() override {
        g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
        g.settings.level = kMedium;
        g.settings.airborne = 0;
        g.settings.scenario = kWorld;
        g.airborneLeft = {0, 3, 3, 3, 3};
        g.currentPlayer = 2;
        g.currentKind = kComputer;
    }
    // Runs the deployment without showing it and returns what each country
    // received.
    std::array<int, kCountries + 1> deploy(int newArmies) {
        std::array<int, kCountries + 1> before{};
        for (int c = 1; c <= kCountries; ++c) before[c] = g.armiesOn(c);
        g.newArmies = static_cast<std::int16_t>(newArmies);
        planDeployment(s.g, test::QuietPlacement());
        std::array<int, kCountries + 1> placed{};
        for (int c = 1; c <= kCountries; ++c) placed[c] = g.armiesOn(c) - before[c];
        return placed;
    }
    void expectAttack(int from, int to, int armies, const std::string& what) {
        EXPECT_EQ(g.aiAttacks, 1) << what;
        EXPECT_EQ(g.aiAirborne, 0) << what;
        EXPECT_EQ(g.attackFrom, from) << what;
        EXPECT_EQ(g.attackTo, to) << what;
        EXPECT_EQ(g.attackArmies, armies) << what;
    }

    test::ScriptedSession t;
    GameState& g = t.g;
    Session& s = t.session;
};

TEST_F(OpponentChoice, WorkedScoreOfTwelve) {
    // Margin 3 (+3), standing 2 in the target's range (+2), a human at
    // medium level with airborne assaults on (+3), who holds all but one
    // country of the range (+2) and 3 countries in all (+2).
    g.settings.level = kMedium;
    g.settings.airborne = 1;
    setBorders(g, {{10, 11}});
    setBoard(g, 3, {{10, 2, 10}, {11, 1, 3}, {12, 1, 8}, {13, 1, 9}});
    rateContinents(g);
    rateOptions(g, 1);
    const int k = pairIndex(g, 10, 11);
    const auto& o = g.attackOptions;
    EXPECT_EQ(o[2][k], 1);
    EXPECT_EQ(o[3][k], 3);
    EXPECT_EQ(o[4][k], 10);
    EXPECT_EQ(o[5][k], 3);
    EXPECT_EQ(o[6][k], 2);
    EXPECT_EQ(o[7][k], 3);
    EXPECT_EQ(o[8][k], 1);
    EXPECT_EQ(o[9][k], kHuman);
    EXPECT_EQ(o[1][k], 12);
    // The way back is no option: 11 is not own.
    EXPECT_EQ(o[2][pairIndex(g, 11, 10)], 0);
    EXPECT_EQ(o[1][pairIndex(g, 11, 10)], 0);
}

TEST_F(OpponentChoice, GripAndHumanBonusesByLevelAndAirborneSwitch) {
    // 38 (10 armies) against 39 (3 armies) of a power holding all of
    // 39..42: margin 3 (+3) and a defender of 4 countries (+1).
    struct Case {
        int level;
        int defenderKind;
        int airborne;
        int score;
    };
    const Case cases[] = {
        {kEasy, kComputer, 0, 4 + 3},    {kMedium, kComputer, 1, 4},
        {kMedium, kHuman, 1, 4 + 3 + 3}, {kMedium, kHuman, 0, 4 + 3},
        {kHard, kHuman, 0, 4 + 3 + 3},   {kHard, kComputer, 1, 4},
        {kEasy, kHuman, 1, 4 + 3},
    };
    for (const Case& c : cases) {
        SetUp();
        g.settings.level = c.level;
        g.settings.kind[1] = c.defenderKind;
        g.settings.airborne = c.airborne;
        setBorders(g, {{38, 39}});
        setBoard(g, 3, {{38, 2, 10}, {39, 1, 3}, {40, 1, 1}, {41, 1, 1}, {42, 1, 1}});
        rateContinents(g);
        rateOptions(g, 1);
        const int k = pairIndex(g, 38, 39);
        EXPECT_EQ(g.attackOptions[attackField::kGrip][k], 2);
        EXPECT_EQ(g.attackOptions[attackField::kScore][k], c.score)
            << "level " << c.level << ", kind " << c.defenderKind << ", airborne " << c.airborne;
        g.attackOptions = {};
        g.ownerCounts = {};
    }
}

TEST_F(OpponentChoice, MarginsAndThePassesOfEachMode) {
    struct Case {
        int mode;
        int own;
        int defenders;
        int margin;
        bool taken;
    };
    const Case cases[] = {
        {1, 10, 3, 3, true},   // 9 / 3
        {1, 10, 4, 2, true},   // 9 / 4 = 2.25: pass 2
        {3, 10, 4, 2, false},  // mode 3 has pass 1 only
        {3, 10, 3, 3, true},   //
        {3, 6, 2, 2, false},   // 2.5 gives 2
        {3, 8, 2, 4, true},    // 3.5 gives 4
        {2, 5, 3, 1, true},    // 5 - 3 - 1: pass 3
        {4, 5, 3, 1, true},    //
        {1, 5, 3, 1, false},   // 4 / 3
        {4, 4, 3, 0, false},   //
        {2, 2, 1, 0, false},   //
    };
    for (const Case& c : cases) {
        SetUp();
        std::string what = "mode " + std::to_string(c.mode) + ", " + std::to_string(c.own) +
                           " vs " + std::to_string(c.defenders);
        setBorders(g, {{38, 39}});
        setBoard(g, 3, {{38, 2, c.own}, {39, 1, c.defenders}});
        g.newArmies = 0;
        rateOptions(g, c.mode);
        EXPECT_EQ(g.attackOptions[attackField::kMargin][pairIndex(g, 38, 39)], c.margin) << what;
        g.attackOptions = {};
        g.ownerCounts = {};
        chooseAttack(s.g, c.mode, test::QuietPlacement());
        if (c.taken)
            expectAttack(38, 39, c.own - 1, what);
        else
            EXPECT_EQ(g.aiAttacks, 0) << what;
        resetAiChoice(s.g);
    }
}

TEST_F(OpponentChoice, EqualScoresGoToTheLowerPairIndex) {
    struct Case {
        int armiesOn30;
        int from;
        int to;
    };
    // 2 -> 3 and 30 -> 31 score alike at 10 armies each; 14 armies give
    // 30 -> 31 margin 4 and the better score.
    const Case cases[] = {{10, 2, 3}, {14, 30, 31}};
    for (const Case& c : cases) {
        SetUp();
        setBorders(g, {{2, 3}, {30, 31}});
        setBoard(g, 4, {{2, 2, 10}, {3, 1, 3}, {30, 2, c.armiesOn30}, {31, 1, 3}});
        chooseAttack(s.g, 3, test::QuietPlacement());
        const int armies = c.from == 2 ? 9 : c.armiesOn30 - 1;
        expectAttack(c.from, c.to, armies, std::to_string(c.armiesOn30) + " armies on 30");
        resetAiChoice(s.g);
    }
}

TEST_F(OpponentChoice, WithoutAWholeContinentAllNewArmiesGoToTheAttack) {
    setBorders(g, {{5, 6}, {20, 21}});
    setBoard(g, 3, {{5, 2, 2}, {6, 1, 2}, {20, 2, 1}, {21, 3, 9}});
    const auto placed = deploy(7);
    EXPECT_EQ(placed[5], 7);
    EXPECT_EQ(std::accumulate(placed.begin(), placed.end(), 0), 7);
    expectAttack(5, 6, 8, "first attack");
    expectWorkTablesClear(g);
}

TEST_F(OpponentChoice, AnAttackFromAGroupAbove21StillReceivesTheNewArmies) {
    // Own countries 1..22 lie apart, so 22 is group 22, which no allotment
    // reaches; its attack is the only one. The new armies must not vanish.
    setBorders(g, {{22, 23}});
    setBoard(g, 1, {});
    for (int c = 1; c <= 22; ++c) {
        g.armyTable[2][c] = 0;
        g.countryOwner[c] = 2;
        g.armyTable[3][c] = c == 22 ? 20 : 1;
    }
    const auto placed = deploy(7);
    EXPECT_EQ(placed[22], 7);
    EXPECT_EQ(std::accumulate(placed.begin(), placed.end(), 0), 7);
    expectAttack(22, 23, 19, "group 22");
}

TEST_F(OpponentChoice, GroupsShareTheNewArmiesByTheNeedOfTheirWholeContinents) {
    // Player 2 holds 10..13 and 39..42 whole, two groups with threats on 13
    // (from 14 and 21) and on 42 (from 38), tripled. The attack 13 -> 21
    // takes its group's allotment; the other group's goes onto 42, the from
    // country of its only option. Halves are rounded from the exact ratio:
    // a single-precision share would turn 6 x 21 / 36 = 3.5 into 3.4999998.
    struct Case {
        int newArmies;
        int on14, on38;  // threats on13: on14 + 1 - 10, on 42: on38 - 1
        int to13, to42;
    };
    const Case cases[] = {
        {5, 20, 12, 3, 2},  // 2.5 and 2.5 give 2 and 2; the walk adds one to group 1
        {3, 20, 12, 1, 2},  // 1.5 and 1.5 give 2 and 2; the walk takes one from group 1
        {4, 20, 12, 2, 2},  //
        {0, 20, 12, 0, 0},  //
        {6, 14, 8, 2, 4},   // 2.5 and 3.5 give 2 and 4, where single precision gives 3 and 3
    };
    for (const Case& c : cases) {
        SetUp();
        g.settings.level = kEasy;
        setBorders(g, {{10, 11},
                       {11, 12},
                       {12, 13},
                       {13, 14},
                       {13, 21},
                       {39, 40},
                       {40, 41},
                       {41, 42},
                       {42, 38}});
        setBoard(g, 3,
                 {{10, 2, 1},
                  {11, 2, 1},
                  {12, 2, 1},
                  {13, 2, 10},
                  {39, 2, 1},
                  {40, 2, 1},
                  {41, 2, 1},
                  {42, 2, 1},
                  {14, 1, c.on14},
                  {21, 1, 1},
                  {38, 1, c.on38}});
        const auto placed = deploy(c.newArmies);
        const std::string what = std::to_string(c.newArmies) + " new armies";
        EXPECT_EQ(placed[13], c.to13) << what;
        EXPECT_EQ(placed[42], c.to42) << what;
        EXPECT_EQ(std::accumulate(placed.begin(), placed.end(), 0), c.newArmies) << what;
        expectAttack(13, 21, 10 + c.to13 - 1, what);
        expectWorkTablesClear(g);
    }
}

TEST_F(OpponentChoice, WithoutAnAttackTheNewArmiesFollowTheDefenceNeed) {
    // Eight own countries of one army, each facing its own enemy: needs of
    // 50 each, 60 on country 5; 30 has no need. No margin comes above 0.
    struct Case {
        int newArmies;
        std::array<int, 9> expected;  // countries 1..8
    };
    const Case cases[] = {
        // Every share rounds to 0: one army each to the largest needs,
        // the lower number first among equals.
        {3, {0, 1, 1, 0, 0, 1, 0, 0, 0}},
        // 12 x 50 / 410 = 1.46 and 12 x 60 / 410 = 1.76 give 9; the walk
        // adds one to each of 1, 2 and 3.
        {12, {0, 2, 2, 2, 1, 2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        g.settings.level = kEasy;
        setBorders(g, {{1, 21}, {2, 22}, {3, 23}, {4, 24}, {5, 25}, {6, 26}, {7, 27}, {8, 28}});
        setBoard(g, 3,
                 {{1, 2, 1},
                  {2, 2, 1},
                  {3, 2, 1},
                  {4, 2, 1},
                  {5, 2, 1},
                  {6, 2, 1},
                  {7, 2, 1},
                  {8, 2, 1},
                  {30, 2, 1},
                  {21, 1, 26},
                  {22, 1, 26},
                  {23, 1, 26},
                  {24, 1, 26},
                  {25, 1, 31},
                  {26, 1, 26},
                  {27, 1, 26},
                  {28, 1, 26}});
        const auto placed = deploy(c.newArmies);
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(placed[k], c.expected[k]) << c.newArmies << " new armies, country " << k;
        EXPECT_EQ(placed[30], 0);
        EXPECT_EQ(std::accumulate(placed.begin(), placed.end(), 0), c.newArmies);
        EXPECT_EQ(g.aiAttacks, 0);
        expectWorkTablesClear(g);
    }
}

TEST_F(OpponentChoice, FurtherAttacksOnlyWhileSpareArmiesExceedTheThreat) {
    struct Case {
        const char* what;
        std::initializer_list<test::Holding> board;
        int foreignOwner;  // owner of every unlisted country
        bool attacks;
        int from, to, armies;
    };
    const Case cases[] = {
        // Spare 10 against a threat of 1 + 20 - 11 = 10: no further attack.
        {"spare equals threat", {{5, 2, 11}, {6, 3, 1}, {7, 3, 20}}, 4, false, 0, 0, 0},
        {"spare above threat", {{5, 2, 11}, {6, 3, 1}, {7, 3, 19}}, 4, true, 5, 6, 10},
        // Margin 2 is not enough after the first attack.
        {"margin 2", {{5, 2, 9}, {6, 3, 4}, {7, 2, 1}}, 4, false, 0, 0, 0},
        // End game: at most 4 foreign countries and more armies than all
        // others together: margin 5 - 3 - 1 = 1 is enough.
        {"end game", {{5, 2, 5}, {6, 1, 3}, {7, 2, 1}, {8, 1, 1}, {9, 1, 1}}, 2, true, 5, 6, 4},
        {"five foreign countries",
         {{5, 2, 5}, {6, 1, 3}, {7, 2, 1}, {8, 1, 1}, {9, 1, 1}, {10, 1, 1}, {11, 1, 1}},
         2,
         false,
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SetUp();
        setBorders(g, {{5, 6}, {5, 7}});
        setBoard(g, c.foreignOwner, c.board);
        chooseNextAttack(s.g);
        if (c.attacks)
            expectAttack(c.from, c.to, c.armies, c.what);
        else
            EXPECT_EQ(g.aiAttacks, 0) << c.what;
        expectWorkTablesClear(g);
        resetAiChoice(s.g);
    }
}

TEST_F(OpponentChoice, AirborneAssaultsByPriorityFromTheStrongestCountry) {
    // Country 1 is the strongest own country and borders only 2, a country
    // of the big player 3; everything else lies out of reach by land.
    struct Case {
        const char* what;
        std::vector<test::Holding> extra;
        int level;
        int newArmies;
        int airborneTo;  // 0 = the ordinary attack 1 -> 2 stays
    };
    // Player 4 holds all of 39..42; one own country in every other range
    // keeps player 3 from holding one whole.
    const std::vector<test::Holding> computerHoldsAustralia = {{39, 4, 1}, {40, 4, 1}, {41, 4, 1},
                                                               {42, 4, 1}, {5, 4, 1},  {13, 2, 1},
                                                               {20, 2, 1}, {26, 2, 1}, {38, 2, 1}};
    const Case cases[] = {
        {"a power of one country", {{30, 4, 5}}, kMedium, 0, 30},
        // 15 / 10 = 1.5 gives margin 2; 15 / 11 gives 1.
        {"margin 1.5", {{1, 2, 16}, {6, 2, 10}, {30, 4, 10}}, kMedium, 0, 30},
        {"margin below 1.5", {{1, 2, 16}, {6, 2, 10}, {30, 4, 11}}, kMedium, 0, 0},
        // Own 20 armies against its 12: margin 2, but not twice as strong.
        {"strong single country", {{30, 4, 12}}, kMedium, 0, 0},
        {"twice as strong", {{30, 4, 12}, {6, 2, 4}}, kMedium, 0, 30},
        {"two of equal priority", {{30, 4, 5}, {25, 1, 5}}, kMedium, 0, 25},
        {"a power of two countries", {{30, 4, 1}, {33, 4, 1}}, kMedium, 0, 30},
        // The first of the list stands for all: the strong single country
        // of player 4 makes the weak pair of player 1 look too strong.
        {"one power stands for all", {{30, 4, 50}, {33, 1, 1}, {35, 1, 1}}, kMedium, 0, 0},
        {"without 4's country", {{33, 1, 1}, {35, 1, 1}}, kMedium, 0, 33},
        // A grip on a whole range: humans at every level, computers only at
        // easy level and only with more than 39 new armies. One own country
        // in every other range keeps player 3 from holding one whole.
        {"human's whole range",
         {{39, 1, 1}, {40, 1, 1}, {41, 1, 1}, {42, 1, 1}, {5, 1, 1}},
         kMedium,
         0,
         39},
        {"computer's whole range, easy, 40 new armies", computerHoldsAustralia, kEasy, 40, 39},
        {"computer's whole range, easy, 39 new armies", computerHoldsAustralia, kEasy, 39, 0},
        {"computer's whole range, medium", computerHoldsAustralia, kMedium, 40, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        g.settings.airborne = 1;
        g.settings.level = c.level;
        g.settings.kind[4] = kComputer;
        g.newArmies = static_cast<std::int16_t>(c.newArmies);
        setBorders(g, {{1, 2}});
        setBoard(g, 3, {{1, 2, 20}, {2, 3, 1}});
        for (const test::Holding& h : c.extra) {
            g.armyTable[g.countryOwner[h.country] + 1][h.country] = 0;
            g.countryOwner[h.country] = static_cast<std::uint8_t>(h.owner);
            g.armyTable[h.owner + 1][h.country] = static_cast<std::int16_t>(h.armies);
        }
        chooseAttack(s.g, 3, test::QuietPlacement());
        const int sent = g.armiesOn(1) - 1;
        EXPECT_EQ(g.aiAttacks, 1) << c.what;
        EXPECT_EQ(g.attackFrom, 1) << c.what;
        if (c.airborneTo != 0) {
            EXPECT_EQ(g.aiAirborne, 1) << c.what;
            EXPECT_EQ(g.attackTo, c.airborneTo) << c.what;
        } else {
            EXPECT_EQ(g.aiAirborne, 0) << c.what;
            EXPECT_EQ(g.attackTo, 2) << c.what;
        }
        EXPECT_EQ(g.attackArmies, sent) << c.what;
        // Only the order of the attack uses up the contingent.
        EXPECT_EQ(g.airborneLeft[2], 3) << c.what;
        expectWorkTablesClear(g);
        resetAiChoice(s.g);
    }
}

TEST_F(OpponentChoice, AirborneNeedsTheSwitchAContingentAndNoDecisiveAttack) {
    struct Case {
        const char* what;
        int airborne;
        int left;
        int levelOfPlay;
        int ownerOf2;  // 1 holds only country 2: a decisive attack
        bool airborneChosen;
    };
    const Case cases[] = {
        {"all set", 1, 3, kMedium, 3, true},
        {"switch off", 0, 3, kMedium, 3, false},
        {"contingent used up", 1, 0, kMedium, 3, false},
        {"decisive ordinary attack", 1, 3, kMedium, 1, false},
        // The hard level's contingent never shrinks, so one left is as good
        // as three turn after turn.
        {"hard level", 1, 1, kHard, 3, true},
    };
    for (const Case& c : cases) {
        SetUp();
        g.settings.airborne = c.airborne;
        g.settings.level = c.levelOfPlay;
        g.airborneLeft[2] = static_cast<std::uint8_t>(c.left);
        setBorders(g, {{1, 2}});
        setBoard(g, 3, {{1, 2, 20}, {2, c.ownerOf2, 1}, {30, 4, 5}});
        for (int turn = 1; turn <= 3; ++turn) {
            chooseAttack(s.g, 3, test::QuietPlacement());
            EXPECT_EQ(g.aiAttacks, 1) << c.what;
            EXPECT_EQ(g.aiAirborne, c.airborneChosen ? 1 : 0) << c.what << ", turn " << turn;
            EXPECT_EQ(g.attackTo, c.airborneChosen ? 30 : 2) << c.what;
            resetAiChoice(s.g);
        }
    }
}

TEST_F(OpponentChoice, ResetForgetsTheWholeChoice) {
    g.aiAttacks = g.aiAirborne = 1;
    g.attackFrom = 3;
    g.attackTo = 4;
    g.attackArmies = 5;
    g.attackerArmies = 6;
    g.defenderArmies = 7;
    resetAiChoice(s.g);
    EXPECT_EQ(g.aiAttacks + g.aiAirborne + g.attackFrom + g.attackTo + g.attackArmies +
                  g.attackerArmies + g.defenderArmies,
              0);
}

using OpponentOnTheWorldMap = test::BoardFixture;

TEST_F(OpponentOnTheWorldMap, TheShownDeploymentPlacesExactlyTheNewArmies) {
    test::midGameWorld(g);
    const auto before = g.armyTable;
    planDeployment(s.g, ShownComputerMoves(s));
    // What reached the board plus what the plan may still hold.
    int placed = 0;
    for (int c = 1; c <= kCountries; ++c) {
        placed += g.armyTable[3][c] - before[3][c] + g.deploymentPlan[c];
        for (int row : {2, 4, 5}) EXPECT_EQ(g.armyTable[row][c], before[row][c]) << c;
    }
    EXPECT_EQ(placed, 11);
    EXPECT_EQ(g.aiAttacks, 1);
    EXPECT_EQ(g.countryOwner[g.attackFrom], 2);
    EXPECT_NE(g.countryOwner[g.attackTo], 2);
    EXPECT_TRUE(isNeighbour(g, g.attackFrom, g.attackTo));
    EXPECT_EQ(g.attackArmies, g.armiesOn(g.attackFrom) - 1);
    expectWorkTablesClear(g);
}

}  // namespace
}  // namespace velkor
