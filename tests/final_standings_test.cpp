// The final standings as plain data: which slot each rank names, and the
// rows the situation report and the replay of a record both show.
#include "core/final_standings.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkor {
namespace {

// Slot 0 is blank: players are numbered from 1, and the names here follow slot order.
const Table<std::string, kPlayers> kNames{"", "Ann", "Ben", "Cid", "Dee"};

// Drops entry 0 so only ranks 1 onward are compared.
std::vector<int> slotsOf(const Table<int, kPlayers>& slots) {
    return {slots.begin() + 1, slots.end()};
}

TEST(FinalStandings, EachRankFindsItsSlotAndEveryPowerGetsOneRow) {
    struct Case {
        const char* why;
        int powers;
        Table<std::string, kPlayers> ranks;
        std::vector<int> slots;
    };
    // Each expected list gives, rank by rank, the slot that rank lands on. With two powers and
    // both ranks naming Ann in slot 1, the winner becomes her opponent in slot 2 and she takes
    // rank 2, while slots 3 and 4 keep their own rows.
    const Case cases[] = {
        {"every rank named", 4, {"", "Dee", "Ben", "Cid", "Ann"}, {4, 2, 3, 1}},
        {"the slots that did not play keep their rows", 3, {"", "Cid", "Ann", "Ben"}, {3, 1, 2, 4}},
        {"two powers: the winner is the loser's opponent", 2, {"", "Ann", "Ann"}, {2, 1, 3, 4}},
        {"two powers, the loser unknown: slot order", 2, {"", "Ben", "Zed"}, {1, 2, 3, 4}},
        {"a rank nobody carries takes the first slot left",
         4,
         {"", "Cid", "", "Zed", "Ann"},
         {3, 2, 4, 1}},
        {"a name ranked twice is placed once", 3, {"", "Ben", "Ben", "Ann"}, {2, 3, 1, 4}},
        {"a slot beyond the powers is no rank", 2, {"", "", "Cid"}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slotsOf(slotsByRank(c.powers, kNames, c.ranks)), c.slots) << c.why;
}

TEST(FinalStandings, RowsCarryTheRankWordsTheLinesAndTheFlags) {
    struct Case {
        int powers;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {2, {"Winner !", "Looser !", "inactive", "inactive"}},
        {3, {"Winner !", "2nd Looser !", "1st Looser !", "inactive"}},
        {4, {"Winner !", "3rd Looser !", "2nd Looser !", "1st Looser !"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powers);
        // Rank 2 points at slot 0, which no player holds, so its line has no name. Ranks past the
        // power count are marked inactive.
        const Table<int, kPlayers> slots{0, 2, 0, 3, 4};
        const FinalStandings rows = finalStandings(c.powers, slots, kNames, {0, 7, 1, 12, 0});
        for (int r = 1; r <= kPlayers; ++r) {
            EXPECT_EQ(rows[r].word, c.words[r - 1]) << r;
            EXPECT_EQ(rows[r].slot, slots[r]);
            EXPECT_EQ(rows[r].winner, r == 1);
            EXPECT_EQ(rows[r].inactive, r > c.powers);
        }
        // The loss count is right-aligned: 7 follows nine spaces and 12 follows seven, so both
        // numbers end in the same column. A count of 1 reads army instead of armies.
        EXPECT_EQ(rows[1].line, "1 " + std::string(8, ' ') + " 7  armies lost by  Ben");
        EXPECT_EQ(rows[2].line, "2 " + std::string(8, ' ') + " 1  army lost by   ")
            << "a rank without a slot has no name";
        EXPECT_EQ(rows[3].line, "3 " + std::string(6, ' ') + " 12  armies lost by  Cid");
    }
}

}  // namespace
}  // namespace velkor
