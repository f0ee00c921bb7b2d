// The airborne-assault dialog `Luftlande`: a picture, a text and, depending
// on its form, one or two buttons. It is discarded after every use, so each
// use lays it out afresh from the designed layout.
#pragma once

#include <string>

#include "ui/window_model.h"

namespace velkor {

enum class LuftlandeForm {
    kInformation,     // "OK" only: the player learns why there is no assault
    kOffer,           // "Airborne assault !" or "No airborne assault !"
    kComputerNotice,  // no buttons: a computer's assault is announced
};

struct LuftlandeModel : WindowModel {
    LuftlandeModel();

    // Back to the layout the dialog is designed with (the information form
    // without a text).
    void reset();
    // Lays the dialog out in one of its forms; lines of `text` are separated
    // by "\r\n".
    void setForm(LuftlandeForm form, const std::string& text);

    // cmdOK answers 1, cmdLLNein 2, in yesNoAnswer; the logic closes the
    // dialog once it has the answer.
    void onControlClick(Session& s, Control& c) override;

    Control imgLL, lblText, cmdOK, cmdLLNein;
};

}  // namespace velkor
