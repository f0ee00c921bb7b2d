// The host of a network game. The game runs here, every rule, die and
// computer decision; this side shows each remote general's machine what the
// game shows (the windows it opens and their controls, the board, the
// sounds) and takes that machine's inputs only for the prompts of its own
// general, through the same handlers a click here goes through.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/join_code.h"
#include "net/link.h"
#include "net/messages.h"
#include "net/relay_platform.h"
#include "ui/host_model.h"
#include "ui/input_gate.h"

namespace velkor {
struct Session;
}

namespace velkor::net {

struct Seat {
    int general = 0;  // 1..4
    std::string name;
    bool remote = false;
    JoinCode code;
    SeatState state = SeatState::kWaiting;
    // The host let the computer play this general for the rest of the game.
    bool computerPlays = false;

    std::unique_ptr<Link> link;
    MessageStream stream{false};
    bool greeted = false;
    // What the machine has been sent: each window with its controls as sent.
    struct Shown {
        WindowModel* window = nullptr;
        WindowShown frame;
        // For each control the states last sent, the newest first.
        std::vector<std::vector<Control>> states;
    };
    std::vector<Shown> shown;
    // The board and the facts as sent; nothing sent yet when not `informed`.
    bool informed = false;
    std::array<CountryState, 43> board{};
    GameFacts facts;
    std::size_t courseSent = 0;
    // The texts kept for naming again, with their numbers.
    std::unordered_map<std::string, std::uint32_t> words;
    std::uint32_t promptSent = 0;
    std::optional<std::uint8_t> boxAnswer;
    // Messages not yet handed to the link.
    std::vector<std::uint8_t> outgoing;
};

class NetworkHost : public NetworkRole, public InputGate {
  public:
    NetworkHost(Session& s, RelayPlatform& relay, std::unique_ptr<Listener> listener,
                std::string gameVersion);
    ~NetworkHost() override;
    NetworkHost(const NetworkHost&) = delete;
    NetworkHost& operator=(const NetworkHost&) = delete;

    // One seat for each human general of the configured game: the first
    // plays here, every other one from another machine with a new code.
    void seatHumanGenerals(const RandomBytes& random = systemRandomBytes);
    // The host moved a general here or elsewhere; a general who goes
    // elsewhere gets a new code, and one who comes here frees his.
    void moveSeat(int general, bool remote, const RandomBytes& random = systemRandomBytes);
    // A resumed game's general plays elsewhere again, with his old code.
    void restoreSeat(int general, const JoinCode& code);
    const std::vector<Seat>& seats() const { return seats_; }
    // The game is over here: the machines see its last picture and hear
    // that it ended.
    void finish();
    // Whether every general who plays elsewhere is connected.
    bool allConnected() const;
    // The general whose input the open prompt asks for, when he plays from
    // another machine; 0 otherwise.
    int remotePromptOwner() const;
    // The computer plays this general from now on.
    void letComputerPlay(int general);
    int port() const;
    std::vector<std::string> addresses;
    // What the window last said of the connections, newest last.
    std::vector<std::string> notices;
    // Inputs refused because they came from the wrong machine, at the wrong
    // time or for a control that takes none.
    int refusedInputs = 0;
    std::uint64_t bytesSent = 0;
    // How many writes carried them: each costs the transport a record.
    std::uint64_t writes = 0;
    // The same by the kind of message (its place in Message).
    std::array<std::uint64_t, std::variant_size_v<Message>> bytesByKind{};
    // The host's window is up before the game starts.
    bool gathering = false;

    // Brings the host's window up to date.
    void refreshWindow();
    // Called after each look at the network (the tests act as the host's
    // person here).
    std::function<void()> afterPump;

    // NetworkRole
    void pump() override;
    bool waitsOnNetwork(WaitKind kind) override;
    std::optional<MsgResult> messageBox(const std::string& text, const std::string& title,
                                        MsgIcon icon, MsgButtons buttons) override;
    void windowShown(WindowModel& w, bool modal) override;
    void windowClosed(WindowModel& w) override;
    void allWindowsClosed() override;
    void soundPlayed(const std::string& file) override;
    bool beforeWait(WaitKind kind) override;

    // InputGate
    bool letThrough(Session& s, const WindowEvent& e) override;

  private:
    Seat* seatOf(int general);
    void acceptSeatCodes();
    void takeArrivals();
    void readSeat(Seat& seat);
    void handle(Seat& seat, const Message& m);
    void applyInput(Seat& seat, const GuestInput& in);
    void drop(Seat& seat, const std::string& notice);
    void send(Seat& seat, const Message& m);
    void flushSeats();
    void sendUpdates(Seat& seat);
    void sendWindows(Seat& seat);
    void sendPrompt(Seat& seat);
    // The number of a text the machine keeps, or 0 when it goes in full.
    static std::uint32_t wordFor(Seat& seat, const std::string& text);
    GameFacts factsNow() const;
    CountryState countryNow(int country) const;
    bool mirrored(const WindowModel* w) const;
    void note(const std::string& text);
    void showWaitingFor(int general);

    Session& s_;
    RelayPlatform& relay_;
    std::unique_ptr<Listener> listener_;
    std::string version_;
    std::vector<Seat> seats_;
    // The windows the game shows, and whether modally.
    std::vector<std::pair<WindowModel*, bool>> mirrored_;
    bool applying_ = false;
    bool inputTaken_ = false;
    std::uint64_t inputsTaken_ = 0;
    std::uint32_t promptSerial_ = 0;
    PromptOpen lastPrompt_;
    bool waitWindowOpen_ = false;
};

// The host's window after the configuration dialog: the generals, their
// codes and connections. Returns true when the host starts the game with
// every remote general connected, false when the host cancels (the game is
// then played at this machine alone).
bool gatherGuests(Session& s, NetworkHost& host);

}  // namespace velkor::net
