// What the exchange of conquer cards shows: the card line of the status
// panel, the card dialog asking the person, the computer's notice, and the
// dialog the menu opens to look at the cards. Nothing here changes the
// cards.
#pragma once

namespace velkor {

struct Session;

// The panel's card line stays grey until an exchange brings armies.
void dimCardLine(Session& s);
// The card dialog asks the person whether to exchange now; the answer is in
// exchangeChosen when it returns.
void askCardExchange(Session& s);
// The computer's exchange is announced for a moment. "New game" waits until
// endComputerExchange.
void showComputerExchange(Session& s);
void endComputerExchange(Session& s);
// The card line lights up with armies from the cards; with no card left the
// menu has no cards to show.
void showCardLine(Session& s);
// The menu command "Show conquer cards".
void showConquerCards(Session& s);

}  // namespace velkor
