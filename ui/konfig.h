// The configuration dialog `Konfig` and the choice of war flags `FlgWahl`.
#pragma once

namespace velkor {

struct Session;
struct Control;

// Shows the configuration dialog modally before every new or loaded game and
// returns when OK has accepted the names. For a loaded game (startMode 1) it
// reads the saved game as it opens and locks what a running game cannot
// change.
void showKonfig(Session& s);

// The handlers behind the dialogs' controls. The controls edit the players'
// settings directly; they never wait and never run rules.
void konfigValueChanged(Session& s, Control& c);
void applyStandardValues(Session& s);
void flagChosen(Session& s, int flag);

}  // namespace velkor
