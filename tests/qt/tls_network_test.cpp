// The transport of a network game over real sockets on 127.0.0.1, with the
// other machine played by a process of its own (tests/net/link_peer.cpp,
// which echoes every byte): who gets in with which code, what happens to a
// stranger, and how a peer that dies shows.
#include "ui/qt/tls_network.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/join_code.h"
#include "tests/qt/qt_app.h"

namespace velkor {
namespace {

using net::ConnectError;
using net::JoinCode;

JoinCode code(const char* text) {
    return net::parseJoinCode(text).value();
}

const JoinCode kCode = code("7K4M-Q2XD-9HPA-3RTW");
const JoinCode kOtherCode = code("7K4M-Q2XD-9HPA-3RTA");

qt::TlsNetwork::Options onLocalHost() {
    qt::TlsNetwork::Options options;
    options.listenAddress = QHostAddress::LocalHost;
    return options;
}

// Runs this process's event loop until `done` or `seconds` pass.
template <typename Done>
bool pumpUntil(Done done, double seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) return false;
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(20);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The other machine. It ends when its stdin closes, so it cannot outlive
// the test even if the test dies.
class Peer {
  public:
    explicit Peer(const QStringList& args) {
        process_.setProgram(QStringLiteral(VELKOR_LINK_PEER));
        process_.setArguments(args);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        EXPECT_TRUE(process_.waitForStarted(5000));
    }
    ~Peer() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    // Waits for the peer to say `line` exactly; its other lines pass by.
    bool said(const std::string& line, double seconds = 10) {
        return pumpUntil(
            [&] {
                while (process_.canReadLine()) {
                    if (process_.readLine().trimmed().toStdString() == line) return true;
                }
                return false;
            },
            seconds);
    }

    // The port a listening peer reported.
    int port() {
        int port = 0;
        pumpUntil(
            [&] {
                if (!process_.canReadLine()) return false;
                const QByteArray line = process_.readLine().trimmed();
                if (line.startsWith("port ")) port = line.mid(5).toInt();
                return true;
            },
            10);
        return port;
    }

    void kill() {
        process_.kill();
        process_.waitForFinished(5000);
    }

  private:
    QProcess process_;
};

QStringList listening(const QStringList& more = {}) {
    return QStringList{"listen", QString::fromStdString(kCode.text())} + more;
}

std::vector<std::uint8_t> readExactly(net::Link& link, std::size_t n, std::size_t limit) {
    std::vector<std::uint8_t> got;
    pumpUntil(
        [&] {
            for (auto part = link.read(limit); !part.empty(); part = link.read(limit)) {
                EXPECT_LE(part.size(), limit);
                got.insert(got.end(), part.begin(), part.end());
            }
            return got.size() >= n || !link.isOpen();
        },
        20);
    return got;
}

struct TlsNetworkTest : ::testing::Test {
    void SetUp() override { test::ensureQApplication(); }
    qt::TlsNetwork network{onLocalHost()};
};

TEST(TlsNetworkKeys, TheHandshakeValuesAreFixedForEveryVersionOfTheGame) {
    // Worked out independently (Python's hashlib); a host and a guest of
    // different builds must derive the same.
    EXPECT_EQ(qt::joinIdentity(kCode), "ca506e397609f0c95b7f467509a1dc5b");
    EXPECT_EQ(qt::joinKey(kCode).toHex(),
              "a4ad78932d9f0e8df3f69958a797741af6ce1e73f662f5f5402554a0fa752e5a");
    EXPECT_NE(qt::joinIdentity(kOtherCode), qt::joinIdentity(kCode));
}

TEST_F(TlsNetworkTest, TheRightCodeCarriesBytesBothWaysWholeAndInOrder) {
    Peer host(listening());
    const int port = host.port();
    ASSERT_GT(port, 0);
    net::Connection c = network.connect("127.0.0.1", port, kCode, 10);
    ASSERT_EQ(c.error, ConnectError::kNone);
    ASSERT_TRUE(c.link && c.link->isOpen());
    EXPECT_TRUE(host.said("arrival " + kCode.text()));

    const std::vector<std::uint8_t> hello{'h', 'e', 'l', 'l', 'o'};
    ASSERT_TRUE(c.link->write(hello));
    // One byte per read: the rest waits for the next call.
    EXPECT_EQ(readExactly(*c.link, hello.size(), 1), hello);

    // A block far larger than any record of TLS, queued at once.
    std::vector<std::uint8_t> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    ASSERT_TRUE(c.link->write(block));
    const auto back = readExactly(*c.link, block.size(), 4096);
    EXPECT_EQ(back.size(), block.size());
    EXPECT_TRUE(back == block);
    EXPECT_TRUE(c.link->read(100).empty());
    // A limit far beyond what waits asks for nothing more than what waits.
    ASSERT_TRUE(c.link->write(hello));
    EXPECT_EQ(readExactly(*c.link, hello.size(), SIZE_MAX), hello);
}

TEST_F(TlsNetworkTest, AWrongCodeIsRefusedAndTheListenerServesTheRightOneAfterwards) {
    Peer host(listening());
    const int port = host.port();
    ASSERT_GT(port, 0);
    const net::Connection wrong = network.connect("127.0.0.1", port, kOtherCode, 10);
    EXPECT_EQ(wrong.error, ConnectError::kRefused);
    EXPECT_FALSE(wrong.link);
    EXPECT_TRUE(host.said("refused 1"));

    const net::Connection right = network.connect("127.0.0.1", port, kCode, 10);
    EXPECT_EQ(right.error, ConnectError::kNone);
    EXPECT_TRUE(host.said("arrival " + kCode.text()));
}

// Strangers at the door: each is dropped and counted, and the code still
// gets in after all of them.
TEST_F(TlsNetworkTest, StrangersAreDroppedAndCountedWhileTheListenerServesOn) {
    Peer host(listening({"--timeout", "300"}));
    const int port = host.port();
    ASSERT_GT(port, 0);
    struct Stranger {
        const char* what;
        QByteArray says;
    };
    const Stranger strangers[] = {
        {"a web browser", "GET / HTTP/1.0\r\n\r\n"},
        {"garbage", QByteArray("\x00\xff\x16\x03", 4).repeated(64)},
        {"a silent one", {}},
        // A TLS record header that promises a handshake and never sends it.
        {"one that stops in the handshake", QByteArray("\x16\x03\x01\x00\x80", 5)},
    };
    int count = 0;
    for (const Stranger& s : strangers) {
        SCOPED_TRACE(s.what);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        ASSERT_TRUE(
            pumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5));
        socket.write(s.says);
        // Sooner than QSslServer's own default of 5 s: the timeout given is
        // the one that counts.
        EXPECT_TRUE(
            pumpUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 4));
        EXPECT_TRUE(host.said("refused " + std::to_string(++count)));
    }
    {
        SCOPED_TRACE("TLS without the code");
        QSslSocket socket;
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted("127.0.0.1", static_cast<quint16>(port));
        EXPECT_TRUE(
            pumpUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10));
        EXPECT_FALSE(socket.isEncrypted());
        EXPECT_TRUE(host.said("refused " + std::to_string(++count)));
    }
    EXPECT_EQ(network.connect("127.0.0.1", port, kCode, 10).error, ConnectError::kNone);
}

TEST_F(TlsNetworkTest, AFloodOfHandshakesWaitsItsTurnAndDoesNotShutTheCodeOut) {
    // Two handshakes at a time, each stranger dropped after 1.5 s.
    Peer host(listening({"--timeout", "1500", "--pending", "2"}));
    const int port = host.port();
    ASSERT_GT(port, 0);
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int i = 0; i < 2; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    }
    ASSERT_TRUE(pumpUntil(
        [&] {
            return std::all_of(silent.begin(), silent.end(), [](const auto& s) {
                return s->state() == QAbstractSocket::ConnectedState;
            });
        },
        5));
    // Both places are taken: the code waits in the system's queue ...
    EXPECT_EQ(network.connect("127.0.0.1", port, kCode, 0.3).error, ConnectError::kTimedOut);
    // ... and gets in once the strangers are dropped.
    EXPECT_EQ(network.connect("127.0.0.1", port, kCode, 10).error, ConnectError::kNone);
    EXPECT_TRUE(host.said("refused 3"));
}

TEST_F(TlsNetworkTest, APeerKilledMidGameShowsAsClosed) {
    {
        SCOPED_TRACE("the host dies");
        Peer host(listening());
        const int port = host.port();
        ASSERT_GT(port, 0);
        net::Connection c = network.connect("127.0.0.1", port, kCode, 10);
        ASSERT_EQ(c.error, ConnectError::kNone);
        host.kill();
        EXPECT_TRUE(pumpUntil([&] { return !c.link->isOpen(); }, 10));
        EXPECT_FALSE(c.link->write({1, 2, 3}));
    }
    {
        SCOPED_TRACE("the guest dies");
        std::string error;
        const auto listener = network.listen(0, error);
        ASSERT_TRUE(listener) << error;
        listener->acceptCodes({kOtherCode, kCode});
        Peer guest({"connect", "127.0.0.1", QString::number(listener->port()),
                    QString::fromStdString(kCode.text()), "10"});
        std::optional<net::Listener::Arrival> arrival;
        ASSERT_TRUE(pumpUntil([&] { return (arrival = listener->nextArrival()).has_value(); }, 10));
        EXPECT_EQ(arrival->code, kCode);
        ASSERT_TRUE(arrival->link->isOpen());
        guest.kill();
        EXPECT_TRUE(pumpUntil([&] { return !arrival->link->isOpen(); }, 10));
        EXPECT_EQ(listener->takeRefusedHandshakes(), 0);
    }
}

TEST_F(TlsNetworkTest, ConnectingWhereNoGameCanBeReachedSaysWhy) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    const int freePort = taken.serverPort();
    taken.close();
    const struct {
        const char* host;
        int port;
        ConnectError error;
    } cases[] = {
        {"127.0.0.1", freePort, ConnectError::kUnreachable},
        {"no-such-host.invalid", net::kDefaultPort, ConnectError::kBadAddress},
        {"127.0.0.1", 0, ConnectError::kBadAddress},
        {"127.0.0.1", 70000, ConnectError::kBadAddress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
        const net::Connection connection = network.connect(c.host, c.port, kCode, 10);
        EXPECT_EQ(connection.error, c.error);
        EXPECT_FALSE(connection.link);
    }
}

TEST_F(TlsNetworkTest, APortInUseIsRefusedInPlainWords) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    std::string error;
    EXPECT_FALSE(network.listen(taken.serverPort(), error));
    EXPECT_NE(error.find("already in use"), std::string::npos) << error;
}

TEST_F(TlsNetworkTest, LocalAddressesPutIPv4FirstAndLoopbackOnlyAlone) {
    // Whatever this machine's interfaces are, the list keeps its order.
    const std::vector<std::string> addresses = network.localAddresses();
    ASSERT_FALSE(addresses.empty());
    bool seenIPv6 = false;
    for (const std::string& text : addresses) {
        SCOPED_TRACE(text);
        const QHostAddress address(QString::fromStdString(text));
        ASSERT_FALSE(address.isNull());
        EXPECT_EQ(address.isLoopback(),
                  QHostAddress(QString::fromStdString(addresses[0])).isLoopback());
        const bool ipv6 = address.protocol() == QAbstractSocket::IPv6Protocol;
        EXPECT_FALSE(seenIPv6 && !ipv6);
        EXPECT_FALSE(ipv6 && address.isLinkLocal());
        seenIPv6 = seenIPv6 || ipv6;
    }
}

}  // namespace
}  // namespace velkor
