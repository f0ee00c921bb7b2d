// The other machine of the transport's tests: a process of its own that
// listens or connects through TlsNetwork and echoes every byte it receives.
// It reports on stdout, one line per event, and ends when its stdin closes,
// so that it never outlives the test that started it. It waits for
// activity a minute at a time: the tests' deadlines are far shorter, so an
// echo that comes at all shows that the wait wakes for bytes.
//
//   velkor-link-peer listen [--timeout MS] [--pending N] CODE...
//       "port P", then "arrival CODE", "closed CODE" and "refused TOTAL"
//   velkor-link-peer connect HOST PORT CODE SECONDS
//       "connect kNone" (or the error's name), then "closed"
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "net/join_code.h"
#include "net/link.h"
#include "ui/qt/tls_network.h"

namespace {

using velkor::net::ConnectError;
using velkor::net::JoinCode;
using velkor::net::Link;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

const char* errorName(ConnectError e) {
    switch (e) {
        case ConnectError::kNone:
            return "kNone";
        case ConnectError::kBadAddress:
            return "kBadAddress";
        case ConnectError::kUnreachable:
            return "kUnreachable";
        case ConnectError::kRefused:
            return "kRefused";
        case ConnectError::kTimedOut:
            return "kTimedOut";
    }
    return "?";
}

// Sends back all that arrived; false once the link is closed and drained.
// Bytes already received wake no wait, so nothing may stay behind.
bool echo(Link& link) {
    for (auto bytes = link.read(64 * 1024); !bytes.empty(); bytes = link.read(64 * 1024)) {
        link.write(bytes);
    }
    return link.isOpen();
}

int usage() {
    std::fprintf(stderr,
                 "usage: velkor-link-peer listen [--timeout MS] [--pending N] CODE...\n"
                 "       velkor-link-peer connect HOST PORT CODE SECONDS\n");
    return 2;
}

std::unique_ptr<JoinCode> code(const char* text) {
    const auto parsed = velkor::net::parseJoinCode(text);
    return parsed ? std::make_unique<JoinCode>(*parsed) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool stdinOpen = true;
    QSocketNotifier stdinWatch(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&stdinWatch, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            stdinOpen = false;
            stdinWatch.setEnabled(false);
        }
    });

    const std::vector<std::string> args(argv + 1, argv + argc);
    velkor::qt::TlsNetwork::Options options;
    options.listenAddress = QHostAddress::LocalHost;

    if (args.size() >= 2 && args[0] == "listen") {
        std::vector<JoinCode> codes;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--timeout" && i + 1 < args.size()) {
                options.handshakeMilliseconds = std::atoi(args[++i].c_str());
            } else if (args[i] == "--pending" && i + 1 < args.size()) {
                options.pendingHandshakes = std::atoi(args[++i].c_str());
            } else if (auto c = code(args[i].c_str())) {
                codes.push_back(*c);
            } else {
                return usage();
            }
        }
        velkor::qt::TlsNetwork network(options);
        std::string error;
        const auto listener = network.listen(0, error);
        if (!listener) {
            say("error " + error);
            return 1;
        }
        listener->acceptCodes(codes);
        say("port " + std::to_string(listener->port()));
        std::vector<std::pair<JoinCode, std::unique_ptr<Link>>> links;
        int refused = 0;
        while (stdinOpen) {
            network.waitForActivity(60.0);
            while (auto arrival = listener->nextArrival()) {
                say("arrival " + arrival->code.text());
                links.emplace_back(arrival->code, std::move(arrival->link));
            }
            for (auto it = links.begin(); it != links.end();) {
                if (echo(*it->second)) {
                    ++it;
                } else {
                    say("closed " + it->first.text());
                    it = links.erase(it);
                }
            }
            if (const int more = listener->takeRefusedHandshakes(); more > 0) {
                refused += more;
                say("refused " + std::to_string(refused));
            }
        }
        return 0;
    }

    if (args.size() == 5 && args[0] == "connect") {
        const auto c = code(args[3].c_str());
        if (!c) return usage();
        velkor::qt::TlsNetwork network(options);
        auto connection =
            network.connect(args[1], std::atoi(args[2].c_str()), *c, std::atof(args[4].c_str()));
        say(std::string("connect ") + errorName(connection.error));
        if (!connection.link) return 1;
        while (stdinOpen && echo(*connection.link)) network.waitForActivity(60.0);
        say("closed");
        return 0;
    }
    return usage();
}
