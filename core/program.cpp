#include "core/program.h"

#include "core/session.h"
#include "core/turn_cycle.h"
#include "files/left_temporary_files.h"

namespace velkor {

int runProgram(Session& s) {
    // What a kill of an earlier run left half done goes first.
    removeLeftTemporaryFiles(s.platform);
    for (;;) {
        try {
            if (!s.network || !s.network->playJoinedGame(s)) runMain(s);
            if (s.network) s.network->ended(s);
        } catch (const GameEnded& ended) {
            if (s.network) s.network->ended(s);
            // Nothing of the ended game goes on: its windows close here and
            // its files were closed as the stack unwound.
            s.pending = PendingCommand::kNone;
            s.w.spielOpen = false;
            s.platform.closeAllWindows();
            if (ended.quitProgram) return ended.exitStatus;
        }
    }
}

}  // namespace velkor
