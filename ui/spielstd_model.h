// The dialog `Spielstd`: the powers with their flags, names and casualties,
// and whether each is in command, retired, the winner or which loser.
#pragma once

#include <array>

#include "ui/window_model.h"

namespace velkor {

struct SpielstdModel : WindowModel {
    SpielstdModel();

    // The dialog as designed; it is discarded after each use.
    void reset();

    void onControlClick(Session& s, Control& c) override;

    Control Umrandg;
    std::array<Control, 5> LSp;      // 1..4: the war flags
    std::array<Control, 5> lblSp;    // 1..4: the casualty lines
    std::array<Control, 5> lblInfo;  // 1..4: the status words
    Control cmdOK;

    // Set by OK; the logic closes the dialog.
    int closeRequested = 0;
};

}  // namespace velkor
