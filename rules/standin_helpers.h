// Small helpers of the stand-in phases; they go with them.
#pragma once

#include <algorithm>
#include <array>
#include <functional>

#include "core/board.h"
#include "core/session.h"
#include "ui/wait.h"

namespace velkor::standin {

inline int enemyNeighbourOf(const GameState& g, int country) {
    for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
        const int n = g.neighbourTable[country].neighbour(slot);
        if (n == 0) break;
        if (g.countryOwner[n] != g.countryOwner[country]) return n;
    }
    return 0;
}

inline int countriesOf(const GameState& g, int player) {
    int count = 0;
    for (int c = 1; c <= kCountries; ++c)
        if (g.countryOwner[c] == player) ++count;
    return count;
}

// Waits for a click on a country that passes `fits`; a click on another
// country is simply not taken.
template <typename Fits>
inline int waitForCountry(Session& s, Fits fits) {
    for (;;) {
        if (waitForInput(s, WaitKind::kClick) && fits(s.g.clickedCountry))
            return s.g.clickedCountry;
    }
}

inline void showHeading(Session& s, const std::string& text) {
    s.w.spiel.lblUeberschrift.caption = text;
    s.w.spiel.lblUeberschrift.visible = true;
}


}  // namespace velkor::standin
