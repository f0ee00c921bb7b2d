// What a kill of the program can leave behind: the temporary files of its
// writers (NAME.tmp beside NAME, see replace_file.h, and the data copies
// that earlier versions put into the play folder), removed at the next start.
#pragma once

#include <string>
#include <vector>

namespace velkor {

class Platform;

// Whether `fileName` is a temporary file of the game's own: a name the game
// writes into its folder, or an earlier version copied there (found without
// regard to letter case, as the game finds its files), followed by ".tmp".
bool isOwnTemporaryFile(const std::string& fileName);

// Removes every file of the working directory that isOwnTemporaryFile
// names. Any other file stays, whatever it is called. Returns the names
// removed.
std::vector<std::string> removeLeftTemporaryFiles(Platform& platform);

}  // namespace velkor
