// A platform without windows for tests and the simulator: a virtual clock
// that jumps instead of waiting, a queue of scripted user actions, and a log
// of every text the game shows.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/platform.h"

namespace velkor {

struct Session;

// The script has no action for what the game waits for.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedPlatform : public Platform {
  public:
    struct Action {
        enum Type {
            kClickCountry,  // a country of the scenario in play
            kClickImage,    // any image img01..img84, enabled or not
            kPressOk,       // cmdWeiter
            kAnswer,        // cmdJa (yes) or cmdNein
            kNumber,        // type the text into ZahlArmeen, then OK or Enter
            kMenu,          // a menu command by name ("mnuNeuesSpiel") or "close box"
            kMessageBox,    // the answer to the next message box
            kDialogButton,  // a control of a dialog window, by window title and name
            kDialogValue,   // select an option button or tick/untick a check box
            kDialogText,    // click into a text box and type (replacing its text)
            kDialogSelect,  // click an item of a list view, alone or added (Ctrl)
            kDialogKey,     // Enter (value 0) or Escape (value 1) in a dialog window
        };
        Type type;
        int value = 0;
        std::string text;
        std::string window;
        MsgResult result = MsgResult::kOk;
        bool viaEnter = false;
        std::string typed;  // kDialogText
    };

    ScriptedPlatform() = default;
    void attach(Session& s) { session_ = &s; }

    // ---- the script ----
    ScriptedPlatform& clickCountry(int country);
    ScriptedPlatform& clickImage(int image);
    ScriptedPlatform& pressOk();
    ScriptedPlatform& answer(bool yes);
    ScriptedPlatform& typeNumber(const std::string& text, bool viaEnter = false);
    ScriptedPlatform& chooseMenu(const std::string& command);
    ScriptedPlatform& closeBox();
    ScriptedPlatform& answerMessageBox(MsgResult result);
    ScriptedPlatform& pressDialogButton(const std::string& windowTitle, const std::string& control);
    // value 1 selects an option or ticks a check box, 0 unticks it.
    ScriptedPlatform& setDialogValue(const std::string& windowTitle, const std::string& control,
                                     int value);
    // Clicks into the box, which selects its text, and types `text` (UTF-8)
    // key by key through the box's key filter and maximum length.
    ScriptedPlatform& typeDialogText(const std::string& windowTitle, const std::string& control,
                                     const std::string& text);
    // Clicks the item with the text `item` in a list view; with `add` the
    // click is held with Ctrl and adds the item to those selected.
    ScriptedPlatform& selectListItem(const std::string& windowTitle, const std::string& control,
                                     const std::string& item, bool add = false);
    // Enter presses the dialog's default button, Escape its cancel button;
    // a dialog without one ignores the key.
    ScriptedPlatform& pressDialogEnter(const std::string& windowTitle);
    ScriptedPlatform& pressDialogEscape(const std::string& windowTitle);
    std::size_t actionsLeft() const { return script_.size(); }

    // When the script has nothing for an input wait: let the hour pass on
    // the clock (true) or stop the game with ScriptExhausted (false).
    bool letTimePass = false;
    // A Yes/No message box without a scripted answer: answered Yes when set,
    // otherwise the game stops with ScriptExhausted.
    bool answerUnscriptedYes = false;
    // When the game waits in the configuration dialog and the script has
    // nothing for it, OK is pressed: the game runs with the configuration as
    // it stands. Such a wait is not counted in `waits`.
    bool acceptConfiguration = true;

    // A player that plays along: called when the game waits for input and
    // the script is empty; it may queue actions. Yes/No message boxes without
    // a scripted answer go to answerQuestion when it is set.
    std::function<void(WaitKind)> whenIdle;
    std::function<std::optional<MsgResult>(const std::string& text)> answerQuestion;

    // ---- what the game showed ----
    std::vector<std::string> log;
    std::vector<std::string> sounds;
    int beeps = 0;
    std::vector<std::string> waits;  // one entry per blocking wait: "pause", "click", ...

    // ---- the clock ----
    double clock = 8 * 3600.0;  // seconds; starts at 08:00 on 2026-12-13
    LocalTime localTime() override;
    double now() override { return clock; }

    // ---- Platform ----
    void processEvents() override;
    void waitForEvents(double until, WaitKind kind) override;
    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    // Menu commands at the head of the script are chosen (and pumped) before
    // the box takes its answer as messageBox does.
    MsgResult askKeepingMenus(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons, const std::function<void()>& pump) override;
    void showWindow(WindowModel& w, bool modal) override;
    void closeWindow(WindowModel& w) override;
    void closeAllWindows() override;
    void playWav(const std::string& file) override { sounds.push_back(file); }
    void beep() override { ++beeps; }

    std::vector<WindowModel*> openWindows;
    // Those shown modally: while one is open, the main window's menu takes
    // no input.
    std::vector<WindowModel*> modalWindows;
    // The dialog the game shows on top, if any.
    WindowModel* topDialog() const;
    // Keeps the log from growing in long runs (the simulator).
    bool keepLog = true;

  private:
    bool deliverable(const Action& a, WaitKind kind) const;
    void deliver(const Action& a);
    MsgResult answerBox(const std::string& text, MsgButtons buttons);
    WindowModel& dialogNamed(const std::string& title);
    void logChanges();

    Session* session_ = nullptr;
    std::deque<Action> script_;
    // What the log saw last of each watched text, by window and control.
    std::vector<std::pair<const Control*, std::string>> shown_;
};

const char* waitKindName(WaitKind kind);

}  // namespace velkor
