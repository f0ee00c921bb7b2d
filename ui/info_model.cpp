#include "ui/info_model.h"

#include "ui/fonts.h"

namespace velkor {

InfoModel::InfoModel() {
    id = WindowId::kInfo;
    add("picIcon", picIcon);
    add("lblTitle", lblTitle);
    add("lblDescription", lblDescription);
    add("cmdOK", cmdOK);
    reset();
}

void InfoModel::reset() {
    closeRequested = 0;
    title = "About Velkor";
    clientWidth = 5430;
    clientHeight = 3225;
    closeBox = false;

    // The icon's larger picture is 32 x 32 pixels.
    picIcon = makeImage(240, 240, 480, 480, "01.ico");
    picIcon.stretch = true;
    picIcon.accessibleName = "Velkor: a globe with a war flag";
    lblTitle = makeLabel(1800, 120, "Velkor v3.1", {"Times New Roman", 26.25, false});
    lblDescription = makeLabel(210, 885,
                               "A turn-based strategy game of world conquest for two\r\n"
                               "to four powers, on the map of the World or of Europe.\r\n"
                               "Each power is led by a general, played by a person at\r\n"
                               "the mouse or by the computer at one of three levels.\r\n"
                               "\r\n"
                               "The rules are in the help (menu \"?...\", \"Help\").",
                               kSans, colour::black);

    cmdOK = makeButton(3840, 2640, 1335, 375, "OK", kSans);
    defaultButton = &cmdOK;
    // A box without a close box would otherwise only go with OK; Escape
    // closes it as it closes the help window.
    cancelButton = &cmdOK;
}

void InfoModel::onControlClick(Session&, Control& c) {
    if (&c == &cmdOK) closeRequested = 1;
}

}  // namespace velkor
