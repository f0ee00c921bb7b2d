// Where a person's input goes in a network game. At the host, a window the
// game shows takes a click only from the machine whose general the open
// prompt belongs to; at a joining machine, the windows the host shows send
// their inputs to the host instead of acting on them. A game at one machine
// has no gate and every input goes to its handler as always.
#pragma once

#include <string>
#include <vector>

#include "ui/window_model.h"

namespace velkor {

struct WindowEvent {
    enum class Kind { kClick, kText, kValue, kSelection, kCloseBox, kMenu };
    Kind kind = Kind::kClick;
    WindowModel* window = nullptr;
    Control* control = nullptr;      // kClick, kText, kValue, kSelection
    int value = 0;                   // kValue
    std::string text;                // kText
    std::vector<int> selection;      // kSelection
    MenuCommand* command = nullptr;  // kMenu
};

class InputGate {
  public:
    virtual ~InputGate() = default;
    // Whether the event goes on to the window's handler on this machine.
    virtual bool letThrough(Session& s, const WindowEvent& e) = 0;
};

}  // namespace velkor
