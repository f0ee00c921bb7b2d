/*
 * Builds the window for joining a hosted game: two labelled text boxes for the host's address and
 * the join code, an empty error label in dark red, and Join and Cancel buttons. onControlClick
 * only sets joinRequested or cancelRequested to 1; nothing here reads the boxes or clears the
 * flags.
 */
#include "ui/join_model.h"

#include "ui/fonts.h"

namespace velkor {

namespace {

// A text box starts as a 300-high button for its font and placement, then changes kind; the
// address takes up to 255 characters, the code 24.
Control textBox(int left, int top, int width, int maxLength) {
    Control c = makeButton(left, top, width, 300, "", kSans);
    c.kind = ControlKind::kTextBox;
    c.maxLength = maxLength;
    c.hasBackColor = true;
    return c;
}

}  // namespace

JoinModel::JoinModel() {
    id = WindowId::kJoin;
    title = "Join a network game";
    icon = "01.ico";
    clientWidth = 6600;
    clientHeight = 2460;
    closeBox = false;
    lblAddress = makeLabel(240, 270, "Address of the host:", kSans);
    txtAddress = textBox(2280, 240, 4080, 255);
    txtAddress.accessibleName = "Address of the host";
    lblCode = makeLabel(240, 750, "Join code:", kSans);
    txtCode = textBox(2280, 720, 2400, 24);
    txtCode.accessibleName = "Join code";
    lblError = makeLabel(240, 1230, "", kSans, colour::darkRed);
    // The buttons end at the right: Join at 6600 - 3000 - 360 = 3240 and Cancel at 6600 - 1500 -
    // 240 = 4860, each 1380 wide.
    cmdJoin = makeButton(6600 - 2 * 1500 - 360, 1800, 1380, 375, "Join", kSans);
    cmdCancel = makeButton(6600 - 1500 - 240, 1800, 1380, 375, "Cancel", kSans);
    add("lblAddress", lblAddress);
    add("txtAddress", txtAddress);
    add("lblCode", lblCode);
    add("txtCode", txtCode);
    add("lblError", lblError);
    add("cmdJoin", cmdJoin);
    add("cmdCancel", cmdCancel);
    defaultButton = &cmdJoin;
    cancelButton = &cmdCancel;
}

void JoinModel::onControlClick(Session&, Control& c) {
    if (&c == &cmdJoin) joinRequested = 1;
    if (&c == &cmdCancel) cancelRequested = 1;
}

}  // namespace velkor
