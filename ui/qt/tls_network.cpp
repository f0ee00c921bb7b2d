#include "ui/qt/tls_network.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkInterface>
#include <QPointer>
#include <QSet>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace velkor::qt {

namespace {

// A wait in whole milliseconds for a timer; nothing negative or NaN.
int milliseconds(double seconds) {
    const double ms = std::ceil(seconds * 1000.0);
    return ms > 0 ? static_cast<int>(std::min(ms, static_cast<double>(INT_MAX))) : 0;
}

QByteArray sha256(const char* purpose, const net::JoinCode& code) {
    const std::string text = code.text();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(purpose));
    hash.addData(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return hash.result();
}

// TLS 1.2 with the PSK suites that add an ephemeral elliptic-curve exchange:
// a code overheard later, or guessed after the game, opens no recorded
// traffic. TLS 1.3 would do the same, but with Qt 6.4 and OpenSSL 3.0 a Qt
// client under 1.3 never completes a PSK handshake (a Qt host answers an
// OpenSSL client under 1.3, but not a Qt one), so 1.3 stays off. The plain
// PSK suites (no ephemeral exchange) are left out on purpose. ChaCha20
// first: fast without AES instructions; AES-256-CBC-SHA384 for peers whose
// OpenSSL lacks it. (The CBC suite counts as a TLS 1.0 suite in Qt's list,
// so the ciphers are looked up by name alone.)
QSslConfiguration pskConfiguration() {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_2);
    // No certificates: the key itself proves both sides, since a peer
    // without it cannot produce the handshake's final MAC.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    QList<QSslCipher> ciphers;
    for (const char* name : {"ECDHE-PSK-CHACHA20-POLY1305", "ECDHE-PSK-AES256-CBC-SHA384"}) {
        const QSslCipher cipher(QString::fromLatin1(name));
        if (!cipher.isNull()) ciphers.append(cipher);
    }
    config.setCiphers(ciphers);
    // Nothing to resume: every game connection makes a fresh handshake.
    config.setSslOption(QSsl::SslOptionDisableSessionTickets, true);
    config.setSslOption(QSsl::SslOptionDisableSessionSharing, true);
    return config;
}

// Reads stay possible after the peer went: what it sent before closing is
// kept until it is read.
class TlsLink final : public net::Link {
  public:
    explicit TlsLink(QSslSocket* socket) : socket_(socket) {
        socket_->setParent(nullptr);
        // The other machine switched off or cut from the network sends no
        // closing; keep-alive lets the system notice in the end.
        socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(socket_, &QAbstractSocket::disconnected, &context_,
                         [this] { keepTheRest(); });
        QObject::connect(socket_, &QAbstractSocket::errorOccurred, &context_, [this] {
            broken_ = true;
            keepTheRest();
        });
        if (!isOpen()) keepTheRest();
    }

    ~TlsLink() override {
        // Whatever is still queued goes out while the event loop runs on;
        // a peer that never takes it is cut off after a while.
        QObject::disconnect(socket_, nullptr, &context_, nullptr);
        if (socket_->state() == QAbstractSocket::UnconnectedState) {
            delete socket_;
            return;
        }
        QSslSocket* socket = socket_;
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(5000, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->disconnectFromHost();
    }

    TlsLink(const TlsLink&) = delete;
    TlsLink& operator=(const TlsLink&) = delete;

    bool write(const std::vector<std::uint8_t>& bytes) override {
        if (!isOpen()) return false;
        if (bytes.empty()) return true;
        return socket_->write(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
    }

    std::vector<std::uint8_t> read(std::size_t limit) override {
        std::vector<std::uint8_t> out;
        const std::size_t fromRest = std::min(limit, rest_.size());
        out.assign(rest_.begin(), rest_.begin() + static_cast<std::ptrdiff_t>(fromRest));
        rest_.erase(rest_.begin(), rest_.begin() + static_cast<std::ptrdiff_t>(fromRest));
        if (out.size() < limit && socket_->isReadable() && socket_->bytesAvailable() > 0) {
            // No more room than there are bytes: `limit` may be any size.
            const qint64 want = static_cast<qint64>(std::min<std::size_t>(
                limit - out.size(), static_cast<std::size_t>(socket_->bytesAvailable())));
            const std::size_t had = out.size();
            out.resize(had + static_cast<std::size_t>(want));
            const qint64 got = socket_->read(reinterpret_cast<char*>(out.data() + had), want);
            out.resize(had + static_cast<std::size_t>(std::max<qint64>(got, 0)));
        }
        return out;
    }

    bool isOpen() const override {
        return !broken_ && !closing_ && socket_->state() == QAbstractSocket::ConnectedState &&
               socket_->isEncrypted();
    }

    bool flush(double seconds) override {
        QElapsedTimer clock;
        clock.start();
        const auto limit = static_cast<qint64>(seconds * 1000);
        while (socket_->state() == QAbstractSocket::ConnectedState &&
               (socket_->bytesToWrite() > 0 || socket_->encryptedBytesToWrite() > 0)) {
            const qint64 left = limit - clock.elapsed();
            if (left <= 0) return false;
            socket_->waitForBytesWritten(static_cast<int>(left));
        }
        return socket_->state() == QAbstractSocket::ConnectedState;
    }

    void close() override {
        closing_ = true;
        keepTheRest();
        socket_->disconnectFromHost();
    }

  private:
    void keepTheRest() {
        if (!socket_->isReadable()) return;
        const QByteArray bytes = socket_->readAll();
        rest_.insert(rest_.end(), bytes.begin(), bytes.end());
    }

    QSslSocket* socket_;
    // The receiver of the socket's signals; going first in the destructor
    // cuts them off.
    QObject context_;
    std::deque<std::uint8_t> rest_;
    bool broken_ = false;
    bool closing_ = false;
};

// QSslServer, with a word about every connection it takes, so that the
// listener can count the ones that never complete their handshake (a
// client speaking another protocol is dropped without any signal).
class PskServer final : public QSslServer {
  public:
    std::function<void(QSslSocket*)> onIncoming;

  protected:
    void incomingConnection(qintptr descriptor) override {
        const int before = static_cast<int>(children().size());
        QSslServer::incomingConnection(descriptor);
        const QObjectList& now = children();
        if (static_cast<int>(now.size()) <= before) return;
        if (auto* socket = qobject_cast<QSslSocket*>(now.back()); socket && onIncoming) {
            onIncoming(socket);
        }
    }
};

class TlsListener final : public net::Listener {
  public:
    explicit TlsListener(const TlsNetwork::Options& options) {
        server_.setSslConfiguration(pskConfiguration());
        server_.setHandshakeTimeout(options.handshakeMilliseconds);
        server_.setMaxPendingConnections(std::max(1, options.pendingHandshakes));
        server_.onIncoming = [this](QSslSocket* socket) { follow(socket); };
        QObject::connect(&server_, &QSslServer::preSharedKeyAuthenticationRequired, &server_,
                         [this](QSslSocket* socket, QSslPreSharedKeyAuthenticator* auth) {
                             giveKey(socket, auth);
                         });
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_,
                         [this] { takeArrivals(); });
    }

    bool start(const QHostAddress& address, int port, std::string& error) {
        if (port < 0 || port > 65535) {
            error =
                "The port " + std::to_string(port) + " does not exist; ports run from 1 to 65535.";
            return false;
        }
        if (server_.listen(address, static_cast<quint16>(port))) return true;
        if (server_.serverError() == QAbstractSocket::AddressInUseError) {
            error = "The port " + std::to_string(port) +
                    " is already in use on this machine, perhaps by another game. "
                    "Close that program or choose another port.";
        } else {
            error = "The game cannot listen on port " + std::to_string(port) + ": " +
                    server_.errorString().toStdString();
        }
        return false;
    }

    void acceptCodes(const std::vector<net::JoinCode>& codes) override {
        codes_.clear();
        for (const net::JoinCode& code : codes) codes_[joinIdentity(code)] = code;
    }

    std::optional<Arrival> nextArrival() override {
        takeArrivals();
        if (arrivals_.empty()) return std::nullopt;
        Arrival arrival = std::move(arrivals_.front());
        arrivals_.pop_front();
        return arrival;
    }

    int takeRefusedHandshakes() override { return std::exchange(refused_, 0); }

    int port() const override { return server_.serverPort(); }

  private:
    static constexpr const char* kCodeProperty = "velkorJoinCode";

    // Every connection either completes its handshake or is counted once as
    // refused, however it ends: an error, the timeout, or the server
    // dropping it unseen.
    void follow(QSslSocket* socket) {
        QObject* const key = socket;
        handshaking_.insert(key);
        const auto refuse = [this, key] {
            if (handshaking_.remove(key)) ++refused_;
        };
        QObject::connect(socket, &QAbstractSocket::disconnected, &watcher_, refuse);
        QObject::connect(socket, &QAbstractSocket::errorOccurred, &watcher_, refuse);
        // Only the address is compared: the socket is in its destructor.
        QObject::connect(socket, &QObject::destroyed, &watcher_, [this](QObject* gone) {
            if (handshaking_.remove(gone)) ++refused_;
        });
    }

    // An identity that names none of the accepted codes gets no key, and
    // OpenSSL ends the handshake.
    void giveKey(QSslSocket* socket, QSslPreSharedKeyAuthenticator* auth) {
        const auto it = codes_.find(auth->identity());
        if (it == codes_.end()) return;
        auth->setPreSharedKey(joinKey(it->second));
        socket->setProperty(kCodeProperty,
                            QByteArray(reinterpret_cast<const char*>(it->second.bits.data()),
                                       it->second.bits.size()));
    }

    void takeArrivals() {
        while (QSslSocket* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) {
            QObject::disconnect(socket, nullptr, &watcher_, nullptr);
            handshaking_.remove(socket);
            const QByteArray bits = socket->property(kCodeProperty).toByteArray();
            net::JoinCode code;
            if (bits.size() != static_cast<qsizetype>(code.bits.size())) {
                socket->abort();
                socket->deleteLater();
                ++refused_;
                continue;
            }
            std::copy(bits.begin(), bits.end(), code.bits.begin());
            arrivals_.push_back(Arrival{code, std::make_unique<TlsLink>(socket)});
        }
    }

    PskServer server_;
    std::map<QByteArray, net::JoinCode> codes_;
    QSet<QObject*> handshaking_;
    std::deque<Arrival> arrivals_;
    int refused_ = 0;
    // The receiver of the sockets' signals while they shake hands. Last, so
    // that it goes first: the server's sockets, deleted with the server,
    // must find nothing of this listener to call.
    QObject watcher_;
};

}  // namespace

QByteArray joinIdentity(const net::JoinCode& code) {
    return sha256("velkor join identity\n", code).left(16).toHex();
}

QByteArray joinKey(const net::JoinCode& code) {
    return sha256("velkor join key\n", code);
}

std::unique_ptr<net::Listener> TlsNetwork::listen(int port, std::string& error) {
    auto listener = std::make_unique<TlsListener>(options_);
    if (!listener->start(options_.listenAddress, port, error)) return nullptr;
    return listener;
}

net::Connection TlsNetwork::connect(const std::string& host, int port, const net::JoinCode& code,
                                    double seconds) {
    using Error = net::ConnectError;
    if (port < 1 || port > 65535) return {nullptr, Error::kBadAddress};
    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(pskConfiguration());
    const QByteArray identity = joinIdentity(code);
    const QByteArray key = joinKey(code);
    QObject::connect(socket.get(), &QSslSocket::preSharedKeyAuthenticationRequired, socket.get(),
                     [&](QSslPreSharedKeyAuthenticator* auth) {
                         auth->setIdentity(identity);
                         auth->setPreSharedKey(key);
                     });

    // Waits in the event loop, so the windows stay alive while the other
    // machine answers.
    QEventLoop loop;
    std::optional<Error> outcome;
    bool reached = false;
    const auto finish = [&](Error e) {
        if (!outcome) outcome = e;
        loop.quit();
    };
    QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, [&] { reached = true; });
    QObject::connect(socket.get(), &QSslSocket::encrypted, &loop, [&] { finish(Error::kNone); });
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError e) {
                         if (e == QAbstractSocket::HostNotFoundError) {
                             finish(Error::kBadAddress);
                         } else if (!reached) {
                             finish(Error::kUnreachable);
                         } else {
                             // The host took the connection and ended the
                             // handshake: another code, or no game there.
                             finish(Error::kRefused);
                         }
                     });
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { finish(Error::kTimedOut); });
    deadline.start(milliseconds(seconds));

    socket->connectToHostEncrypted(QString::fromStdString(host), static_cast<quint16>(port));
    if (!outcome) loop.exec();
    QObject::disconnect(socket.get(), nullptr, &loop, nullptr);

    if (*outcome != Error::kNone || !socket->isEncrypted()) {
        socket->abort();
        return {nullptr, *outcome == Error::kNone ? Error::kRefused : *outcome};
    }
    return {std::make_unique<TlsLink>(socket.release()), Error::kNone};
}

void TlsNetwork::waitForActivity(double seconds) {
    const int ms = milliseconds(seconds);
    if (ms == 0) {
        QCoreApplication::processEvents();
        return;
    }
    // Blocks in the event loop until something happens; the timer only
    // guarantees a wake-up at the deadline.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(ms);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::vector<std::string> TlsNetwork::localAddresses() {
    std::vector<std::string> v4, v6, loopback4, loopback6;
    for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
        const auto flags = face.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry& entry : face.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.isLoopback() || flags.testFlag(QNetworkInterface::IsLoopBack)) {
                (address.protocol() == QAbstractSocket::IPv4Protocol ? loopback4 : loopback6)
                    .push_back(address.toString().toStdString());
            } else if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                v4.push_back(address.toString().toStdString());
            } else if (address.protocol() == QAbstractSocket::IPv6Protocol &&
                       !address.isLinkLocal()) {
                // A link-local address needs the interface named beside it,
                // which a friend cannot know: of no use to type in.
                v6.push_back(address.toString().toStdString());
            }
        }
    }
    v4.insert(v4.end(), v6.begin(), v6.end());
    if (v4.empty()) {
        loopback4.insert(loopback4.end(), loopback6.begin(), loopback6.end());
        return loopback4;
    }
    return v4;
}

}  // namespace velkor::qt
