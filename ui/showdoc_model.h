// The help window `ShowDoc`: a tip on a rounded frame, the help text in a
// read-only box with a scroll bar, and "Close".
#pragma once

#include <string>

#include "ui/window_model.h"

namespace velkor {

inline constexpr const char* kHelpFileName = "VELKOR.DOC";

struct ShowDocModel : WindowModel {
    ShowDocModel();

    // Puts every control back as the window is designed: the window is
    // discarded after each use and opens fresh.
    void reset();
    // What opening the window does: the tip in lblInfo and `text` (UTF-8,
    // "\r\n" between lines) in txtDoc.
    void open(const std::string& text);

    void onControlClick(Session& s, Control& c) override;

    Control Umrandg, lblInfo, txtDoc, cmdSchliessen;
    // Set by "Close" (and so by Enter and Escape); the logic closes the window.
    int closeRequested = 0;
};

}  // namespace velkor
