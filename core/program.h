// The top-level loop around Main: a game that a menu command ends unwinds to
// here, and the next game starts afresh.
#pragma once

namespace velkor {

struct Session;

// Runs games until the program is told to end; returns the exit status.
int runProgram(Session& s);

}  // namespace velkor
