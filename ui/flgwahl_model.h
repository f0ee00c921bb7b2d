// The dialog `FlgWahl` ("Choice of war flags"): the four war flags of one
// player slot, of which the player picks one.
#pragma once

#include <array>

#include "ui/window_model.h"

namespace velkor {

struct FlgWahlModel : WindowModel {
    FlgWahlModel();

    // The designed layout; the dialog is discarded after each use.
    void reset();

    void onControlClick(Session& s, Control& c) override;

    // Flags 1..4 of the slot being chosen for; index 0 is unused.
    std::array<Control, 5> cmdFlg;
    Control cmdStart;

    // The player slot 1..4 whose flag is being chosen.
    int flagSlot = 0;
    // Set by OK: the dialog may close.
    int closeRequested = 0;
};

}  // namespace velkor
