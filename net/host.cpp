/*
 * Runs the host side of a network game. Each human general has a seat; the first stays at this
 * machine and the others join from other machines with a join code. Each pump takes new arrivals,
 * reads and handles what the guests sent, then sends every greeted seat the facts, the board, the
 * course and the mirrored windows as control patches; beforeWait then sends the open prompt. Guest
 * inputs reach the host's own window models only after checks against the seat and the prompt.
 * Outgoing bytes gather per seat and leave in one write in flushSeats. The constructor installs
 * the host as relay role and input gate, and the destructor removes it.
 */
#include "net/host.h"

#include <algorithm>

#include "core/session.h"
#include "files/saved_game_file.h"
#include "ui/events.h"
#include "ui/wait.h"

namespace velkor::net {

namespace {

// A person cannot click this often between two looks at the network; more
// is a flood, and the connection goes.
constexpr int kMessagesPerPump = 100;
// The most one read takes; readSeat reads again until nothing waits, so this bounds a single read,
// not a whole look.
constexpr std::size_t kBytesPerPump = 64 * 1024;
// Controls go out in messages of about this size at most.
constexpr std::size_t kControlsPerMessage = 192 * 1024;

// An estimate of a control's encoded size: 120 fixed, plus its strings, 4 per selected index and 4
// plus the length of each item. For example, a caption "Attack" with nothing else gives 126. It
// splits batches and skips controls larger than kControlsPerMessage.
std::size_t roughSize(const Control& c) {
    std::size_t n = 120 + c.caption.size() + c.group.size() + c.font.family.size() +
                    c.accessibleName.size() + c.accessibleDescription.size() +
                    4 * c.selected.size();
    for (const std::string& item : c.items) n += 4 + item.size();
    return n;
}

// Decides which controls accept a guest's click: buttons and picture buttons always, images only
// when clickable, and every other kind never.
bool takesClicks(const Control& c) {
    switch (c.kind) {
        case ControlKind::kButton:
        case ControlKind::kPictureButton:
            return true;
        case ControlKind::kImage:
            return c.clickable;
        default:
            return false;
    }
}

}  // namespace

// Addresses are read once, for the host window's text. A main window that is already open is
// mirrored at once as not modal, so guests get it without a new windowShown.
NetworkHost::NetworkHost(Session& s, RelayPlatform& relay, std::unique_ptr<Listener> listener,
                         std::string gameVersion)
    : s_(s), relay_(relay), listener_(std::move(listener)), version_(std::move(gameVersion)) {
    if (relay_.network()) addresses = relay_.network()->localAddresses();
    if (s_.w.spielOpen) mirrored_.emplace_back(&s_.w.spiel, false);
    relay_.setRole(this);
    s_.inputGate = this;
}

// Greeted guests hear GameOver before their links close. Role and gate are cleared only while they
// still point here, so a successor installed meanwhile stays.
NetworkHost::~NetworkHost() {
    for (Seat& seat : seats_)
        if (seat.link && seat.greeted) send(seat, GameOver{});
    flushSeats();
    for (Seat& seat : seats_)
        if (seat.link) seat.link->close();
    if (relay_.role() == this) relay_.setRole(nullptr);
    if (s_.inputGate == this) s_.inputGate = nullptr;
}

// Linear search; nullptr for a general without a seat, such as a computer general.
Seat* NetworkHost::seatOf(int general) {
    for (Seat& seat : seats_)
        if (seat.general == general) return &seat;
    return nullptr;
}

int NetworkHost::port() const {
    return listener_ ? listener_->port() : 0;
}

// Walks generals 1..powers in order: the first human stays here with no code, and each later human
// gets a fresh code. Example: human, computer, human, human gives 1 local and 3 and 4 remote with
// codes. The listener then learns the new set of codes.
void NetworkHost::seatHumanGenerals(const RandomBytes& random) {
    seats_.clear();
    bool first = true;
    for (int p = 1; p <= s_.g.settings.powers(); ++p) {
        if (s_.g.settings.kind[p] != kHuman) continue;
        Seat seat;
        seat.general = p;
        seat.name = s_.g.settings.name[p];
        seat.remote = !first;
        if (seat.remote) seat.code = newJoinCode(random);
        first = false;
        seats_.push_back(std::move(seat));
    }
    acceptSeatCodes();
}

// Nothing happens for an unseated general or one already on that side. An open link is dropped
// without a notice. Going remote draws a new code; going local takes the code out of the accepted
// set.
void NetworkHost::moveSeat(int general, bool remote, const RandomBytes& random) {
    Seat* seat = seatOf(general);
    if (!seat || seat->remote == remote) return;
    if (seat->link) drop(*seat, "");
    seat->remote = remote;
    seat->state = SeatState::kWaiting;
    if (remote) seat->code = newJoinCode(random);
    acceptSeatCodes();
}

void NetworkHost::acceptSeatCodes() {
    // Only the codes of generals at other machines open the door; the code
    // of one the computer took over still does, to hear that in words.
    std::vector<JoinCode> codes;
    for (const Seat& seat : seats_)
        if (seat.remote) codes.push_back(seat.code);
    if (listener_) listener_->acceptCodes(codes);
}

// Marks the seat remote with the given code and leaves its connection state as it was.
void NetworkHost::restoreSeat(int general, const JoinCode& code) {
    Seat* seat = seatOf(general);
    if (!seat) return;
    seat->remote = true;
    seat->code = code;
    acceptSeatCodes();
}

// For each seat, the last inputs are read and the last updates sent before GameOver, so the guest
// sees the final state. The link is reset after closing, so any later pump skips the seat.
void NetworkHost::finish() {
    for (Seat& seat : seats_) {
        readSeat(seat);
        sendUpdates(seat);
        if (seat.link && seat.greeted) send(seat, GameOver{});
        flushSeats();
        if (seat.link) {
            // The program may end next: what the machine has yet to see goes
            // out first.
            seat.link->flush(2.0);
            seat.link->close();
        }
        seat.link.reset();
    }
}

// A seat counts as ready when it is local, played by the computer, or connected and greeted. With
// no seats the answer is true.
bool NetworkHost::allConnected() const {
    return std::all_of(seats_.begin(), seats_.end(), [](const Seat& seat) {
        return !seat.remote || seat.computerPlays ||
               (seat.state == SeatState::kConnected && seat.greeted);
    });
}

// Nonzero only while the game waits for input, is not over, and the current player is a human
// whose seat is remote and not taken over by the computer. Input gating on both sides rests on
// this value.
int NetworkHost::remotePromptOwner() const {
    const GameState& g = s_.g;
    if (!s_.waitingFor || g.gameOver != 0 || g.currentKind != kHuman) return 0;
    for (const Seat& seat : seats_)
        if (seat.general == g.currentPlayer && seat.remote && !seat.computerPlays)
            return seat.general;
    return 0;
}

// Once computerPlays is set, the seat's code no longer matches in takeArrivals, so a machine
// coming back with it is refused as kRemoved.
void NetworkHost::letComputerPlay(int general) {
    Seat* seat = seatOf(general);
    if (!seat || !seat->remote) return;
    seat->computerPlays = true;
    if (seat->link) drop(*seat, "");
    // From the general's next turn on; what is open now is answered here.
    s_.g.settings.kind[general] = kComputer;
    note("The computer plays " + seat->name + " from now on.");
}

// Keeps the newest 20 notices and drops the oldest. Empty text is ignored, which is what keeps
// drop(seat, "") silent. The window shows only the newest notice.
void NetworkHost::note(const std::string& text) {
    if (text.empty()) return;
    notices.push_back(text);
    if (notices.size() > 20) notices.erase(notices.begin());
    refreshWindow();
}

void NetworkHost::refreshWindow() {
    HostModel& w = s_.w.host;
    // All four rows are hidden first, so rows of generals without a seat do not stay visible.
    for (int p = 1; p <= 4; ++p) w.hideSeat(p);
    for (const Seat& seat : seats_)
        w.showSeat(
            seat.general, seat.name, seat.remote && !seat.computerPlays, seat.code.text(),
            seat.greeted || seat.state != SeatState::kConnected ? seat.state : SeatState::kWaiting);
    std::string where;
    for (const std::string& a : addresses) where += (where.empty() ? "" : ", ") + a;
    w.lblAddress.caption = "Give out the address " + (where.empty() ? "of this machine" : where) +
                           " and the port " + std::to_string(port()) + ".";
    w.lblNotice.caption = notices.empty() ? "" : notices.back();
    w.cmdStart.enabled = allConnected();
}

// Resets every per-connection field so a reconnect starts from nothing. The fresh stream, the
// cleared shown list, informed set to false, courseSent at 0 and the cleared word table make the
// next greeting receive windows, facts, board and course whole. Only a connected seat becomes
// kLost.
void NetworkHost::drop(Seat& seat, const std::string& notice) {
    // What was said last (a refusal) still goes.
    if (seat.link && !seat.outgoing.empty()) seat.link->write(seat.outgoing);
    seat.outgoing.clear();
    if (seat.link) seat.link->close();
    seat.link.reset();
    seat.stream = MessageStream(false);
    seat.greeted = false;
    seat.shown.clear();
    seat.informed = false;
    seat.courseSent = 0;
    seat.words.clear();
    seat.boxAnswer.reset();
    if (seat.state == SeatState::kConnected) seat.state = SeatState::kLost;
    note(notice);
}

// Queues the message only. Nothing reaches the link until flushSeats or drop writes outgoing.
// Without a link nothing is queued or counted.
void NetworkHost::send(Seat& seat, const Message& m) {
    if (!seat.link) return;
    const std::vector<std::uint8_t> bytes = encodeMessage(m);
    bytesSent += bytes.size();
    bytesByKind[m.index()] += bytes.size();
    seat.outgoing.insert(seat.outgoing.end(), bytes.begin(), bytes.end());
}

void NetworkHost::flushSeats() {
    // One write for what a look at the game found: one record of the
    // transport instead of one for each message.
    for (Seat& seat : seats_) {
        if (seat.link && !seat.outgoing.empty()) {
            seat.link->write(seat.outgoing);
            ++writes;
        }
        seat.outgoing.clear();
    }
}

// Checks each arrival in order: no matching remote seat that a person plays gives kRemoved; a
// finished game gives kGameOver; a seat whose link is still open keeps its first machine and
// refuses the second with kCodeInUse. Otherwise a closed old link is dropped quietly, and the new
// one takes the seat with its greeting pending.
void NetworkHost::takeArrivals() {
    if (!listener_) return;
    if (const int refused = listener_->takeRefusedHandshakes(); refused > 0)
        note(refused == 1 ? "A machine tried to join with a wrong code."
                          : std::to_string(refused) + " machines tried to join with a wrong code.");
    while (auto arrival = listener_->nextArrival()) {
        Seat* seat = nullptr;
        for (Seat& candidate : seats_)
            if (candidate.remote && !candidate.computerPlays && candidate.code == arrival->code)
                seat = &candidate;
        auto turnAway = [&](Refusal::Reason reason) {
            const auto bytes = encodeMessage(Refusal{reason});
            arrival->link->write(bytes);
            arrival->link->close();
        };
        if (!seat) {
            turnAway(Refusal::Reason::kRemoved);
        } else if (s_.g.gameOver != 0) {
            turnAway(Refusal::Reason::kGameOver);
        } else if (seat->link && seat->link->isOpen()) {
            turnAway(Refusal::Reason::kCodeInUse);
            note("A second machine tried to join with " + seat->name +
                 "'s code; it was turned away.");
        } else {
            if (seat->link) drop(*seat, "");
            seat->link = std::move(arrival->link);
            seat->state = SeatState::kConnected;
            seat->greeted = false;
        }
    }
}

// The message count runs across every chunk of this look. Example: the 101st message drops the
// seat before it is handled. A handler may drop the seat, so the link is checked after each one. A
// closed link is noticed only after the bytes still held are read.
void NetworkHost::readSeat(Seat& seat) {
    // Everything that waits is read: the transport wakes no wait for bytes it
    // already holds. A person sends a handful of messages between two looks;
    // a machine that sends a hundred is flooding.
    int messages = 0;
    while (seat.link) {
        const std::vector<std::uint8_t> bytes = seat.link->read(kBytesPerPump);
        if (bytes.empty()) break;
        seat.stream.feed(bytes.data(), bytes.size());
        for (;;) {
            Decoded d = seat.stream.next();
            if (d.error != DecodeError::kNone) {
                drop(seat, seat.name + "'s machine sent a malformed message (" +
                               decodeErrorName(d.error) + "); its connection was closed.");
                return;
            }
            if (!d.message) break;
            if (++messages > kMessagesPerPump) {
                drop(seat, seat.name +
                               "'s machine sent too many messages at once; its connection was "
                               "closed.");
                return;
            }
            handle(seat, *d.message);
            if (!seat.link) return;
        }
    }
    if (seat.link && !seat.link->isOpen()) drop(seat, seat.name + "'s connection was lost.");
}

// A second Hello is ignored. On a version mismatch the refusal is queued and drop writes it before
// closing; the state is then set back from kLost to kWaiting.
void NetworkHost::handle(Seat& seat, const Message& m) {
    if (const auto* hello = std::get_if<Hello>(&m)) {
        if (seat.greeted) return;
        if (hello->protocol != kProtocolVersion || hello->gameVersion != version_) {
            send(seat, Refusal{Refusal::Reason::kVersion});
            drop(seat, seat.name + "'s machine runs a different version of Velkor (" +
                           hello->gameVersion + "); it was turned away.");
            seat.state = SeatState::kWaiting;
            return;
        }
        seat.greeted = true;
        send(seat, Welcome{static_cast<std::uint8_t>(seat.general), seat.name});
        note(seat.name + " joined from another machine.");
        // A new prompt, so the machine that came back answers the open one.
        ++promptSerial_;
        return;
    }
    // Any message before a Hello drops the connection.
    if (!seat.greeted) {
        drop(seat, seat.name +
                       "'s machine did not say which version it runs; its connection was closed.");
        return;
    }
    if (const auto* input = std::get_if<GuestInput>(&m)) {
        applyInput(seat, *input);
    } else if (const auto* answer = std::get_if<BoxAnswer>(&m)) {
        seat.boxAnswer = answer->result;
    }
}

// An input counts only if its window is mirrored, was sent to this seat, and this seat's general
// owns the open prompt; anything else only raises refusedInputs.
void NetworkHost::applyInput(Seat& seat, const GuestInput& in) {
    WindowModel& w = windowWithId(s_.w, static_cast<WindowId>(in.window));
    const bool shownThere = std::any_of(seat.shown.begin(), seat.shown.end(),
                                        [&](const Seat::Shown& s) { return s.window == &w; });
    if (!mirrored(&w) || !shownThere || remotePromptOwner() != seat.general) {
        ++refusedInputs;
        return;
    }
    // Sets applying_ for the length of the handler, so letThrough passes the events the handler
    // causes. The destructor clears it on every way out.
    struct Applying {
        bool& flag;
        explicit Applying(bool& f) : flag(f) { flag = true; }
        ~Applying() { flag = false; }
    };
    // The main window cannot be closed from a guest, and neither can a window without a close box.
    if (in.kind == GuestInput::Kind::kCloseBox) {
        if (&w == &s_.w.spiel || !w.closeBox) {
            ++refusedInputs;
            return;
        }
        Applying applying(applying_);
        onCloseRequested(s_, w);
        inputTaken_ = true;
        ++inputsTaken_;
        return;
    }
    // The index comes from the network and is checked against this window's controls before use.
    if (in.control >= w.controls.size()) {
        ++refusedInputs;
        return;
    }
    Control& c = *w.controls[in.control].second;
    bool fits = c.visible && c.enabled;
    switch (in.kind) {
        case GuestInput::Kind::kClick:
            fits = fits && takesClicks(c);
            break;
        case GuestInput::Kind::kText:
            fits = fits && c.kind == ControlKind::kTextBox && !c.readOnly;
            break;
        case GuestInput::Kind::kValue:
            fits =
                fits && (c.kind == ControlKind::kOptionButton || c.kind == ControlKind::kCheckBox);
            break;
        case GuestInput::Kind::kSelection:
            fits = fits && c.kind == ControlKind::kListView;
            break;
        case GuestInput::Kind::kCloseBox:
            break;
    }
    if (!fits) {
        ++refusedInputs;
        return;
    }
    Applying applying(applying_);
    switch (in.kind) {
        case GuestInput::Kind::kClick:
            onClick(s_, w, c);
            break;
        case GuestInput::Kind::kText:
            onTextChanged(s_, w, c, in.text);
            break;
        case GuestInput::Kind::kValue:
            onValueChanged(s_, w, c, in.value);
            break;
        case GuestInput::Kind::kSelection:
            onListSelection(s_, w, c, std::vector<int>(in.selection.begin(), in.selection.end()));
            break;
        case GuestInput::Kind::kCloseBox:
            break;
    }
    // inputTaken_ tells beforeWait that a new prompt serial is due.
    inputTaken_ = true;
    ++inputsTaken_;
}

// Clamps each value into the range its message field holds. Example: a level of 5 goes out as 3,
// and names are cut to kNameLimit. Any scenario other than kEurope is sent as kWorld.
GameFacts NetworkHost::factsNow() const {
    const GameState& g = s_.g;
    const Settings& set = g.settings;
    GameFacts f;
    f.powers = static_cast<std::uint8_t>(std::clamp(set.powers(), 2, 4));
    f.scenario = static_cast<std::uint8_t>(set.scenario == kEurope ? kEurope : kWorld);
    f.airborne = static_cast<std::uint8_t>(set.airborne != 0);
    f.level = static_cast<std::uint8_t>(std::clamp(set.level, 1, 3));
    f.blitzkrieg = static_cast<std::uint8_t>(set.blitzkrieg != 0);
    f.currentPlayer = static_cast<std::uint8_t>(std::clamp(g.currentPlayer, 0, 4));
    f.attackFrom = static_cast<std::uint8_t>(std::clamp(g.attackFrom, 0, 42));
    f.numberLimit = std::max(g.numberLimit, 0);
    for (int p = 1; p <= 4; ++p) {
        f.kind[p] = static_cast<std::uint8_t>(std::clamp(set.kind[p], 0, 3));
        f.flag[p] = static_cast<std::uint8_t>(std::clamp(set.flag[p], 0, 4));
        f.airborneLeft[p] = g.airborneLeft[p];
        f.turnOrder[p] = static_cast<std::uint8_t>(std::clamp<int>(g.turnOrder[p], 0, 4));
        f.name[p] = set.name[p].substr(0, kNameLimit);
        f.rankName[p] = g.rankName[p].substr(0, kNameLimit);
        for (int k = 1; k <= 4; ++k) f.cardsHeld[p][k] = std::max(g.cardsHeld[p][k], 0);
        f.casualties[p] = std::max<std::int64_t>(g.casualties[p], 0);
    }
    f.eliminated = static_cast<std::uint8_t>(std::clamp(g.eliminatedCount, 0, 4));
    f.exchangeCount = std::max<std::int32_t>(g.exchangeCount, 0);
    f.exchangeArmies = std::max(g.exchangeArmies, 0);
    return f;
}

// Armies of power p come from armyTable row p + 1 and go into slot p - 1. Negative counts are sent
// as 0.
CountryState NetworkHost::countryNow(int country) const {
    const GameState& g = s_.g;
    CountryState c;
    c.country = static_cast<std::uint8_t>(country);
    c.owner = static_cast<std::uint8_t>(std::clamp<int>(g.countryOwner[country], 0, 4));
    for (int p = 1; p <= 4; ++p) c.armies[p - 1] = std::max(g.armyTable[p + 1][country], 0);
    return c;
}

bool NetworkHost::mirrored(const WindowModel* w) const {
    return std::any_of(mirrored_.begin(), mirrored_.end(),
                       [&](const auto& m) { return m.first == w; });
}

// Windows the seat still holds but the host no longer mirrors are closed there first.
void NetworkHost::sendWindows(Seat& seat) {
    // Windows closed since the last look.
    for (auto it = seat.shown.begin(); it != seat.shown.end();) {
        if (mirrored(it->window)) {
            ++it;
            continue;
        }
        send(seat, WindowClosed{static_cast<std::uint8_t>(it->window->id)});
        it = seat.shown.erase(it);
    }
    for (const auto& [window, shownModal] : mirrored_) {
        // Plain names: a lambda below takes the window.
        WindowModel* const w = window;
        const bool modal = shownModal;
        auto it = std::find_if(seat.shown.begin(), seat.shown.end(),
                               [&](const Seat::Shown& s) { return s.window == w; });
        const bool fresh = it == seat.shown.end();
        if (fresh) {
            seat.shown.push_back({w, {}, {}});
            it = seat.shown.end() - 1;
        }
        Seat::Shown& shown = *it;
        shown.states.resize(w->controls.size());
        ControlsChanged batch{static_cast<std::uint8_t>(w->id), {}};
        std::size_t size = 0;
        for (std::size_t k = 0; k < w->controls.size(); ++k) {
            const Control& now = *w->controls[k].second;
            std::vector<Control>& states = shown.states[k];
            // Equal to the newest state sent: the guest already shows it, so nothing is sent.
            if (!states.empty() && states.front() == now) continue;
            // A control too large for a message is not sent at all.
            const std::size_t n = roughSize(now);
            // Such a control is also not recorded, so it is weighed again at every look.
            if (n > kControlsPerMessage) continue;
            ControlPatch patch{static_cast<std::uint16_t>(k), 0, 0, {}, 0, 0};
            // A state sent not long ago is named, not sent again; a window
            // new to the machine comes whole, then only what changed.
            const auto again = std::find(states.begin(), states.end(), now);
            if (again != states.end()) {
                patch.recall = static_cast<std::uint8_t>(again - states.begin());
                states.erase(again);
            } else {
                // A first patch carries every field; a later one carries only the fields that
                // differ from the newest state.
                patch.fields = states.empty() ? (std::uint64_t{1} << kControlFields) - 1
                                              : changedFields(states.front(), now);
                patch.value = now;
                if (patch.fields >> kCaptionBit & 1) patch.captionWord = wordFor(seat, now.caption);
                if (patch.fields >> kNameBit & 1)
                    patch.nameWord = wordFor(seat, now.accessibleName);
                // The list is trimmed before the insert, so it holds at most kRecalledStates + 1
                // states.
                if (states.size() > static_cast<std::size_t>(kRecalledStates)) states.pop_back();
            }
            states.insert(states.begin(), now);
            // The batch goes out before this patch would push it over the limit.
            if (size + n > kControlsPerMessage) {
                send(seat, batch);
                batch.controls.clear();
                size = 0;
            }
            size += patch.recall ? 4 : n;
            batch.controls.push_back(std::move(patch));
        }
        if (!batch.controls.empty()) send(seat, batch);
        // The frame after the controls: a window never appears half drawn.
        const WindowShown frame{static_cast<std::uint8_t>(w->id), modal, w->title, w->clientWidth,
                                w->clientHeight};
        // The frame is sent again only for a new window or a changed title or client size.
        if (fresh || shown.frame.title != frame.title ||
            shown.frame.clientWidth != frame.clientWidth ||
            shown.frame.clientHeight != frame.clientHeight) {
            send(seat, frame);
            shown.frame = frame;
        }
    }
}

// Texts shorter than kShortestWord are never numbered. A known text returns its number, counted
// from 1. An unknown one returns 0, meaning sent in full, and takes the next number while there is
// room. Example: the first "Attack from" returns 0 and stores 1; the next time it returns 1.
std::uint32_t NetworkHost::wordFor(Seat& seat, const std::string& text) {
    if (text.size() < kShortestWord) return 0;
    if (const auto it = seat.words.find(text); it != seat.words.end()) return it->second;
    // Sent in full this time, and kept for the next.
    if (seat.words.size() < kWordsKept)
        seat.words.emplace(text, static_cast<std::uint32_t>(seat.words.size() + 1));
    return 0;
}

// Sends each prompt serial at most once per seat.
void NetworkHost::sendPrompt(Seat& seat) {
    if (seat.promptSent == promptSerial_) return;
    PromptOpen p = lastPrompt_;
    p.serial = promptSerial_;
    send(seat, p);
    seat.promptSent = promptSerial_;
}

void NetworkHost::sendUpdates(Seat& seat) {
    if (!seat.link || !seat.greeted) return;
    // The facts first: a new scenario's board makes sense only with them.
    GameFacts facts = factsNow();
    // On the first update after a greeting every fact bit is set; later only the changed ones are.
    const std::uint32_t changed =
        seat.informed ? changedFields(seat.facts, facts) : (std::uint32_t{1} << kFactFields) - 1;
    if (changed != 0) {
        send(seat, FactsChanged{changed, facts});
        seat.facts = std::move(facts);
    }
    BoardChanged board;
    for (int c = 1; c <= kCountries; ++c) {
        const CountryState now = countryNow(c);
        if (seat.informed && now == seat.board[c]) continue;
        board.countries.push_back(now);
        seat.board[c] = now;
    }
    if (!board.countries.empty()) send(seat, board);
    const std::vector<CoursePoint>& course = s_.g.course;
    // A course shorter than what was sent, as after a load, starts again from its first point.
    if (seat.courseSent > course.size()) seat.courseSent = 0;
    if (seat.courseSent < course.size()) {
        CourseGrew grew{s_.g.courseSinceLoad, {}};
        // At most kItemLimit points go out per message; the rest follow at the next look.
        for (std::size_t k = seat.courseSent; k < course.size() && grew.points.size() < kItemLimit;
             ++k) {
            auto& [countries, armies] = grew.points.emplace_back();
            for (int p = 1; p <= 4; ++p) {
                countries[p] = course[k].countries[p];
                armies[p] = course[k].armies[p];
            }
        }
        seat.courseSent += grew.points.size();
        send(seat, grew);
    }
    seat.informed = true;
    sendWindows(seat);
}

// Arrivals come before reading and reading before updates, so the effects of an input go out in
// the same look. The one flush at the end writes everything together.
void NetworkHost::pump() {
    takeArrivals();
    for (Seat& seat : seats_) readSeat(seat);
    for (Seat& seat : seats_) sendUpdates(seat);
    // A general who is gone while his prompt is open: the host sees whom
    // the game waits for and may let the computer take over.
    const int owner = remotePromptOwner();
    Seat* waited = owner ? seatOf(owner) : nullptr;
    // The waiting controls show while the prompt owner's seat lacks a greeted link.
    const bool waiting = waited && !(waited->link && waited->greeted);
    if (waiting != waitWindowOpen_) showWaitingFor(waiting ? owner : 0);
    if (waitWindowOpen_ && s_.w.host.computerRequested) {
        s_.w.host.computerRequested = 0;
        letComputerPlay(owner);
        showWaitingFor(0);
    }
    refreshWindow();
    flushSeats();
    if (afterPump) afterPump();
}

// Swaps the host window between its waiting controls and Start/Cancel. The host window goes
// through the inner platform and is shown not modal.
void NetworkHost::showWaitingFor(int general) {
    HostModel& w = s_.w.host;
    Seat* seat = general ? seatOf(general) : nullptr;
    w.lblWait.visible = w.cmdComputer.visible = seat != nullptr;
    w.cmdStart.visible = w.cmdCancel.visible = seat == nullptr;
    if (seat) {
        w.lblWait.caption = "Waiting for " + seat->name + " to reconnect";
        w.cmdComputer.caption = "Let the computer play " + seat->name;
        w.computerRequested = 0;
        if (!waitWindowOpen_) relay_.inner().showWindow(w, false);
        waitWindowOpen_ = true;
    } else if (waitWindowOpen_) {
        relay_.inner().closeWindow(w);
        waitWindowOpen_ = false;
    }
}

// Returns false when this pump took an input, so the game looks again before waiting. Pause waits
// send no prompt.
bool NetworkHost::beforeWait(WaitKind kind) {
    const std::uint64_t taken = inputsTaken_;
    pump();
    // An input that arrived in this very look may answer the open prompt:
    // the game looks first, and no machine is told of a prompt that may
    // be answered already.
    if (inputsTaken_ != taken) return false;
    if (kind == WaitKind::kPause) return true;
    // A new prompt when what the game asks for changed, or when it asks
    // again after an input from elsewhere (a refused click included).
    PromptOpen now;
    now.prompt = static_cast<std::uint8_t>(s_.w.spiel.prompt);
    // Stored plus one, so 0 means the game is not waiting.
    now.waitKind = s_.waitingFor ? static_cast<std::uint8_t>(*s_.waitingFor) + 1 : 0;
    now.general = static_cast<std::uint8_t>(remotePromptOwner());
    if (inputTaken_ || now.prompt != lastPrompt_.prompt || now.waitKind != lastPrompt_.waitKind ||
        now.general != lastPrompt_.general) {
        ++promptSerial_;
        inputTaken_ = false;
    }
    lastPrompt_ = now;
    for (Seat& seat : seats_)
        if (seat.link && seat.greeted) sendPrompt(seat);
    flushSeats();
    return true;
}

// A pause never waits on the network. While guests are gathered it waits until all have joined;
// otherwise it waits only while a remote general owns the prompt.
bool NetworkHost::waitsOnNetwork(WaitKind kind) {
    if (kind == WaitKind::kPause) return false;
    if (gathering && !allConnected()) return true;
    return remotePromptOwner() != 0;
}

// Only the game's own boxes (commandDepth 0) during a remote human's turn are asked at the guest;
// nullopt lets the host show the box itself.
std::optional<MsgResult> NetworkHost::messageBox(const std::string& text, const std::string& title,
                                                 MsgIcon icon, MsgButtons buttons) {
    if (s_.commandDepth != 0) return std::nullopt;
    const GameState& g = s_.g;
    if (g.gameOver != 0 || g.currentKind != kHuman) return std::nullopt;
    Seat* seat = seatOf(g.currentPlayer);
    if (!seat || !seat->remote || seat->computerPlays) return std::nullopt;
    // The general's own notice: asked at his machine, answered there.
    const MsgResult fallback = buttons == MsgButtons::kYesNo ? MsgResult::kNo : MsgResult::kOk;
    if (!seat->link || !seat->greeted) return fallback;
    // A stale answer from an earlier box must not answer this one.
    seat->boxAnswer.reset();
    send(*seat, Box{text, title, static_cast<std::uint8_t>(icon),
                    static_cast<std::uint8_t>(buttons), true});
    flushSeats();
    // Pumps and waits up to 0.5 on the network between looks, until an answer comes or the link is
    // gone. An answer of 1 means Yes.
    for (;;) {
        pump();
        if (!seat->link || !seat->greeted) return fallback;
        if (seat->boxAnswer) {
            const std::uint8_t a = *seat->boxAnswer;
            seat->boxAnswer.reset();
            if (buttons != MsgButtons::kYesNo) return MsgResult::kOk;
            return a == 1 ? MsgResult::kYes : MsgResult::kNo;
        }
        relay_.waitOnNetwork(0.5);
    }
}

// Showing an already mirrored window again only updates its modal flag.
void NetworkHost::windowShown(WindowModel& w, bool modal) {
    // What the game shows goes to every machine; what the host opens from
    // the menu for himself, and the host's own window, stay here.
    if (&w == &s_.w.host || (s_.commandDepth != 0 && &w != &s_.w.spiel)) return;
    for (auto& [window, m] : mirrored_)
        if (window == &w) {
            m = modal;
            return;
        }
    mirrored_.emplace_back(&w, modal);
}

void NetworkHost::windowClosed(WindowModel& w) {
    std::erase_if(mirrored_, [&](const auto& m) { return m.first == &w; });
}

void NetworkHost::allWindowsClosed() {
    mirrored_.clear();
}

// Only bare file names of at most kNameLimit characters, with no slash or backslash, go out, and
// they are flushed at once.
void NetworkHost::soundPlayed(const std::string& file) {
    if (file.empty() || file.size() > kNameLimit || file.find_first_of("/\\") != std::string::npos)
        return;
    for (Seat& seat : seats_)
        if (seat.link && seat.greeted) send(seat, Sound{file});
    flushSeats();
}

// Host events pass while a guest input is being applied, for menus, for windows that are not
// mirrored, and for closing the main window; anything else is blocked while a remote general owns
// the prompt.
bool NetworkHost::letThrough(Session& s, const WindowEvent& e) {
    if (applying_ || e.kind == WindowEvent::Kind::kMenu || !mirrored(e.window)) return true;
    if (e.kind == WindowEvent::Kind::kCloseBox && e.window == &s.w.spiel) return true;
    // The prompt of a general at another machine takes no click here.
    return remotePromptOwner() == 0;
}

// Returns true only after Start with every seat ready; Cancel returns false.
bool gatherGuests(Session& s, NetworkHost& host) {
    HostModel& w = s.w.host;
    w.startRequested = w.cancelRequested = w.computerRequested = w.seatChanged = 0;
    host.gathering = true;
    host.refreshWindow();
    s.platform.showWindow(w, true);
    bool start = false;
    for (;;) {
        pumpEvents(s);
        if (w.seatChanged) {
            const int p = w.seatChanged;
            w.seatChanged = 0;
            host.moveSeat(p, w.optRemote[p].value == 1);
            host.refreshWindow();
        }
        if (w.startRequested && host.allConnected()) {
            start = true;
            break;
        }
        // A Start pressed before every seat is ready is dropped and must be pressed again.
        w.startRequested = 0;
        if (w.cancelRequested) break;
        s.platform.waitForEvents(s.platform.now() + kWaitLimitSeconds, WaitKind::kDialog);
    }
    host.gathering = false;
    s.platform.closeWindow(w);
    return start;
}

}  // namespace velkor::net
