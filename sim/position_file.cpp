/*
 * Moves a board position between a JSON object and GameState, for the decide command and for the
 * position files that play writes. readPosition sets the settings first, then the checks that
 * depend on the number of powers, then the armies, with their total checked against the 32-bit
 * limit. positionFields writes back the same keys, and decisionJson reports what the computer
 * changed. prepareBoard loads the map and window assets a board needs, and writeWhole stores
 * generated text.
 */
#include "sim/position_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/board.h"
#include "core/map_data.h"
#include "core/session.h"
#include "files/replace_file.h"
#include "sim/options.h"
#include "ui/spiel_window.h"

namespace velkor::sim {

namespace {

constexpr long long kInt32Max = 2147483647;

// Formats value(i) for each i in from..to inclusive as a JSON array; from 1 to 3 gives "[v1, v2,
// v3]".
template <typename Value>
std::string list(const Value& value, int from, int to) {
    std::string out = "[";
    for (int i = from; i <= to; ++i) out += (i > from ? ", " : "") + std::to_string(value(i));
    return out + "]";
}

}  // namespace

// The data files were checked before (the run's data check).
void prepareBoard(Session& s) {
    loadSpielWindow(s);
    s.platform.showWindow(s.w.spiel, false);
    disableOtherScenarioImages(s);
    loadCountryNames(s.g);
    loadContinentNames(s.g);
    loadMapData(s);
    loadFlagPictures(s);
}

void readPosition(GameState& g, const Json& p) {
    Settings& set = g.settings;
    // Each field must be a whole number within the bounds given here; powers is read before
    // current and the owners because it bounds both.
    set.scenario = static_cast<int>(wholeField(p, "scenario", 1, 2));
    set.level = static_cast<int>(wholeField(p, "level", 1, 3));
    set.airborne = static_cast<int>(wholeField(p, "airborne", 0, 1));
    set.blitzkrieg = static_cast<int>(wholeField(p, "blitzkrieg", 0, 1));
    const int powers = static_cast<int>(wholeField(p, "powers", 2, 4));
    set.powersMinusOne = powers - 1;
    // Sound and the recorder are forced off, whatever the file says.
    set.sound = 0;
    set.recorder = 0;
    // Checks that the key holds an array of exactly `size` entries before any element is indexed.
    auto array = [&](const char* key, std::size_t size) -> const Json& {
        const Json& a = field(p, key);
        if (!a.is_array() || a.size() != size)
            throw JsonError(std::string(key) + " must be an array of " + std::to_string(size) +
                            " numbers");
        return a;
    };
    // Four kinds are always read, even when fewer powers play; each is 1 or 2.
    const auto& kinds = array("kinds", 4);
    for (int k = 1; k <= 4; ++k)
        set.kind[k] = static_cast<int>(wholeNumber(
            kinds[k - 1], [k] { return "kinds[" + std::to_string(k - 1) + "]"; }, 1, 2));
    g.configuredLevel = set.level;
    loadCountryNames(g);
    loadContinentNames(g);
    g.currentPlayer = static_cast<int>(wholeField(p, "current", 1, powers));
    g.currentKind = set.kind[g.currentPlayer];
    const auto& owners = array("owner", 42);
    const auto& armies = array("armies", 42);
    for (int c = 1; c <= kCountries; ++c) {
        const auto where = [c](const char* what) { return what + std::to_string(c); };
        g.countryOwner[c] = static_cast<std::uint8_t>(wholeNumber(
            owners[c - 1], [&] { return where("owner of country "); }, 1, powers));
        g.armyTable[1][c] = static_cast<int>(c);
        // Every country must hold at least one army.
        g.armiesRef(c) = static_cast<std::int32_t>(wholeNumber(
            armies[c - 1], [&] { return where("armies on country "); }, 1, kInt32Max));
    }
    g.exchangeArmies = static_cast<int>(wholeField(p, "exchangeArmies", 0, kInt32Max));
    g.newArmies = static_cast<std::int32_t>(wholeField(p, "newArmies", 0, kInt32Max));
    // Any board a game can reach: its armies, with the new ones placed, fit
    // the board's 32-bit counts.
    long long total = g.newArmies;
    for (int c = 1; c <= kCountries; ++c) total += g.armiesOn(c);
    // Summed in long long so the sum itself cannot overflow: two countries of 2000000000 armies
    // each give 4000000000, above the limit, and the position is refused.
    if (total > kInt32Max)
        throw JsonError("the armies on the board and newArmies together exceed " +
                        std::to_string(kInt32Max));
    // Each power has 0 to 3 airborne assaults left; an error names only the array, not the index.
    const auto& left = array("airborneLeft", 4);
    for (int k = 1; k <= 4; ++k)
        g.airborneLeft[k] =
            static_cast<std::uint8_t>(wholeNumber(left[k - 1], "airborneLeft", 0, 3));
    bool holds = false;
    for (int c = 1; c <= kCountries; ++c) holds |= g.countryOwner[c] == g.currentPlayer;
    if (!holds) throw JsonError("the current player holds no country");
}

// Writes the same keys readPosition reads, so this text wrapped in braces can be read back as a
// position; the lists run over all kPlayers slots and kCountries countries.
std::string positionFields(const GameState& g) {
    const Settings& set = g.settings;
    return "\"scenario\": " + std::to_string(set.scenario) +
           ", \"level\": " + std::to_string(set.level) +
           ", \"airborne\": " + std::to_string(set.airborne) +
           ", \"blitzkrieg\": " + std::to_string(set.blitzkrieg) +
           ", \"powers\": " + std::to_string(set.powers()) +
           ", \"kinds\": " + list([&](int p) { return set.kind[p]; }, 1, kPlayers) +
           ", \"current\": " + std::to_string(g.currentPlayer) +
           ",\n \"owner\": " + list([&](int c) { return int{g.countryOwner[c]}; }, 1, kCountries) +
           ",\n \"armies\": " + list([&](int c) { return g.armiesOn(c); }, 1, kCountries) +
           ",\n \"exchangeArmies\": " + std::to_string(g.exchangeArmies) +
           ", \"newArmies\": " + std::to_string(g.newArmies) + ", \"airborneLeft\": " +
           list([&](int p) { return int{g.airborneLeft[p]}; }, 1, kPlayers);
}

// Unlike positionFields, this is a whole object with its braces.
std::string decisionJson(const GameState& g) {
    return "{\"armies\": " + list([&](int c) { return g.armiesOn(c); }, 1, kCountries) +
           ", \"aiAttacks\": " + std::to_string(g.aiAttacks) +
           ", \"aiAirborne\": " + std::to_string(g.aiAirborne) +
           ", \"attackFrom\": " + std::to_string(g.attackFrom) +
           ", \"attackTo\": " + std::to_string(g.attackTo) +
           ", \"attackArmies\": " + std::to_string(g.attackArmies) + ", \"airborneLeft\": " +
           list([&](int p) { return int{g.airborneLeft[p]}; }, 1, kPlayers) + "}";
}

// A failed write throws UsageError, which the help describes as one line on stderr with exit
// status 2.
void writeWhole(const std::string& path, const std::string& text) {
    // Position files are read back only by us; forcing each onto the disk
    // would slow a long series for nothing.
    if (!replaceFile(path, std::vector<std::uint8_t>(text.begin(), text.end()),
                     Durability::kUnsynced))
        throw UsageError("cannot write " + path);
}

}  // namespace velkor::sim
