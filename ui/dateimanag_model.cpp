#include "ui/dateimanag_model.h"

#include "ui/fonts.h"

namespace velkor {

DateimanagModel::DateimanagModel() {
    id = WindowId::kDateimanag;
    reset();
    add("ListView", ListView);
    add("lblInfoText", lblInfoText);
    add("cmdAction", cmdAction);
    add("cmdAbbruch", cmdAbbruch);
    defaultButton = &cmdAction;
    cancelButton = &cmdAbbruch;
}

void DateimanagModel::reset() {
    title = "File manager";
    clientWidth = 3735;
    clientHeight = 2655;
    closeBox = false;
    movable = true;
    showInTaskbar = false;

    // The list on the left, the text and the two buttons on the right.
    ListView = Control{};
    ListView.kind = ControlKind::kListView;
    ListView.left = 120;
    ListView.top = 120;
    ListView.width = 1935;
    ListView.height = 2415;
    ListView.font = kSans;
    ListView.hasBackColor = true;
    ListView.backColor = colour::white;
    ListView.border = true;
    ListView.accessibleName = "Files";

    // A label of fixed size wraps its text.
    lblInfoText = makeLabel(2175, 120, "", kSans);
    lblInfoText.autoSize = false;
    lblInfoText.width = 1440;
    lblInfoText.height = 1095;

    cmdAction = makeButton(2175, 1680, 1440, 375, "", kSansBold);
    cmdAction.visible = false;
    cmdAbbruch = makeButton(2175, 2160, 1440, 375, "Cancel", kSansBold);

    FileListe.clear();
    request = 0;
}

void DateimanagModel::onControlClick(Session&, Control& c) {
    if (&c == &ListView) {
        cmdAction.visible = true;
    } else if (&c == &cmdAction) {
        // Enter presses the default button even while it is hidden.
        if (cmdAction.visible && cmdAction.enabled) request = kDateimanagAction;
    } else if (&c == &cmdAbbruch) {
        request = kDateimanagCancel;
    }
}

}  // namespace velkor
