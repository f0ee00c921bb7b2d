// The per-user play folder the windowed game works in: the shipped data
// files are copied there when missing, and settings, saved games, records
// and the hall of fame are written there.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

struct FilledFolder {
    bool usable = false;              // the folder exists (now)
    std::vector<std::string> copied;  // the files copied into it
    std::vector<std::string> errors;  // what could not be done, one line each
};

// Creates `folder` if needed and copies into it every file of `data` that it
// lacks (names match without regard to letter case, as the game looks its
// files up). Files already there are kept as they are, changed or not. Each
// copy is written under a temporary name and renamed into place, so an
// interrupted copy never leaves a half file under the real name.
FilledFolder fillPlayFolder(const std::filesystem::path& folder, const std::filesystem::path& data);

}  // namespace velkor
