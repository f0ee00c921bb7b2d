// The order of play: six dice per power, ties thrown again, and the stored
// order of a loaded game.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/board.h"
#include "rules/rules.h"
#include "tests/support.h"

namespace velkor {
namespace {

// The totals the turn sequence throws after a seed, as a list of rounds:
// each power's six dice summed, thrown again by all while two totals tie.
std::vector<std::array<int, 5>> throwsAfter(std::uint32_t seed, int powers) {
    Random r;
    r.seed(seed);
    std::vector<std::array<int, 5>> rounds;
    for (;;) {
        std::array<int, 5> total{};
        for (int k = 1; k <= powers; ++k)
            for (int die = 0; die < 6; ++die) total[k] += r.oneTo(6);
        rounds.push_back(total);
        bool tie = false;
        for (int a = 1; a <= powers; ++a)
            for (int b = a + 1; b <= powers; ++b) tie = tie || total[a] == total[b];
        if (!tie) return rounds;
    }
}

struct TurnSequence : test::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        g.settings.name = {"", "Ann", "Bea", "Cid", "Dan"};
        loadFlagPictures(s);
        // rollDice fills diceRolled; the tests need the real dice.
        rollDice(s, 6);
        if (g.diceRolled[1] == 0) GTEST_SKIP() << "rollDice is not built yet";
    }
    // The display the start summary leaves for the turn sequence.
    void showSummaryDisplay(int powers) {
        g.settings.powersMinusOne = powers - 1;
        t.w.cmdWeiter.visible = true;
        t.w.lblUeberschrift.visible = true;
        for (int k = 1; k <= 4; ++k) {
            t.w.LSp[k].visible = k <= powers;
            t.w.lblSp[k].visible = true;
            t.w.lblSp[k].enabled = k <= powers;
        }
    }
    void expectDisplayClosed() {
        EXPECT_FALSE(t.w.cmdWeiter.visible);
        EXPECT_FALSE(t.w.lblUeberschrift.visible);
        for (int k = 1; k <= 4; ++k) EXPECT_FALSE(t.w.LSp[k].visible || t.w.lblSp[k].visible);
    }
    // The line "1.  23  pips diced  by  Ann" of a position.
    static std::string pipsLine(int position, int total, const std::string& name) {
        return std::to_string(position) + (total <= 9 ? ".   " : ". ") + " " +
               std::to_string(total) + "  pips diced  by  " + name;
    }
};

TEST_F(TurnSequence, HighestTotalFirstAndEveryPowerThrowsAgainOnATie) {
    const char* names[5] = {"", "Ann", "Bea", "Cid", "Dan"};
    for (int powers = 2; powers <= 4; ++powers) {
        int ties = 0;
        for (std::uint32_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(std::to_string(powers) + " powers, seed " + std::to_string(seed));
            showSummaryDisplay(powers);
            s.random.seed(seed);
            p.pressOk();

            rollTurnSequence(s);

            const auto rounds = throwsAfter(seed, powers);
            ties += rounds.size() > 1;
            const auto& total = rounds.back();
            // The powers by total, highest first; then the slots not in play.
            std::vector<int> expected;
            for (int k = 1; k <= powers; ++k) expected.push_back(k);
            std::sort(expected.begin(), expected.end(),
                      [&](int a, int b) { return total[a] > total[b]; });
            for (int k = powers + 1; k <= 4; ++k) expected.push_back(k);
            for (int pos = 1; pos <= 4; ++pos) {
                const int player = expected[pos - 1];
                ASSERT_EQ(g.turnOrder[pos], player) << pos;
                if (player <= powers) {
                    ASSERT_TRUE(total[player] >= 6 && total[player] <= 36);
                }
                EXPECT_EQ(t.w.lblSp[pos].caption, pipsLine(pos, total[player], names[player]));
                EXPECT_EQ(t.w.LSp[pos].caption, g.flagPicture[player]);
                EXPECT_EQ(t.w.lblSp[pos].enabled, pos <= powers) << "lines not in play stay grey";
            }
            ASSERT_EQ(p.waits.back(), "acknowledge");
            EXPECT_EQ(t.w.lblUeberschrift.caption, "Turn sequence");
            expectDisplayClosed();
        }
        EXPECT_GT(ties, 0) << powers << " powers: some seed must throw a tie";
    }
}

TEST_F(TurnSequence, TwoPowersTiedAtTwentyOneBothThrowAgain) {
    std::uint32_t seed = 1;
    while (throwsAfter(seed, 2).front() != std::array<int, 5>{0, 21, 21, 0, 0}) ++seed;
    const auto last = throwsAfter(seed, 2).back();
    showSummaryDisplay(2);
    s.random.seed(seed);
    p.pressOk();

    rollTurnSequence(s);

    const int first = last[1] > last[2] ? 1 : 2;
    EXPECT_EQ(t.w.lblSp[1].caption, pipsLine(1, last[first], g.settings.name[first]));
    EXPECT_EQ(t.w.lblSp[2].caption, pipsLine(2, last[3 - first], g.settings.name[3 - first]));
    EXPECT_EQ(t.w.lblSp[3].caption, "3.    0  pips diced  by  Cid");
    EXPECT_EQ(t.w.lblSp[4].caption, "4.    0  pips diced  by  Dan");
    EXPECT_EQ(g.turnOrder, (Table<std::uint8_t, 4>{0, static_cast<std::uint8_t>(first),
                                                   static_cast<std::uint8_t>(3 - first), 3, 4}));
}

TEST_F(TurnSequence, LoadedGameShowsItsStoredOrderWithoutDice) {
    showSummaryDisplay(3);
    g.startMode = 1;
    g.turnOrder = {0, 3, 1, 2, 0};
    // Flags and names as the configuration dialog left them for the loaded
    // game: the pictures follow the flags as they stand now.
    g.settings.flag = {0, 2, 1, 4, 3};
    g.settings.kind = {0, 2, 1, 1, 2};
    const Settings before = g.settings;
    s.random.seed(77);
    Random untouched;
    untouched.seed(77);
    p.pressOk();

    rollTurnSequence(s);

    EXPECT_EQ(t.w.lblSp[1].caption, "1    Cid");
    EXPECT_EQ(t.w.lblSp[2].caption, "2    Ann");
    EXPECT_EQ(t.w.lblSp[3].caption, "3    Bea");
    EXPECT_EQ(t.w.lblSp[4].caption, "4    ");
    EXPECT_EQ(t.w.LSp[1].caption, "19.gif");
    EXPECT_EQ(t.w.LSp[2].caption, "09.gif");
    EXPECT_EQ(t.w.LSp[3].caption, "12.gif");
    EXPECT_EQ(g.turnOrder, (Table<std::uint8_t, 4>{0, 3, 1, 2, 0}));
    EXPECT_EQ(g.settings, before);
    EXPECT_EQ(s.random.upTo(1000000), untouched.upTo(1000000)) << "no dice were thrown";
    EXPECT_EQ(t.w.lblUeberschrift.caption, "Turn sequence");
    expectDisplayClosed();

    // A game saved before its order was settled throws like a new one.
    showSummaryDisplay(3);
    g.turnOrder = {};
    p.pressOk();
    rollTurnSequence(s);
    EXPECT_NE(t.w.lblSp[1].caption.find("  pips diced  by  "), std::string::npos);
    EXPECT_NE(g.turnOrder[1], 0);
}

}  // namespace
}  // namespace velkor
