// The data files, the scenario's map and its names.
#pragma once

#include <string>

#include "core/map_files.h"
#include "ui/data_folder.h"

namespace velkor {

struct Session;
struct GameState;

// Checks that every data file is present, in a fixed order, and stops at the
// first one missing or damaged: the user is told and the program ends
// (GameEnded). The map files are checked against every rule of their format,
// the pictures and sounds for whether they can be decoded. `between`, when
// given, runs before each picture and sound. A data folder that passed is
// not checked again.
void checkDataFiles(Session& s, void (*between)(Session&) = nullptr);
void requireFile(Session& s, const std::string& name);

// Reads the scenario's map files through the checking reader. A damaged
// file leaves both tables empty: false from the first, and from the second
// the user is told (naming the file) and the program ends (GameEnded).
bool loadMapData(GameState& g, const DataFolder& data);
// From the working directory, listed anew.
bool loadMapData(GameState& g);
void loadMapData(Session& s);
// The map of the game's scenario for work that needs nothing else (the
// simulator's single decisions): each file looked up and read once. Returns
// the words the game shows for the first file missing or damaged, or ""
// with the tables on `g`.
std::string loadScenarioMap(GameState& g, const DataFolder& data);
// The checked map files of a scenario as they lie in the data folder now.
MapRead readMapFile(const DataFolder& data, int scenario);
void loadCountryNames(GameState& g);
void loadContinentNames(GameState& g);
void disableOtherScenarioImages(Session& s);

// The names of the string table: World country c, Europe country c, and the
// continents of each scenario (1-based).
const std::string& worldCountryName(int c);
const std::string& europeCountryName(int c);

}  // namespace velkor
