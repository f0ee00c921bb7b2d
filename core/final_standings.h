// The standings at the end of a game, one row per rank: the situation report
// shows them when the last battle is won, and the replay of a finished game
// record shows them again from the record's header. Plain data, so that both
// show the same rows and a test can read them without a window.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_state.h"

namespace velkor {

struct StandingRow {
    int slot = 0;      // whose flag the row shows; 0 where no slot is found
    std::string line;  // casualtyLine of the rank
    std::string word;  // "Winner !", "2nd Looser !" …, "inactive"
    bool winner = false;
    bool inactive = false;  // a slot that did not play
};

using FinalStandings = Table<StandingRow, kPlayers>;

// A row's text line: the row number, blanks that keep the numbers roughly in
// a column, the casualties and the name; the singular for exactly one army.
std::string casualtyLine(int row, std::int64_t casualties, const std::string& name);

// The slot among 1..slots whose general is called `name`, or 0; an empty
// name finds none.
int slotNamed(const Table<std::string, kPlayers>& names, const std::string& name, int slots);

// The slot of each rank at the end of a game in play, from the ranks' names.
// A rank whose name no slot carries takes the first slot not yet placed, so
// every power gets one row; the slots that did not play keep their own rows.
Table<int, kPlayers> slotsByRank(int powers, const Table<std::string, kPlayers>& names,
                                 const Table<std::string, kPlayers>& rankName);

// The rows for `powers` powers: rank r is the general of slotOfRank[r]
// (0: none, and no name) with casualtiesOfRank[r] armies lost.
FinalStandings finalStandings(int powers, const Table<int, kPlayers>& slotOfRank,
                              const Table<std::string, kPlayers>& names,
                              const Table<std::int64_t, kPlayers>& casualtiesOfRank);

}  // namespace velkor
