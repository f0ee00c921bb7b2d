#include "ui/wait.h"

#include <cmath>

#include "core/session.h"
#include "ui/advice_model.h"
#include "ui/menu_commands.h"

namespace velkor {

void pumpEvents(Session& s) {
    s.platform.processEvents();
    // A command chosen while another one runs (from its message box, say)
    // waits until that one is finished.
    if (s.commandDepth == 0 && s.pending != PendingCommand::kNone) {
        const PendingCommand command = s.pending;
        s.pending = PendingCommand::kNone;
        ++s.commandDepth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{s.commandDepth};
        runMenuCommand(s, command);
    }
}

namespace {

// The wait loop shared by every form: note the time to the whole second,
// pump, test, and sleep in the event loop until the next event or the hour
// is over.
template <typename Arrived>
bool waitUntil(Session& s, WaitKind kind, Arrived arrived) {
    const double noted = std::round(s.platform.now());
    const double deadline = noted + kWaitLimitSeconds;
    // Sleeping in the event loop handles events too, so it counts as part of
    // the next pump: a click is forgotten before it, never after.
    if (kind == WaitKind::kClick) s.g.clickedCountry = 0;
    AdvicePrompt prompt(s, kind);
    for (;;) {
        pumpEvents(s);
        if (arrived()) {
            // The player has acted on the prompt: the advice for it is done.
            clearAdviceMarks(s);
            return true;
        }
        if (s.platform.now() - noted >= kWaitLimitSeconds) return false;
        if (kind == WaitKind::kClick) s.g.clickedCountry = 0;
        s.platform.waitForEvents(deadline, kind);
    }
}

}  // namespace

bool waitForInput(Session& s, WaitKind kind) {
    GameState& g = s.g;
    switch (kind) {
        case WaitKind::kQuestion:
            return waitForAnswer(s) != 0;
        case WaitKind::kAcknowledge:
            return waitUntil(s, kind, [&] {
                if (g.okPressed != 1) return false;
                g.okPressed = 0;
                return true;
            });
        case WaitKind::kClick:
            return waitUntil(s, kind, [&] { return g.clickedCountry > 0; });
        case WaitKind::kNumber:
            return waitUntil(s, kind, [&] { return !s.w.spiel.cmdOK.visible; });
        case WaitKind::kPause:
        case WaitKind::kDialog:
            break;
    }
    return false;
}

int waitForAnswer(Session& s) {
    GameState& g = s.g;
    int answer = 0;
    waitUntil(s, WaitKind::kQuestion, [&] {
        if (g.yesNoAnswer != 1 && g.yesNoAnswer != 2) return false;
        answer = g.yesNoAnswer;
        g.yesNoAnswer = 0;
        return true;
    });
    return answer;
}

bool waitForDialog(Session& s, int& field) {
    return waitUntil(s, WaitKind::kDialog, [&] { return field != 0; });
}

void showModalDialog(Session& s, WindowModel& w, int& closeRequested, bool* inUse) {
    struct Mark {
        bool* flag;
        explicit Mark(bool* f) : flag(f) {
            if (flag) *flag = true;
        }
        ~Mark() {
            if (flag) *flag = false;
        }
    } mark(inUse);
    s.platform.showWindow(w, /*modal*/ true);
    waitForDialog(s, closeRequested);
    s.platform.closeWindow(w);
}

void pauseWithEvents(Session& s, double seconds) {
    const double noted = std::round(s.platform.now());
    // "More than n seconds": the pause ends just after the deadline.
    const double deadline = noted + seconds + 1e-3;
    for (;;) {
        pumpEvents(s);
        if (s.platform.now() - noted > seconds) return;
        s.platform.waitForEvents(deadline, WaitKind::kPause);
    }
}

bool askNumber(Session& s, int limit) {
    SpielModel& w = s.w.spiel;
    s.g.numberLimit = limit;
    w.ZahlArmeen.caption.clear();
    w.ZahlArmeen.visible = true;
    w.ZahlArmeen.focusRequested = true;
    w.cmdOK.visible = true;
    return waitForInput(s, WaitKind::kNumber);
}

}  // namespace velkor
