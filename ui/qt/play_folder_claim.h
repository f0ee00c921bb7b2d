// The windowed game's claim on its play folder, made before it writes
// anything there.
#pragma once

#include <filesystem>
#include <memory>

#include "core/play_folder.h"

namespace velkor::qt {

// The lock of `folder` for as long as the game runs. When another game (or
// the simulator) of this user holds it, or it cannot be taken, the player is
// told so in a message box and on stderr, and the result is null: the game
// must end without touching the folder.
std::unique_ptr<PlayFolderLock> claimPlayFolder(const std::filesystem::path& folder);

}  // namespace velkor::qt
