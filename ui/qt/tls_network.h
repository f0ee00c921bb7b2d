// The transport of a network game on Qt Network: TCP connections secured by
// TLS with a key that both sides derive from the join code, so that no
// certificate is needed and a machine without the code completes no
// handshake.
#pragma once

#include <QByteArray>
#include <QHostAddress>

#include "net/link.h"

namespace velkor::qt {

class TlsNetwork : public net::Network {
  public:
    struct Options {
        // Every address of the machine; the tests keep to 127.0.0.1.
        QHostAddress listenAddress = QHostAddress::Any;
        // A stranger who connects and says nothing, or speaks another
        // protocol, is dropped after this long.
        int handshakeMilliseconds = 10000;
        // Connections still in their handshake; more wait in the system's
        // queue, so that a flood of them cannot wear the host down.
        int pendingHandshakes = 16;
    };

    TlsNetwork() = default;
    explicit TlsNetwork(const Options& options) : options_(options) {}

    std::unique_ptr<net::Listener> listen(int port, std::string& error) override;
    net::Connection connect(const std::string& host, int port, const net::JoinCode& code,
                            double seconds) override;
    void waitForActivity(double seconds) override;
    std::vector<std::string> localAddresses() override;

  private:
    Options options_;
};

// What the handshake carries in the open: a hash that names the code
// without revealing it (32 hex digits).
QByteArray joinIdentity(const net::JoinCode& code);
// The 32 bytes both sides hold and never send.
QByteArray joinKey(const net::JoinCode& code);

}  // namespace velkor::qt
