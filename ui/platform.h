// Everything the game logic needs from the toolkit and the system. The logic
// never waits in any other way than through waitForEvents, so a scripted
// implementation can run a whole game on a virtual clock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/data_folder.h"
#include "ui/window_model.h"

namespace velkor {

// What the logic is waiting for; a scripted user answers only the kind of
// input that is asked for, and a pause takes no input at all.
enum class WaitKind {
    kPause,
    kQuestion,     // yesNoAnswer
    kAcknowledge,  // okPressed
    kClick,        // clickedCountry
    kNumber,       // ZahlArmeen and cmdOK
    kDialog,       // a button of a dialog window
};

enum class MsgIcon { kNone, kError, kQuestion, kInformation, kExclamation };
enum class MsgButtons { kOk, kYesNo };
enum class MsgResult { kOk, kYes, kNo };

struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0;
    double secondsSinceMidnight = 0;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Handles the events that are pending now (the window handlers run) and
    // brings every open window up to date with its model. Never blocks.
    virtual void processEvents() = 0;

    // Sleeps until an event arrives or the clock reaches `until` (a value of
    // now()). Must not spin: the real toolkit blocks in its event loop.
    virtual void waitForEvents(double until, WaitKind kind) = 0;

    // A monotonic clock in seconds; only differences matter.
    virtual double now() = 0;
    virtual LocalTime localTime() = 0;

    virtual MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    // The same question, asked while the main window's menu stays usable:
    // until the question is answered, `pump` runs again and again (it
    // handles the events and a menu command chosen meanwhile, and may end
    // the game by throwing, which closes the question). A toolkit without
    // such a box simply asks with messageBox.
    virtual MsgResult askKeepingMenus(const std::string& text, const std::string& title,
                                      MsgIcon icon, MsgButtons buttons,
                                      const std::function<void()>& pump) {
        (void)pump;
        return messageBox(text, title, icon, buttons);
    }

    // Shows a window. A modal window blocks input to the others; the call
    // returns at once either way and the logic waits for the window's answer
    // with waitForEvents.
    virtual void showWindow(WindowModel& w, bool modal) = 0;
    // Hides and discards the window; its model may be reset by the caller.
    virtual void closeWindow(WindowModel& w) = 0;
    // Closes every window still open, when a game ends or the program quits.
    virtual void closeAllWindows() = 0;

    // Starts playing a WAV file of the data folder and returns at once; a new
    // sound replaces the one playing. Failures are silent.
    virtual void playWav(const std::string& file) = 0;
    virtual void beep() = 0;

    // The shipped data files are read from the data folder; everything the
    // game writes (settings, saved games, records, hall of fame) lives in the
    // working directory, the play folder. Unless one is given, the data
    // folder is the working directory as it is at the first look-up. One
    // folder may serve many sessions, so it is listed once per run.
    void useDataFolder(std::shared_ptr<DataFolder> folder) { data_ = std::move(folder); }
    DataFolder& dataFolder();
    // The path of a data file, found without regard to letter case, or "".
    std::string dataFile(const std::string& name) { return dataFolder().find(name); }

    // Files of the working directory. Names and patterns ("*.SVD") match
    // without regard to letter case; the listing is in ascending name order.
    virtual std::vector<std::string> listFiles(const std::string& pattern);
    // The name a file really has on disk, or "" if there is none.
    virtual std::string findFile(const std::string& name);
    virtual bool deleteFile(const std::string& name);
    virtual bool renameFile(const std::string& from, const std::string& to);
    // When the file was last written, in local time; nothing when it is not
    // there.
    virtual std::optional<LocalTime> fileModified(const std::string& name);
    // Whether a picture or sound of the data folder (found by name, without
    // regard to letter case) can be decoded. The default judges the file's
    // structure; a toolkit that decodes may look closer.
    virtual bool canDecode(const std::string& file);

  private:
    std::shared_ptr<DataFolder> data_;
};

// The name a file of the working directory really has on disk, matched
// without regard to letter case, or "" if there is none.
std::string findFileIgnoringCase(const std::string& name);

// Wildcard match with * and ?, without regard to letter case.
bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace velkor
