#include "ui/luftlande_model.h"

#include "core/session.h"
#include "ui/fonts.h"

namespace velkor {

namespace {

const char* const kHumanTitle = "Only an airborne assault possible !";
const char* const kComputerTitle = "Airborne assault !";
constexpr int kWidth = 5775;
constexpr int kHumanHeight = 2895;
constexpr int kComputerHeight = 2420;

}  // namespace

LuftlandeModel::LuftlandeModel() {
    id = WindowId::kLuftlande;
    closeBox = false;
    showInTaskbar = false;
    add("imgLL", imgLL);
    add("lblText", lblText);
    add("cmdOK", cmdOK);
    add("cmdLLNein", cmdLLNein);
    reset();
}

void LuftlandeModel::reset() {
    title = kHumanTitle;
    clientWidth = kWidth;
    clientHeight = kHumanHeight;
    defaultButton = &cmdOK;
    cancelButton = nullptr;

    // The picture is read from its file every time the dialog opens.
    imgLL = makeImage(240, 120, 435, 615, "03.gif");
    imgLL.border = true;
    imgLL.stretch = true;
    imgLL.accessibleName = "Airborne assault: paratroopers dropping from an aircraft";

    // Eight lines have to fit beside the picture, the longest of them about
    // seventy characters: the plain small dialog font keeps them inside.
    lblText = makeLabel(1200, 240, "", kSans);

    // "No airborne assault !" only fits its button in the plain font.
    cmdOK = makeButton(2085, 2040, 1455, 375, "OK", kSans);

    cmdLLNein = cmdOK;
    cmdLLNein.caption = "No airborne assault !";
    cmdLLNein.left = 3000;
    cmdLLNein.width = 1575;
    cmdLLNein.visible = false;
}

void LuftlandeModel::setForm(LuftlandeForm form, const std::string& text) {
    reset();
    lblText.caption = text;
    switch (form) {
        case LuftlandeForm::kInformation:
            break;
        case LuftlandeForm::kOffer:
            cmdOK.caption = "Airborne assault !";
            cmdOK.left = 1080;
            cmdOK.width = 1575;
            cmdLLNein.visible = true;
            break;
        case LuftlandeForm::kComputerNotice:
            title = kComputerTitle;
            clientHeight = kComputerHeight;
            cmdOK.visible = false;
            // Nothing may answer a notice: an Enter pressed meanwhile would
            // otherwise leave an answer behind for the next question.
            defaultButton = nullptr;
            break;
    }
}

void LuftlandeModel::onControlClick(Session& s, Control& c) {
    if (!c.visible) return;
    if (&c == &cmdOK)
        s.g.yesNoAnswer = 1;
    else if (&c == &cmdLLNein)
        s.g.yesNoAnswer = 2;
}

}  // namespace velkor
