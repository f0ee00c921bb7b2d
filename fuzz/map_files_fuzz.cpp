// Feeds bytes to the map file reader. The first byte picks the scenario
// (odd: World, even: Europe); the next 630 bytes, or fewer, are its
// neighbour file and the rest its pair file. Whatever the reader accepts
// must keep the rules every other part of the game indexes by.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/map_files.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const MapFileNames& names = *mapFileNames(data[0] % 2 == 1 ? kWorld : kEurope);
    const std::size_t split = std::min<std::size_t>(size, 1 + kNeighbourFileSize);
    const std::vector<std::uint8_t> neighbours(data + 1, data + split);
    const std::vector<std::uint8_t> pairs(data + split, data + size);
    const MapRead read = readMapFiles(names, neighbours, pairs);
    if (!read.ok()) {
        if (read.fault.empty()) std::abort();
        return 0;
    }
    const MapTables& t = read.tables;
    for (int k = 1; k <= kCountries; ++k) {
        const NeighbourRecord& r = t.neighbourTable[k];
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = r.neighbour(slot);
            if (n > kCountries || (n != 0 && !isNeighbourRecord(t.neighbourTable[n], k)))
                std::abort();
        }
        if (r.pairFirst() < 1 || r.pairLast() > names.pairCount) std::abort();
        for (int i = r.pairFirst(); i <= r.pairLast(); ++i)
            if (t.borderPairs[i].from != k || !isNeighbourRecord(r, t.borderPairs[i].to))
                std::abort();
    }
    return 0;
}
