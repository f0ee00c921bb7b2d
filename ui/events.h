// What the windows report. The toolkit calls these from its event handlers;
// they only set input fields of the game state and the models, or record a
// menu command for our own pump to run. They never run game rules and never
// throw.
#pragma once

#include <string>
#include <vector>

#include "ui/window_model.h"

namespace velkor {

struct Session;

// A click on a control (button, picture button, clickable image).
void onClick(Session& s, WindowModel& w, Control& c);

// Whether a typed character may enter a text box; Backspace arrives as '\b'.
bool acceptsKey(Session& s, WindowModel& w, Control& c, char32_t ch);

// The text of a text box after the user changed it.
void onTextChanged(Session& s, WindowModel& w, Control& c, const std::string& text);

// The user selected an option button (value 1) or ticked or unticked a
// check box. Selecting an option clears the others of its group.
void onValueChanged(Session& s, WindowModel& w, Control& c, int value);

// The user clicked an item of a list view; `selected` holds the indexes now
// selected. The window hears of it as a click on the list.
void onListSelection(Session& s, WindowModel& w, Control& c, std::vector<int> selected);

// A menu command was chosen.
void onMenu(Session& s, WindowModel& w, MenuCommand& m);

// The user pressed the frame's close box; the window stays open until the
// logic decides.
void onCloseRequested(Session& s, WindowModel& w);

// The client area of a window the user may resize has a new size (twips);
// the window lays out its controls for it.
void onClientResized(Session& s, WindowModel& w, int width, int height);

}  // namespace velkor
