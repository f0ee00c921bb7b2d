// One machine of the network tests, a process of its own: a host or a guest
// whose generals are played by scripted players, talking through TlsNetwork
// on 127.0.0.1. At the end it writes what its windows show of the game (the
// board, the main window, the situation report, the hall of fame), so that
// the test can compare the machines.
//
//   velkor-net-player host --folder DIR --data DIR --seed N --powers P
//       --humans H --codes FILE --out FILE [--die-in-round R]
//       [--computer-takes-over]
//       Writes "port P" and "code GENERAL CODE" lines to FILE as the game
//       waits for its players. With --computer-takes-over, the computer
//       plays a general whose machine is gone. With --die-in-round, kills itself as round R
//       begins (after the unfinished game was written); started again in
//       the same folder, it resumes that game and hosts it again.
//   velkor-net-player join --folder DIR --data DIR --address HOST:PORT
//       --code CODE --seed N --out FILE [--die-after-actions K] [--meddle]
//       [--version V]
//       Prints "ended: WHY" (empty when the host's game came to its end).
//       --meddle sends clicks on every country while another general's
//       prompt is open; --version claims another version of the game.
//   velkor-net-player raw --address HOST:PORT --code CODE --hex BYTES
//       Connects with the code, sends the bytes as they are and prints
//       "closed" once the host closes the connection.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/program.h"
#include "core/session.h"
#include "core/turn_cycle.h"
#include "files/replace_file.h"
#include "net/guest.h"
#include "net/network_play.h"
#include "tests/support/game_setup.h"
#include "ui/events.h"
#include "ui/qt/tls_network.h"
#include "ui/scripted/human_bot.h"
#include "ui/scripted/scripted_platform.h"

namespace {

using namespace velkor;

const std::string kVersion = "network test";

std::map<std::string, std::string> readOptions(int argc, char** argv, int from) {
    std::map<std::string, std::string> options;
    for (int i = from; i < argc; ++i) {
        std::string name = argv[i];
        if (name.rfind("--", 0) != 0) continue;
        name = name.substr(2);
        if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
            options[name] = argv[++i];
        else
            options[name] = "1";
    }
    return options;
}

void writeText(const std::string& file, const std::string& text) {
    replaceFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// What a person at this machine sees of the game at its end.
std::string picture(Session& s) {
    std::string out;
    for (int c = 1; c <= kCountries; ++c)
        out += "country " + std::to_string(c) + " " + std::to_string(s.g.countryOwner[c]) + " " +
               std::to_string(s.g.armiesOn(c)) + "\n";
    for (const CoursePoint& point : s.g.course) {
        out += "course";
        for (int p = 1; p <= 4; ++p)
            out += " " + std::to_string(point.countries[p]) + "/" + std::to_string(point.armies[p]);
        out += "\n";
    }
    for (const auto& [name, control] : s.w.spiel.controls)
        if (control->visible && !control->caption.empty())
            out += "spiel " + name + " " + control->caption + "\n";
    for (const WindowModel* w :
         {static_cast<WindowModel*>(&s.w.spielstd), static_cast<WindowModel*>(&s.w.highscor)})
        for (const auto& [name, control] : w->controls) {
            if (!control->visible) continue;
            out += w->title + " " + name + " " + control->caption + "\n";
            for (const std::string& item : control->items) out += "  " + item + "\n";
        }
    return out;
}

// Counts the rounds, and kills the host as the given round begins, after
// the unfinished game of that round was written.
struct HostKiller : GameObserver {
    int round = 0;
    int rounds = 0;
    void roundEnded(Session&) override {
        if (++rounds == round) raise(SIGKILL);
    }
};

int hostGame(std::map<std::string, std::string>& o) {
    ScriptedPlatform platform;
    qt::TlsNetwork::Options options;
    options.listenAddress = QHostAddress::LocalHost;
    qt::TlsNetwork network(options);
    RelayPlatform relay(platform, &network, false);
    Session session(relay);
    platform.attach(session);
    auto data = std::make_shared<DataFolder>(o["data"]);
    platform.useDataFolder(data);
    relay.useDataFolder(data);
    net::NetworkGames games(relay, network, kVersion);
    session.network = &games;
    const auto seed = static_cast<std::uint32_t>(std::stoul(o["seed"]));
    HumanBot bot(session, platform, seed);
    // Going on with the unfinished game, and hosting it again; no new game.
    platform.answerQuestion = [](const std::string& text) -> std::optional<MsgResult> {
        const bool yes = text.find("unfinished") != std::string::npos ||
                         text.find("Host it again") != std::string::npos;
        return yes ? MsgResult::kYes : MsgResult::kNo;
    };
    HostKiller killer;
    if (o.count("die-in-round")) killer.round = std::stoi(o["die-in-round"]);
    session.observer = &killer;
    const std::string codes = o["codes"];
    // The host's person lets the computer play a general who is gone.
    const bool computerTakesOver = o.count("computer-takes-over") > 0;
    games.onGathering = [&](net::NetworkHost& host) {
        if (computerTakesOver)
            host.afterPump = [&] {
                HostModel& w = session.w.host;
                if (w.lblWait.visible && w.cmdComputer.visible) onClick(session, w, w.cmdComputer);
            };
        std::string text = "port " + std::to_string(host.port()) + "\n";
        for (const net::Seat& seat : host.seats())
            if (seat.remote)
                text += "code " + std::to_string(seat.general) + " " + seat.code.text() + "\n";
        writeText(codes, text);
    };
    if (!o.count("resume")) {
        test::GameSetup{.powers = std::stoi(o["powers"]),
                        .humans = std::stoi(o["humans"]),
                        .blitzkrieg = 1,
                        .seed = seed}
            .apply(session);
        games.hostFirstGame(0);
    } else {
        session.fixedSeed = seed;
    }
    int refused = 0;
    std::uint64_t bytes = 0;
    std::uint64_t writes = 0;
    std::string notices;
    games.onFinished = [&](const net::NetworkHost& host) {
        refused = host.refusedInputs;
        bytes = host.bytesSent;
        writes = host.writes;
        for (std::size_t k = 0; k < host.bytesByKind.size(); ++k)
            std::printf("kind %zu: %llu bytes\n", k,
                        static_cast<unsigned long long>(host.bytesByKind[k]));
        for (const std::string& n : host.notices) notices += "notice " + n + "\n";
    };
    const int status = runProgram(session);
    writeText(o["out"], picture(session) + "refused inputs " + std::to_string(refused) + "\n");
    std::printf("bytes sent %llu in %d writes in %d rounds\n",
                static_cast<unsigned long long>(bytes), static_cast<int>(writes), killer.rounds);
    if (o.count("log")) {
        std::string log;
        for (const std::string& line : platform.log) log += line + "\n";
        log += notices;
        writeText(o["log"], log);
    }
    return status;
}

int joinGame(std::map<std::string, std::string>& o) {
    ScriptedPlatform platform;
    qt::TlsNetwork network;
    RelayPlatform relay(platform, &network, false);
    Session session(relay);
    platform.attach(session);
    platform.letTimePass = true;
    auto data = std::make_shared<DataFolder>(o["data"]);
    platform.useDataFolder(data);
    relay.useDataFolder(data);
    net::NetworkGames games(relay, network, o.count("version") ? o["version"] : kVersion);
    session.network = &games;
    const auto address = net::parseHostAddress(o["address"]);
    const auto code = net::parseJoinCode(o["code"]);
    if (!address || !code) return 2;
    games.joinFirst(address->first, address->second, *code);
    HumanBot bot(session, platform, static_cast<std::uint32_t>(std::stoul(o["seed"])));
    const int dieAfter = o.count("die-after-actions") ? std::stoi(o["die-after-actions"]) : 0;
    const bool meddle = o.count("meddle") > 0;
    net::NetworkGuest* guest = nullptr;
    std::uint32_t meddled = 0;
    const auto act = platform.whenIdle;
    platform.whenIdle = [&, act](WaitKind kind) {
        act(kind);
        if (dieAfter && bot.actions >= dieAfter) raise(SIGKILL);
    };
    games.onJoined = [&](net::NetworkGuest& g) {
        guest = &g;
        if (meddle)
            g.afterPump = [&] {
                // Once for each prompt of another general at another
                // machine: a click on a few countries.
                if (guest->promptOwner() == guest->general() || guest->promptOwner() == 0 ||
                    guest->promptSerial() == meddled)
                    return;
                meddled = guest->promptSerial();
                for (int c = 1; c <= 3; ++c) {
                    net::GuestInput click;
                    click.window = static_cast<std::uint8_t>(WindowId::kSpiel);
                    click.control = static_cast<std::uint16_t>(guest->placeOfCountry(c));
                    guest->send(click);
                }
            };
    };
    std::string why = "(not joined)";
    int status = 3;
    games.onJoinedGameEnded = [&](Session& s, const std::string& text) {
        why = text;
        writeText(o["out"], picture(s));
        throw GameEnded{true, why.empty() ? 0 : 3};
    };
    status = runProgram(session);
    std::printf("ended: %s\nactions %d\n", why.c_str(), bot.actions);
    return status;
}

int rawBytes(std::map<std::string, std::string>& o) {
    qt::TlsNetwork network;
    const auto address = net::parseHostAddress(o["address"]);
    const auto code = net::parseJoinCode(o["code"]);
    if (!address || !code) return 2;
    net::Connection c = network.connect(address->first, address->second, *code, 10.0);
    if (!c.link) {
        std::printf("refused\n");
        return 3;
    }
    std::vector<std::uint8_t> bytes;
    const std::string hex = o["hex"];
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    c.link->write(bytes);
    for (int i = 0; i < 200 && c.link->isOpen(); ++i) {
        network.waitForActivity(0.1);
        c.link->read(1 << 20);
    }
    std::printf(c.link->isOpen() ? "open\n" : "closed\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    auto o = readOptions(argc, argv, 2);
    if (o.count("folder") && chdir(o["folder"].c_str()) != 0) return 2;
    const std::string mode = argv[1];
    if (mode == "host") return hostGame(o);
    if (mode == "join") return joinGame(o);
    if (mode == "raw") return rawBytes(o);
    return 2;
}
