// The advisor: its moves are always ones the game accepts, the same position
// and budget give the same move, and asking for advice leaves the game's
// course as it was.
#include "opponent/advisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "files/files.h"
#include "rules/rules.h"
#include "tests/opponent_boards.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "ui/advice_model.h"
#include "ui/scripted/computer_general.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

// ---- one position ----

struct AdvisorDecides : test::BoardFixture {
    void SetUp() override {
        test::BoardFixture::SetUp();
        test::midGameWorld(g);
        g.turnOrder = {0, 1, 2, 3, 4};
        // The human seat, player 1, to move.
        g.currentPlayer = 1;
        g.currentKind = kHuman;
        g.numberLimit = 9;
    }
};

bool sameAdvice(const Advice& a, const Advice& b) {
    if (a.kind != b.kind || !(a.attack == b.attack) || a.occupyArmies != b.occupyArmies ||
        a.placements.size() != b.placements.size() || a.moves.size() != b.moves.size())
        return false;
    for (std::size_t k = 0; k < a.placements.size(); ++k)
        if (a.placements[k].country != b.placements[k].country ||
            a.placements[k].armies != b.placements[k].armies)
            return false;
    for (std::size_t k = 0; k < a.moves.size(); ++k)
        if (a.moves[k].from != b.moves[k].from || a.moves[k].to != b.moves[k].to ||
            a.moves[k].armies != b.moves[k].armies)
            return false;
    return true;
}

TEST_F(AdvisorDecides, TheSamePositionAndBudgetGiveTheSameMove) {
    AdvisorBudget budget;
    budget.playouts = 60;
    budget.seed = 7;
    const GameState before = g;
    for (AdvicePromptKind kind :
         {AdvicePromptKind::kDeploy, AdvicePromptKind::kAttack, AdvicePromptKind::kTransfer}) {
        Advisor first(budget), second(budget);
        const Advice a = adviseOn(kind, g, first);
        // A second question to the same advisor, and a fresh advisor.
        EXPECT_TRUE(sameAdvice(a, adviseOn(kind, g, first))) << static_cast<int>(kind);
        EXPECT_TRUE(sameAdvice(a, adviseOn(kind, g, second))) << static_cast<int>(kind);
        // A decision with one candidate needs no look-ahead.
        EXPECT_TRUE(a.candidates == 1 || first.playoutsPlayed() > 0) << static_cast<int>(kind);
        EXPECT_GE(a.candidates, 1);
    }
    // The advice is taken on copies: the position is as it was.
    for (int c = 1; c <= kCountries; ++c) {
        EXPECT_EQ(g.countryOwner[c], before.countryOwner[c]);
        EXPECT_EQ(g.armiesOn(c), before.armiesOn(c));
    }
    EXPECT_EQ(g.cardDeck, before.cardDeck);
}

// What the player cannot see may differ without changing the advice: which
// of the unseen cards the other powers hold (how many they hold is seen) and
// the order of the cards still to come.
TEST_F(AdvisorDecides, TheHiddenCardsDoNotChangeTheAdvice) {
    AdvisorBudget budget;
    budget.playouts = 60;
    budget.seed = 7;
    const int other = g.currentPlayer == 1 ? 2 : 1;
    GameState mine = g;
    layCardDeck(s);
    mine.cardDeck = g.cardDeck;
    mine.cardsHeld[other] = {0, 2, 0, 0, 0};
    // The same unseen cards, lying elsewhere: a card of kind 2 and one of
    // kind 3 in the other's hand, the two of kind 1 in the deck instead.
    GameState theirs = mine;
    theirs.cardsHeld[other] = {0, 0, 1, 1, 0};
    bool second = false, third = false;
    for (int i = mine.nextCard + 1; i <= kCards; ++i) {
        if (!second && theirs.cardDeck[i] == 2) second = true, theirs.cardDeck[i] = 1;
        if (!third && theirs.cardDeck[i] == 3) third = true, theirs.cardDeck[i] = 1;
    }
    ASSERT_TRUE(second && third);
    std::reverse(theirs.cardDeck.begin() + mine.nextCard + 1, theirs.cardDeck.end());
    for (AdvicePromptKind kind :
         {AdvicePromptKind::kDeploy, AdvicePromptKind::kAttack, AdvicePromptKind::kTransfer}) {
        Advisor first(budget), second(budget);
        EXPECT_TRUE(sameAdvice(adviseOn(kind, mine, first), adviseOn(kind, theirs, second)))
            << static_cast<int>(kind);
    }
}

TEST_F(AdvisorDecides, ADeploymentPlacesEveryArmyOnOwnCountries) {
    AdvisorBudget budget;
    budget.playouts = 40;
    for (int armies : {0, 1, 9, 40}) {
        Advisor advisor(budget);
        const Advice a = advisor.deployment(g, armies);
        int placed = 0;
        for (const Placement& p : a.placements) {
            EXPECT_EQ(g.countryOwner[p.country], 1) << armies;
            EXPECT_GT(p.armies, 0) << armies;
            placed += p.armies;
        }
        EXPECT_LE(placed, armies);
        EXPECT_GE(a.candidates, 1);
    }
}

TEST_F(AdvisorDecides, SentencesSayTheMoveInTheGamesWords) {
    g.attackFrom = 30;
    g.attackTo = 29;
    g.attackerArmies = 5;
    struct Case {
        Advice advice;
        const char* sentence;
        std::vector<int> marked;
    };
    Advice deploy;
    deploy.kind = Advice::Kind::kDeploy;
    deploy.placements = {{30, 7}};
    deploy.attack = {true, false, 30, 29, 8};
    Advice two = deploy;
    two.placements = {{30, 6}, {4, 1}};
    two.attack = {};
    Advice attack;
    attack.kind = Advice::Kind::kAttack;
    attack.attack = {true, true, 4, 11, 3};
    Advice end;
    end.kind = Advice::Kind::kAttack;
    Advice move;
    move.kind = Advice::Kind::kTransfer;
    move.moves = {{31, 30, 4}, {32, 31, 2}};
    Advice none;
    none.kind = Advice::Kind::kTransfer;
    const std::string& n30 = g.countryNames[30];
    const std::string& n29 = g.countryNames[29];
    const std::string& n31 = g.countryNames[31];
    const std::string& n32 = g.countryNames[32];
    const std::string& n4 = g.countryNames[4];
    const std::string& n11 = g.countryNames[11];
    const std::vector<std::pair<Advice, std::string>> cases{
        {deploy,
         "Place 7 armies on " + n30 + ", then attack " + n29 + " from " + n30 + " with 8 armies."},
        {two, "Place 6 armies on " + n30 + " and 1 army on " + n4 + ", and make no attack."},
        {attack, "Attack " + n11 + " from " + n4 + " with 3 armies in an airborne assault."},
        {end, "End your attacks."},
        {move, "Move 4 armies from " + n31 + " to " + n30 + ", then 2 armies from " + n32 + " to " +
                   n31 + "."},
        {none, "Leave your armies where they are."},
        {Advisor::occupation(g), "Move 4 armies from " + n30 + " to " + n29 + "."},
    };
    for (const auto& [advice, sentence] : cases) EXPECT_EQ(adviceSentence(g, advice), sentence);
    EXPECT_EQ(adviceCountries(g, deploy), (std::vector<int>{30, 29}));
    EXPECT_EQ(adviceCountries(g, move), (std::vector<int>{31, 30, 32}));
    EXPECT_EQ(adviceCountries(g, Advisor::occupation(g)), (std::vector<int>{30, 29}));
    EXPECT_TRUE(adviceCountries(g, end).empty());
}

// ---- whole games ----

struct Lineup {
    int scenario, powers, airborne, level;
    std::uint32_t seed;
};

struct Battles : GameObserver {
    std::vector<std::vector<int>> seen;
    void battleFought(Session& s) override {
        std::vector<int> b{s.g.attackFrom, s.g.attackTo};
        for (int c = 1; c <= kCountries; ++c) {
            b.push_back(s.g.countryOwner[c]);
            b.push_back(s.g.armiesOn(c));
        }
        seen.push_back(std::move(b));
    }
};

struct Played {
    int exitStatus = -1;
    int winner = 0;
    Battles battles;
    int refusals = -1, undone = -1;
    std::map<AdvicePromptKind, int> prompts;
    std::vector<std::string> sentences;
    int markedWhileOpen = 0;
    int marksLeftOver = 0;
};

enum class Seat { kComputerPolicy, kAdvisorPolicy, kComputerPolicyAskingAdvice };

// One game of a human seat (slot 1) against computers, to the end.
Played play(const Lineup& l, Seat seat) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    t.session.advicePlayouts = 8;
    test::GameSetup{.scenario = l.scenario,
                    .powers = l.powers,
                    .level = l.level,
                    .airborne = l.airborne,
                    .blitzkrieg = 1,
                    .seed = l.seed}
        .apply(t.session);
    Played r;
    t.session.observer = &r.battles;
    HumanBot plain(t.session, t.platform, l.seed);
    ComputerGeneral general(t.session, t.platform);
    AdvisorBudget budget;
    budget.playouts = 8;
    budget.seed = l.seed;
    Advisor advisor(budget);
    if (seat == Seat::kAdvisorPolicy) general.advisor = &advisor;
    const auto act = t.platform.whenIdle;
    bool asked = false;
    t.platform.whenIdle = [&](WaitKind kind) {
        const AdvicePromptKind prompt = openAdvicePrompt(t.session);
        SpielModel& w = t.session.w.spiel;
        if (seat == Seat::kComputerPolicyAskingAdvice && w.mnuAdvice.enabled && !asked) {
            // Each prompt: first the advice, then the move.
            if (!w.adviceMarks.empty()) ++r.marksLeftOver;
            t.platform.chooseMenu("Advice");
            asked = true;
            return;
        }
        if (asked) {
            if (!w.adviceMarks.empty()) ++r.markedWhileOpen;
            asked = false;
        }
        if (prompt != AdvicePromptKind::kNone) {
            ++r.prompts[prompt];
            if (seat == Seat::kAdvisorPolicy) {
                Advisor quick(AdvisorBudget{4, 1, 0});
                const std::string sentence = adviceSentence(t.g, adviseOn(prompt, t.g, quick));
                EXPECT_FALSE(sentence.empty());
            }
        }
        act(kind);
    };
    r.exitStatus = runProgram(t.session);
    r.winner = t.g.countryOwner[1];
    r.refusals = general.refusals;
    r.undone = general.transfersLeftUndone;
    for (const std::string& line : t.platform.log)
        if (line.rfind("msgbox Advice: ", 0) == 0) r.sentences.push_back(line.substr(15));
    return r;
}

// Every move the advisor proposes is carried out through the clicks and
// numbers of a person, and the game takes each one: a refused click or
// number would count as a refusal. The games run through every prompt the
// advisor answers.
TEST(AdvisorGame, TheGameAcceptsEveryMoveItProposes) {
    std::map<AdvicePromptKind, int> prompts;
    for (const Lineup& l : {Lineup{kWorld, 4, 1, kHard, 3}, Lineup{kEurope, 3, 0, kMedium, 11},
                            Lineup{kWorld, 3, 0, kEasy, 5}, Lineup{kEurope, 4, 1, kEasy, 8}}) {
        const Played r = play(l, Seat::kAdvisorPolicy);
        EXPECT_EQ(r.exitStatus, 0) << "seed " << l.seed;
        EXPECT_EQ(r.refusals, 0) << "seed " << l.seed;
        EXPECT_EQ(r.undone, 0) << "seed " << l.seed;
        EXPECT_GT(r.battles.seen.size(), 10u) << "seed " << l.seed;
        for (const auto& [kind, n] : r.prompts) prompts[kind] += n;
    }
    for (AdvicePromptKind kind : {AdvicePromptKind::kDeploy, AdvicePromptKind::kAttack,
                                  AdvicePromptKind::kOccupy, AdvicePromptKind::kTransfer})
        EXPECT_GT(prompts[kind], 0) << static_cast<int>(kind);
}

// The advisor draws its dice and cards from a generator of its own: a game
// in which the seat asks for advice at every prompt goes on battle for
// battle as the same game without.
TEST(AdvisorGame, AskingForAdviceLeavesTheGameAsItWas) {
    for (const Lineup& l : {Lineup{kWorld, 3, 1, kMedium, 21}, Lineup{kEurope, 2, 0, kEasy, 4}}) {
        const Played plain = play(l, Seat::kComputerPolicy);
        const Played asking = play(l, Seat::kComputerPolicyAskingAdvice);
        EXPECT_EQ(plain.winner, asking.winner);
        EXPECT_EQ(plain.battles.seen, asking.battles.seen) << "seed " << l.seed;
        EXPECT_TRUE(plain.sentences.empty());
        EXPECT_GT(asking.sentences.size(), 10u);
        EXPECT_GT(asking.markedWhileOpen, 0);
        // The marks go once the player has acted.
        EXPECT_EQ(asking.marksLeftOver, 0);
        EXPECT_EQ(asking.refusals, 0);
    }
}

}  // namespace
}  // namespace velkor
