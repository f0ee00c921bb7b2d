#include "sim/position_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/replace_file.h"
#include "sim/options.h"

namespace velkor::sim {

namespace {

template <typename Value>
std::string list(const Value& value, int from, int to) {
    std::string out = "[";
    for (int i = from; i <= to; ++i) out += (i > from ? ", " : "") + std::to_string(value(i));
    return out + "]";
}

}  // namespace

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

std::string decisionJson(const GameState& g) {
    return "{\"armies\": " + list([&](int c) { return g.armiesOn(c); }, 1, kCountries) +
           ", \"aiAttacks\": " + std::to_string(g.aiAttacks) +
           ", \"aiAirborne\": " + std::to_string(g.aiAirborne) +
           ", \"attackFrom\": " + std::to_string(g.attackFrom) +
           ", \"attackTo\": " + std::to_string(g.attackTo) +
           ", \"attackArmies\": " + std::to_string(g.attackArmies) + ", \"airborneLeft\": " +
           list([&](int p) { return int{g.airborneLeft[p]}; }, 1, kPlayers) + "}";
}

void writeWhole(const std::string& path, const std::string& text) {
    // Position files are read back only by us; forcing each onto the disk
    // would slow a long series for nothing.
    if (!replaceFile(path, std::vector<std::uint8_t>(text.begin(), text.end()),
                     Durability::kUnsynced))
        throw UsageError("cannot write " + path);
}

}  // namespace velkor::sim
