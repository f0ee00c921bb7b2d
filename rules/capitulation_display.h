// What a capitulation shows: its sound and the notice to the power that
// lost its last country. Nothing here changes the board.
#pragma once

#include <string>

namespace velkor {

struct Session;

// What becomes of the loser's conquer cards, as the notice tells it.
enum class CapitulationLoot {
    kNoCards,   // he held none
    kCards,     // the conqueror takes them
    kExchange,  // the conqueror takes them and can exchange a set at once
};

// The sound of the capitulation.
void soundCapitulation(Session& s);
// "Time to retire" to the loser, who lost the attacked country to the
// conqueror. A computer conqueror leaves it up a few seconds without a
// button; a person's conqueror closes it with OK, or the hour does.
void showCapitulationNotice(Session& s, const std::string& loser, int conqueror,
                            CapitulationLoot loot, bool computerConqueror);

}  // namespace velkor
