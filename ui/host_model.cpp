/*
 * Builds the dialog for hosting a network game. It holds an intro line and four seat rows, each a
 * name, two option buttons grouped per seat, a read-only join code box and a state label. Below
 * them are address, notice and wait texts and the computer, start and cancel buttons. There is no
 * reset: the constructor sets everything once and hides every seat until showSeat shows it. Clicks
 * and option changes only set request fields for the logic to read.
 */
#include "ui/host_model.h"

#include "ui/fonts.h"

namespace velkor {

namespace {

constexpr int kWidth = 9600;
constexpr int kRowTop = 840;
constexpr int kRowHeight = 420;

Control makeOption(int left, int top, int width, std::string caption, std::string group) {
    Control c = makeButton(left, top, width, 300, std::move(caption), kSans);
    c.kind = ControlKind::kOptionButton;
    c.group = std::move(group);
    return c;
}

const char* stateText(SeatState state) {
    switch (state) {
        case SeatState::kWaiting:
            return "waiting";
        case SeatState::kConnected:
            return "connected";
        case SeatState::kLost:
            return "connection lost";
    }
    return "";
}

}  // namespace

HostModel::HostModel() {
    id = WindowId::kHost;
    title = "Host a network game";
    icon = "01.ico";
    clientWidth = kWidth;
    // 840 + 4 * 420 + 1500 = 4020 twips: the four rows and the room below them.
    clientHeight = kRowTop + 4 * kRowHeight + 1500;
    closeBox = false;
    add("lblIntro", lblIntro);
    lblIntro = makeLabel(240, 180,
                         "A general who plays from another machine joins with the code beside "
                         "the name.",
                         kSans);
    for (int p = 1; p <= 4; ++p) {
        // Seat rows stand at 840, 1260, 1680 and 2100.
        const int top = kRowTop + (p - 1) * kRowHeight;
        // A group per seat means choosing "plays here" for seat 2 clears only seat 2's other
        // option in onValueChanged.
        const std::string group = "seat" + std::to_string(p);
        lblName[p] = makeLabel(240, top + 30, "", kSansBold);
        optHere[p] = makeOption(2040, top, 1200, "plays here", group);
        optRemote[p] = makeOption(3300, top, 2500, "plays from another machine", group);
        txtCode[p] = makeButton(5880, top, 2160, 300, "", kSans);
        txtCode[p].kind = ControlKind::kTextBox;
        txtCode[p].readOnly = true;
        txtCode[p].selectAllOnClick = true;
        lblState[p] = makeLabel(8160, top + 30, "", kSans);
        const std::string n = std::to_string(p);
        add("lblName" + n, lblName[p]);
        add("optHere" + n, optHere[p]);
        add("optRemote" + n, optRemote[p]);
        add("txtCode" + n, txtCode[p]);
        add("lblState" + n, lblState[p]);
        hideSeat(p);
    }
    // The lower block starts 60 twips below the last row, at 2580.
    const int below = kRowTop + 4 * kRowHeight + 60;
    lblAddress = makeLabel(240, below, "", kSans);
    lblNotice = makeLabel(240, below + 300, "", kSans, colour::darkRed);
    lblWait = makeLabel(240, below + 600, "", kSansBold, colour::darkRed);
    lblWait.visible = false;
    cmdComputer = makeButton(240, below + 960, 3600, 375, "", kSans);
    cmdComputer.visible = false;
    // Start stands at 9600 - 3600 - 360 = 5640 and Cancel at 9600 - 1800 - 240 = 7560, each 1680
    // wide. It stays disabled until the logic enables it.
    cmdStart = makeButton(kWidth - 2 * 1800 - 360, below + 960, 1680, 375, "Start the game", kSans);
    cmdStart.enabled = false;
    cmdCancel = makeButton(kWidth - 1800 - 240, below + 960, 1680, 375, "Cancel", kSans);
    add("lblAddress", lblAddress);
    add("lblNotice", lblNotice);
    add("lblWait", lblWait);
    add("cmdComputer", cmdComputer);
    add("cmdStart", cmdStart);
    add("cmdCancel", cmdCancel);
    defaultButton = &cmdStart;
    cancelButton = &cmdCancel;
}

// Both options are set from remote, so exactly one of them is selected. The code, its spoken name
// and the state appear only for a remote seat, and a seat that plays here gets empty texts and a
// hidden code box.
void HostModel::showSeat(int general, const std::string& name, bool remote, const std::string& code,
                         SeatState state) {
    lblName[general].caption = name;
    optHere[general].value = remote ? 0 : 1;
    optRemote[general].value = remote ? 1 : 0;
    txtCode[general].caption = remote ? code : "";
    txtCode[general].accessibleName = remote ? "Join code of " + name : "";
    lblState[general].caption = remote ? stateText(state) : "";
    for (Control* c :
         {&lblName[general], &optHere[general], &optRemote[general], &lblState[general]})
        c->visible = true;
    txtCode[general].visible = remote;
}

void HostModel::hideSeat(int general) {
    for (Control* c : {&lblName[general], &optHere[general], &optRemote[general], &txtCode[general],
                       &lblState[general]})
        c->visible = false;
}

void HostModel::onControlClick(Session&, Control& c) {
    // A hidden or disabled button is ignored, as cmdComputer is hidden and cmdStart disabled at
    // first.
    if (!c.visible || !c.enabled) return;
    if (&c == &cmdStart) startRequested = 1;
    if (&c == &cmdCancel) cancelRequested = 1;
    if (&c == &cmdComputer) computerRequested = 1;
}

void HostModel::onControlValue(Session&, Control& c) {
    // Either option of a seat records that seat; onValueChanged has already updated both option
    // values before this runs.
    for (int p = 1; p <= 4; ++p)
        if (&c == &optHere[p] || &c == &optRemote[p]) seatChanged = p;
}

}  // namespace velkor
