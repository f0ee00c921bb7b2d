// The general at the mouse who plays the hard computer's own decisions: it
// decides as the opponent would and carries the decision out through the
// clicks and numbers of a person, while the game still treats it as human.
#include "rules/computer_moves.h"
#include "ui/scripted/computer_general.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/board_invariants.h"
#include "core/program.h"
#include "files/files.h"
#include "opponent/opponent.h"
#include "rules/rules.h"
#include "tests/board_invariants.h"
#include "tests/opponent_boards.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

// ---- decisions in a fixed position ----

struct ComputerGeneralDecides : test::BoardFixture {
    // The seat is a human at the easy level here; the copy that shows what
    // the opponent decides makes him a computer at the hard level.
    void makeSeatHuman(int seat) {
        seat_ = seat;
        g.settings.kind[seat] = kHuman;
        g.settings.level = kEasy;
        g.currentPlayer = seat;
        g.currentKind = kHuman;
    }
    void copyAs(test::ScriptedSession& copy, int level) {
        copy.g = g;
        copy.g.settings.kind[seat_] = kComputer;
        copy.g.currentKind = kComputer;
        copy.g.settings.level = level;
        resetAiChoice(copy.g);
    }
    void expectSameBoard(const char* what) {
        for (int c = 1; c <= kCountries; ++c) {
            EXPECT_EQ(g.countryOwner[c], opponent.g.countryOwner[c]) << what << ", country " << c;
            EXPECT_EQ(g.armiesOn(c), opponent.g.armiesOn(c)) << what << ", country " << c;
        }
    }
    // The human's attack phase up to the first order, as the turn cycle
    // runs it.
    void orderFirstAttack() {
        checkAttackOptions(s);
        if (g.airborneChosen != 0)
            g.attackChosen = 1;
        else
            askAttack(s, 0);
        if (g.attackChosen == 1) orderAttack(s);
    }

    int seat_ = 2;
    test::ScriptedSession opponent;
};

TEST_F(ComputerGeneralDecides, DeploymentAndFirstAttackAreTheHardComputers) {
    test::midGameWorld(g);
    g.settings.airborne = 0;
    makeSeatHuman(3);
    copyAs(opponent, kHard);
    planDeployment(opponent.g, test::QuietPlacement());
    // The position tells the levels apart: the hard computer goes for the
    // human's Asian country, the easy one stays in Europe.
    ASSERT_EQ(opponent.g.aiAttacks, 1);
    ASSERT_EQ(std::make_pair(opponent.g.attackFrom, opponent.g.attackTo), std::make_pair(30, 31));
    test::ScriptedSession easy;
    copyAs(easy, kEasy);
    planDeployment(easy.g, test::QuietPlacement());
    ASSERT_EQ(std::make_pair(easy.g.attackFrom, easy.g.attackTo), std::make_pair(15, 16));

    ComputerGeneral general(s, p);
    deployNewArmies(s);
    expectSameBoard("after the deployment");
    orderFirstAttack();
    EXPECT_EQ(g.attackChosen, 1);
    EXPECT_EQ(g.attackFrom, 30);
    EXPECT_EQ(g.attackTo, 31);
    EXPECT_EQ(g.attackArmies, opponent.g.attackArmies);
    EXPECT_EQ(g.airborneAttack, 0);
    EXPECT_EQ(general.refusals, 0);
    // The game still sees a human at its own level.
    EXPECT_EQ(g.settings.kind[3], kHuman);
    EXPECT_EQ(g.settings.level, kEasy);
}

TEST_F(ComputerGeneralDecides, AnAirborneAssaultIsOrderedThroughTheOffer) {
    // Country 1 (20 armies) borders only 2; player 4's single country 30
    // lies out of reach by land: the computer takes it from the air.
    test::setBorders(g, {{1, 2}});
    test::setBoard(g, 3, {{1, 2, 20}, {2, 3, 1}, {30, 4, 5}});
    g.settings.powersMinusOne = 3;
    g.settings.kind = {0, kComputer, kComputer, kComputer, kComputer};
    g.settings.airborne = 1;
    g.settings.blitzkrieg = 1;
    g.airborneLeft = {0, 3, 3, 3, 3};
    g.newArmies = 3;
    makeSeatHuman(2);
    copyAs(opponent, kHard);
    planDeployment(opponent.g, test::QuietPlacement());
    ASSERT_EQ(opponent.g.aiAirborne, 1) << "the fixture no longer chooses an assault";

    ComputerGeneral general(s, p);
    deployNewArmies(s);
    expectSameBoard("after the deployment");
    orderFirstAttack();
    EXPECT_EQ(g.attackFrom, opponent.g.attackFrom);
    EXPECT_EQ(g.attackTo, 30);
    EXPECT_EQ(g.attackArmies, opponent.g.attackArmies);
    EXPECT_EQ(g.airborneAttack, 1);
    // A person's assault is paid from his contingent.
    EXPECT_EQ(g.airborneLeft[2], 2);
    EXPECT_EQ(general.refusals, 0);
}

TEST_F(ComputerGeneralDecides, TheTransferEndsOnTheHardComputersBoard) {
    struct Case {
        const char* what;
        void (*board)(GameState&);
    };
    const Case cases[] = {
        // South America's reserve of 30 in one country goes where the need is.
        {"mid-game world", test::midGameWorld},
        // A chain 5 - 6 - 7 - 8: the armies at one end must cross two
        // countries that hold a single army each.
        {"a chain",
         [](GameState& g) {
             test::setBorders(g, {{5, 6}, {6, 7}, {7, 8}, {8, 9}});
             test::setBoard(g, 1, {{5, 2, 25}, {6, 2, 1}, {7, 2, 1}, {8, 2, 1}, {9, 1, 12}});
             g.settings.powersMinusOne = 1;
             g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
             g.settings.blitzkrieg = 1;
         }},
    };
    for (const Case& c : cases) {
        loadScenario(kWorld);
        c.board(g);
        makeSeatHuman(2);
        copyAs(opponent, kHard);
        aiTransfer(opponent.g, ShownComputerMoves(opponent.session));
        bool moved = false;
        for (int k = 1; k <= kCountries; ++k) moved |= opponent.g.armiesOn(k) != g.armiesOn(k);
        ASSERT_TRUE(moved) << c.what << ": the fixture no longer transfers";

        ComputerGeneral general(s, p);
        // The human's transfers, as the turn cycle runs them.
        int transfers = 0;
        for (;;) {
            checkTransferPossible(s);
            askTransfer(s);
            if (g.transferPossible == 0 || g.transferChosen != 1) break;
            transferArmies(s);
            ASSERT_LT(++transfers, 100) << c.what;
        }
        expectSameBoard(c.what);
        EXPECT_GT(transfers, 0) << c.what;
        EXPECT_EQ(general.refusals, 0) << c.what;
        EXPECT_EQ(general.transfersLeftUndone, 0) << c.what;
    }
}

// ---- whole games ----

// Every battle, in order, with the board checked after it.
struct BattleLog : GameObserver {
    std::vector<std::tuple<int, int, int, int>> battles;  // from, to, armies, owner of `to` after
    std::string fault;
    void battleFought(Session& s) override {
        const GameState& g = s.g;
        battles.emplace_back(g.attackFrom, g.attackTo, g.attackArmies, g.countryOwner[g.attackTo]);
        if (fault.empty()) {
            const std::string f = boardFault(g);
            if (!f.empty()) fault = "after battle " + std::to_string(battles.size()) + ": " + f;
        }
    }
};

struct Lineup {
    int scenario, powers, humans, airborne, level;
    std::uint32_t seed;
};

struct Played {
    int exitStatus = -1;
    int winner = 0;
    BattleLog log;
    Table<int, kPlayers> kinds{};
    int refusals = -1, undone = -1, actions = 0;
};

// One game from the deal to "Start a new game ?". With `policyLevel` the
// human seats play the computer's decisions at that level; without it,
// every seat is a computer.
Played play(const Lineup& l, std::optional<int> policyLevel) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    t.platform.keepLog = false;
    test::GameSetup{.scenario = l.scenario,
                    .powers = l.powers,
                    .humans = policyLevel ? l.humans : 0,
                    .level = l.level,
                    .airborne = l.airborne,
                    .blitzkrieg = 1,
                    .seed = l.seed}
        .apply(t.session);
    Played r;
    t.session.observer = &r.log;
    HumanBot plain(t.session, t.platform, l.seed);
    std::optional<ComputerGeneral> general;
    if (policyLevel) {
        general.emplace(t.session, t.platform);
        general->level = *policyLevel;
    }
    r.exitStatus = runProgram(t.session);
    r.winner = t.g.countryOwner[1];
    for (int c = 1; c <= kCountries; ++c)
        EXPECT_EQ(t.g.countryOwner[c], r.winner) << "country " << c;
    for (int p = 1; p <= kPlayers; ++p) r.kinds[p] = t.g.settings.kind[p];
    if (general) {
        r.refusals = general->refusals;
        r.undone = general->transfersLeftUndone;
        r.actions = general->actions;
    }
    return r;
}

TEST(ComputerGeneralGame, SeededGamesPlayToTheEndWithASoundBoard) {
    const Lineup lineups[] = {
        {kWorld, 4, 1, 1, kHard, 7},
        {kEurope, 3, 1, 0, kMedium, 11},
        {kWorld, 4, 2, 1, kMedium, 3},
        {kEurope, 2, 2, 1, kEasy, 5},
        // A transfer phase that ended with nothing left to transfer once
        // carried its plan into a later turn, whose clicks were refused
        // for ever.
        {kEurope, 3, 1, 1, kEasy, 882},
    };
    for (const Lineup& l : lineups) {
        const std::string what = "scenario " + std::to_string(l.scenario) + ", " +
                                 std::to_string(l.powers) + " powers, seed " +
                                 std::to_string(l.seed);
        const Played r = play(l, kHard);
        EXPECT_EQ(r.exitStatus, 0) << what;
        EXPECT_TRUE(r.winner >= 1 && r.winner <= l.powers) << what;
        EXPECT_EQ(r.log.fault, "") << what;
        EXPECT_GT(r.log.battles.size(), 10u) << what;
        EXPECT_GT(r.actions, 0) << what;
        EXPECT_EQ(r.refusals, 0) << what;
        EXPECT_EQ(r.undone, 0) << what;
        for (int p = 1; p <= l.humans; ++p) EXPECT_EQ(r.kinds[p], kHuman) << what;
    }
}

// Where the opponent treats humans and computers alike (two powers play the
// easy level, and without airborne assaults nothing else tells them apart),
// a human seat under the policy at the easy level plays exactly the game
// that seat would play as a computer: every battle the same.
TEST(ComputerGeneralGame, PlaysTheComputersOwnGameMoveForMove) {
    for (const Lineup& l :
         {Lineup{kWorld, 2, 1, 0, kHard, 21}, Lineup{kEurope, 2, 1, 0, kEasy, 4}}) {
        const Played human = play(l, kEasy);
        const Played computer = play(l, std::nullopt);
        EXPECT_EQ(human.kinds[1], kHuman);
        EXPECT_EQ(computer.kinds[1], kComputer);
        EXPECT_GT(human.actions, 0);
        EXPECT_EQ(human.winner, computer.winner);
        EXPECT_EQ(human.log.battles, computer.log.battles) << "seed " << l.seed;
        EXPECT_EQ(human.refusals, 0);
    }
}

}  // namespace
}  // namespace velkor
