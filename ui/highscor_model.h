// The dialog `Highscor`: the hall of fame, ten places with the date, the
// winner, his casualties, the level, the opponents and the score.
#pragma once

#include <array>

#include "files/hall_of_fame_file.h"
#include "ui/window_model.h"

namespace velkor {

struct HighscorModel : WindowModel {
    HighscorModel();

    // The dialog as designed, every place blank.
    void reset();
    // Fills the rows of the places that hold a result; empty places stay blank.
    void fill(const HallOfFame& table);

    void onControlClick(Session& s, Control& c) override;

    Control Umrandg;
    std::array<Control, 7> lblUeschr;  // 1..6: the column headings
    std::array<Control, 11> lbl;       // 1..10: the place numbers
    std::array<Control, 11> lblDate, lblComp, lblName, lblVerl, lblLev, lblGegn, lblSco;
    Control cmdOK;

    // Set by OK; the logic closes the dialog.
    int closeRequested = 0;
    // The dialog is on screen; it is never opened over itself.
    bool inUse = false;
};

}  // namespace velkor
