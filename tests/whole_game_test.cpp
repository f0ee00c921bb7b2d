// Whole games played at the mouse by scripted generals, from the deal to
// "Start a new game ?".
#include <gtest/gtest.h>

#include <set>

#include "core/program.h"
#include "files/files.h"
#include "tests/board_invariants.h"
#include "tests/support.h"
#include "tests/support/game_setup.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

// rankName is indexed by final rank and names by slot; log is the platform's whole log of the
// game.
struct GameResult {
    int exitStatus = -1;
    int winner = 0;
    Table<std::string, kPlayers> rankName, names;
    Table<std::uint8_t, kPlayers> airborneLeft{};
    std::vector<std::string> log;
};

GameResult playHumansOnly(int powers, int scenario, int airborne, int blitzkrieg,
                          std::uint32_t seed, int startSituation = 2) {
    // Declared before the session, so the game's files land in a fresh working directory, and the
    // folder outlives the session.
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    // Every slot is human and powers decides how many play; splash makes the game start as at the
    // program's first start.
    test::GameSetup{.scenario = scenario,
                    .powers = powers,
                    .humans = kPlayers,
                    .airborne = airborne,
                    .blitzkrieg = blitzkrieg,
                    .startSituation = startSituation,
                    .seed = seed,
                    .splash = true}
        .apply(t.session);
    HumanBot bot(t.session, t.platform, seed);
    // Whenever a general is asked a question (after each battle, before
    // each transfer), the board must be sound; a country just won may stand
    // empty only while its occupation is asked.
    auto play = t.platform.whenIdle;
    int unsound = 0;
    t.platform.whenIdle = [&](WaitKind kind) {
        if (kind == WaitKind::kQuestion && !test::boardIsSound(g)) ++unsound;
        play(kind);
    };
    GameResult r;
    r.exitStatus = runProgram(t.session);
    // A finished game leaves one owner on every country; country 1's owner is taken as the winner.
    for (int c = 1; c <= kCountries; ++c) {
        EXPECT_EQ(g.countryOwner[c], g.countryOwner[1]) << "country " << c;
    }
    r.winner = g.countryOwner[1];
    EXPECT_EQ(unsound, 0);
    EXPECT_TRUE(test::boardIsSound(g));
    // No scripted action is left unused, and no window stays open once runProgram returns.
    EXPECT_EQ(t.platform.actionsLeft(), 0u);
    EXPECT_TRUE(t.platform.openWindows.empty());
    r.rankName = g.rankName;
    r.names = g.settings.name;
    r.airborneLeft = g.airborneLeft;
    r.log = t.platform.log;
    return r;
}

// Matches the part anywhere in a line, unlike linesStartingWith, which matches only a prefix.
int countLines(const std::vector<std::string>& log, const std::string& part) {
    int n = 0;
    for (const auto& line : log)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

TEST(WholeGame, TwoHumansPlayFromTheDealToTheEnd) {
    // Two powers on the world map, blitzkrieg on, no airborne assaults, seed 2026.
    const GameResult r = playHumansOnly(2, kWorld, 0, 1, 2026);
    EXPECT_EQ(r.exitStatus, 0);
    ASSERT_FALSE(r.log.empty());
    EXPECT_EQ(r.log.back(), "msgbox New game or quit VELKOR ?: Start a new game ?");
    ASSERT_TRUE(r.winner == 1 || r.winner == 2);
    EXPECT_EQ(r.rankName[1], r.names[r.winner]);
    // With two powers the loser is the other slot, e.g. winner 2 puts slot 1 at rank 2.
    EXPECT_EQ(r.rankName[2], r.names[3 - r.winner]);
    EXPECT_EQ(countLines(r.log, "Time to retire"), 0)
        << "the last power standing never capitulates";
}

TEST(WholeGame, FourHumansWithEliminationsCapitulationAndAirborneAssaults) {
    const GameResult r = playHumansOnly(4, kEurope, 1, 0, 1);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.log.back(), "msgbox New game or quit VELKOR ?: Start a new game ?");
    // Three powers go out: two capitulate, the third loses in the battle
    // that ends the game.
    EXPECT_EQ(countLines(r.log, "Time to retire"), 2);
    EXPECT_GE(countLines(r.log, "loot of the conqueror, who can"), 1)
        << "a capitulation handed over a set of cards";
    // Four distinct entries mean no name sits on two ranks.
    std::set<std::string> ranked(r.rankName.begin() + 1, r.rankName.end());
    EXPECT_EQ(ranked.size(), 4u);
    EXPECT_EQ(r.rankName[1], r.names[r.winner]);
    int assaults = 0;
    // 3 - airborneLeft counts the assaults a player used, e.g. 1 left means 2 used.
    for (int p = 1; p <= kPlayers; ++p) assaults += 3 - r.airborneLeft[p];
    EXPECT_GT(assaults, 0);
    EXPECT_GT(countLines(r.log, "Your contingent is at the moment"), 0);
}

TEST(WholeGame, ThreeHumansPlaceTheirCountriesByHandAndPlayToTheEnd) {
    // startSituation 1 places the countries by hand, so the editor and its closing heading each
    // appear once.
    const GameResult r = playHumansOnly(3, kWorld, 0, 0, 77, 1);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(countLines(r.log, "lblUeberschrift: Start Situation Editor"), 1);
    EXPECT_EQ(countLines(r.log, "lblUeberschrift: Ready for combat... !"), 1);
    EXPECT_EQ(r.log.back(), "msgbox New game or quit VELKOR ?: Start a new game ?");
    EXPECT_EQ(countLines(r.log, "Time to retire"), 1);
}

}  // namespace
}  // namespace velkor
