/*
 * Stands in for the window toolkit in tests. Callers queue Actions with the chaining builder
 * methods. Each time the game blocks in waitForEvents with a WaitKind, the front action is
 * delivered if it fits that wait; otherwise time passes or ScriptExhausted is thrown. deliver goes
 * through the same handlers the real windows call (onClick, onTextChanged, onMenu and the others),
 * after checking that the control is visible and enabled. openWindows and modalWindows follow
 * showWindow and closeWindow. Message boxes are answered from the script, a callback or a default.
 * A virtual clock advances per delivered action, and logChanges writes caption changes to log.
 */
#include "ui/scripted/scripted_platform.h"

#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "ui/events.h"

namespace velkor {

// Used for the waits record and in error messages; "?" covers values outside the enum.
const char* waitKindName(WaitKind kind) {
    switch (kind) {
        case WaitKind::kPause:
            return "pause";
        case WaitKind::kQuestion:
            return "question";
        case WaitKind::kAcknowledge:
            return "acknowledge";
        case WaitKind::kClick:
            return "click";
        case WaitKind::kNumber:
            return "number";
        case WaitKind::kDialog:
            return "dialog";
    }
    return "?";
}

namespace {

// Value-initialised, so fields an action does not use stay zero or empty.
ScriptedPlatform::Action make(ScriptedPlatform::Action::Type type) {
    ScriptedPlatform::Action a{};
    a.type = type;
    return a;
}

// Used only to name the blocking front action when waitForEvents gives up.
std::string describe(const ScriptedPlatform::Action& a) {
    using A = ScriptedPlatform::Action;
    switch (a.type) {
        case A::kClickCountry:
            return "click country " + std::to_string(a.value);
        case A::kClickImage:
            return "click image " + std::to_string(a.value);
        case A::kPressOk:
            return "press OK";
        case A::kAnswer:
            return a.value ? "answer yes" : "answer no";
        case A::kNumber:
            return "type number '" + a.text + "'";
        case A::kMenu:
            return "menu " + a.text;
        case A::kMessageBox:
            return "message box answer";
        case A::kDialogButton:
            return "dialog " + a.window + " button " + a.text;
        case A::kDialogValue:
            return "dialog " + a.window + " " + a.text + " value " + std::to_string(a.value);
        case A::kDialogText:
            return "dialog " + a.window + " " + a.text + " text '" + a.typed + "'";
        case A::kDialogSelect:
            return "dialog " + a.window + " " + a.text + " item '" + a.typed + "'";
        case A::kDialogKey:
            return "dialog " + a.window + (a.value ? " Escape" : " Enter");
    }
    return "?";
}

}  // namespace

// ---- the script ----

ScriptedPlatform& ScriptedPlatform::clickCountry(int country) {
    // Each builder appends one action and returns *this, so calls chain, as in
    // p.clickCountry(3).answer(true). Actions are consumed strictly in the order they were queued.
    Action a = make(Action::kClickCountry);
    a.value = country;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::clickImage(int image) {
    Action a = make(Action::kClickImage);
    a.value = image;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::pressOk() {
    script_.push_back(make(Action::kPressOk));
    return *this;
}

ScriptedPlatform& ScriptedPlatform::answer(bool yes) {
    Action a = make(Action::kAnswer);
    a.value = yes ? 1 : 0;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::typeNumber(const std::string& text, bool viaEnter) {
    Action a = make(Action::kNumber);
    a.text = text;
    // With viaEnter set, deliver presses the number window's defaultButton instead of cmdOK.
    a.viaEnter = viaEnter;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::chooseMenu(const std::string& caption) {
    Action a = make(Action::kMenu);
    a.text = caption;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::closeBox() {
    // "close box" is a reserved caption: deliver turns it into onCloseRequested and does not look
    // it up among the menus.
    return chooseMenu("close box");
}

ScriptedPlatform& ScriptedPlatform::answerMessageBox(MsgResult result) {
    // Consumed only by answerBox. deliverable rejects it, so while it is at the front, ordinary
    // waits cannot take later actions.
    Action a = make(Action::kMessageBox);
    a.result = result;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::pressDialogButton(const std::string& windowTitle,
                                                      const std::string& control) {
    Action a = make(Action::kDialogButton);
    a.window = windowTitle;
    a.text = control;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::setDialogValue(const std::string& windowTitle,
                                                   const std::string& control, int value) {
    Action a = make(Action::kDialogValue);
    a.window = windowTitle;
    a.text = control;
    a.value = value;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::typeDialogText(const std::string& windowTitle,
                                                   const std::string& control,
                                                   const std::string& text) {
    Action a = make(Action::kDialogText);
    a.window = windowTitle;
    a.text = control;
    a.typed = text;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::selectListItem(const std::string& windowTitle,
                                                   const std::string& control,
                                                   const std::string& item, bool add) {
    Action a = make(Action::kDialogSelect);
    a.window = windowTitle;
    a.text = control;
    a.typed = item;
    // 1 asks for a Ctrl-click toggle in a multi-select list.
    a.value = add ? 1 : 0;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::pressDialogEnter(const std::string& windowTitle) {
    Action a = make(Action::kDialogKey);
    a.window = windowTitle;
    // 0 means Enter and 1 means Escape, both in deliver and in describe.
    a.value = 0;
    script_.push_back(a);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::pressDialogEscape(const std::string& windowTitle) {
    Action a = make(Action::kDialogKey);
    a.window = windowTitle;
    a.value = 1;
    script_.push_back(a);
    return *this;
}

// ---- the clock ----

LocalTime ScriptedPlatform::localTime() {
    // clock counts seconds. The year and month are fixed, and the day moves on every 86400
    // seconds. For example, clock 90061 gives a day offset of 1 and 3661 seconds into that day, so
    // hour 1 and minute 1.
    LocalTime t;
    const long whole = static_cast<long>(clock);
    t.year = 2026;
    t.month = 12;
    t.day = 13 + static_cast<int>(whole / 86400);
    t.secondsSinceMidnight = std::fmod(clock, 86400.0);
    t.hour = static_cast<int>(t.secondsSinceMidnight) / 3600;
    t.minute = static_cast<int>(t.secondsSinceMidnight) / 60 % 60;
    return t;
}

// ---- events ----

void ScriptedPlatform::logChanges() {
    // Nothing is recorded without a session or with keepLog off.
    if (!session_ || !keepLog) return;
    // shown_ remembers the last text of each control, keyed by its address, and only a change is
    // logged. A hidden control counts as empty, so text that disappears and reappears is logged
    // again.
    auto watch = [&](const WindowModel& w, const std::string& name, const Control& c) {
        auto it = std::find_if(shown_.begin(), shown_.end(),
                               [&](const auto& e) { return e.first == &c; });
        std::string text = c.visible ? c.caption : std::string{};
        // A list shows its items, one after the other.
        if (c.kind == ControlKind::kListView && c.visible)
            for (const std::string& item : c.items) text += (text.empty() ? "" : " | ") + item;
        if (it == shown_.end()) {
            shown_.emplace_back(&c, std::string{});
            it = shown_.end() - 1;
        }
        if (it->second == text) return;
        it->second = text;
        // A change to empty is remembered but not logged.
        if (text.empty()) return;
        // Controls of the main game window are logged by bare name; those of other windows get the
        // title as a prefix.
        const std::string prefix = &w == &session_->w.spiel ? name : w.title + "." + name;
        if (keepLog) log.push_back(prefix + ": " + text);
    };
    // In the main window only the listed fields are watched. Other windows have every label,
    // button and list view in their controls map watched.
    for (WindowModel* w : openWindows) {
        if (w == &session_->w.spiel) {
            const SpielModel& m = session_->w.spiel;
            watch(m, "lblSpAmZug", m.lblSpAmZug);
            watch(m, "lblUeberschrift", m.lblUeberschrift);
            watch(m, "lblEingabe", m.lblEingabe);
            watch(m, "cmdJa", m.cmdJa);
            watch(m, "cmdNein", m.cmdNein);
            for (int k = 1; k <= 4; ++k) watch(m, "lblSp" + std::to_string(k), m.lblSp[k]);
            continue;
        }
        for (auto& [name, c] : w->controls)
            if (c->kind == ControlKind::kLabel || c->kind == ControlKind::kButton ||
                c->kind == ControlKind::kListView)
                watch(*w, name, *c);
    }
}

// Only logs. Script actions are delivered only in waitForEvents and askKeepingMenus.
void ScriptedPlatform::processEvents() {
    logChanges();
}

// An action that does not fit the wait stays at the front of the queue and is not skipped.
bool ScriptedPlatform::deliverable(const Action& a, WaitKind kind) const {
    switch (a.type) {
        case Action::kMenu:
            // The menu stays usable in every wait, once the main window is
            // there to be clicked, unless a modal dialog holds the input.
            return session_ && modalWindows.empty() &&
                   std::find(openWindows.begin(), openWindows.end(), &session_->w.spiel) !=
                       openWindows.end();
        case Action::kClickCountry:
        case Action::kClickImage:
            return kind == WaitKind::kClick;
        case Action::kPressOk:
            return kind == WaitKind::kAcknowledge;
        case Action::kAnswer:
            return kind == WaitKind::kQuestion;
        case Action::kNumber:
            return kind == WaitKind::kNumber;
        case Action::kDialogButton:
        case Action::kDialogValue:
        case Action::kDialogText:
        case Action::kDialogSelect:
        case Action::kDialogKey:
            return kind == WaitKind::kDialog;
        case Action::kMessageBox:
            // Message box answers never go through a wait; only answerBox takes them.
            return false;
    }
    return false;
}

void ScriptedPlatform::deliver(const Action& a) {
    Session& s = *session_;
    SpielModel& w = s.w.spiel;
    // Throws for a hidden or disabled control, so a script that presses an unavailable button
    // fails instead of being ignored.
    auto press = [&](WindowModel& window, Control& c, const std::string& what) {
        if (!c.visible || !c.enabled)
            throw ScriptExhausted("script pressed " + what + ", which is not available");
        onClick(s, window, c);
    };
    switch (a.type) {
        case Action::kClickCountry:
            // The image index is shifted by the scenario: in kEurope, country 5 clicks img[47]. In
            // any other scenario it clicks img[5].
            onClick(s, w, w.img[s.g.settings.scenario == kEurope ? a.value + 42 : a.value]);
            break;
        case Action::kClickImage:
            // Indexes img directly, with no scenario shift.
            onClick(s, w, w.img[a.value]);
            break;
        case Action::kPressOk:
            press(w, w.cmdWeiter, "cmdWeiter");
            break;
        case Action::kAnswer:
            press(w, a.value ? w.cmdJa : w.cmdNein, a.value ? "cmdJa" : "cmdNein");
            break;
        case Action::kNumber: {
            Control& box = w.ZahlArmeen;
            if (!box.visible)
                throw ScriptExhausted("script typed a number, but no number is asked");
            // Typing replaces a selected text, as after an error message.
            std::string text = box.selectAllRequested ? std::string{} : box.caption;
            // Cleared so that later typing appends to the box instead of replacing it.
            box.selectAllRequested = box.focusRequested = false;
            for (char ch : a.text) {
                if (!acceptsKey(s, w, box, static_cast<unsigned char>(ch))) continue;
                if (static_cast<int>(text.size()) < box.maxLength) text += ch;
            }
            // The handler gets the finished text once, before the button is pressed.
            onTextChanged(s, w, box, text);
            // Enter presses the default button, cmdOK.
            press(w, a.viaEnter ? *w.defaultButton : w.cmdOK, "cmdOK");
            break;
        }
        case Action::kMenu: {
            if (a.text == "close box") {
                onCloseRequested(s, w);
                break;
            }
            // Searches every menu by caption; if several commands match, the last one found wins.
            MenuCommand* found = nullptr;
            for (Menu& menu : w.menus)
                for (MenuCommand* m : menu.commands)
                    if (m->caption == a.text) found = m;
            if (!found) throw ScriptExhausted("no menu command " + a.text);
            onMenu(s, w, *found);
            break;
        }
        case Action::kDialogButton: {
            // Only the first open window with the title is tried. If it lacks the control, the
            // search stops and throws rather than try another window of the same title.
            for (WindowModel* window : openWindows) {
                if (window->title != a.window) continue;
                Control* c = window->find(a.text);
                if (!c) break;
                press(*window, *c, a.window + "." + a.text);
                return;
            }
            throw ScriptExhausted("no open window " + a.window + " with " + a.text);
        }
        case Action::kDialogValue: {
            WindowModel& window = dialogNamed(a.window);
            Control* c = window.find(a.text);
            if (!c || (c->kind != ControlKind::kOptionButton && c->kind != ControlKind::kCheckBox))
                throw ScriptExhausted("no option or check box " + a.text + " in " + a.window);
            if (!c->visible || !c->enabled)
                throw ScriptExhausted("script set " + a.text + ", which is not available");
            // Clicking a selected option changes nothing.
            if (c->kind == ControlKind::kOptionButton && c->value == 1) break;
            // Check boxes take the scripted value whatever their current state.
            onValueChanged(s, window, *c, a.value);
            break;
        }
        case Action::kDialogText: {
            WindowModel& window = dialogNamed(a.window);
            Control* c = window.find(a.text);
            if (!c || c->kind != ControlKind::kTextBox)
                throw ScriptExhausted("no text box " + a.text + " in " + a.window);
            if (!c->visible || !c->enabled)
                throw ScriptExhausted("script typed into " + a.text + ", which is not available");
            std::string text;
            int length = 0;
            // Decodes UTF-8 by hand. The lead byte sets the length, its low bits survive the mask
            // 0xFF >> (n + 1), and each following byte adds 6 bits. "é" is C3 A9: n = 2, C3 & 0x1F
            // = 3, (3 << 6) | 0x29 = 0xE9. length counts characters, not bytes, against maxLength.
            for (std::size_t i = 0; i < a.typed.size();) {
                // One UTF-8 character at a time.
                const unsigned char lead = static_cast<unsigned char>(a.typed[i]);
                const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                char32_t ch = n == 1 ? lead : lead & (0xFF >> (n + 1));
                // A sequence cut off at the end of the string decodes only the bytes present, and
                // substr copies what is left.
                for (std::size_t k = 1; k < n && i + k < a.typed.size(); ++k)
                    ch = (ch << 6) | (static_cast<unsigned char>(a.typed[i + k]) & 0x3F);
                const std::string bytes = a.typed.substr(i, n);
                i += n;
                if (!acceptsKey(s, window, *c, ch)) continue;
                // A maxLength of 0 or less means no limit.
                if (c->maxLength > 0 && length >= c->maxLength) continue;
                text += bytes;
                ++length;
            }
            // Unlike the number box, the typed text replaces the box contents entirely.
            c->selectAllRequested = c->focusRequested = false;
            onTextChanged(s, window, *c, text);
            break;
        }
        case Action::kDialogSelect: {
            WindowModel& window = dialogNamed(a.window);
            Control* c = window.find(a.text);
            if (!c || c->kind != ControlKind::kListView)
                throw ScriptExhausted("no list view " + a.text + " in " + a.window);
            if (!c->visible || !c->enabled)
                throw ScriptExhausted("script clicked into " + a.text + ", which is not available");
            const auto it = std::find(c->items.begin(), c->items.end(), a.typed);
            if (it == c->items.end())
                throw ScriptExhausted("no item '" + a.typed + "' in " + a.window + "." + a.text);
            const int index = static_cast<int>(it - c->items.begin());
            std::vector<int> selected;
            // With selected {0, 2}, a Ctrl-click on item 2 leaves {0}. A plain click, or any click
            // in a single-select list, selects just the item.
            if (a.value == 1 && c->multiSelect) {
                // Ctrl and a click toggle the item.
                selected = c->selected;
                const auto at = std::find(selected.begin(), selected.end(), index);
                if (at == selected.end())
                    selected.push_back(index);
                else
                    selected.erase(at);
            } else {
                selected = {index};
            }
            onListSelection(s, window, *c, selected);
            break;
        }
        case Action::kDialogKey: {
            WindowModel& window = dialogNamed(a.window);
            // Unlike press, a missing, hidden or disabled button makes the key do nothing instead
            // of throwing.
            Control* c = a.value ? window.cancelButton : window.defaultButton;
            // As in the toolkit, the key only reaches a button that can be
            // pressed.
            if (c && c->visible && c->enabled) onClick(s, window, *c);
            break;
        }
        case Action::kMessageBox:
            break;
    }
}

// Returns the first open window with the title; if none is open, it throws.
WindowModel& ScriptedPlatform::dialogNamed(const std::string& title) {
    for (WindowModel* window : openWindows)
        if (window->title == title) return *window;
    throw ScriptExhausted("no open window " + title);
}

void ScriptedPlatform::waitForEvents(double until, WaitKind kind) {
    logChanges();
    // With acceptConfiguration set, the configuration dialog on top is confirmed through its
    // default button unless the script's front action fits this wait. That wait is not recorded in
    // waits.
    if (kind == WaitKind::kDialog && acceptConfiguration && session_ &&
        topDialog() == &session_->w.konfig &&
        (script_.empty() || !deliverable(script_.front(), kind))) {
        KonfigModel& k = session_->w.konfig;
        onClick(*session_, k, *k.defaultButton);
        return;
    }
    if (keepLog) waits.push_back(waitKindName(kind));
    // The idle hook runs only when the script is empty and the wait is not a pause. Actions it
    // queues are delivered in this same wait.
    if (script_.empty() && kind != WaitKind::kPause && whenIdle) {
        // A copy runs, so that the hook may replace or clear itself.
        const auto hook = whenIdle;
        hook(kind);
    }
    if (!script_.empty() && deliverable(script_.front(), kind)) {
        const Action a = script_.front();
        script_.pop_front();
        // A person takes a moment to answer.
        clock = std::min(until, clock + 1.0);
        deliver(a);
        return;
    }
    // Pauses, or any wait when letTimePass is set, jump to until without throwing.
    if (kind == WaitKind::kPause || letTimePass) {
        clock = std::max(clock, until);
        return;
    }
    // Reached when the script cannot satisfy the wait. The message names the wait, the blocking
    // action and the last logged line.
    std::string message = std::string("the game waits for ") + waitKindName(kind) +
                          (script_.empty() ? ", the script is over"
                                           : ", the script has " + describe(script_.front()));
    if (!log.empty()) message += "; last shown: " + log.back();
    throw ScriptExhausted(message);
}

MsgResult ScriptedPlatform::messageBox(const std::string& text, const std::string& title, MsgIcon,
                                       MsgButtons buttons) {
    logChanges();
    if (keepLog) log.push_back("msgbox " + title + ": " + text);
    return answerBox(text, buttons);
}

MsgResult ScriptedPlatform::askKeepingMenus(const std::string& text, const std::string& title,
                                            MsgIcon, MsgButtons buttons,
                                            const std::function<void()>& pump) {
    logChanges();
    if (keepLog) log.push_back("msgbox " + title + ": " + text);
    // The menu commands the script has next are chosen while the box is up,
    // each run by the pump before the box is answered.
    while (!script_.empty() && script_.front().type == Action::kMenu &&
           deliverable(script_.front(), WaitKind::kQuestion)) {
        const Action a = script_.front();
        script_.pop_front();
        clock += 1.0;
        deliver(a);
        pump();
    }
    return answerBox(text, buttons);
}

// Order of answers: a scripted box answer at the front (even for an OK-only box), then OK for
// OK-only boxes, then the answerQuestion callback when it returns a value, then yes if
// answerUnscriptedYes is set. Anything else throws.
MsgResult ScriptedPlatform::answerBox(const std::string& text, MsgButtons buttons) {
    if (!script_.empty() && script_.front().type == Action::kMessageBox) {
        const MsgResult r = script_.front().result;
        script_.pop_front();
        return r;
    }
    if (buttons == MsgButtons::kOk) return MsgResult::kOk;
    if (answerQuestion)
        if (const auto answer = answerQuestion(text)) return *answer;
    if (answerUnscriptedYes) return MsgResult::kYes;
    throw ScriptExhausted("no scripted answer to the question \"" + text + "\"");
}

// Showing an open window again keeps its place in openWindows but resets its modality. A window
// shown modally and then plainly is no longer modal.
void ScriptedPlatform::showWindow(WindowModel& w, bool modal) {
    if (std::find(openWindows.begin(), openWindows.end(), &w) == openWindows.end())
        openWindows.push_back(&w);
    modalWindows.erase(std::remove(modalWindows.begin(), modalWindows.end(), &w),
                       modalWindows.end());
    if (modal) modalWindows.push_back(&w);
    if (keepLog) log.push_back("show " + w.title);
}

// The most recently opened window other than the main game window, or null when only that window
// is open.
WindowModel* ScriptedPlatform::topDialog() const {
    for (auto it = openWindows.rbegin(); it != openWindows.rend(); ++it)
        if (!session_ || *it != &session_->w.spiel) return *it;
    return nullptr;
}

void ScriptedPlatform::closeWindow(WindowModel& w) {
    // A window that is not open leaves both lists unchanged.
    openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), &w), openWindows.end());
    modalWindows.erase(std::remove(modalWindows.begin(), modalWindows.end(), &w),
                       modalWindows.end());
    // The window is discarded: the next showing logs its texts afresh.
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(),
                                [&](const auto& e) {
                                    for (auto& [n, c] : w.controls)
                                        if (c == e.first) return true;
                                    return false;
                                }),
                 shown_.end());
}

// Closes from the most recently opened window backwards until none is left.
void ScriptedPlatform::closeAllWindows() {
    while (!openWindows.empty()) closeWindow(*openWindows.back());
}

}  // namespace velkor
