// The dialog `Cards`: the current player's conquer cards, and the question
// whether to exchange a set of them now.
#pragma once

#include "ui/window_model.h"

namespace velkor {

struct GameState;

// The dialog's height decides what can be seen of it.
inline constexpr int kCardsQuestionHeight = 4020;  // the exchange question with its buttons
inline constexpr int kCardsNoticeHeight = 2445;    // the computer's notice, text only
inline constexpr int kCardsOnlyHeight = 2400;      // the cards and OK

// The card pictures by kind 1..4 (4 = joker).
inline constexpr const char* kCardPicture[5] = {"", "04.gif", "05.gif", "06.gif", "07.gif"};

struct CardsModel : WindowModel {
    CardsModel();

    // Puts every control back as the dialog is designed: the dialog is
    // discarded after each use and built afresh for the next one.
    void reset();
    // What opening the dialog does: the designed layout, then the caption,
    // the pictures, the counts and the exchange question for the current
    // player of `g`.
    void open(const GameState& g);

    void onControlClick(Session& s, Control& c) override;

    Control imgGrn, imgKav, imgCan, imgJok;
    Control lblGrn, lblKav, lblCan, lblJok;
    Control lblFrage;
    Control cmdOK;
    Control cmdTausch;
    Control cmdNichtTausch;

    // Set by each of the three buttons: the dialog is done and may close.
    int closeRequested = 0;
    // The dialog is on screen; it is never opened twice over.
    bool inUse = false;
};

}  // namespace velkor
