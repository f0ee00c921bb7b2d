#include "sim/position_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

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
    const std::string temporary = path + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out) written = std::fclose(out) == 0 && written;
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        throw UsageError("cannot write " + path);
    }
}

}  // namespace velkor::sim
