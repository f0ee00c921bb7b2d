#include "ui/konfig.h"

#include "core/board.h"
#include "core/session.h"

namespace velkor {

// Stand-in until the configuration dialog is built: the game runs with the
// configuration in memory. The dialog loads the flag pictures as it opens.
void showKonfig(Session& s) { loadFlagPictures(s); }

}  // namespace velkor
