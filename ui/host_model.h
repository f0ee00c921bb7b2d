// The window of a network game's host: the human generals, which of them
// play from another machine with which join code, the addresses to give out,
// and each remote general's connection. It opens after the configuration
// dialog and again while the game waits for a general to come back.
#pragma once

#include <array>
#include <string>

#include "ui/window_model.h"

namespace velkor {

enum class SeatState { kWaiting, kConnected, kLost };

struct HostModel : WindowModel {
    HostModel();

    // One row per general, 1..4; a row of no human general is hidden.
    void showSeat(int general, const std::string& name, bool remote, const std::string& code,
                  SeatState state);
    void hideSeat(int general);

    void onControlClick(Session& s, Control& c) override;
    void onControlValue(Session& s, Control& c) override;

    Control lblIntro, lblAddress, lblNotice, lblWait, cmdComputer, cmdStart, cmdCancel;
    std::array<Control, 5> lblName, optHere, optRemote, txtCode, lblState;

    // Input fields, set by the window's buttons and options.
    int startRequested = 0;
    int cancelRequested = 0;
    int computerRequested = 0;
    // A general whose place (here or elsewhere) the host changed, or 0.
    int seatChanged = 0;
};

}  // namespace velkor
