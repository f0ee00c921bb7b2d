// What the person's transfer shows: the question whether to transfer, the
// headings and prompts of its three questions, and the two countries after
// the move. Nothing here changes the board; the refusals of a wrong click
// are the rule's own answers and stay beside it.
#pragma once

namespace velkor {

struct Session;

// Nothing can move this turn; the person acknowledges it.
void showNoTransferPossible(Session& s);
// Whether to transfer: "Transfer !" or "No changes !".
void showTransferQuestion(Session& s);
// The country the armies leave, the one they go to, and how many.
void showTransferSourcePrompt(Session& s);
void showTransferDestinationPrompt(Session& s, int source);
void showTransferNumberPrompt(Session& s);
// The prompts go once the number is given.
void hideTransferPrompts(Session& s);
// Both countries with their armies after the move.
void showTransfer(Session& s, int source, int destination);

}  // namespace velkor
