// The platform a program hands its session: it passes every call on to the
// real one (Qt's windows, or the scripted platform), and in a network game
// lets the host or the guest side (a NetworkRole) see what the game shows
// and take its turn at every wait. Without a role it only passes calls on,
// so a game at one machine runs exactly as it does without it.
#pragma once

#include <optional>
#include <string>

#include "ui/platform.h"

namespace velkor {

namespace net {
class Network;
}

// The host's or the guest's part in a network game.
class NetworkRole {
  public:
    virtual ~NetworkRole() = default;
    // Reads what arrived, acts on it and sends what changed. Never blocks.
    virtual void pump() = 0;
    // Whether a wait of this kind waits for the other machine (a prompt of a
    // general who plays elsewhere, or the host's next message).
    virtual bool waitsOnNetwork(WaitKind kind) = 0;
    // The game is about to wait: the moment to tell the other machine what
    // it waits for. False when an input arrived just now, which the game
    // looks at before it waits.
    virtual bool beforeWait(WaitKind kind) = 0;
    // A message box the game asks; the role may ask it elsewhere and give
    // the answer, or leave it to the platform (nothing).
    virtual std::optional<MsgResult> messageBox(const std::string& text, const std::string& title,
                                                MsgIcon icon, MsgButtons buttons) = 0;
    virtual void windowShown(WindowModel& w, bool modal) = 0;
    virtual void windowClosed(WindowModel& w) = 0;
    virtual void allWindowsClosed() = 0;
    virtual void soundPlayed(const std::string& file) = 0;
};

class RelayPlatform : public Platform {
  public:
    // `waitsForReal`: whether the platform's waits sleep (Qt) or only move a
    // virtual clock on (scripted); a wait on the network must sleep either way.
    RelayPlatform(Platform& inner, net::Network* network, bool waitsForReal)
        : inner_(inner), network_(network), waitsForReal_(waitsForReal) {}

    Platform& inner() { return inner_; }
    net::Network* network() { return network_; }
    void setRole(NetworkRole* role) { role_ = role; }
    NetworkRole* role() const { return role_; }

    void processEvents() override;
    void waitForEvents(double until, WaitKind kind) override;
    double now() override { return inner_.now(); }
    LocalTime localTime() override { return inner_.localTime(); }
    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    MsgResult askKeepingMenus(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons, const std::function<void()>& pump) override;
    void showWindow(WindowModel& w, bool modal) override;
    void closeWindow(WindowModel& w) override;
    void closeAllWindows() override;
    void playWav(const std::string& file) override;
    void beep() override { inner_.beep(); }
    std::vector<std::string> listFiles(const std::string& pattern) override {
        return inner_.listFiles(pattern);
    }
    std::string findFile(const std::string& name) override { return inner_.findFile(name); }
    bool deleteFile(const std::string& name) override { return inner_.deleteFile(name); }
    bool renameFile(const std::string& from, const std::string& to) override {
        return inner_.renameFile(from, to);
    }
    std::optional<LocalTime> fileModified(const std::string& name) override {
        return inner_.fileModified(name);
    }
    bool canDecode(const std::string& file) override { return inner_.canDecode(file); }

    // Sleeps until the network or the toolkit has something, at most
    // `seconds`.
    void waitOnNetwork(double seconds);

  private:
    Platform& inner_;
    net::Network* network_;
    bool waitsForReal_;
    NetworkRole* role_ = nullptr;
};

}  // namespace velkor
