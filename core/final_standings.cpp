/*
 * Builds the rows of the end-of-game standings. slotsByRank first matches each rank to a slot by
 * its name and then fills any gaps, so every power gets exactly one slot. finalStandings then
 * turns that mapping and each rank's casualties into rows, using casualtyLine for the text and the
 * rank-word table for the label. Ranks beyond the number of powers become inactive rows for their
 * own slots.
 */
#include "core/final_standings.h"

namespace velkor {

namespace {

// Blanks before the number keep the columns roughly aligned in the
// proportional font.
std::string paddingFor(std::int64_t casualties) {
    // Each extra digit takes away two blanks: 5 casualties get eight, 250 get four, and 10000 or
    // more get none.
    if (casualties < 10) return std::string(8, ' ');
    if (casualties < 100) return std::string(6, ' ');
    if (casualties < 1000) return std::string(4, ' ');
    if (casualties < 10000) return std::string(2, ' ');
    return {};
}

// Rows 0 and 1 stay empty because a game has at least two powers; ranks above the power count read
// "inactive".
constexpr const char* kRankWord[kPlayers + 1][kPlayers + 1] = {
    // [powers][rank]
    {},
    {},
    {"", "Winner !", "Looser !", "inactive", "inactive"},
    {"", "Winner !", "2nd Looser !", "1st Looser !", "inactive"},
    {"", "Winner !", "3rd Looser !", "2nd Looser !", "1st Looser !"},
};

// A number of powers outside 2..4 has no words.
std::string rankWord(int powers, int rank) {
    if (powers < 2 || powers > kPlayers) return {};
    return kRankWord[powers][rank];
}

}  // namespace

std::string casualtyLine(int row, std::int64_t casualties, const std::string& name) {
    const std::string start = std::to_string(row) + " ";
    // Uses the same eight blanks that paddingFor gives any one-digit number.
    if (casualties == 1) return start + std::string(8, ' ') + " 1  army lost by   " + name;
    // The blanks keep the numbers roughly in a column in a proportional font.
    return start + paddingFor(casualties) + numberText(casualties) + "  armies lost by  " + name;
}

int slotNamed(const Table<std::string, kPlayers>& names, const std::string& name, int slots) {
    if (name.empty()) return 0;
    for (int p = 1; p <= slots; ++p)
        if (names[p] == name) return p;
    return 0;
}

Table<int, kPlayers> slotsByRank(int powers, const Table<std::string, kPlayers>& names,
                                 const Table<std::string, kPlayers>& rankName) {
    Table<bool, kPlayers> placed{};
    Table<int, kPlayers> slotOfRank{};
    for (int r = 1; r <= powers; ++r) {
        int p = slotNamed(names, rankName[r], powers);
        // With two powers only the loser is looked up: the winner is the
        // other one.
        if (powers == 2 && r == 1) p = 0;
        // The placed check stops one slot from taking two ranks when two rank names match the same
        // general.
        if (p != 0 && !placed[p]) {
            slotOfRank[r] = p;
            placed[p] = true;
        }
    }
    if (powers == 2 && slotOfRank[2] != 0) {
        // Slots 1 and 2 add up to 3, so a loser in slot 1 makes slot 2 the winner.
        slotOfRank[1] = 3 - slotOfRank[2];
        placed[slotOfRank[1]] = true;
    }
    // Each rank still without a slot takes the lowest free slot. With three powers and no names
    // found, ranks 1..3 get slots 1..3.
    for (int r = 1; r <= powers; ++r) {
        if (slotOfRank[r] != 0) continue;
        for (int p = 1; p <= powers && slotOfRank[r] == 0; ++p)
            if (!placed[p]) {
                slotOfRank[r] = p;
                placed[p] = true;
            }
    }
    for (int r = powers + 1; r <= kPlayers; ++r) slotOfRank[r] = r;
    return slotOfRank;
}

FinalStandings finalStandings(int powers, const Table<int, kPlayers>& slotOfRank,
                              const Table<std::string, kPlayers>& names,
                              const Table<std::int64_t, kPlayers>& casualtiesOfRank) {
    FinalStandings rows;
    for (int r = 1; r <= kPlayers; ++r) {
        StandingRow& row = rows[r];
        row.slot = slotOfRank[r];
        // A rank with slot 0 gets a line with no name.
        row.line = casualtyLine(r, casualtiesOfRank[r], row.slot != 0 ? names[row.slot] : "");
        row.word = rankWord(powers, r);
        row.winner = r == 1;
        row.inactive = r > powers;
    }
    return rows;
}

}  // namespace velkor
