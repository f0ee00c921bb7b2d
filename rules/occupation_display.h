// What the occupation of a conquered country shows: its heading, the
// question how many armies move in, and how many did. Nothing here changes
// the board.
#pragma once

namespace velkor {

struct Session;

// "Occupation of …" above the map for the whole occupation.
void showOccupationHeading(Session& s);
// The person is asked how many armies move in.
void showOccupationQuestion(Session& s);
// The number entry goes once the person has answered.
void hideOccupationQuestion(Session& s);
// Both countries with their new armies and, for a moment, how many moved
// in; then the heading goes.
void showOccupation(Session& s, int armies);

}  // namespace velkor
