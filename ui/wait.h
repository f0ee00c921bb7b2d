// The only ways the logic waits: for an input field that a window handler
// sets, or for a number of seconds. Both keep the windows alive and the menu
// usable, and both may end the running game by throwing GameEnded from our
// own pump when a menu command asks for it.
#pragma once

#include "ui/platform.h"

namespace velkor {

struct Session;

inline constexpr int kWaitLimitSeconds = 3600;

// Handles pending window events once, then runs a menu command the user chose.
void pumpEvents(Session& s);

// Waits for the input of the given kind (question, acknowledgement, country
// click, number). Returns false when an hour passed without it; the field is
// then left as it was. The caller shows and hides the controls that answer.
bool waitForInput(Session& s, WaitKind kind);

// The question form: returns 1 (cmdJa) or 2 (cmdNein), or 0 when an hour
// passed without an answer. The answer field is cleared.
int waitForAnswer(Session& s);

// Waits until `field` is no longer 0 (a dialog's buttons set it), at most an
// hour. The field is not cleared.
bool waitForDialog(Session& s, int& field);

// Shows a dialog modally until its button sets `closeRequested`, then closes
// it. An hour without the button closes it as if it had been pressed, as
// every wait ends after an hour. `inUse`, when given, is set while the dialog
// is on screen (also when a menu command ends the game meanwhile), so that
// the menu never opens it over itself.
void showModalDialog(Session& s, WindowModel& w, int& closeRequested, bool* inUse = nullptr);

// Pauses for `seconds`, pumping events meanwhile. The time is noted to the
// nearest whole second, so a pause lasts its length give or take half a
// second (a 0.3-second pause may be over at once).
void pauseWithEvents(Session& s, double seconds);

// Asks for a number 1..limit in ZahlArmeen; the caller has set the question
// in lblEingabe. Returns false when an hour passed without a number; otherwise
// enteredNumber holds it.
bool askNumber(Session& s, int limit);

}  // namespace velkor
