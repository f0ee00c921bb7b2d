#include "core/map_files.h"

#include <array>

namespace velkor {

namespace {

constexpr MapFileNames kWorldFiles{"VELKOR01.BIN", "VELKOR03.BIN", 164};
constexpr MapFileNames kEuropeFiles{"VELKOR02.BIN", "VELKOR04.BIN", 170};

std::string country(int c) {
    return "country " + std::to_string(c);
}

// The neighbour file alone: its size, its country numbers, packed slots,
// borders from both sides, pair ranges inside the pair table, one piece.
std::string neighbourFault(const MapFileNames& names, const std::vector<std::uint8_t>& bytes,
                           Table<NeighbourRecord, kCountries>& records) {
    if (bytes.size() != static_cast<std::size_t>(kNeighbourFileSize))
        return "it holds " + std::to_string(bytes.size()) + " bytes instead of " +
               std::to_string(kNeighbourFileSize);
    for (int k = 1; k <= kCountries; ++k)
        for (int b = 1; b <= kNeighbourRecordSize; ++b)
            records[k].b[b] =
                bytes[static_cast<std::size_t>((k - 1) * kNeighbourRecordSize + b - 1)];

    // 1. Every slot holds a country or 0, and a 0 only behind the last
    // neighbour: readers that count the filled slots would miss one behind a gap.
    std::array<std::array<bool, kCountries + 1>, kCountries + 1> borders{};
    for (int k = 1; k <= kCountries; ++k) {
        bool ended = false;
        int count = 0;
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = records[k].neighbour(slot);
            if (n == 0) {
                ended = true;
                continue;
            }
            if (n > kCountries)
                return country(k) + " names neighbour " + std::to_string(n) + " in slot " +
                       std::to_string(slot);
            if (ended) return country(k) + " has a gap before slot " + std::to_string(slot);
            if (n == k) return country(k) + " borders itself";
            if (borders[k][n]) return country(k) + " names " + country(n) + " twice";
            borders[k][n] = true;
            ++count;
        }
        if (count == 0) return country(k) + " has no neighbour";
    }

    // 2. A border is listed by both of its countries.
    for (int k = 1; k <= kCountries; ++k)
        for (int n = 1; n <= kCountries; ++n)
            if (borders[k][n] && !borders[n][k])
                return country(k) + " borders " + country(n) + " but not the other way round";

    // 3. Each country's pairs lie inside the pair table, and no pair is
    // claimed by two countries.
    std::array<int, kMaxPairs + 1> claimedBy{};
    for (int k = 1; k <= kCountries; ++k) {
        const int first = records[k].pairFirst(), last = records[k].pairLast();
        if (first < 1 || last < first || last > names.pairCount)
            return country(k) + " has the pair range " + std::to_string(first) + ".." +
                   std::to_string(last) + " outside 1.." + std::to_string(names.pairCount);
        for (int i = first; i <= last; ++i) {
            if (claimedBy[i] != 0)
                return "pair " + std::to_string(i) + " lies in the ranges of " +
                       country(claimedBy[i]) + " and " + country(k);
            claimedBy[i] = k;
        }
    }

    // 4. Every country can be reached from country 1: a piece cut off could
    // never be conquered and the game would never end.
    std::array<bool, kCountries + 1> reached{};
    std::array<int, kCountries> open{};
    int openCount = 0;
    reached[1] = true;
    open[openCount++] = 1;
    while (openCount > 0) {
        const int c = open[--openCount];
        for (int n = 1; n <= kCountries; ++n)
            if (borders[c][n] && !reached[n]) {
                reached[n] = true;
                open[openCount++] = n;
            }
    }
    for (int k = 1; k <= kCountries; ++k)
        if (!reached[k]) return country(k) + " cannot be reached from country 1";
    return {};
}

// The pair file against a neighbour file already found sound.
std::string pairFault(const MapFileNames& names, const std::vector<std::uint8_t>& bytes,
                      MapTables& t) {
    if (bytes.size() != static_cast<std::size_t>(2 * names.pairCount))
        return "it holds " + std::to_string(bytes.size()) + " bytes instead of " +
               std::to_string(2 * names.pairCount);
    for (int i = 1; i <= names.pairCount; ++i) {
        const auto at = static_cast<std::size_t>(2 * (i - 1));
        t.borderPairs[i] = {bytes[at], bytes[at + 1]};
        const int from = bytes[at], to = bytes[at + 1];
        if (from < 1 || from > kCountries || to < 1 || to > kCountries ||
            !isNeighbourRecord(t.neighbourTable[from], to))
            return "pair " + std::to_string(i) + " (" + std::to_string(from) + ", " +
                   std::to_string(to) + ") is no border";
    }
    for (int k = 1; k <= kCountries; ++k)
        for (int i = t.neighbourTable[k].pairFirst(); i <= t.neighbourTable[k].pairLast(); ++i)
            if (t.borderPairs[i].from != k)
                return "pair " + std::to_string(i) + " lies in the range of " + country(k) +
                       " but starts in country " + std::to_string(t.borderPairs[i].from);
    return {};
}

}  // namespace

bool isNeighbourRecord(const NeighbourRecord& r, int other) {
    for (int slot = 1; slot <= kNeighbourSlots; ++slot)
        if (r.neighbour(slot) == other && other != 0) return true;
    return false;
}

const MapFileNames* mapFileNames(int scenario) {
    return scenario == kWorld ? &kWorldFiles : scenario == kEurope ? &kEuropeFiles : nullptr;
}

MapRead readMapFiles(const MapFileNames& names, const std::vector<std::uint8_t>& neighbourBytes,
                     const std::vector<std::uint8_t>& pairBytes) {
    MapRead out;
    if (names.pairCount < 1 || names.pairCount > kMaxPairs) {
        out.damagedFile = names.pairs;
        out.fault = "the game holds 1.." + std::to_string(kMaxPairs) + " pairs";
        return out;
    }
    std::string fault = neighbourFault(names, neighbourBytes, out.tables.neighbourTable);
    if (!fault.empty()) {
        out.damagedFile = names.neighbours;
    } else {
        fault = pairFault(names, pairBytes, out.tables);
        if (!fault.empty()) out.damagedFile = names.pairs;
    }
    if (!fault.empty()) {
        out.fault = fault;
        out.tables = {};  // nothing of a damaged file is ever used
    }
    return out;
}

}  // namespace velkor
