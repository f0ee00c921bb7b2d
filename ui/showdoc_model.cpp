/*
 * Builds the help window's controls in their designed layout, fills in the tip and the help text
 * when it opens, and turns a click on Close into a close request. The constructor registers the
 * frame and then the controls above it; reset reassigns those same member objects, along with the
 * size, title and buttons, so it can be rerun for each use.
 */
#include "ui/showdoc_model.h"

#include "ui/fonts.h"

namespace velkor {

ShowDocModel::ShowDocModel() {
    id = WindowId::kShowDoc;
    // The frame first: the tip lies on top of it.
    add("Umrandg", Umrandg);
    add("lblInfo", lblInfo);
    add("txtDoc", txtDoc);
    add("cmdSchliessen", cmdSchliessen);
    // Registration comes first, so reset here only gives the registered controls their designed
    // values.
    reset();
}

void ShowDocModel::reset() {
    closeRequested = 0;
    title = "Velkor Help";
    clientWidth = 6030;
    clientHeight = 6630;
    closeBox = false;

    Umrandg = Control{};
    Umrandg.kind = ControlKind::kShape;
    Umrandg.left = 285;
    Umrandg.top = 135;
    Umrandg.width = 5415;
    Umrandg.height = 690;
    Umrandg.hasBackColor = true;
    Umrandg.backColor = colour::highlight;
    Umrandg.rounded = true;

    lblInfo = makeLabel(360, 165, "", kSans, colour::yellow);

    txtDoc = Control{};
    txtDoc.kind = ControlKind::kTextBox;
    txtDoc.left = 120;
    txtDoc.top = 960;
    txtDoc.width = 5775;
    txtDoc.height = 5055;
    txtDoc.hasBackColor = true;
    txtDoc.backColor = colour::white;
    txtDoc.font = kSans;
    txtDoc.multiLine = true;
    txtDoc.readOnly = true;
    txtDoc.verticalScrollBar = true;
    txtDoc.accessibleName = "Help text";

    cmdSchliessen = makeButton(4560, 6120, 1335, 375, "Close", kSans);
    defaultButton = &cmdSchliessen;
    cancelButton = &cmdSchliessen;
}

void ShowDocModel::open(const std::string& text) {
    // Resetting first drops whatever an earlier use left before the new text goes in.
    reset();
    lblInfo.caption =
        "Tip: you can mark the whole text (or parts) and copy it into the clipboard by\r\n"
        "clicking the right mouse button; later on you can print the text in the clip-\r\n"
        "board.";
    txtDoc.caption = text;
}

void ShowDocModel::onControlClick(Session&, Control& c) {
    // Any other control's click is ignored; the window itself is closed by the caller once it sees
    // the flag.
    if (&c == &cmdSchliessen) closeRequested = 1;
}

}  // namespace velkor
