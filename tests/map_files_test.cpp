// Damaged map files: the reader names the file at fault and hands out no
// table, and the start of the program stops with a message naming it.
#include "core/map_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <vector>

#include "core/map_data.h"
#include "tests/support.h"

namespace velkor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::fileBytes;
using test::writeFile;

Bytes shipped(const std::string& name) {
    std::ifstream in(std::string(VELKOR_DATA_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Byte `slot` (1..15) of country k's record.
std::size_t at(int k, int slot) {
    return static_cast<std::size_t>((k - 1) * kNeighbourRecordSize + slot - 1);
}

struct Damage {
    const char* what;
    void (*apply)(Bytes& neighbours, Bytes& pairs);
    const char* file;  // the file the reader must blame
};

const Damage kDamages[] = {
    {"random bytes",
     [](Bytes& n, Bytes&) {
         std::mt19937 r(7);
         for (auto& b : n) b = static_cast<std::uint8_t>(r());
     },
     "VELKOR01.BIN"},
    {"a neighbour 200", [](Bytes& n, Bytes&) { n[at(1, 1)] = 200; }, "VELKOR01.BIN"},
    {"a gap before a neighbour", [](Bytes& n, Bytes&) { n[at(1, 1)] = 0; }, "VELKOR01.BIN"},
    {"a border from one side only",
     [](Bytes& n, Bytes&) {
         // Alaska's second neighbour replaced by a country not bordering it.
         n[at(1, 2)] = 25;
     },
     "VELKOR01.BIN"},
    {"a country its own neighbour", [](Bytes& n, Bytes&) { n[at(5, 1)] = 5; }, "VELKOR01.BIN"},
    {"pairLast 255", [](Bytes& n, Bytes&) { n[at(3, 15)] = 255; }, "VELKOR01.BIN"},
    {"pairFirst 0", [](Bytes& n, Bytes&) { n[at(1, 14)] = 0; }, "VELKOR01.BIN"},
    {"a pair range of another country",
     [](Bytes& n, Bytes&) {
         n[at(2, 14)] = n[at(1, 14)];
         n[at(2, 15)] = n[at(1, 15)];
     },
     "VELKOR01.BIN"},
    {"a pair that is no border", [](Bytes&, Bytes& p) { p[1] = 30; }, "VELKOR03.BIN"},
    {"a pair naming country 0", [](Bytes&, Bytes& p) { p[10] = 0; }, "VELKOR03.BIN"},
    {"neighbours truncated", [](Bytes& n, Bytes&) { n.resize(300); }, "VELKOR01.BIN"},
    {"neighbours one byte long", [](Bytes& n, Bytes&) { n.push_back(0); }, "VELKOR01.BIN"},
    {"neighbours empty", [](Bytes& n, Bytes&) { n.clear(); }, "VELKOR01.BIN"},
    {"pairs truncated", [](Bytes&, Bytes& p) { p.resize(101); }, "VELKOR03.BIN"},
    {"pairs empty", [](Bytes&, Bytes& p) { p.clear(); }, "VELKOR03.BIN"},
};

TEST(MapFileReader, AcceptsTheShippedFiles) {
    for (const int scenario : {kWorld, kEurope}) {
        const MapFileNames& names = *mapFileNames(scenario);
        const MapRead read = readMapFiles(names, shipped(names.neighbours), shipped(names.pairs));
        EXPECT_TRUE(read.ok()) << read.damagedFile << ": " << read.fault;
        EXPECT_EQ(read.tables.neighbourTable[1].pairFirst(), 1);
    }
}

TEST(MapFileReader, NamesTheDamagedFileAndKeepsNothingOfIt) {
    const MapFileNames& names = *mapFileNames(kWorld);
    for (const Damage& d : kDamages) {
        Bytes n = shipped(names.neighbours), p = shipped(names.pairs);
        d.apply(n, p);
        const MapRead read = readMapFiles(names, n, p);
        EXPECT_EQ(read.damagedFile, d.file) << d.what;
        EXPECT_FALSE(read.fault.empty()) << d.what;
        EXPECT_EQ(read.tables.neighbourTable[1].neighbour(1), 0) << d.what;
        EXPECT_EQ(read.tables.borderPairs[1].from, 0) << d.what;
    }
}

// Two rings of 21 countries: every record sound, but half of the map can
// never be reached.
TEST(MapFileReader, RefusesAMapInTwoPieces) {
    const MapFileNames names{"RINGS.BIN", "RINGPAIRS.BIN", 84};
    Bytes n(kNeighbourFileSize), p;
    int pair = 0;
    for (int k = 1; k <= kCountries; ++k) {
        const int base = k <= 21 ? 0 : 21;
        const int i = k - base - 1;
        int a = base + (i + 20) % 21 + 1, b = base + (i + 1) % 21 + 1;
        if (a > b) std::swap(a, b);
        n[at(k, 1)] = static_cast<std::uint8_t>(a);
        n[at(k, 2)] = static_cast<std::uint8_t>(b);
        n[at(k, 14)] = static_cast<std::uint8_t>(pair + 1);
        n[at(k, 15)] = static_cast<std::uint8_t>(pair + 2);
        for (const int other : {a, b}) {
            p.push_back(static_cast<std::uint8_t>(k));
            p.push_back(static_cast<std::uint8_t>(other));
        }
        pair += 2;
    }
    const MapRead read = readMapFiles(names, n, p);
    EXPECT_EQ(read.damagedFile, "RINGS.BIN");
    EXPECT_EQ(read.fault, "country 22 cannot be reached from country 1");
}

struct StartCase {
    const char* file;
    Bytes bytes;
    const char* named;  // in the message
};

// At the start, a damaged file of either scenario is told like a missing
// one, and the program ends before anything else is read.
TEST(MapFileReader, StartStopsAtADamagedFileNamingIt) {
    Bytes badNeighbour = shipped("VELKOR02.BIN");
    badNeighbour[at(7, 1)] = 200;
    Bytes badRange = shipped("VELKOR01.BIN");
    badRange[at(3, 15)] = 255;
    std::mt19937 r(11);
    Bytes random(328);
    for (auto& b : random) b = static_cast<std::uint8_t>(r());
    const StartCase cases[] = {
        {"VELKOR03.BIN", random, "VELKOR03.BIN"},   {"VELKOR02.BIN", badNeighbour, "VELKOR02.BIN"},
        {"VELKOR01.BIN", badRange, "VELKOR01.BIN"}, {"VELKOR04.BIN", Bytes(100, 1), "VELKOR04.BIN"},
        {"VELKOR01.BIN", {}, "VELKOR01.BIN"},
    };
    for (const StartCase& c : cases) {
        test::PlayFolder folder(test::FolderStart::kDataCopies);
        writeFile(c.file, c.bytes);
        test::ScriptedSession t;
        try {
            checkDataFiles(t.session);
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const GameEnded& e) {
            EXPECT_TRUE(e.quitProgram);
        }
        ASSERT_FALSE(t.platform.log.empty());
        EXPECT_EQ(t.platform.log.back(), std::string("msgbox Sorry...: Damaged file ") + c.named +
                                             " - cannot start program !")
            << c.file;
    }
}

// A file damaged after the start: the map is read through the same check
// and the game stops instead of playing on unchecked bytes.
TEST(MapFileReader, LoadingADamagedMapLeavesNoTable) {
    test::PlayFolder folder(test::FolderStart::kDataCopies);
    Bytes bad = shipped("VELKOR04.BIN");
    bad[0] = 99;
    writeFile("VELKOR04.BIN", bad);
    GameState g;
    g.settings.scenario = kEurope;
    EXPECT_FALSE(loadMapData(g));
    EXPECT_EQ(g.neighbourTable[1].neighbour(1), 0);
    g.settings.scenario = kWorld;
    EXPECT_TRUE(loadMapData(g));
    EXPECT_NE(g.neighbourTable[1].neighbour(1), 0);
}

}  // namespace
}  // namespace velkor
