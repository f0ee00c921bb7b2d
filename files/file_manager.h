// The file manager `Dateimanag` behind four menu commands: loading and
// deleting saved games, showing and deleting game records, always of the
// scenario in play.
#pragma once

#include <string>
#include <vector>

namespace velkor {

struct Session;

// The modes of the dialog (`fileManagerMode`).
inline constexpr int kLoadSavedGame = 1;
inline constexpr int kDeleteSavedGames = 2;
inline constexpr int kShowGameRecord = 3;
inline constexpr int kDeleteGameRecords = 4;

// The menu commands "Load saved games", "Delete saved games", "Show game
// records" and "Delete game records". Loading and showing end the running
// game (GameEnded) once the player has agreed to quit it.
void loadSavedGames(Session& s);
void deleteSavedGames(Session& s);
void showGameRecords(Session& s);
void deleteGameRecords(Session& s);

// Shows the dialog modally in `fileManagerMode` and returns when it closes.
void showFileManager(Session& s);

// The entry for a file named MMDDhhmm plus extension: "03/14  14:35 hrs".
std::string entryText(const std::string& fileName);
// The base name an entry stands for: "03/14  14:35 hrs" gives "03141435".
std::string nameFromEntry(const std::string& text);
// The files matching `pattern` ("*.SVD") that the dialog lists: those named
// by the program's own MMDDhhmm form, in ascending order.
std::vector<std::string> listedFiles(Session& s, const std::string& pattern);
// Whether a file name has the form the program gives its files: eight
// digits, a point and a three-letter extension.
bool isMomentFileName(const std::string& fileName);

}  // namespace velkor
