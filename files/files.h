// Settings file, saved games, recorder, replay and hall of fame.
#pragma once

#include <cstdint>
#include <string>

namespace velkor {

struct Session;

void loadSettings(Session& s);
void saveSettings(Session& s);

// Reads the saved game chosen in the file manager into the game state.
void loadSavedGame(Session& s);

void createHallOfFame(Session& s);
void enterResult(Session& s);

void startRecord(Session& s);
void addSnapshot(Session& s);

void runReplay(Session& s);
// The result dialog at the end of the replay of a finished game.
void showReplayResult(Session& s);
// A line of the result: rank, casualties in a column, and the general's name.
std::string replayCasualtyLine(int rank, std::int32_t casualties, const std::string& name);

}  // namespace velkor
