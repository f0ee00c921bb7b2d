// The dialog `Aussch`: a power has lost its last country and leaves the war.
#pragma once

#include "ui/window_model.h"

namespace velkor {

// How much the text has to say, which decides the dialog's height.
enum class AusschForm {
    kNoCards,   // the loser held no conquer card
    kLoot,      // his cards go to the conqueror
    kExchange,  // ... who can exchange them at once
};

struct AusschModel : WindowModel {
    AusschModel();

    // The dialog as designed. It is discarded after each use, so every
    // capitulation starts from here.
    void reset();
    // Height and the place of OK for the text of the given form.
    void setForm(AusschForm form);

    void onControlClick(Session& s, Control& c) override;

    Control imgClock, lblTitle, lblDescription, cmdOK;
    // Set by OK; the logic closes the dialog.
    int closeRequested = 0;
};

}  // namespace velkor
