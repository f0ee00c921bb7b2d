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

}  // namespace velkor
