// The windowed game's session: Qt's platform behind the relay that lets a
// network game's host or guest side see what the game shows, and the TLS
// transport. Without a network game the relay only passes calls on.
#pragma once

#include <string>

#include "core/session.h"
#include "net/network_play.h"
#include "net/relay_platform.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/tls_network.h"

namespace velkor::qt {

// On any Qt platform: the game's own, or one with a test's hand in it.
template <class Platform>
struct BasicNetworkedSession {
    // Each member needs others that are built after it; `*&` only takes an
    // address, nothing is read before it is built. `waitsForReal`: whether
    // the platform's waits sleep, as Qt's own do.
    explicit BasicNetworkedSession(const std::string& version, bool waitsForReal = true)
        : session(*&relay),
          relay(platform, &network, waitsForReal),
          platform(session),
          games(relay, network, version) {
        session.network = &games;
    }
    Session session;
    RelayPlatform relay;
    Platform platform;
    TlsNetwork network;
    net::NetworkGames games;
};

using NetworkedSession = BasicNetworkedSession<QtPlatform>;

}  // namespace velkor::qt
