// Feeds any bytes to the saved-game reader the game uses. What it accepts
// must write back to a file that reads as the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "files/saved_game_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkor;
    const SavedGameRead read = decodeSavedGame(data, size);
    if (!read.ok()) return 0;
    const std::vector<std::uint8_t> written = encodeSavedGame(read.game);
    if (written.size() > kLongestSavedGame) std::abort();
    const SavedGameRead again = decodeSavedGame(written);
    if (!again.ok() || !(again.game == read.game)) std::abort();
    // The game state takes it and gives the same file back (the turn order
    // aside, which is rotated on every save).
    GameState g;
    applySavedGame(read.game, g);
    SavedGame back = savedGameOf(g);
    back.turnOrder = read.game.turnOrder;
    if (!(encodeSavedGame(back) == written)) std::abort();
    return 0;
}
