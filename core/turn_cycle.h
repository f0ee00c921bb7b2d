// Main: one game from the data-file check to "Start a new game ?", and the
// turn cycle in between.
#pragma once

namespace velkor {

struct Session;

// One run of Main. Returns normally when the next game is to start; ends
// the program by throwing GameEnded{true}.
void runMain(Session& s);

// The rounds of the game until one power holds every country.
void runTurnCycle(Session& s);
void playTurn(Session& s, int position);
// A computer's attacks from the one it has chosen (aiAttacks and the attack
// fields), battle after battle, and its transfer.
void computerAttackPhase(Session& s);

void setCurrentPlayer(Session& s, int position);
void showTurnOf(Session& s);
void askNewGameOrQuit(Session& s);

}  // namespace velkor
