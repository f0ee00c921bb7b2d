// The dialog `Dateimanag` ("File manager"): lists the saved games or the game
// records of the scenario in play by the date and time in their names, for
// loading, showing or deleting.
#pragma once

#include <string>
#include <vector>

#include "ui/window_model.h"

namespace velkor {

// What the dialog asks the logic to do (`DateimanagModel::request`).
inline constexpr int kDateimanagAction = 1;  // cmdAction: load, show or delete
inline constexpr int kDateimanagCancel = 2;  // cmdAbbruch or Escape

struct DateimanagModel : WindowModel {
    DateimanagModel();

    // The dialog as designed; it is discarded after each use.
    void reset();

    void onControlClick(Session& s, Control& c) override;

    Control ListView;
    Control lblInfoText;
    Control cmdAction;
    Control cmdAbbruch;
    // The invisible file list: the names gathered for the entries, in the
    // entries' order.
    std::vector<std::string> FileListe;

    // Set by the buttons; the logic clears it.
    int request = 0;
};

}  // namespace velkor
