// Whether the configured level is in force, at the start and after every
// elimination, for the line-ups of two to four powers.
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "tests/support.h"

namespace velkor {
namespace {

// Builds a game from a string of kinds and replays eliminations the way a battle does, so each
// case can check the level rule at the start and after every loss.
struct LevelRule : test::BoardFixture {
    // kinds: one letter per power, H human, C computer.
    void startGame(const std::string& kinds) {
        // Resetting first keeps names, counts and ranks from the previous table case out of this
        // one.
        resetGameState(g);
        // For example, "HCC" gives powersMinusOne 2, so three powers.
        g.settings.powersMinusOne = static_cast<int>(kinds.size()) - 1;
        g.settings.level = kHard;
        // Slots past the string's length are set to computer, but powersMinusOne keeps them out of
        // play; "HC" leaves slots 3 and 4 as unused computers.
        for (int p = 1; p <= 4; ++p)
            g.settings.kind[p] =
                p <= static_cast<int>(kinds.size()) && kinds[p - 1] == 'H' ? kHuman : kComputer;
        applyLevelRuleAtStart(s);
    }
    // What the battle does when a power loses its last country.
    void eliminate(int slot) {
        ++g.eliminatedCount;
        // Ranks fill from the bottom. When powers() is 3, the first elimination writes rankName[3]
        // and the second writes rankName[2].
        g.rankName[g.powers() - g.eliminatedCount + 1] = g.settings.name[slot];
        // The rule is reapplied only with three or more powers and one or two humans, using
        // humanCount as the start counted it.
        if (g.powers() >= 3 && (g.humanCount == 1 || g.humanCount == 2))
            applyLevelRuleOnElimination(s);
    }
    // Checks the level value, the label text and its colour together, so a label left stale after
    // the level changed fails here.
    void expectInForce(bool active, const std::string& what) {
        EXPECT_EQ(g.settings.level, active ? kHard : kEasy) << what;
        EXPECT_EQ(t.w.lblLevelAktiv.caption, active ? "Level active" : "Level inactive") << what;
        EXPECT_EQ(t.w.lblLevelAktiv.foreColor, active ? colour::green : colour::red) << what;
    }
};

// The level is in force at the start for one human against two or three computers, or two humans
// against two computers. Losses then turn it off, one loss at a time. For example, "HHCC" losing
// slot 1 leaves one human against two computers, still in force; losing slot 3 next ends it.
TEST_F(LevelRule, InForceOnlyForOneHumanOrTwoHumansAgainstTwoComputers) {
    struct Case {
        const char* kinds;
        bool atStart;
        std::vector<int> eliminated;  // slots, in the order they go
        std::vector<bool> after;      // in force after each of them
    };
    const Case cases[] = {
        {"HC", false, {}, {}},
        {"HCC", true, {2}, {false}},
        {"HCC", true, {1}, {false}},
        {"HHC", false, {3}, {false}},
        {"CCC", false, {}, {}},
        {"HHCC", true, {1, 3}, {true, false}},
        {"HHCC", true, {3}, {false}},
        {"CHCH", true, {1}, {false}},
        {"HCCC", true, {1}, {false}},
        {"CCHC", true, {3}, {false}},
        {"HCCC", true, {2, 3}, {true, false}},
        {"HHHC", false, {}, {}},
        {"CCCC", false, {}, {}},
    };
    for (const Case& c : cases) {
        startGame(c.kinds);
        std::string what = c.kinds;
        // The label names the level as configured, in force or not.
        EXPECT_EQ(t.w.lblLevel.caption, "Level: hard") << what;
        expectInForce(c.atStart, what);
        // The credited level is fixed at the start, kEasy when the level was not in force, and no
        // later elimination changes it.
        const int credited = c.atStart ? kHard : kEasy;
        EXPECT_EQ(g.creditedLevel, credited) << what;
        for (std::size_t k = 0; k < c.eliminated.size(); ++k) {
            eliminate(c.eliminated[k]);
            // The label grows with each loss, e.g. "HCCC -2 -3", so a failure names the whole
            // sequence.
            what += " -" + std::to_string(c.eliminated[k]);
            expectInForce(c.after[k], what);
            EXPECT_EQ(g.creditedLevel, credited) << what << ": the credit is the start's";
        }
    }
}

TEST_F(LevelRule, NamesAreNotedBySlot) {
    // With "HCH", index 1 ends up holding slot 3's name and computerNames[2] stays empty.
    startGame("HCH");
    EXPECT_EQ(g.humanCount, 2);
    EXPECT_EQ(g.humanNames[1], g.settings.name[3]) << "a later human overwrites an earlier one";
    EXPECT_EQ(g.computerNames[2], "");

    // With "CHCH", each name sits at its own slot index, and the other kind's slots stay empty.
    startGame("CHCH");
    EXPECT_EQ(g.humanCount, 2);
    const std::array<std::string, 5> humans{"", "", g.settings.name[2], "", g.settings.name[4]};
    const std::array<std::string, 5> computers{"", g.settings.name[1], "", g.settings.name[3], ""};
    EXPECT_EQ(g.humanNames, humans);
    EXPECT_EQ(g.computerNames, computers);
}

// The game starts with slot 2 already ranked last, as a loaded game would after one loss, and at
// medium rather than hard.
TEST_F(LevelRule, LoadedGameAfterAnEliminationLosesTheLevelAtOnce) {
    resetGameState(g);
    g.settings.powersMinusOne = 2;
    g.settings.level = kMedium;
    g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
    g.rankName[3] = g.settings.name[2];
    applyLevelRuleAtStart(s);
    EXPECT_EQ(t.w.lblLevelAktiv.caption, "Level active");
    // Called directly, as on loading, rather than through eliminate(). The one earlier loss
    // already turns the level off, and humanCount ends at 0.
    applyLevelRuleOnElimination(s);
    EXPECT_EQ(g.settings.level, kEasy);
    EXPECT_EQ(g.humanCount, 0);
    EXPECT_EQ(t.w.lblLevel.caption, "Level: medium");
    EXPECT_EQ(t.w.lblLevelAktiv.caption, "Level inactive");
    // lblLevel keeps naming the configured level (medium) while only lblLevelAktiv reports that it
    // is out of force.
    EXPECT_EQ(t.w.lblLevel.foreColor, colour::darkGreen);
}

}  // namespace
}  // namespace velkor
