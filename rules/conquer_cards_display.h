// What the dealing of a conquer card shows: the card blinking at the top
// middle of the panel, with its sound. Nothing here changes the cards.
#pragma once

namespace velkor {

struct Session;

// The card of the kind (1 to 4; anything else shows no picture) is put in
// the panel's card picture, blinks three times and ends hidden.
void showDealtCard(Session& s, int kind);

}  // namespace velkor
