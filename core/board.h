// Keeps the map and the status panel in step with the game state. Nothing
// here decides anything about the game.
#pragma once

#include <string>

namespace velkor {

struct Session;
struct GameState;

// The army label of a country: three characters, right-aligned, for 0..999;
// the last four characters of the number otherwise.
std::string armyLabelText(int armies);
std::string armyLabelText(const GameState& g, int country);

// The war-flag picture of a player slot for a flag setting 1..4 and a
// scenario, or "" when the combination does not exist.
std::string flagFile(int slot, int flag, int scenario);

// In words, for screen readers: a war flag's design ("red with a white
// cross"; "" for a picture that is no flag), the flag of a player slot
// ("War flag of Corvin Malde: red with a white cross"), and a country with
// its owner and armies ("Peru: Corvin Malde, 5 armies").
std::string flagDescription(const std::string& picture);
std::string playerFlagDescription(const GameState& g, int player);
std::string countryDescription(const GameState& g, int country);
void describeCountry(const GameState& g, int country, std::string& out);

void loadFlagPictures(Session& s);
void pickCountryPicture(Session& s, int country);
void setCountryPicture(Session& s, int country, const std::string& picture);
void showArmies(Session& s, int country);
void drawCountry(Session& s, int country);
void drawBoard(Session& s);

void refreshStatusPanel(Session& s);
void showStatusPanel(Session& s);
void hideStatusPanel(Session& s);
// mode 0: the dice of one throw; mode 1: the summary after a battle.
void setBattlePanelLayout(Session& s, int mode);
void restorePanelLayout(Session& s);

void showLevel(Session& s, int active, int level);

// The new-army rule: a third of the countries held (at least 3), the bonus of
// every continent held completely, and the armies from cards.
int armiesForCountries(int countries);

}  // namespace velkor
