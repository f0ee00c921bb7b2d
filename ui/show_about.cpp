// The about box: icon, title, a few lines about the game, and OK.
#include "core/session.h"
#include "ui/help_windows.h"
#include "ui/wait.h"

namespace velkor {

void showAbout(Session& s) {
    InfoModel& d = s.w.info;
    d.reset();
    showModalDialog(s, d, d.closeRequested);
    d.reset();
}

}  // namespace velkor
