/*
 * Lays out the situation window: a framed panel with four rows, each holding a flag image, a name
 * label and a status label, plus an OK button that requests closing. reset builds every control's
 * values. The constructor calls it, then registers the frame and each row's three controls in
 * turn.
 */
#include "ui/spielstd_model.h"

#include <string>

#include "ui/fonts.h"

namespace velkor {

namespace {

// Rows stand 480 twips apart; a flag sits a little above its text.
constexpr int kRowPitch = 480;
constexpr int kFlagTop = 320;
constexpr int kTextTop = 360;

Control rowLabel(int left, int row, Rgb fore) {
    // Row r's text sits at 360 + 480 × (r − 1), so row 1 is at 360 and row 4 at 1800; the flag of
    // the same row is 40 twips higher.
    Control c = makeLabel(left, kTextTop + kRowPitch * (row - 1), "", kSansBold, fore);
    c.hasBackColor = true;
    c.backColor = colour::highlight;
    return c;
}

}  // namespace

SpielstdModel::SpielstdModel() {
    id = WindowId::kSpielstd;
    reset();
    // The frame first: it lies behind the rows.
    add("Umrandg", Umrandg);
    for (int r = 1; r <= 4; ++r) {
        const std::string n = std::to_string(r);
        add("LSp" + n, LSp[r]);
        add("lblSp" + n, lblSp[r]);
        add("lblInfo" + n, lblInfo[r]);
    }
    add("cmdOK", cmdOK);
}

void SpielstdModel::reset() {
    title.clear();
    clientWidth = 6855;
    clientHeight = 2895;
    closeBox = false;
    movable = true;

    Umrandg = Control{};
    Umrandg.kind = ControlKind::kShape;
    Umrandg.left = 600;
    Umrandg.top = 120;
    Umrandg.width = 6135;
    Umrandg.height = 2175;
    Umrandg.foreColor = colour::blue;
    Umrandg.border = true;
    Umrandg.hasBackColor = true;
    Umrandg.backColor = colour::highlight;

    for (int r = 1; r <= 4; ++r) {
        LSp[r] = makeImage(120, kFlagTop + kRowPitch * (r - 1), 285, 285);
        LSp[r].border = true;
        LSp[r].stretch = true;
        lblSp[r] = rowLabel(720, r, r == 1 ? colour::yellow : colour::cyan);
        // The status words take the system's window colour unless recoloured.
        lblInfo[r] = rowLabel(5280, r, colour::white);
    }
    cmdOK = makeButton(5400, 2430, 1335, 375, "OK", kSansBold);
    defaultButton = &cmdOK;
    // With no cancel button, Escape does nothing here and only OK closes.
    cancelButton = nullptr;
    closeRequested = 0;
}

void SpielstdModel::onControlClick(Session&, Control& c) {
    // A hidden or disabled OK leaves the window open.
    if (&c == &cmdOK && c.visible && c.enabled) closeRequested = 1;
}

}  // namespace velkor
