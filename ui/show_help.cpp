// The help window: the tip, the help text, and "Close".
#include "core/session.h"
#include "files/help_text.h"
#include "ui/help_windows.h"
#include "ui/wait.h"

namespace velkor {

void showHelp(Session& s) {
    ShowDocModel& d = s.w.showdoc;
    // 1. - 2. The tip and the text. A missing or unreadable file leaves the
    // text empty; the window opens all the same.
    const auto bytes = readHelpFile(s.platform.dataFile(kHelpFileName));
    d.open(bytes ? helpTextFromBytes(*bytes) : std::string{});
    showModalDialog(s, d, d.closeRequested);
    d.reset();
}

}  // namespace velkor
