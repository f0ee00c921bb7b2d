/*
 * Builds the war flag dialog: four picture buttons in a row for flags 1..4, with OK below. reset
 * restores the layout and clears flagSlot and closeRequested before the constructor registers the
 * controls. A flag click passes its number to flagChosen, and OK only sets closeRequested.
 */
#include "ui/flgwahl_model.h"

#include <string>

#include "ui/fonts.h"
#include "ui/konfig.h"

namespace velkor {

FlgWahlModel::FlgWahlModel() {
    id = WindowId::kFlgWahl;
    reset();
    for (int k = 1; k <= 4; ++k) add("cmdFlg" + std::to_string(k), cmdFlg[k]);
    add("cmdStart", cmdStart);
    defaultButton = &cmdStart;
}

void FlgWahlModel::reset() {
    title = "Choice of war flags";
    clientWidth = 2670;
    clientHeight = 1515;
    closeBox = false;
    movable = true;
    showInTaskbar = false;
    // Four flags in a row, OK centred below them.
    for (int k = 1; k <= 4; ++k) {
        cmdFlg[k] = Control{};
        cmdFlg[k].kind = ControlKind::kPictureButton;
        // The flags start at 150, 750, 1350 and 1950, each 495 wide, so the last one ends at 2445
        // in a window 2670 wide.
        cmdFlg[k].left = 150 + (k - 1) * 600;
        cmdFlg[k].top = 120;
        cmdFlg[k].width = 495;
        cmdFlg[k].height = 495;
        cmdFlg[k].accessibleName = "War flag " + std::to_string(k);
    }
    cmdStart = makeButton(780, 900, 1110, 375, "OK", kSansBold);
    flagSlot = 0;
    closeRequested = 0;
}

void FlgWahlModel::onControlClick(Session& s, Control& c) {
    if (&c == &cmdStart) {
        closeRequested = 1;
        return;
    }
    for (int k = 1; k <= 4; ++k)
        if (&c == &cmdFlg[k]) flagChosen(s, k);
}

}  // namespace velkor
