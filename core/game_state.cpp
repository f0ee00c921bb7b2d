#include "core/game_state.h"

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

void sortEntries(GameState& g, int count, int order) {
    auto& t = g.sortTable;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int k = 1; k <= count - 1; ++k) {
            const bool outOfOrder =
                order == 1 ? t[k].key < t[k + 1].key : t[k + 1].key < t[k].key;
            if (outOfOrder) {
                std::swap(t[k], t[k + 1]);
                swapped = true;
            }
        }
    }
}

std::string numberText(long n) {
    std::string text = std::to_string(n);
    if (n >= 0) text.insert(text.begin(), ' ');
    return text;
}

}  // namespace velkor
