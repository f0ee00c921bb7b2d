// Network play as the program offers it: the host's part around each game
// (listening, the host's window, the unfinished game hosted again) and games
// joined at another host in place of a game here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/session.h"
#include "net/guest.h"
#include "net/host.h"
#include "net/link.h"
#include "net/relay_platform.h"

namespace velkor::net {

// "HOST", "HOST:PORT", "[IPv6]:PORT" or a bare IPv6 address; the port is
// kDefaultPort when none is given. Nothing when the text is no address.
std::optional<std::pair<std::string, int>> parseHostAddress(const std::string& text);

class NetworkGames : public NetworkPlay {
  public:
    NetworkGames(RelayPlatform& relay, Network& network, std::string gameVersion);
    ~NetworkGames() override;

    // The program's first game is hosted (velkor --host).
    void hostFirstGame(int port) { armedPort_ = port; }
    // The program joins this host first (velkor --join).
    void joinFirst(const std::string& host, int port, const JoinCode& code) {
        join_ = Join{host, port, code};
    }
    // Called as a hosted game waits for its players, and whenever its codes
    // change (the tests read them here).
    std::function<void(NetworkHost&)> onGathering;
    // Called as a joined game ends, with the words shown for why.
    std::function<void(Session&, const std::string&)> onJoinedGameEnded;
    // Called as a hosted game ends, before its machines hear of it.
    std::function<void(const NetworkHost&)> onFinished;
    // When set, the guest of a joined game (for the tests' scripted players).
    std::function<void(NetworkGuest&)> onJoined;

    void hostNextGame(Session& s) override;
    void askToJoin(Session& s) override;
    void configured(Session& s) override;
    void ended(Session& s) override;
    bool playJoinedGame(Session& s) override;

  private:
    struct Join {
        std::string host;
        int port = kDefaultPort;
        JoinCode code;
    };
    void writeHostedGame(Session& s);

    RelayPlatform& relay_;
    Network& network_;
    std::string version_;
    std::optional<int> armedPort_;
    std::unique_ptr<NetworkHost> host_;
    std::optional<Join> join_;
};

}  // namespace velkor::net
