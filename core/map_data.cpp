#include "core/map_data.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/file_bytes.h"
#include "core/map_files.h"
#include "core/session.h"

namespace velkor {

namespace {

// The program's string table: text n as the resources number it.
const std::array<std::string, 43> kWorldCountries{
    "",
    "Alaska",
    "N.W. Territories",
    "Greenland",
    "Alberta",
    "Ontario",
    "Quebec",
    "Western USA",
    "Eastern USA",
    "Mexico",
    "Venezuela",
    "Peru",
    "Brazil",
    "Argentine",
    "Iceland",
    "United Kingdom",
    "France",
    "Germany",
    "Scandinavia",
    "Russia",
    "Italy",
    "Egypt",
    "Algeria",
    "Kenya",
    "Congo",
    "South Africa",
    "Madagascar",
    "Middle East",
    "West Asia",
    "Ural",
    "Siberia",
    "Jakutia",
    "Irkutsk",
    "Kamschatka",
    "Mongolia",
    "Japan",
    "China",
    "India",
    "Thailand",
    "Indonesia",
    "New Guinea",
    "West Australia",
    "Queensland",
};

const std::array<std::string, 43> kEuropeCountries{
    "",
    "Iceland",
    "Ireland",
    "England",
    "Netherlands",
    "Belgium",
    "Luxembourg",
    "France",
    "Switzerland",
    "Monaco",
    "Andorra",
    "Spain",
    "Portugal",
    "Gibraltar",
    "Norway",
    "Sweden",
    "Finland",
    "Denmark",
    "Germany",
    "Austria",
    "Liechtenstein",
    "Sardinia",
    "Italy",
    "San Marino",
    "Vatican City",
    "Sicily",
    "Malta",
    "Russia",
    "Estonia",
    "Latvia",
    "Lithuania",
    "Poland",
    "Ukraine",
    "Czechia",
    "Slovakia",
    "Hungary",
    "Romania",
    "Croatia",
    "Serbia",
    "Bulgaria",
    "Albania",
    "Greece",
    "Turkey",
};

const std::array<std::string, 7> kWorldContinents{
    "", "North America", "South America", "Africa", "Asia", "Europe", "Australia"};
const std::array<std::string, 7> kEuropeContinents{
    "", "N.W. Europe", "S.W. Europe", "South Europe", "E.M. Europe", "N.M. Europe", "S.E. Europe"};

std::string twoDigits(int k) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", k);
    return buf;
}

// The bytes of a data file whatever the letter case of its name on disk;
// a file longer than `limit` is read only one byte beyond it, enough for the
// reader to see that it is too long.
std::vector<std::uint8_t> readData(const DataFolder& data, const std::string& name,
                                   std::size_t limit) {
    const std::string real = data.find(name);
    if (real.empty()) return {};
    return readFileBytes(real, limit + 1).value_or(std::vector<std::uint8_t>{});
}

// What the start says of a data file it cannot go on without.
std::string missingFile(const std::string& name) {
    return "Missing file " + name + " - cannot start program !";
}
std::string damagedFile(const std::string& name) {
    return "Damaged file " + name + " - cannot start program !";
}

[[noreturn]] void stopStart(Session& s, const std::string& text) {
    s.platform.messageBox(text, "Sorry...", MsgIcon::kError, MsgButtons::kOk);
    throw GameEnded{true, 1};
}

[[noreturn]] void reportDamaged(Session& s, const std::string& name) {
    stopStart(s, damagedFile(name));
}

// A picture or sound that is there but cannot be decoded would show a black
// map or a blank flag without a word: it stops the start like a missing one.
void requireDecodable(Session& s, const std::string& name) {
    requireFile(s, name);
    if (!s.platform.canDecode(name)) reportDamaged(s, name);
}

}  // namespace

const std::string& worldCountryName(int c) {
    return kWorldCountries[c];
}
const std::string& europeCountryName(int c) {
    return kEuropeCountries[c];
}

void requireFile(Session& s, const std::string& name) {
    if (s.platform.dataFile(name).empty()) stopStart(s, missingFile(name));
}

namespace {

void checkMapFiles(Session& s) {
    for (const char* name : {"VELKOR01.BIN", "VELKOR02.BIN", "VELKOR03.BIN", "VELKOR04.BIN"})
        requireFile(s, name);
    // Both scenarios' maps, whichever the player is going to choose: their
    // bytes become indexes into every table of the game.
    for (const int each : {kWorld, kEurope}) {
        const MapRead read = readMapFile(s.platform.dataFolder(), each);
        if (!read.ok()) reportDamaged(s, read.damagedFile);
    }
}

}  // namespace

void checkDataFiles(Session& s, void (*between)(Session&)) {
    // The listing of the data folder is checked once; every later game of
    // the run reads what passed.
    if (s.platform.dataFolder().checked()) return;
    auto next = [&] {
        if (between) between(s);
    };
    checkMapFiles(s);
    requireFile(s, "VELKOR.DOC");
    for (const char* name : {"01.ICO", "02.ICO"}) {
        next();
        requireDecodable(s, name);
    }
    for (int k = 1; k <= 30; ++k) {
        next();
        requireDecodable(s, twoDigits(k) + ".GIF");
    }
    for (int k = 1; k <= 7; ++k) {
        next();
        requireDecodable(s, twoDigits(k) + ".WAV");
    }
    s.platform.dataFolder().markChecked();
}

MapRead readMapFile(const DataFolder& data, int scenario) {
    const MapFileNames* names = mapFileNames(scenario);
    if (!names) return {};  // no scenario chosen: nothing to read, nothing wrong
    return readMapFiles(
        *names, readData(data, names->neighbours, kNeighbourFileSize),
        readData(data, names->pairs, 2 * static_cast<std::size_t>(names->pairCount)));
}

bool loadMapData(GameState& g, const DataFolder& data) {
    // Checked at the start, but read again here: a file changed since then
    // leaves empty tables rather than unchecked bytes.
    const MapRead read = readMapFile(data, g.settings.scenario);
    g.neighbourTable = read.tables.neighbourTable;
    g.borderPairs = read.tables.borderPairs;
    return read.ok();
}

bool loadMapData(GameState& g) {
    return loadMapData(g, DataFolder(std::filesystem::current_path()));
}

void loadMapData(Session& s) {
    const DataFolder& data = s.platform.dataFolder();
    if (!loadMapData(s.g, data))
        reportDamaged(s, readMapFile(data, s.g.settings.scenario).damagedFile);
}

std::string loadScenarioMap(GameState& g, const DataFolder& data) {
    const MapFileNames* names = mapFileNames(g.settings.scenario);
    if (!names) return "No scenario chosen - cannot start program !";
    // Missing files are named before damaged ones, in the order the game's
    // start checks them.
    for (const char* name : {names->neighbours, names->pairs})
        if (data.find(name).empty()) return missingFile(name);
    const MapRead read = readMapFile(data, g.settings.scenario);
    if (!read.ok()) return damagedFile(read.damagedFile);
    g.neighbourTable = read.tables.neighbourTable;
    g.borderPairs = read.tables.borderPairs;
    return {};
}

void loadCountryNames(GameState& g) {
    const auto* table = g.settings.scenario == kWorld    ? &kWorldCountries
                        : g.settings.scenario == kEurope ? &kEuropeCountries
                                                         : nullptr;
    if (!table) return;
    for (int c = 1; c <= kCountries; ++c) g.countryNames[c] = (*table)[c];
}

void loadContinentNames(GameState& g) {
    const auto* table = g.settings.scenario == kWorld    ? &kWorldContinents
                        : g.settings.scenario == kEurope ? &kEuropeContinents
                                                         : nullptr;
    if (!table) return;
    for (int n = 1; n <= kContinents; ++n) g.continentNames[n] = (*table)[n];
}

void disableOtherScenarioImages(Session& s) {
    const int first = s.g.settings.scenario == kWorld ? 43 : 1;
    if (s.g.settings.scenario != kWorld && s.g.settings.scenario != kEurope) return;
    // Hidden as well: the two maps' countries lie over one another, and an
    // empty picture of the other map would still catch the clicks meant for
    // the country beneath and be heard by a screen reader.
    for (int k = first; k < first + 42; ++k) {
        s.w.spiel.img[k].enabled = false;
        s.w.spiel.img[k].visible = false;
        s.w.spiel.z[k].visible = false;
    }
}

}  // namespace velkor
