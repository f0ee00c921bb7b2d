// The per-user play folder the windowed game works in: settings, saved
// games, records and the hall of fame are written there. The shipped data
// files stay where they are installed, so an upgrade reaches every player
// at once and never touches the player's own files.
#pragma once

#include <filesystem>
#include <string>

namespace velkor {

// "$XDG_DATA_HOME/velkor", or "$HOME/.local/share/velkor" when XDG_DATA_HOME
// is unset, empty or not an absolute path. Empty when neither gives a place.
// Either argument may be null (the variable is unset).
std::filesystem::path playFolderPath(const char* xdgDataHome, const char* home);

// Where the shipped data files lie: "share/velkor" or "share/games/velkor" of
// the installation the program was started from (beside its "bin" or "games"
// folder), else `fallback` (the source tree's data folder, for a game started
// from its build folder).
std::filesystem::path shippedDataFolder(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& fallback);

// Creates `folder` if needed. Empty when it is there (now), else what went
// wrong, in one line. Nothing is copied into it: the game reads its data
// where they are installed, and the folder holds only what the game writes.
std::string makePlayFolder(const std::filesystem::path& folder);

// The claim of one program on a play folder: two games (or a game and the
// simulator) in one folder would remove each other's temporary files at
// their start and write over each other's settings. The claim is a lock on
// the file "velkor.lock" of the folder, held until the object goes; the
// system drops it when its process ends, however it ends, so a killed
// program leaves no claim behind (only the empty file, which the next claim
// takes over).
class PlayFolderLock {
  public:
    enum class State {
        kHeld,    // this program has the folder
        kInUse,   // another running program has it
        kFailed,  // the lock file cannot be made or locked
    };

    explicit PlayFolderLock(const std::filesystem::path& folder);
    ~PlayFolderLock();
    PlayFolderLock(const PlayFolderLock&) = delete;
    PlayFolderLock& operator=(const PlayFolderLock&) = delete;

    State state() const { return state_; }
    // What went wrong, in one line, when the state is kFailed.
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    State state_ = State::kFailed;
    std::string error_;
};

// The name of the lock file in the play folder.
inline constexpr const char* kPlayFolderLockName = "velkor.lock";

}  // namespace velkor
