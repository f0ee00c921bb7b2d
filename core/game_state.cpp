#include "core/game_state.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velkor {

int rangeOf(int country) {
    for (int r = 0; r < static_cast<int>(continentTable.size()); ++r)
        if (country >= continentTable[r].first && country <= continentTable[r].last) return r;
    return -1;
}

bool isNeighbour(const GameState& g, int a, int b) {
    for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
        const int n = g.neighbourTable[a].neighbour(slot);
        if (n == 0) return false;
        if (n == b) return true;
    }
    return false;
}

void resetGameState(GameState& g) {
    // What survives from game to game: the configuration, the configured
    // level, how Main is to start, the splash flag, the file manager's mode
    // and choice, and the loaded pictures.
    GameState fresh;
    fresh.settings = g.settings;
    fresh.settingsAsRead = g.settingsAsRead;
    fresh.settingForm = g.settingForm;
    fresh.configuredLevel = g.configuredLevel;
    fresh.startMode = g.startMode;
    fresh.introShown = g.introShown;
    fresh.fileManagerMode = g.fileManagerMode;
    fresh.selectedFile = g.selectedFile;
    fresh.flagPicture = g.flagPicture;
    fresh.countryPicture = g.countryPicture;
    fresh.cardPicture = g.cardPicture;
    for (int p = 1; p <= kPlayers; ++p) fresh.airborneLeft[p] = 3;
    g = std::move(fresh);
}

BoardMove::BoardMove(GameState& state) : g(state), outermost(!state.boardMoving) {
    if (!outermost) return;
    SettledBoard& b = g.boardBeforeMove;
    b.countryOwner = g.countryOwner;
    b.armyTable = g.armyTable;
    b.cardsHeld = g.cardsHeld;
    b.casualties = g.casualties;
    b.eliminatedCount = g.eliminatedCount;
    b.rankName = g.rankName;
    g.boardMoving = true;
}

BoardMove::~BoardMove() {
    if (outermost) g.boardMoving = false;
}

void sortEntries(GameState& g, int count, int order) {
    // The result is that of a bubble sort that swaps only pairs strictly out
    // of order, that is, a stable sort. Short runs sorted by insertion and
    // then merged, back and forth between the table and a buffer, reach it
    // with far fewer steps on the 170 entries of the computer's tables, and
    // without touching the heap.
    if (count < 2) return;
    if (count > kSortEntries) count = kSortEntries;
    auto before = [order](const SortEntry& a, const SortEntry& b) {
        return order == 1 ? a.key > b.key : a.key < b.key;
    };
    SortEntry* const table = g.sortTable.data();
    constexpr int kRun = 16;
    for (int lo = 1; lo <= count; lo += kRun) {
        const int hi = std::min(lo + kRun, count + 1);
        for (int i = lo + 1; i < hi; ++i) {
            const SortEntry x = table[i];
            int k = i;
            // Moving only past entries it strictly precedes keeps equal keys
            // in their order.
            for (; k > lo && before(x, table[k - 1]); --k) table[k] = table[k - 1];
            table[k] = x;
        }
    }
    std::array<SortEntry, kSortEntries + 1> buffer;
    SortEntry* from = table;
    SortEntry* to = buffer.data();
    for (int width = kRun; width < count; width *= 2) {
        for (int lo = 1; lo <= count; lo += 2 * width) {
            const int mid = std::min(lo + width, count + 1);
            const int hi = std::min(lo + 2 * width, count + 1);
            int a = lo, b = mid, out = lo;
            // Taking from the right only when strictly before keeps equal
            // keys in their order.
            while (a < mid && b < hi) to[out++] = before(from[b], from[a]) ? from[b++] : from[a++];
            while (a < mid) to[out++] = from[a++];
            while (b < hi) to[out++] = from[b++];
        }
        std::swap(from, to);
    }
    if (from != table) std::copy(from + 1, from + count + 1, table + 1);
}

std::string numberText(long n) {
    std::string text = std::to_string(n);
    if (n >= 0) text.insert(text.begin(), ' ');
    return text;
}

}  // namespace velkor
