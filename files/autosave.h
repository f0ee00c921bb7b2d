// The unfinished game: at the start of every round the running game is kept
// in AUTOSAVE.SVD (World) or AUTOSAVE.SVE (Europe), so that a crash, a power
// cut or a closed window does not lose it, and the next start of the
// program offers to go on with it.
#pragma once

#include <string>

namespace velkor {

struct Session;

// "AUTOSAVE.SVD" or "AUTOSAVE.SVE": a saved game like any other, under a
// name the file manager never lists.
std::string autosaveFileName(int scenario);

// Writes the running game as the round begins. A failed write goes
// unreported: the game goes on, and the file of an earlier round stays.
void writeAutosave(Session& s);

// An unfinished game of the other scenario was not taken up: the game that
// begins takes its place.
void removeOtherScenariosAutosave(Session& s);

// The game has ended (won, or replaced by another): nothing is left to go on
// with.
void removeAutosave(Session& s);

// Before the configuration dialog of the program's first game: when an
// unfinished game can be read, asks whether to go on with it, and "Yes" sets
// `selectedFile` and `startMode` as "Load saved games" does. A damaged file
// is reported and kept aside, and the start goes on as usual.
void offerUnfinishedGame(Session& s);

}  // namespace velkor
