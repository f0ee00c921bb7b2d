/*
 * Routes the toolkit's window events into the game state and the window models. Each handler
 * except acceptsKey and onClientResized first passes the event to gated, which builds a
 * WindowEvent and lets a network game's input gate swallow it. Events on the main window s.w.spiel
 * are handled here: its country images, answer buttons, flag buttons, army count field and menu.
 * Other windows get their own virtual handlers. Menu commands and the main window's close box are
 * only recorded in s.pending, and nothing here runs them.
 */
#include "ui/events.h"

#include <algorithm>
#include <functional>

#include "core/session.h"
#include "core/turn_cycle.h"
#include "ui/main_window_events.h"

namespace velkor {

namespace {

// Finds c by address in an array whose slot 0 is unused and returns its index, or 0 when it is not
// there, so a caller can test the result as a condition.
int indexIn(const auto& array, const Control& c) {
    for (std::size_t k = 1; k < array.size(); ++k)
        if (&array[k] == &c) return static_cast<int>(k);
    return 0;
}

// Compares addresses to match a main window menu item with its command; an item not in the table
// gives kNone, which onMenu ignores.
PendingCommand commandFor(const SpielModel& w, const MenuCommand& m) {
    const std::pair<const MenuCommand*, PendingCommand> table[] = {
        {&w.mnuNeuesSpiel, PendingCommand::kNeuesSpiel},
        {&w.mnuHostNetworkGame, PendingCommand::kHostNetworkGame},
        {&w.mnuJoinNetworkGame, PendingCommand::kJoinNetworkGame},
        {&w.mnuSpielSpeichern, PendingCommand::kSpielSpeichern},
        {&w.mnuGesSpieleLaden, PendingCommand::kGesSpieleLaden},
        {&w.mnuGesSpieleLoeschen, PendingCommand::kGesSpieleLoeschen},
        {&w.mnuProgrammEnde, PendingCommand::kProgrammEnde},
        {&w.mnuAufzchngAn, PendingCommand::kAufzchngAn},
        {&w.mnuAufzchngZeigen, PendingCommand::kAufzchngZeigen},
        {&w.mnuAufzchngLoeschen, PendingCommand::kAufzchngLoeschen},
        {&w.mnuZeigeHighscore, PendingCommand::kZeigeHighscore},
        {&w.mnuLoescheHighscore, PendingCommand::kLoescheHighscore},
        {&w.mnuZeigeSpielstand, PendingCommand::kZeigeSpielstand},
        {&w.mnuZeigeKarten, PendingCommand::kZeigeKarten},
        {&w.mnuZeigeVerlauf, PendingCommand::kZeigeVerlauf},
        {&w.mnuAdvice, PendingCommand::kAdvice},
        {&w.mnuSound, PendingCommand::kSound},
        {&w.mnuBlitzkrieg, PendingCommand::kBlitzkrieg},
        {&w.mnuDocVelkor, PendingCommand::kDocVelkor},
        {&w.mnuInfoVelkor, PendingCommand::kInfoVelkor},
    };
    for (const auto& [command, pending] : table)
        if (command == &m) return pending;
    return PendingCommand::kNone;
}

void onSpielClick(Session& s, SpielModel& w, Control& c) {
    GameState& g = s.g;
    // Images above 42 report the country 42 lower, so image 45 and image 3 both set country 3; a
    // disabled or unclickable image does nothing.
    if (const int k = indexIn(w.img, c)) {
        if (c.enabled && c.clickable) g.clickedCountry = k <= 42 ? k : k - 42;
    } else if (&c == &w.cmdJa) {
        g.yesNoAnswer = 1;
    } else if (&c == &w.cmdNein) {
        g.yesNoAnswer = 2;
    } else if (&c == &w.cmdWeiter) {
        g.okPressed = 1;
    } else if (&c == &w.cmdOK) {
        cmdOkClicked(s);
    } else if (const int k = indexIn(w.cmdFlg, c)) {
        // Clicking the flag of the player already shown changes nothing; only another player's
        // flag switches and redraws the turn.
        if (g.currentPlayer != k) {
            g.currentPlayer = k;
            showTurnOf(s);
        }
    }
}

bool isDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}

}  // namespace

// Reads the army count from ZahlArmeen, skipping any non-digit, so "12" gives 1 * 10 + 2 = 12.
// enteredNumber is stored before the checks, but only a number from 1 to numberLimit hides OK.
// Otherwise a message box reports the error and the field is focused with its text selected for
// retyping. An empty field only gets the focus back.
void cmdOkClicked(Session& s) {
    GameState& g = s.g;
    SpielModel& w = s.w.spiel;
    const std::string& text = w.ZahlArmeen.caption;
    if (text.empty()) {
        w.ZahlArmeen.focusRequested = true;
        return;
    }
    // The field holds at most four digits, so the number always fits.
    int number = 0;
    for (char ch : text)
        if (isDigit(static_cast<unsigned char>(ch))) number = number * 10 + (ch - '0');
    g.enteredNumber = number;
    if (number > g.numberLimit) {
        // With a limit of 1 the text reads "Maximum" + numberText(1) + " army !"; any other limit
        // takes " armies !".
        s.platform.messageBox(
            "Maximum" + numberText(g.numberLimit) + (g.numberLimit == 1 ? " army !" : " armies !"),
            "Error", MsgIcon::kError, MsgButtons::kOk);
    } else if (number == 0) {
        s.platform.messageBox("Zero entered !", "Error", MsgIcon::kError, MsgButtons::kOk);
    } else {
        w.cmdOK.visible = false;
        return;
    }
    w.ZahlArmeen.focusRequested = true;
    w.ZahlArmeen.selectAllRequested = true;
}

namespace {

// A network game's gate decides whether the event acts here.
bool gated(Session& s, WindowEvent::Kind kind, WindowModel& w, Control* c = nullptr,
           const std::function<void(WindowEvent&)>& more = {}) {
    // Without a gate every event acts here; with one, true means the gate refused it and the
    // caller must return.
    if (!s.inputGate) return false;
    WindowEvent e;
    e.kind = kind;
    e.window = &w;
    e.control = c;
    // The optional callback adds the payload of the event's kind: the text, the value, the
    // selection or the menu command.
    if (more) more(e);
    return !s.inputGate->letThrough(s, e);
}

}  // namespace

void onClick(Session& s, WindowModel& w, Control& c) {
    if (gated(s, WindowEvent::Kind::kClick, w, &c)) return;
    if (&w == &s.w.spiel)
        onSpielClick(s, s.w.spiel, c);
    else
        w.onControlClick(s, c);
}

bool acceptsKey(Session& s, WindowModel& w, Control& c, char32_t ch) {
    // The army field takes digits only; every other control asks its window.
    if (&w == &s.w.spiel && &c == &s.w.spiel.ZahlArmeen) return isDigit(ch);
    return w.acceptsKey(s, c, ch);
}

void onTextChanged(Session& s, WindowModel& w, Control& c, const std::string& text) {
    if (gated(s, WindowEvent::Kind::kText, w, &c, [&](WindowEvent& e) { e.text = text; })) return;
    if (&w == &s.w.spiel && &c == &s.w.spiel.ZahlArmeen) {
        // Pasted text gets the same treatment as typed keys: digits only, at
        // most four of them.
        std::string digits;
        // Pasting "1a2345" leaves "1234". This field's text never reaches the window's
        // onControlText.
        for (char ch : text)
            if (isDigit(static_cast<unsigned char>(ch)) && digits.size() < 4) digits += ch;
        c.caption = digits;
        return;
    }
    c.caption = text;
    w.onControlText(s, c);
}

void onValueChanged(Session& s, WindowModel& w, Control& c, int value) {
    if (gated(s, WindowEvent::Kind::kValue, w, &c, [&](WindowEvent& e) { e.value = value; }))
        return;
    // Only selecting an option (value 1) clears the others with the same group name in this
    // window; clearing one touches nothing else.
    if (c.kind == ControlKind::kOptionButton && value == 1)
        for (auto& [name, other] : w.controls)
            if (other != &c && other->kind == ControlKind::kOptionButton && other->group == c.group)
                other->value = 0;
    c.value = value;
    w.onControlValue(s, c);
}

void onListSelection(Session& s, WindowModel& w, Control& c, std::vector<int> selected) {
    // The gate sees the selection as the toolkit reported it, before the cleaning below.
    if (gated(s, WindowEvent::Kind::kSelection, w, &c,
              [&](WindowEvent& e) { e.selection = selected; }))
        return;
    // The selection {3, 1, 3, 9} in a single-choice list of 5 items becomes {1, 3, 9} after
    // sorting and removing duplicates, then {1, 3} without the out-of-range 9, then {1}. A
    // single-choice list keeps its lowest index.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    // Only indexes of items there are; one at most in a single-choice list.
    std::erase_if(selected, [&](int i) { return i < 0 || i >= static_cast<int>(c.items.size()); });
    if (!c.multiSelect && selected.size() > 1) selected.erase(selected.begin() + 1, selected.end());
    c.selected = std::move(selected);
    w.onControlClick(s, c);
}

void onMenu(Session& s, WindowModel& w, MenuCommand& m) {
    // A disabled item is ignored before the gate is asked; a disabled parent menu stops the
    // command only after it.
    if (&w != &s.w.spiel || !m.enabled) return;
    if (gated(s, WindowEvent::Kind::kMenu, w, nullptr, [&](WindowEvent& e) { e.command = &m; }))
        return;
    if (const Menu* menu = w.menuOf(&m); menu && !menu->enabled) return;
    const PendingCommand command = commandFor(s.w.spiel, m);
    // A later command replaces one still pending.
    if (command != PendingCommand::kNone) s.pending = command;
}

void onCloseRequested(Session& s, WindowModel& w) {
    if (gated(s, WindowEvent::Kind::kCloseBox, w)) return;
    // The main window only records the request for the pump; any other window handles it at once.
    if (&w == &s.w.spiel)
        s.pending = PendingCommand::kCloseBox;
    else
        w.onCloseBox(s);
}

void onClientResized(Session&, WindowModel& w, int width, int height) {
    // Sizes below the window's minimum are raised to it. A CourseModel asked to be 2000 twips wide
    // becomes 3090 (11400 / 4 + 2 * 120) before layOut places its controls.
    if (!w.resizable) return;
    w.clientWidth = std::max(width, w.minimumClientWidth);
    w.clientHeight = std::max(height, w.minimumClientHeight);
    w.layOut();
}

}  // namespace velkor
