// After his attacks a power may move armies between two neighbouring
// countries of his own, as often as he likes. What it shows is in
// transfer_display.cpp.
#include <string>

#include "core/board_changes.h"
#include "core/session.h"
#include "rules/question_display.h"
#include "rules/rules.h"
#include "rules/transfer_display.h"
#include "ui/wait.h"

namespace velkor {

namespace {

bool bordersOwnCountry(const GameState& g, int country) {
    for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
        const int n = g.neighbourTable[country].neighbour(slot);
        if (n != 0 && g.countryOwner[n] == g.currentPlayer) return true;
    }
    return false;
}

void refuse(Session& s, const std::string& text) {
    s.platform.messageBox(text, "Error", MsgIcon::kError, MsgButtons::kOk);
}

// No transfer goes on without a country: when the hour passes, the question
// stays open.
int waitForCountryClick(Session& s) {
    while (!waitForInput(s, WaitKind::kClick)) {
    }
    return s.g.clickedCountry;
}

int chooseSource(Session& s) {
    const GameState& g = s.g;
    for (;;) {
        const int c = waitForCountryClick(s);
        const std::string& name = g.countryNames[c];
        if (g.countryOwner[c] != g.currentPlayer)
            refuse(s, name + " is no part of your empire !");
        else if (g.armiesOn(c) < 2)
            refuse(s, "In " + name + " the minimum is two armies\r\nfor transferring from here !");
        else if (!bordersOwnCountry(g, c))
            refuse(s, name + " doesn't border directly to an own country !");
        else
            return c;
    }
}

int chooseDestination(Session& s, int source) {
    const GameState& g = s.g;
    for (;;) {
        const int d = waitForCountryClick(s);
        const std::string& name = g.countryNames[d];
        if (d == source) {
            refuse(s, "In " + name + " your transfer starts !");
            continue;
        }
        if (g.countryOwner[d] != g.currentPlayer) {
            refuse(s, name + " is no part of your empire !");
            continue;
        }
        // The neighbour slots are packed, so the first empty one ends the
        // search. A country with all thirteen slots filled and without the
        // source is passed over in silence.
        for (int slot = 1; slot <= kNeighbourSlots; ++slot) {
            const int n = g.neighbourTable[d].neighbour(slot);
            if (n == 0) {
                refuse(s, name + " doesn't border directly to " + g.countryNames[source] + " !");
                break;
            }
            if (n == source) return d;
        }
    }
}

}  // namespace

void checkTransferPossible(Session& s) {
    GameState& g = s.g;
    g.transferPossible = 0;
    for (int c = 1; c <= kCountries; ++c) {
        if (g.countryOwner[c] != g.currentPlayer || g.armiesOn(c) <= 1) continue;
        if (bordersOwnCountry(g, c)) {
            g.transferPossible = 1;
            return;
        }
    }
}

void askTransfer(Session& s) {
    GameState& g = s.g;
    g.transferChosen = 0;
    if (g.transferPossible == 0) {
        showNoTransferPossible(s);
        waitForInput(s, WaitKind::kAcknowledge);
        hideNotice(s);
        return;
    }
    showTransferQuestion(s);
    // No answer within the hour counts as "No changes !".
    if (waitForAnswer(s) == 1) g.transferChosen = 1;
    hideQuestion(s);
}

void transferArmies(Session& s) {
    GameState& g = s.g;

    // 1. - 2. Where the armies leave.
    showTransferSourcePrompt(s);
    const int source = chooseSource(s);

    // 3. - 4. Where they go.
    showTransferDestinationPrompt(s, source);
    const int destination = chooseDestination(s, source);

    // 5. How many; one army always stays behind.
    showTransferNumberPrompt(s);
    while (!askNumber(s, g.armiesOn(source) - 1)) {
    }

    // 6. The prompts go.
    hideTransferPrompts(s);
    // 7. The armies move; the prompts have let through only a move the
    // board takes.
    shiftArmies(g, source, destination, g.enteredNumber);
    showTransfer(s, source, destination);
}

}  // namespace velkor
