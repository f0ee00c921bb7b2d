// Long games between computers: the counts that grow with a game (cards of
// one kind, exchanges, casualties, armies) go far past what the old narrow
// fields held, and the board keeps its rules after every battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/board_invariants.h"
#include "core/program.h"
#include "files/files.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

struct Watch : GameObserver {
    int maxRounds = 0;
    int rounds = 0;
    long long battles = 0;
    std::string fault;
    int mostCardsOfAKind = 0;
    std::int64_t mostCasualties = 0;
    std::int32_t mostArmies = 0;

    void battleFought(Session& s) override {
        ++battles;
        const GameState& g = s.g;
        fault = boardFault(g);
        if (!fault.empty()) throw GameEnded{true, 1};
        for (int p = 1; p <= kPlayers; ++p) {
            for (int kind = 1; kind <= 4; ++kind)
                mostCardsOfAKind = std::max(mostCardsOfAKind, g.cardsHeld[p][kind]);
            mostCasualties = std::max(mostCasualties, g.casualties[p]);
        }
        for (int c = 1; c <= kCountries; ++c) mostArmies = std::max(mostArmies, g.armiesOn(c));
    }
    void roundEnded(Session&) override {
        if (++rounds >= maxRounds) throw GameEnded{true, 0};
    }
};

struct LongGame {
    std::uint32_t seed;
    int humans;
    int rounds;                   // the cap
    int cardsPast;                // the most cards of one kind must exceed this
    int armiesPast;               // and the most armies on one country this
    std::int64_t casualtiesPast;  // and the highest casualties this
};

// Europe, three powers, hard, airborne assaults on: the seeds that ran
// longest among thousands of seeded games.
class LongGames : public ::testing::TestWithParam<LongGame> {};

TEST_P(LongGames, CountsGrowPastTheOldFieldsAndTheBoardKeepsItsRules) {
    const LongGame& game = GetParam();
    test::PlayFolder folder;
    test::ScriptedSession t;
    t.platform.keepLog = false;
    // Thousands of rounds, each of which would wait for the disk to keep the
    // unfinished game of a folder that goes with the test.
    t.session.keepUnfinishedGame = false;
    test::GameSetup{.scenario = kEurope,
                    .powers = 3,
                    .humans = game.humans,
                    .level = kHard,
                    .airborne = 1,
                    .blitzkrieg = 1,
                    .recorder = 0,
                    .seed = game.seed}
        .apply(t.session);
    Watch watch;
    watch.maxRounds = game.rounds;
    t.session.observer = &watch;
    HumanBot bot(t.session, t.platform, game.seed);
    runProgram(t.session);

    EXPECT_EQ(watch.fault, "") << "after battle " << watch.battles;
    RecordProperty("rounds", watch.rounds);
    RecordProperty("mostCardsOfAKind", watch.mostCardsOfAKind);
    RecordProperty("mostArmies", watch.mostArmies);
    RecordProperty("exchanges", t.g.exchangeCount);
    RecordProperty("mostCasualties", std::to_string(watch.mostCasualties));
    EXPECT_GT(watch.mostCardsOfAKind, game.cardsPast);
    EXPECT_GT(watch.mostArmies, game.armiesPast);
    EXPECT_GT(watch.mostCasualties, game.casualtiesPast);
}

INSTANTIATE_TEST_SUITE_P(Europe, LongGames,
                         // The first is played to its end (about 620 rounds),
                         // the second, which runs for tens of thousands of
                         // rounds, until its armies and casualties are far
                         // past 16 bits.
                         ::testing::Values(LongGame{13900168, 1, 5000, 127, 16000, 65535},
                                           LongGame{13800061, 0, 3000, 0, 1000000, 1000000}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.seed); });

}  // namespace
}  // namespace velkor
