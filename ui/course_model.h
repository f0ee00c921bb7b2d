// The window "Course of the game": the chart of each power's countries and
// armies round by round, and OK.
#pragma once

#include "ui/window_model.h"

namespace velkor {

struct CourseModel : WindowModel {
    CourseModel();

    // Discarded after each showing, like the situation report.
    void reset();

    void onControlClick(Session& s, Control& c) override;
    void onCloseBox(Session& s) override;
    // The chart takes the room the window gives it; OK stays bottom right.
    void layOut() override;

    Control chart;  // the chart as SVG text, and in words for a screen reader
    Control cmdOK;

    // Set by OK, Escape or the close box; the logic closes the window.
    int closeRequested = 0;
    // The window is on screen; it is never opened over itself.
    bool inUse = false;
};

}  // namespace velkor
