// The data files, the scenario's map and its names.
#pragma once

#include <string>

namespace velkor {

struct Session;
struct GameState;

// Checks that every data file is present, in a fixed order, and stops at the
// first one missing: the user is told and the program ends (GameEnded).
void checkDataFiles(Session& s);
void requireFile(Session& s, const std::string& name);

void loadMapData(GameState& g);
void loadCountryNames(GameState& g);
void loadContinentNames(GameState& g);
void disableOtherScenarioImages(Session& s);

// The names of the string table: World country c, Europe country c, and the
// continents of each scenario (1-based).
const std::string& worldCountryName(int c);
const std::string& europeCountryName(int c);

}  // namespace velkor
