// What a network game needs from the transport: connections that carry bytes,
// authenticated with a join code and encrypted. The messages in those bytes
// are cut and checked by our own decoder (net/messages.h), so the transport
// knows nothing of the game, and the game nothing of sockets.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/join_code.h"

namespace velkor::net {

// One connection to the other machine.
class Link {
  public:
    virtual ~Link() = default;
    // Queues bytes for sending and returns at once; false once the link is
    // closed.
    virtual bool write(const std::vector<std::uint8_t>& bytes) = 0;
    // The bytes received and not yet read, at most `limit` of them; the rest
    // stays for the next call.
    virtual std::vector<std::uint8_t> read(std::size_t limit) = 0;
    // False once either side closed the connection or it broke.
    virtual bool isOpen() const = 0;
    // Closes the connection after sending what was queued.
    virtual void close() = 0;
    // Waits until what was queued is on its way, at most `seconds`: before
    // a program ends, which would take the queue with it. False when time
    // ran out or the link broke.
    virtual bool flush(double seconds) = 0;
};

// The host's side: connections from machines that know one of the codes.
class Listener {
  public:
    virtual ~Listener() = default;
    // The codes a machine may join with from now on; a handshake with any
    // other code, or in another protocol, fails before a byte of the game
    // passes.
    virtual void acceptCodes(const std::vector<JoinCode>& codes) = 0;
    struct Arrival {
        JoinCode code;
        std::unique_ptr<Link> link;
    };
    // A connection that completed its handshake since the last call.
    virtual std::optional<Arrival> nextArrival() = 0;
    // How many handshakes failed since the last call.
    virtual int takeRefusedHandshakes() = 0;
    // The port it listens on.
    virtual int port() const = 0;
};

enum class ConnectError {
    kNone,
    kBadAddress,   // no such host name
    kUnreachable,  // nobody listens there, or the network is down
    kRefused,      // the handshake failed: a wrong code, or no host of this game
    kTimedOut,
};

struct Connection {
    std::unique_ptr<Link> link;
    ConnectError error = ConnectError::kNone;
};

class Network {
  public:
    virtual ~Network() = default;
    // Listens on every address of the machine at `port` (0: a free port the
    // system chooses). Nothing, with the reason in words, when it cannot.
    virtual std::unique_ptr<Listener> listen(int port, std::string& error) = 0;
    // Connects and completes the handshake with `code`, within `seconds`.
    virtual Connection connect(const std::string& host, int port, const JoinCode& code,
                               double seconds) = 0;
    // Sleeps until bytes arrive, a connection opens or closes, any other event
    // of the toolkit comes, or `seconds` pass. Must not spin.
    virtual void waitForActivity(double seconds) = 0;
    // The addresses of this machine a friend may connect to, the ones of the
    // local network first; loopback only when there is no other.
    virtual std::vector<std::string> localAddresses() = 0;
};

// The port a host listens on unless told otherwise.
inline constexpr int kDefaultPort = 47291;

}  // namespace velkor::net
