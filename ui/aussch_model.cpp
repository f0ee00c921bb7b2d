/*
 * Builds the capitulation dialog's designed layout and lets its OK button ask for closing. reset
 * restores every field and ends with setForm(kNoCards); setForm then sets the client height and
 * OK's top for the amount of text the form needs, so a caller picks the form after reset. The
 * dialog only raises closeRequested, and the logic does the closing.
 */
#include "ui/aussch_model.h"

#include "ui/fonts.h"

namespace velkor {

namespace {

constexpr int kWidth = 6900;
constexpr int kOkWidth = 1455;
constexpr int kOkHeight = 375;

struct FormLayout {
    int height;
    int okTop;
};

// Any value outside the enum falls back to the kNoCards layout.
constexpr FormLayout layoutOf(AusschForm form) {
    switch (form) {
        case AusschForm::kNoCards:
            return {2895, 2040};
        case AusschForm::kLoot:
            return {3260, 2400};
        case AusschForm::kExchange:
            return {3640, 2793};
    }
    return {2895, 2040};
}

}  // namespace

AusschModel::AusschModel() {
    id = WindowId::kAussch;
    add("imgClock", imgClock);
    add("lblTitle", lblTitle);
    add("lblDescription", lblDescription);
    add("cmdOK", cmdOK);
    reset();
}

void AusschModel::reset() {
    closeRequested = 0;
    title = "In the Compi\u00e8gne forest 1940 or in Karlshorst 1945...";
    icon = "02.ico";
    clientWidth = kWidth;
    hasBackColor = true;
    backColor = colour::red;
    closeBox = false;
    movable = true;
    showInTaskbar = true;

    imgClock = makeImage(120, 120, 480, 480, "02.ico");
    imgClock.accessibleName = "White flag of capitulation";
    lblTitle = makeLabel(840, 120, "", {"Times New Roman", 15.75, true}, colour::yellow);
    // Under the clock and the title, wide enough for the longest line.
    lblDescription = makeLabel(240, 900, "", kSansBold, colour::yellow);
    // Right-aligned: the left edge is 6900 - 1455 - 360 = 5085, which leaves 360 twips on the
    // right. Top 0 is a placeholder until setForm sets it.
    cmdOK = makeButton(kWidth - kOkWidth - 360, 0, kOkWidth, kOkHeight, "OK", {});
    defaultButton = &cmdOK;
    cancelButton = nullptr;

    setForm(AusschForm::kNoCards);
}

void AusschModel::setForm(AusschForm form) {
    const FormLayout layout = layoutOf(form);
    clientHeight = layout.height;
    cmdOK.top = layout.okTop;
}

void AusschModel::onControlClick(Session&, Control& c) {
    // The notice to a computer conqueror has no OK, so Enter does nothing.
    if (&c == &cmdOK && cmdOK.visible && cmdOK.enabled) closeRequested = 1;
}

}  // namespace velkor
