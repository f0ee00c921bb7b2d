// The about box `Info`: the icon, the title and a few lines about the game.
#pragma once

#include "ui/window_model.h"

namespace velkor {

struct InfoModel : WindowModel {
    InfoModel();

    // The box as designed, icon and description filled in: it is discarded
    // after each use and opens fresh.
    void reset();

    void onControlClick(Session& s, Control& c) override;

    Control picIcon, lblTitle, lblDescription, cmdOK;
    // Set by OK; the logic closes the box.
    int closeRequested = 0;
};

}  // namespace velkor
