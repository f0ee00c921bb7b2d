/*
 * Tests three GameState helpers. sortEntries orders the 1-based sortTable by key, keeping equal
 * keys stable in either direction. numberText writes a blank where a minus sign would stand for
 * zero and positive numbers. resetGameState clears the fields of a game in play but keeps the
 * configuration.
 */
#include "core/game_state.h"

#include <gtest/gtest.h>

#include "opponent/opponent.h"

namespace velkor {
namespace {

TEST(SortEntries, IsStableInBothDirections) {
    GameState g;
    // Descending: keys 4, 6, 4 give 6, 4, 4 with the two 4s in item order.
    g.sortTable[1] = {1, 4};
    g.sortTable[2] = {2, 6};
    g.sortTable[3] = {3, 4};
    // Order value 1 sorts in descending order, and count 3 touches only entries 1 to 3 of the
    // 1-based table.
    sortEntries(g, 3, 1);
    EXPECT_EQ(g.sortTable[1].item, 2);
    EXPECT_EQ(g.sortTable[2].item, 1);
    EXPECT_EQ(g.sortTable[3].item, 3);

    // Ascending for any other order value, equal keys still in item order;
    // entries beyond the count stay where they are.
    const std::int16_t keys[] = {5, -2, 5, 0, 9};
    // Items 1 to 5 get keys 5, -2, 5, 0 and 9.
    for (int k = 1; k <= 5; ++k) g.sortTable[k] = {static_cast<std::int16_t>(k), keys[k - 1]};
    // Sorting ascending over the first four gives -2 (item 2), 0 (item 4), 5 (item 1) and 5 (item
    // 3). Item 5, with the largest key 9, stays fifth because it lies beyond the count.
    sortEntries(g, 4, 0);
    const int expected[] = {2, 4, 1, 3, 5};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.sortTable[k].item, expected[k - 1]) << k;
}

TEST(NumberText, LeadingBlankForZeroAndUp) {
    EXPECT_EQ(numberText(0), " 0");
    EXPECT_EQ(numberText(5), " 5");
    EXPECT_EQ(numberText(1234), " 1234");
    // A negative number has no leading blank, because the minus sign takes that position.
    EXPECT_EQ(numberText(-7), "-7");
    // Because of the built-in blank, a caller joins the text straight onto a word with no space of
    // its own.
    EXPECT_EQ("Maximum" + numberText(5) + " armies !", "Maximum 5 armies !");
}

// The first group of assignments is configuration and must survive the reset. The second group is
// game state and must return to zero or to empty.
TEST(ResetGameState, ClearsTheGameAndKeepsTheConfiguration) {
    GameState g;
    g.settings.name[2] = "Ada";
    g.settings.scenario = kEurope;
    g.settings.level = kHard;
    g.settings.sound = 1;
    g.configuredLevel = kHard;
    g.startMode = 1;
    g.introShown = 1;
    g.selectedFile = "12131015.SVD";
    g.flagPicture[1] = "08.gif";
    g.countryOwner[5] = 2;
    g.armyTable[3][5] = 9;
    g.cardsHeld[2][4] = 1;
    g.rankName[2] = "Bob";
    g.recordRow = 43;
    g.exchangeCount = 3;
    g.clickedCountry = 5;
    // This is set to 0 so that the reset's refill to 3 shows up.
    g.airborneLeft[1] = 0;
    g.threatTable[threatField::kThreat][7] = 4;

    resetGameState(g);

    EXPECT_EQ(g.settings.name[2], "Ada");
    EXPECT_EQ(g.settings.scenario, kEurope);
    EXPECT_EQ(g.settings.level, kHard);
    EXPECT_EQ(g.settings.sound, 1);
    EXPECT_EQ(g.configuredLevel, kHard);
    EXPECT_EQ(g.startMode, 1);
    EXPECT_EQ(g.introShown, 1);
    EXPECT_EQ(g.selectedFile, "12131015.SVD");
    EXPECT_EQ(g.flagPicture[1], "08.gif");
    EXPECT_EQ(g.countryOwner[5], 0);
    EXPECT_EQ(g.armyTable[3][5], 0);
    EXPECT_EQ(g.cardsHeld[2][4], 0);
    EXPECT_EQ(g.rankName[2], "");
    EXPECT_EQ(g.recordRow, 0);
    EXPECT_EQ(g.exchangeCount, 0);
    EXPECT_EQ(g.clickedCountry, 0);
    EXPECT_EQ(g.threatTable[threatField::kThreat][7], 0);
    // airborneLeft is not cleared to zero: every player from 1 to kPlayers gets 3 again.
    for (int p = 1; p <= kPlayers; ++p) EXPECT_EQ(g.airborneLeft[p], 3);
}

}  // namespace
}  // namespace velkor
