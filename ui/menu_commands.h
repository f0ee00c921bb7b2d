// The actions of the main window's menu and close box. They run from our own
// pump, never from inside the toolkit, so that ending the game can unwind
// the running game with GameEnded.
#pragma once

namespace velkor {

struct Session;
enum class PendingCommand;

void runMenuCommand(Session& s, PendingCommand command);

}  // namespace velkor
