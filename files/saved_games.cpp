#include "files/files.h"

namespace velkor {

// Stand-in until saved games are read back: the game in memory is the one
// that was read.
void loadSavedGame(Session&) {}

}  // namespace velkor
