// Settings file, saved games, recorder, replay and hall of fame.
#pragma once

#include <cstdint>
#include <string>

namespace velkor {

struct Session;

void loadSettings(Session& s);
void saveSettings(Session& s);

// "Save current game": writes the running game to MMDDhhmm.SVD / .SVE, named
// after the moment of saving. A failed write is reported and leaves an
// older file of that name as it was.
void saveGame(Session& s);

// Reads the saved game chosen in the file manager into the game state. A
// file that cannot be read is reported in a message box; nothing changes
// then and the result is false.
bool loadSavedGame(Session& s);

// Whether `fileName` holds a saved game that can be loaded; when not, the
// player is told so in a message box. With `keepDamaged` a damaged file is
// also moved aside under its kept-copy name, and the message says where.
bool checkSavedGame(Session& s, const std::string& fileName, bool keepDamaged = false);

void createHallOfFame(Session& s);
void enterResult(Session& s);
// The menu's "Show highscore" and "Delete highscore".
void showHallOfFame(Session& s);
void deleteHallOfFame(Session& s);

void startRecord(Session& s);
void addSnapshot(Session& s);

// Whether `fileName`, a record's header file, belongs to a record that can
// be shown, read and checked whole; when not, the player is told why.
bool checkGameRecord(Session& s, const std::string& fileName);
void runReplay(Session& s);
// The result dialog at the end of the replay of a finished game.
void showReplayResult(Session& s);

}  // namespace velkor
