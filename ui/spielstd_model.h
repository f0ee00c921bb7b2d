// The dialog `Spielstd`: the situation report, one row per power with its war
// flag, its casualties and its standing.
#pragma once

#include <array>

#include "ui/window_model.h"

namespace velkor {

struct SpielstdModel : WindowModel {
    SpielstdModel();

    // The dialog as designed: it is discarded after each showing.
    void reset();

    void onControlClick(Session& s, Control& c) override;

    Control Umrandg;
    std::array<Control, 5> LSp;      // 1..4: war flags
    std::array<Control, 5> lblSp;    // 1..4: the row's text line
    std::array<Control, 5> lblInfo;  // 1..4: the row's status word
    Control cmdOK;

    // Set by OK; the logic closes the dialog.
    int closeRequested = 0;
    // The dialog is on screen; it is never opened over itself.
    bool inUse = false;
};

}  // namespace velkor
