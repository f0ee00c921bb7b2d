// Settings file, saved games, recorder, replay and hall of fame.
#pragma once

namespace velkor {

struct Session;

void loadSettings(Session& s);
void saveSettings(Session& s);

// Reads the saved game chosen in the file manager into the game state.
void loadSavedGame(Session& s);

void createHallOfFame(Session& s);
void enterResult(Session& s);
// The menu's "Show highscore" and "Delete highscore".
void showHallOfFame(Session& s);
void deleteHallOfFame(Session& s);

void startRecord(Session& s);
void addSnapshot(Session& s);

void runReplay(Session& s);

}  // namespace velkor
