// The map files read from their bytes: a neighbour file of 42 records and a
// pair file of the scenario's border pairs. The reader checks everything
// the rest of the game takes for granted before a single byte is used as an
// index, so the game, the simulator, the tests and the fuzzer all share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace velkor {

inline constexpr int kNeighbourRecordSize = 15;
inline constexpr int kNeighbourFileSize = kCountries * kNeighbourRecordSize;

// The two files of a scenario and how many pairs its pair file holds.
struct MapFileNames {
    const char* neighbours;
    const char* pairs;
    int pairCount;
};
// World or Europe; nullptr for any other value.
const MapFileNames* mapFileNames(int scenario);

struct MapTables {
    Table<NeighbourRecord, kCountries> neighbourTable{};
    Table<BorderPair, kMaxPairs> borderPairs{};
};

struct MapRead {
    MapTables tables;
    // Empty when both files keep every rule; otherwise the name of the file
    // at fault and what is wrong with it.
    std::string damagedFile;
    std::string fault;
    bool ok() const { return damagedFile.empty(); }
};

// Checks and reads the two files of `names`: sizes, country numbers 1..42
// with 0 only as padding behind the last neighbour, every border listed
// from both sides, each country's pair range inside the pair table and
// every pair in it a border of that country, and a map in one piece.
MapRead readMapFiles(const MapFileNames& names, const std::vector<std::uint8_t>& neighbourBytes,
                     const std::vector<std::uint8_t>& pairBytes);

// Whether `other` (1..42) stands in one of the record's neighbour slots.
bool isNeighbourRecord(const NeighbourRecord& r, int other);

}  // namespace velkor
