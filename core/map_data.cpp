#include "core/map_data.h"

#include <array>
#include <cstdio>
#include <fstream>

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

// Opens a data file whatever the letter case of its name on disk.
std::ifstream openData(const std::string& name) {
    const std::string real = findFileIgnoringCase(name);
    return std::ifstream(real.empty() ? name : real, std::ios::binary);
}

}  // namespace

const std::string& worldCountryName(int c) {
    return kWorldCountries[c];
}
const std::string& europeCountryName(int c) {
    return kEuropeCountries[c];
}

void requireFile(Session& s, const std::string& name) {
    if (!s.platform.findFile(name).empty()) return;
    s.platform.messageBox("Missing file " + name + " - cannot start program !", "Sorry...",
                          MsgIcon::kError, MsgButtons::kOk);
    throw GameEnded{true, 1};
}

void checkDataFiles(Session& s) {
    for (const char* name : {"VELKOR01.BIN", "VELKOR02.BIN", "VELKOR03.BIN", "VELKOR04.BIN",
                             "VELKOR.DOC", "01.ICO", "02.ICO"})
        requireFile(s, name);
    for (int k = 1; k <= 30; ++k) requireFile(s, twoDigits(k) + ".GIF");
    for (int k = 1; k <= 7; ++k) requireFile(s, twoDigits(k) + ".WAV");
}

void loadMapData(GameState& g) {
    const char* neighbours = nullptr;
    const char* pairs = nullptr;
    int pairCount = 0;
    if (g.settings.scenario == kWorld) {
        neighbours = "VELKOR01.BIN";
        pairs = "VELKOR03.BIN";
        pairCount = 164;
    } else if (g.settings.scenario == kEurope) {
        neighbours = "VELKOR02.BIN";
        pairs = "VELKOR04.BIN";
        pairCount = 170;
    } else {
        return;
    }
    // The files are our own and checked by the test suite; a short file
    // leaves the rest of the tables at 0 rather than reading garbage.
    {
        std::ifstream in = openData(neighbours);
        for (int k = 1; k <= kCountries; ++k)
            for (int b = 1; b <= 15; ++b) {
                char c = 0;
                if (!in.get(c)) c = 0;
                g.neighbourTable[k].b[b] = static_cast<std::uint8_t>(c);
            }
    }
    {
        std::ifstream in = openData(pairs);
        for (int k = 1; k <= kMaxPairs; ++k) g.borderPairs[k] = {};
        for (int k = 1; k <= pairCount; ++k) {
            char from = 0, to = 0;
            if (!in.get(from) || !in.get(to)) break;
            g.borderPairs[k] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)};
        }
    }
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
    for (int k = first; k < first + 42; ++k) s.w.spiel.img[k].enabled = false;
}

}  // namespace velkor
