#include "net/relay_platform.h"

#include <algorithm>

#include "net/link.h"

namespace velkor {

void RelayPlatform::processEvents() {
    // What arrived first, so that the windows drawn next show it.
    if (role_) role_->pump();
    inner_.processEvents();
}

void RelayPlatform::waitOnNetwork(double seconds) {
    seconds = std::clamp(seconds, 0.0, 0.5);
    if (network_) network_->waitForActivity(seconds);
    inner_.processEvents();
}

void RelayPlatform::waitForEvents(double until, WaitKind kind) {
    if (!role_) {
        inner_.waitForEvents(until, kind);
        return;
    }
    if (!role_->beforeWait(kind)) return;
    if (role_->waitsOnNetwork(kind)) {
        // The answer comes from another machine. On a virtual clock the
        // scripted players must not answer it, and its hour must not pass
        // while the other machine thinks, so the wait is a real one; Qt's
        // own wait sleeps in the same event loop that the sockets wake.
        if (waitsForReal_)
            inner_.waitForEvents(std::min(until, inner_.now() + 0.5), WaitKind::kPause);
        else
            waitOnNetwork(until - inner_.now());
    } else {
        inner_.waitForEvents(until, kind);
    }
    role_->pump();
}

MsgResult RelayPlatform::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                    MsgButtons buttons) {
    if (role_)
        if (const auto answer = role_->messageBox(text, title, icon, buttons)) return *answer;
    return inner_.messageBox(text, title, icon, buttons);
}

MsgResult RelayPlatform::askKeepingMenus(const std::string& text, const std::string& title,
                                         MsgIcon icon, MsgButtons buttons,
                                         const std::function<void()>& pump) {
    if (role_)
        if (const auto answer = role_->messageBox(text, title, icon, buttons)) return *answer;
    return inner_.askKeepingMenus(text, title, icon, buttons, pump);
}

void RelayPlatform::showWindow(WindowModel& w, bool modal) {
    inner_.showWindow(w, modal);
    if (role_) role_->windowShown(w, modal);
}

void RelayPlatform::closeWindow(WindowModel& w) {
    inner_.closeWindow(w);
    if (role_) role_->windowClosed(w);
}

void RelayPlatform::closeAllWindows() {
    inner_.closeAllWindows();
    if (role_) role_->allWindowsClosed();
}

void RelayPlatform::playWav(const std::string& file) {
    inner_.playWav(file);
    if (role_) role_->soundPlayed(file);
}

}  // namespace velkor
