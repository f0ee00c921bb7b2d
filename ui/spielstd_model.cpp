#include "ui/spielstd_model.h"

#include <string>

namespace velkor {

namespace {

// The system's highlight colour, as the dialog was drawn for.
constexpr Rgb kHighlight{0, 0, 128};
const Font kRowFont{"MS Sans Serif", 8.25, true};

}  // namespace

SpielstdModel::SpielstdModel() {
    id = WindowId::kSpielstd;
    closeBox = false;
    add("Umrandg", Umrandg);
    for (int r = 1; r <= 4; ++r) add("LSp" + std::to_string(r), LSp[r]);
    for (int r = 1; r <= 4; ++r) add("lblSp" + std::to_string(r), lblSp[r]);
    for (int r = 1; r <= 4; ++r) add("lblInfo" + std::to_string(r), lblInfo[r]);
    add("cmdOK", cmdOK);
    reset();
}

void SpielstdModel::reset() {
    closeRequested = 0;
    title.clear();
    clientWidth = 6855;
    clientHeight = 2895;

    Umrandg = Control{};
    Umrandg.kind = ControlKind::kLabel;
    Umrandg.left = 600;
    Umrandg.top = 120;
    Umrandg.width = 6135;
    Umrandg.height = 2175;
    Umrandg.border = true;
    Umrandg.hasBackColor = true;
    Umrandg.backColor = kHighlight;

    for (int r = 1; r <= 4; ++r) {
        const int top = 320 + 480 * (r - 1);
        LSp[r] = makeImage(120, top, 285, 285);
        LSp[r].border = true;
        LSp[r].stretch = true;
        lblSp[r] = makeLabel(720, top + 40, "", kRowFont, r == 1 ? colour::yellow : colour::cyan);
        lblInfo[r] = makeLabel(5280, top + 40, "", kRowFont, colour::white);
        for (Control* label : {&lblSp[r], &lblInfo[r]}) {
            label->hasBackColor = true;
            label->backColor = kHighlight;
        }
    }
    cmdOK = makeButton(5400, 2430, 1335, 375, "OK", {});
    defaultButton = &cmdOK;
    cancelButton = nullptr;
}

void SpielstdModel::onControlClick(Session&, Control& c) {
    if (&c == &cmdOK) closeRequested = 1;
}

}  // namespace velkor
