// Small pieces that the attack orders and the battle share.
#pragma once

#include <string>

#include "core/game_state.h"

namespace velkor {

// The counts line of an attack: " with 5 armies vs. 3 armies ! ", with the
// singular where a count is exactly 1.
inline std::string attackCountsLine(int attacking, int defending) {
    return " with" + numberText(attacking) + (attacking == 1 ? " army" : " armies") + " vs." +
           numberText(defending) + (defending == 1 ? " army ! " : " armies ! ");
}

}  // namespace velkor
