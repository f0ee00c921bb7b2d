/*
 * Drives one guest machine in a networked game, where the host runs the game and this machine
 * mirrors it. The constructor puts the NetworkGuest in place as the relay's role and the session's
 * input gate, then greets the host. pump() decodes the host's byte stream and hands each message
 * to handle(), which updates mirrored windows, controls, game facts, board and course;
 * letThrough() turns the player's own clicks and choices on mirrored windows into GuestInput
 * messages instead of acting on them here. A failure is recorded once by fail(), which closes the
 * link, and runGuest() loops until the phase leaves greeting or playing.
 */
#include "net/guest.h"

#include <algorithm>

#include "core/map_data.h"
#include "core/session.h"
#include "ui/wait.h"

namespace velkor::net {

namespace {

// The most asked of the link in one read; pump() reads again until the link returns nothing, so
// this bounds each read and not each pump.
constexpr std::size_t kBytesPerPump = 1024 * 1024;
// A point each round: far more than the longest game plays.
constexpr std::size_t kCourseLimit = 1'000'000;

// The player's text for each reason a host can give when it turns this machine away.
const char* refusalText(Refusal::Reason r) {
    switch (r) {
        case Refusal::Reason::kVersion:
            return "The host runs a different version of Velkor.";
        case Refusal::Reason::kCodeInUse:
            return "Another machine has already joined with this code.";
        case Refusal::Reason::kGameOver:
            return "The game at the host is over.";
        case Refusal::Reason::kRemoved:
            return "The host no longer waits for a general with this code.";
        // kCount marks the end of the reasons and is no reason itself, so it falls through to the
        // general text below, as any value outside the switch does.
        case Refusal::Reason::kCount:
            break;
    }
    return "The host turned this machine away.";
}

// A picture's name as the data folder has it: no folder, nothing hidden.
bool plainFileName(const std::string& name) {
    // For example "flag1.bmp" passes, while "../x", "a\b" and ".x" fail; an empty name passes.
    return name.find_first_of("/\\") == std::string::npos && (name.empty() || name[0] != '.');
}

}  // namespace

// kNone gives "", so a caller can show the result whenever it is not empty; the address adds the
// port only where the host's name alone is not the point.
std::string describeConnectError(ConnectError e, const std::string& host, int port) {
    const std::string address = host + ":" + std::to_string(port);
    switch (e) {
        case ConnectError::kNone:
            return "";
        case ConnectError::kBadAddress:
            return "There is no machine named " + host + ".";
        case ConnectError::kUnreachable:
            return "No game is hosted at " + address + ".";
        case ConnectError::kRefused:
            return "The host did not accept the code. Check the code and the address.";
        case ConnectError::kTimedOut:
            return "The host at " + address + " did not answer.";
    }
    return "";
}

NetworkGuest::NetworkGuest(Session& s, RelayPlatform& relay, std::unique_ptr<Link> link,
                           std::string gameVersion)
    : s_(s), relay_(relay), link_(std::move(link)) {
    // Both registrations come before Hello is sent, so a message the host sends back already finds
    // this guest in place.
    relay_.setRole(this);
    s_.inputGate = this;
    send(Hello{kProtocolVersion, std::move(gameVersion)});
    keepMenusOwn();
}

// The role and the gate are cleared only while they still point here, so a guest made later keeps
// its own registration.
NetworkGuest::~NetworkGuest() {
    if (link_) link_->close();
    if (relay_.role() == this) relay_.setRole(nullptr);
    if (s_.inputGate == this) s_.inputGate = nullptr;
}

void NetworkGuest::send(const Message& m) {
    if (link_) link_->write(encodeMessage(m));
}

// The first terminal phase sticks: once refused, lost or over, a later failure neither replaces
// the phase nor the reason the player will be shown.
void NetworkGuest::fail(Phase phase, const std::string& why) {
    if (phase_ == Phase::kRefused || phase_ == Phase::kLost || phase_ == Phase::kOver) return;
    phase_ = phase;
    failure_ = why;
    if (link_) link_->close();
}

bool NetworkGuest::mirrored(const WindowModel* w) const {
    return std::find(mirrored_.begin(), mirrored_.end(), w) != mirrored_.end();
}

// True only while playing, once the host has assigned a general, for a prompt that names that
// general and waits, and that this machine has not already answered; letThrough records the answer
// by serial.
bool NetworkGuest::promptIsMine() const {
    return phase_ == Phase::kPlaying && general_ != 0 && prompt_.general == general_ &&
           prompt_.waitKind != 0 && prompt_.serial != answered_;
}

// waitKind is sent one higher than the WaitKind it names, so that 0 can mean no wait; 3 gives
// WaitKind 2, and 0 gives a pause.
WaitKind NetworkGuest::promptKind() const {
    return prompt_.waitKind == 0 ? WaitKind::kPause : static_cast<WaitKind>(prompt_.waitKind - 1);
}

bool NetworkGuest::waitsOnNetwork(WaitKind kind) {
    // A wait without an answer to give here is a wait for the host.
    return kind == WaitKind::kPause || !promptIsMine();
}

// Re-applied before every menu event in letThrough, so a menu enabled here in the meantime
// (saveGame enables the load and delete entries, for one) is off again before its command is
// checked.
void NetworkGuest::keepMenusOwn() {
    SpielModel& w = s_.w.spiel;
    // What only the host's game may do.
    for (MenuCommand* m :
         {&w.mnuNeuesSpiel, &w.mnuSpielSpeichern, &w.mnuGesSpieleLaden, &w.mnuGesSpieleLoeschen,
          &w.mnuAufzchngAn, &w.mnuAufzchngZeigen, &w.mnuAufzchngLoeschen, &w.mnuZeigeHighscore,
          &w.mnuLoescheHighscore, &w.mnuAdvice, &w.mnuBlitzkrieg})
        m->enabled = false;
    for (MenuCommand* m : {&w.mnuZeigeSpielstand, &w.mnuZeigeKarten, &w.mnuZeigeVerlauf,
                           &w.mnuSound, &w.mnuDocVelkor, &w.mnuInfoVelkor, &w.mnuProgrammEnde})
        m->enabled = true;
    for (Menu& menu : w.menus) menu.enabled = true;
}

void NetworkGuest::windowClosed(WindowModel& w) {
    std::erase(mirrored_, &w);
}

// Reads everything the link holds, decodes whole messages and handles each in turn; afterPump runs
// only when the pump ends without a decode error or a terminal phase.
void NetworkGuest::pump() {
    if (!link_) return;
    // Everything that waits is read: the transport wakes no wait for bytes
    // it already holds.
    for (;;) {
        const std::vector<std::uint8_t> bytes = link_->read(kBytesPerPump);
        if (bytes.empty()) break;
        stream_.feed(bytes.data(), bytes.size());
        for (;;) {
            Decoded d = stream_.next();
            if (d.error != DecodeError::kNone) {
                fail(Phase::kLost, std::string("The host sent a malformed message (") +
                                       decodeErrorName(d.error) + ").");
                return;
            }
            if (!d.message) break;
            handle(*d.message);
            // A refusal, game over or failure ends the pump at once; bytes still undecoded are
            // dropped with it.
            if (phase_ != Phase::kGreeting && phase_ != Phase::kPlaying) return;
        }
    }
    // Checked after reading, so messages that arrived before the connection closed are still
    // handled.
    if (!link_->isOpen()) fail(Phase::kLost, "The connection to the host was lost.");
    if (afterPump) afterPump();
}

// The index of the main window control showing a country's picture, or 0 when none does; in the
// Europe scenario the picture index is the country number plus 42.
int NetworkGuest::placeOfCountry(int country) const {
    const SpielModel& w = s_.w.spiel;
    const int image = country + (s_.g.settings.scenario == kEurope ? 42 : 0);
    for (std::size_t k = 0; k < w.controls.size(); ++k)
        if (w.controls[k].second == &w.img[static_cast<std::size_t>(image)])
            return static_cast<int>(k);
    return 0;
}

// Welcome, Refusal and GameOver are taken in any phase; every other message counts only once the
// host has welcomed this machine.
void NetworkGuest::handle(const Message& m) {
    if (const auto* welcome = std::get_if<Welcome>(&m)) {
        general_ = welcome->general;
        phase_ = Phase::kPlaying;
        return;
    }
    if (const auto* refusal = std::get_if<Refusal>(&m)) {
        fail(Phase::kRefused, refusalText(refusal->reason));
        return;
    }
    if (std::holds_alternative<GameOver>(m)) {
        phase_ = Phase::kOver;
        return;
    }
    // Any other message before Welcome means the host skipped the greeting.
    if (phase_ != Phase::kPlaying) {
        fail(Phase::kLost, "The host did not greet this machine.");
        return;
    }
    if (const auto* shown = std::get_if<WindowShown>(&m)) {
        WindowModel& w = windowWithId(s_.w, static_cast<WindowId>(shown->window));
        w.title = shown->title;
        w.clientWidth = shown->clientWidth;
        w.clientHeight = shown->clientHeight;
        if (!mirrored(&w)) mirrored_.push_back(&w);
        if (&w == &s_.w.spiel) s_.w.spielOpen = true;
        relay_.inner().showWindow(w, shown->modal);
    } else if (const auto* closed = std::get_if<WindowClosed>(&m)) {
        WindowModel& w = windowWithId(s_.w, static_cast<WindowId>(closed->window));
        // The host forgets what it sent of a closed window, and so do we.
        states_[closed->window].clear();
        if (mirrored(&w)) {
            std::erase(mirrored_, &w);
            relay_.inner().closeWindow(w);
        }
    } else if (const auto* controls = std::get_if<ControlsChanged>(&m)) {
        applyControls(*controls);
    } else if (const auto* prompt = std::get_if<PromptOpen>(&m)) {
        prompt_ = *prompt;
        s_.w.spiel.prompt = static_cast<Prompt>(prompt->prompt);
        s_.waitingFor = prompt->waitKind == 0 ? std::nullopt : std::optional(promptKind());
    } else if (const auto* facts = std::get_if<FactsChanged>(&m)) {
        applyFacts(*facts);
    } else if (const auto* board = std::get_if<BoardChanged>(&m)) {
        applyBoard(*board);
    } else if (const auto* box = std::get_if<Box>(&m)) {
        const MsgResult r =
            relay_.inner().messageBox(box->text, box->title, static_cast<MsgIcon>(box->icon),
                                      static_cast<MsgButtons>(box->buttons));
        // Only a box the host waits on is answered: 1 for yes, 2 for no, 0 for any other button.
        if (box->answer)
            send(BoxAnswer{static_cast<std::uint8_t>(r == MsgResult::kYes  ? 1
                                                     : r == MsgResult::kNo ? 2
                                                                           : 0)});
    } else if (const auto* grew = std::get_if<CourseGrew>(&m)) {
        GameState& g = s_.g;
        g.courseSinceLoad = grew->sinceLoad;
        // As long as a game can be; a host that sends more is no host.
        if (g.course.size() + grew->points.size() > kCourseLimit) {
            fail(Phase::kLost, "The host sent a course longer than any game.");
            return;
        }
        for (const auto& [countries, armies] : grew->points) {
            CoursePoint& point = g.course.emplace_back();
            for (int p = 1; p <= 4; ++p) {
                point.countries[p] = countries[p];
                point.armies[p] = armies[p];
            }
        }
    } else if (const auto* sound = std::get_if<Sound>(&m)) {
        // The switch of this machine decides.
        if (s_.g.settings.sound != 0) relay_.inner().playWav(sound->file);
    }
}

// Applies patches to a window's controls; a malformed patch fails the guest and leaves the
// remaining patches unapplied.
void NetworkGuest::applyControls(const ControlsChanged& m) {
    WindowModel& w = windowWithId(s_.w, static_cast<WindowId>(m.window));
    // For each control, the states the host sent, newest first; a patch with a nonzero recall
    // brings one of these back instead of sending it again.
    std::vector<std::vector<Control>>& states = states_[m.window];
    states.resize(w.controls.size());
    // A recall must lie within the kept states, and with none kept it must be 0.
    for (const ControlPatch& patch : m.controls) {
        // The host's windows are ours too: the same controls in the same
        // order, of the same kinds. Anything else is no host of this game.
        if (patch.index >= w.controls.size() ||
            patch.recall >= std::max<std::size_t>(states[patch.index].size(), 1)) {
            fail(Phase::kLost, "The host sent a window this machine cannot show.");
            return;
        }
        std::vector<Control>& sent = states[patch.index];
        Control& c = *w.controls[patch.index].second;
        Control changed;
        // A recalled state moves to the front, so the order stays newest first.
        if (patch.recall != 0) {
            changed = sent[patch.recall];
            sent.erase(sent.begin() + patch.recall);
        } else {
            // A new state patches the newest one sent, or the control as it stands when nothing
            // has been sent yet.
            changed = sent.empty() ? c : sent.front();
            ControlPatch full = patch;
            if (!resolveWord(full.captionWord, full.fields >> kCaptionBit & 1,
                             full.value.caption) ||
                !resolveWord(full.nameWord, full.fields >> kNameBit & 1,
                             full.value.accessibleName)) {
                fail(Phase::kLost, "The host sent a window this machine cannot show.");
                return;
            }
            applyPatch(changed, full);
            // Dropping the oldest before inserting keeps at most kRecalledStates plus one states
            // per control.
            if (sent.size() > static_cast<std::size_t>(kRecalledStates)) sent.pop_back();
        }
        sent.insert(sent.begin(), changed);
        const bool picture =
            changed.kind == ControlKind::kImage || changed.kind == ControlKind::kPictureButton;
        // Only the last selected index is tested against the item count.
        const bool selectionFits = changed.selected.empty() ||
                                   changed.selected.back() < static_cast<int>(changed.items.size());
        if (changed.kind != c.kind || (picture && !plainFileName(changed.caption)) ||
            !selectionFits) {
            fail(Phase::kLost, "The host sent a window this machine cannot show.");
            return;
        }
        c = std::move(changed);
        // What the host last put into a text box is kept, so that letThrough can tell whether the
        // player typed something else.
        if (c.kind == ControlKind::kTextBox) {
            auto it = std::find_if(hostText_.begin(), hostText_.end(),
                                   [&](const auto& t) { return t.first == &c; });
            if (it == hostText_.end())
                hostText_.emplace_back(&c, c.caption);
            else
                it->second = c.caption;
        }
    }
}

// A string table shared by host and guest: a word of 0 carries its text, which is learnt as the
// next entry when it is at least kShortestWord long and the table has room; a nonzero word n
// stands for entry n, so 1 gives the first text learnt and a number past the table fails.
bool NetworkGuest::resolveWord(std::uint32_t word, bool present, std::string& text) {
    if (!present) return true;
    if (word != 0) {
        if (word > words_.size()) return false;
        text = words_[word - 1];
    } else if (text.size() >= kShortestWord && words_.size() < kWordsKept) {
        words_.push_back(text);
    }
    return true;
}

void NetworkGuest::applyFacts(const FactsChanged& patch) {
    applyPatch(facts_, patch);
    const GameFacts& f = facts_;
    GameState& g = s_.g;
    Settings& set = g.settings;
    // The map loads on the first facts and again only when the scenario changes; a load that
    // returns any message ends the game here.
    if (set.scenario != f.scenario || !mapLoaded_) {
        set.scenario = f.scenario;
        if (!loadScenarioMap(g, s_.platform.dataFolder()).empty()) {
            fail(Phase::kLost, "The map of the host's game is missing here.");
            return;
        }
        loadCountryNames(g);
        loadContinentNames(g);
        mapLoaded_ = true;
    }
    set.powersMinusOne = f.powers - 1;
    set.airborne = f.airborne;
    set.level = f.level;
    set.blitzkrieg = f.blitzkrieg;
    for (int p = 1; p <= 4; ++p) {
        set.kind[p] = f.kind[p];
        set.flag[p] = f.flag[p];
        set.name[p] = f.name[p];
        g.rankName[p] = f.rankName[p];
        g.airborneLeft[p] = f.airborneLeft[p];
        g.turnOrder[p] = f.turnOrder[p];
        for (int k = 1; k <= 4; ++k) g.cardsHeld[p][k] = f.cardsHeld[p][k];
        g.casualties[p] = f.casualties[p];
    }
    g.eliminatedCount = f.eliminated;
    g.exchangeCount = f.exchangeCount;
    g.exchangeArmies = f.exchangeArmies;
    g.currentPlayer = f.currentPlayer;
    // With no current player the kind is 0.
    g.currentKind = f.currentPlayer ? set.kind[f.currentPlayer] : 0;
    g.attackFrom = f.attackFrom;
    g.numberLimit = f.numberLimit;
}

void NetworkGuest::applyBoard(const BoardChanged& m) {
    GameState& g = s_.g;
    for (const CountryState& c : m.countries) {
        g.countryOwner[c.country] = c.owner;
        // Row 1 of the army table holds the country's own number; rows 2 to 5 hold the armies of
        // players 1 to 4.
        g.armyTable[1][c.country] = c.country;
        for (int p = 1; p <= 4; ++p) g.armyTable[p + 1][c.country] = c.armies[p - 1];
    }
}

// Returns true when the event is handled on this machine as usual; false when it is swallowed,
// either because it went to the host as input or because the guest is not yet playing.
bool NetworkGuest::letThrough(Session& s, const WindowEvent& e) {
    if (e.kind == WindowEvent::Kind::kMenu) {
        keepMenusOwn();
        return e.command && e.command->enabled;
    }
    if (!mirrored(e.window)) return true;
    if (e.kind == WindowEvent::Kind::kCloseBox && e.window == &s.w.spiel) return true;
    // Typing stays here until a click sends it along.
    if (e.kind == WindowEvent::Kind::kText) return true;
    if (phase_ != Phase::kPlaying) return false;
    const WindowModel& w = *e.window;
    GuestInput in;
    in.window = static_cast<std::uint8_t>(w.id);
    const auto placeOf = [&](const Control* c) {
        for (std::size_t k = 0; k < w.controls.size(); ++k)
            if (w.controls[k].second == c) return static_cast<std::uint16_t>(k);
        return static_cast<std::uint16_t>(0xFFFF);
    };
    if (e.kind == WindowEvent::Kind::kClick) {
        // What the person typed into the window's text boxes, first.
        for (std::size_t k = 0; k < w.controls.size(); ++k) {
            const Control* c = w.controls[k].second;
            if (c->kind != ControlKind::kTextBox || c->readOnly) continue;
            auto it = std::find_if(hostText_.begin(), hostText_.end(),
                                   [&](const auto& t) { return t.first == c; });
            // A text box whose text still equals what the host last sent is not sent back.
            if (it != hostText_.end() && it->second == c->caption) continue;
            GuestInput text;
            text.kind = GuestInput::Kind::kText;
            text.window = in.window;
            text.control = static_cast<std::uint16_t>(k);
            text.text = c->caption.substr(0, kShortTextLimit);
            send(text);
        }
    }
    switch (e.kind) {
        case WindowEvent::Kind::kClick:
            in.kind = GuestInput::Kind::kClick;
            break;
        case WindowEvent::Kind::kValue:
            in.kind = GuestInput::Kind::kValue;
            // Any nonzero value goes as 1.
            in.value = e.value != 0 ? 1 : 0;
            break;
        case WindowEvent::Kind::kSelection:
            in.kind = GuestInput::Kind::kSelection;
            // Negative indexes and those from 0xFFFF up are dropped, since 0xFFFF marks a control
            // not found; at most kItemLimit indexes go.
            for (const int i : e.selection)
                if (i >= 0 && i < 0xFFFF && in.selection.size() < kItemLimit)
                    in.selection.push_back(static_cast<std::uint16_t>(i));
            break;
        case WindowEvent::Kind::kCloseBox:
            in.kind = GuestInput::Kind::kCloseBox;
            break;
        default:
            return false;
    }
    if (e.control) in.control = placeOf(e.control);
    send(in);
    // Whatever the input, the open prompt counts as answered, so the wait in runGuest falls back
    // to a pause until the host opens the next one.
    answered_ = prompt_.serial;
    return false;
}

// Returns the reason recorded by fail(), which is all that ends the loop with a failure; a game
// over leaves the text untouched.
std::string runGuest(Session& s, NetworkGuest& guest) {
    using Phase = NetworkGuest::Phase;
    while (guest.phase() == Phase::kGreeting || guest.phase() == Phase::kPlaying) {
        pumpEvents(s);
        // The wait takes the prompt's own kind only while the prompt is this machine's to answer,
        // and a pause otherwise; it ends after half a second at the latest.
        const WaitKind kind = guest.promptIsMine() ? guest.promptKind() : WaitKind::kPause;
        s.platform.waitForEvents(s.platform.now() + 0.5, kind);
    }
    return guest.failure();
}

}  // namespace velkor::net
