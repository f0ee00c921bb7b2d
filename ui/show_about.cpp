// The about box: icon, title, a few lines about the game, and OK.
#include "core/session.h"
#include "ui/help_windows.h"
#include "ui/wait.h"

namespace velkor {

void showAbout(Session& s) {
    InfoModel& d = s.w.info;
    d.reset();
    s.platform.showWindow(d, /*modal*/ true);
    // An hour without OK closes it, as every wait ends after an hour.
    waitForDialog(s, d.closeRequested);
    s.platform.closeWindow(d);
    d.reset();
}

}  // namespace velkor
