// A machine that joins a network game. It shows the windows the host sends,
// keeps the board the host sends for the windows it opens itself (the
// situation, the cards, the course of the game), plays the host's sounds,
// and sends a person's inputs on the host's windows to the host, which
// decides what they do. It decides nothing of the game itself.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/link.h"
#include "net/messages.h"
#include "net/relay_platform.h"
#include "ui/input_gate.h"

namespace velkor {
struct Session;
}

namespace velkor::net {

class NetworkGuest : public NetworkRole, public InputGate {
  public:
    NetworkGuest(Session& s, RelayPlatform& relay, std::unique_ptr<Link> link,
                 std::string gameVersion);
    ~NetworkGuest() override;
    NetworkGuest(const NetworkGuest&) = delete;
    NetworkGuest& operator=(const NetworkGuest&) = delete;

    enum class Phase { kGreeting, kPlaying, kRefused, kLost, kOver };
    Phase phase() const { return phase_; }
    // Why the game ended here, in words for the person; empty while it runs
    // and when the host's game came to its end.
    const std::string& failure() const { return failure_; }
    int general() const { return general_; }
    // The host asks this machine's general for an input it has not answered.
    bool promptIsMine() const;
    WaitKind promptKind() const;
    // Whose prompt is open at the host: a general at another machine, or 0.
    int promptOwner() const { return prompt_.general; }
    std::uint32_t promptSerial() const { return prompt_.serial; }
    // The place of a country's picture among the main window's controls.
    int placeOfCountry(int country) const;
    void send(const Message& m);
    // Called after each look at the network (the tests meddle here).
    std::function<void()> afterPump;

    // NetworkRole
    void pump() override;
    bool waitsOnNetwork(WaitKind kind) override;
    bool beforeWait(WaitKind) override {
        pump();
        return true;
    }
    std::optional<MsgResult> messageBox(const std::string&, const std::string&, MsgIcon,
                                        MsgButtons) override {
        return std::nullopt;
    }
    void windowShown(WindowModel&, bool) override {}
    void windowClosed(WindowModel& w) override;
    void allWindowsClosed() override { mirrored_.clear(); }
    void soundPlayed(const std::string&) override {}

    // InputGate
    bool letThrough(Session& s, const WindowEvent& e) override;

  private:
    void handle(const Message& m);
    void fail(Phase phase, const std::string& why);
    bool mirrored(const WindowModel* w) const;
    void applyControls(const ControlsChanged& m);
    void applyFacts(const FactsChanged& m);
    // Puts the kept text `word` names into `text`, or keeps `text`; false
    // for a number never given.
    bool resolveWord(std::uint32_t word, bool present, std::string& text);
    void applyBoard(const BoardChanged& m);
    void keepMenusOwn();

    Session& s_;
    RelayPlatform& relay_;
    std::unique_ptr<Link> link_;
    MessageStream stream_{true};
    Phase phase_ = Phase::kGreeting;
    std::string failure_;
    int general_ = 0;
    PromptOpen prompt_;
    std::uint32_t answered_ = 0;
    bool mapLoaded_ = false;
    GameFacts facts_;
    // The texts kept for naming again (kWordsKept).
    std::vector<std::string> words_;
    // For each window and control the states the host sent, newest first.
    std::array<std::vector<std::vector<Control>>, 16> states_;
    std::vector<WindowModel*> mirrored_;
    // The host's captions of the text boxes, to send what the person typed
    // in one before a click that reads it.
    std::vector<std::pair<const Control*, std::string>> hostText_;
};

// Greets the host and shows the game until it is over there or the
// connection ends; the person's own menu works meanwhile. Returns the words
// for why it ended early, or "" when the host's game came to its end.
std::string runGuest(Session& s, NetworkGuest& guest);

// The words for a failed connection to `host` at `port`.
std::string describeConnectError(ConnectError e, const std::string& host, int port);

}  // namespace velkor::net
